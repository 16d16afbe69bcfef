// The records popup: every label shows its own stored key, counts as plain integers and
// durations in whole seconds, filled once when the popup first starts.
#include <gtest/gtest.h>

#include <string>

#include "core/PrefKeys.h"
#include "platform/ui/Text.h"
#include "records/Record.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::MakeEngine;
using testing::StepFrames;

// Slots() is the one table that SetUp and the tests share: it ties each label of Record to its key
// and to the format expected there. SetUp builds the popup inactive, so a test can first store
// values in Prefs() and then call Open(), which activates the popup and steps one frame. That
// first frame is when Record fills its texts. A value stored later does not reach the labels, so
// the order of storing and opening decides what a test sees.
enum class Kind { Count, Duration };

// Each label of the popup with the key that it must show.
struct Slot {
    // A pointer to member, so the table can be built without a Record; record->*label picks the
    // real field.
    Ref<Text> Record::*label;
    std::string key;
    Kind kind;
};

// Builds the list afresh in the same order at each call, so two loops that count along with it
// give a key the same number. It has 21 rows: twelve for classic play and nine for combo.
std::vector<Slot> Slots() {
    using L = GameLevel;
    using namespace keys;
    const Kind C = Kind::Count, D = Kind::Duration;
    return {
        {&Record::easyWin, ClassicWin(L::EASY), C},
        {&Record::easyLose, ClassicLose(L::EASY), C},
        {&Record::easyTotalTime, ClassicTotalPlayTime(L::EASY), D},
        {&Record::easyBestTime, ClassicBestTime(L::EASY), D},
        {&Record::normalWin, ClassicWin(L::NORMAL), C},
        {&Record::normalLose, ClassicLose(L::NORMAL), C},
        {&Record::normalTotalTime, ClassicTotalPlayTime(L::NORMAL), D},
        {&Record::normalBestTime, ClassicBestTime(L::NORMAL), D},
        {&Record::hardWin, ClassicWin(L::HARD), C},
        {&Record::hardLose, ClassicLose(L::HARD), C},
        {&Record::hardTotalTime, ClassicTotalPlayTime(L::HARD), D},
        {&Record::hardBestTime, ClassicBestTime(L::HARD), D},
        {&Record::Combo_easyMaxCombo, ComboMaxCombo(L::EASY), C},
        {&Record::Combo_easyTotalTime, ComboTotalPlayTime(L::EASY), D},
        {&Record::Combo_easyBestTime, ComboBestTime(L::EASY), D},
        {&Record::Combo_normalMaxCombo, ComboMaxCombo(L::NORMAL), C},
        {&Record::Combo_normalTotalTime, ComboTotalPlayTime(L::NORMAL), D},
        {&Record::Combo_normalBestTime, ComboBestTime(L::NORMAL), D},
        {&Record::Combo_hardMaxCombo, ComboMaxCombo(L::HARD), C},
        {&Record::Combo_hardTotalTime, ComboTotalPlayTime(L::HARD), D},
        {&Record::Combo_hardBestTime, ComboBestTime(L::HARD), D},
    };
}

// A menu with the records popup closed, as the menu scene holds it.
class RecordPopupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = MakeEngine();
        popup = engine->CreateObject("PopupRecord");
        popup->SetActive(false);
        record = popup->AddComponent<Record>();
        // The labels are set after Record is added, which works because the inactive popup has not
        // started it yet. As children of the popup they go on show with it.
        for (const Slot& s : Slots())
            record->*s.label = engine->CreateObject(s.key, popup)->AddComponent<Text>();
    }
    void Open() {
        popup->SetActive(true);
        StepFrames(*engine, 1);
    }
    std::string Shown(const Slot& s) const { return (record->*s.label)->text; }

    std::unique_ptr<Engine> engine;
    GameObject* popup = nullptr;
    Record* record = nullptr;
};

TEST_F(RecordPopupTest, FirstRunShowsZeroCountsAndZeroTimes) {
    Open();
    // Nothing in the fixture sets recordMenu, so Record must have found its own object.
    EXPECT_EQ(record->recordMenu, popup);
    for (const Slot& s : Slots())
        EXPECT_EQ(Shown(s), s.kind == Kind::Count ? "0" : "0h 0m 0s") << s.key;
}

TEST_F(RecordPopupTest, EveryLabelShowsItsOwnKey) {
    // A different value under every key, so a label wired to a neighbour's key shows.
    int n = 0;
    for (const Slot& s : Slots()) {
        ++n;
        if (s.kind == Kind::Count) {
            engine->Prefs().SetInt(s.key, 1000 + n);
        } else {
            // 3661 seconds are 1h 1m 1s, so row n reads "nh nm ns": row 3 stores 10983.9 and shows
            // 3h 3m 3s. The 0.9 shows that the fraction is cut off, not rounded up. Up to row 21
            // no part reaches 60.
            engine->Prefs().SetFloat(s.key, static_cast<float>(n * 3661) + 0.9f);
        }
    }
    Open();
    // Counting starts again so that each row meets the number it was stored with.
    n = 0;
    for (const Slot& s : Slots()) {
        ++n;
        const std::string want =
            s.kind == Kind::Count
                ? std::to_string(1000 + n)
                : std::to_string(n) + "h " + std::to_string(n) + "m " + std::to_string(n) + "s";
        EXPECT_EQ(Shown(s), want) << s.key;
    }
}

TEST_F(RecordPopupTest, StartsWhenFirstShownAndKeepsItsTextsUntilTheNextVisit) {
    const std::string best = keys::ClassicBestTime(GameLevel::NORMAL);
    engine->Prefs().SetFloat(best, 95.5f);
    // Frames pass while the popup is closed, to show that time alone does not start Record.
    StepFrames(*engine, 2);
    EXPECT_EQ(record->normalBestTime->text, "");  // closed: not started yet
    Open();
    EXPECT_EQ(record->normalBestTime->text, "0h 1m 35s");
    EXPECT_EQ(record->hardTotalTime->text, "0h 0m 0s");

    record->CloseBtn();
    EXPECT_FALSE(popup->ActiveSelf());
    // Were the texts filled again at the second opening, this would show as 0h 0m 10s.
    engine->Prefs().SetFloat(best, 10.0f);
    Open();
    EXPECT_EQ(record->normalBestTime->text, "0h 1m 35s");
}

TEST_F(RecordPopupTest, AStoredTimeThatIsNoPlayTimeShowsZeroAndSaysSo) {
    const std::string total = keys::ComboTotalPlayTime(GameLevel::HARD);
    engine->Prefs().SetFloat(total, -42.5f);  // only a damaged store holds such a time
    Open();
    EXPECT_EQ(record->Combo_hardTotalTime->text, "0h 0m 0s");
    int lines = 0;
    // Counts the log lines that begin with the key, so exactly one message is expected for the bad
    // value.
    for (const auto& l : engine->LogLines())
        lines += l.rfind(total + " holds ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(engine->Prefs().GetFloat(total), -42.5f);  // the stored value stays
}

}  // namespace
}  // namespace om
