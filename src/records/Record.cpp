/*
 * Reads the stored Classic and Combo records by key and writes them, formatted, into the popup's
 * labels. Start fills them through SetClassicRecord and SetComboRecord, and a language change runs
 * the same two again, so both paths read the store afresh. These two pair the labels with the keys
 * of their level, while ShowCount and ShowDuration do the reading and formatting.
 */
#include "records/Record.h"

#include <cstdio>
#include <string>

#include "core/PrefKeys.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"
#include "records/RecordFormat.h"

namespace om {

namespace {

// An unset label is skipped before the store is read.
void ShowCount(const Ref<Text>& label, const std::string& key) {
    if (label)
        label->text = format::Count(Engine::Get().Prefs().GetInt(key));
}

// The value is read and checked before the label is tested, so a damaged one is logged even when
// there is no label to show it. A stored -5, for example, logs its key with "-5", and
// format::Duration then treats it as 0 seconds.
void ShowDuration(const Ref<Text>& label, const std::string& key) {
    const float seconds = Engine::Get().Prefs().GetFloat(key);
    if (!format::IsPlayTime(seconds)) {
        // %g writes any float in short form, nan and inf included, so 32 characters are enough.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(seconds));
        DebugLog(key + " holds " + buf + ", which is no play time; it is shown as 0h 0m 0s");
    }
    if (label)
        label->text = format::Duration(seconds);
}

}  // namespace

void Record::Start() {
    recordMenu = gameObject;
    SetClassicRecord();
    SetComboRecord();
}

void Record::OnLanguageChanged() {
    // Before the start there is nothing to refresh: Start fills the labels itself, in the language
    // then in use.
    if (!started)
        return;
    SetClassicRecord();
    SetComboRecord();
}

std::vector<RequiredRef> Record::RequiredRefs() const {
    // The names are plain text beside the members, so a label that is added or renamed needs its
    // entry here changed by hand.
    return {{"easyWin", easyWin},
            {"easyLose", easyLose},
            {"easyTotalTime", easyTotalTime},
            {"easyBestTime", easyBestTime},
            {"normalWin", normalWin},
            {"normalLose", normalLose},
            {"normalTotalTime", normalTotalTime},
            {"normalBestTime", normalBestTime},
            {"hardWin", hardWin},
            {"hardLose", hardLose},
            {"hardTotalTime", hardTotalTime},
            {"hardBestTime", hardBestTime},
            {"Combo_easyMaxCombo", Combo_easyMaxCombo},
            {"Combo_easyTotalTime", Combo_easyTotalTime},
            {"Combo_easyBestTime", Combo_easyBestTime},
            {"Combo_normalMaxCombo", Combo_normalMaxCombo},
            {"Combo_normalTotalTime", Combo_normalTotalTime},
            {"Combo_normalBestTime", Combo_normalBestTime},
            {"Combo_hardMaxCombo", Combo_hardMaxCombo},
            {"Combo_hardTotalTime", Combo_hardTotalTime},
            {"Combo_hardBestTime", Combo_hardBestTime}};
}

void Record::SetClassicRecord() {
    using L = GameLevel;
    // The helper must fit the kind of record: ShowCount reads an integer, ShowDuration a float of
    // seconds.
    ShowCount(easyWin, keys::ClassicWin(L::EASY));
    ShowCount(easyLose, keys::ClassicLose(L::EASY));
    ShowDuration(easyTotalTime, keys::ClassicTotalPlayTime(L::EASY));
    ShowDuration(easyBestTime, keys::ClassicBestTime(L::EASY));
    ShowCount(normalWin, keys::ClassicWin(L::NORMAL));
    ShowCount(normalLose, keys::ClassicLose(L::NORMAL));
    ShowDuration(normalTotalTime, keys::ClassicTotalPlayTime(L::NORMAL));
    ShowDuration(normalBestTime, keys::ClassicBestTime(L::NORMAL));
    ShowCount(hardWin, keys::ClassicWin(L::HARD));
    ShowCount(hardLose, keys::ClassicLose(L::HARD));
    ShowDuration(hardTotalTime, keys::ClassicTotalPlayTime(L::HARD));
    ShowDuration(hardBestTime, keys::ClassicBestTime(L::HARD));
}

void Record::SetComboRecord() {
    using L = GameLevel;
    ShowCount(Combo_easyMaxCombo, keys::ComboMaxCombo(L::EASY));
    ShowDuration(Combo_easyTotalTime, keys::ComboTotalPlayTime(L::EASY));
    ShowDuration(Combo_easyBestTime, keys::ComboBestTime(L::EASY));
    ShowCount(Combo_normalMaxCombo, keys::ComboMaxCombo(L::NORMAL));
    ShowDuration(Combo_normalTotalTime, keys::ComboTotalPlayTime(L::NORMAL));
    ShowDuration(Combo_normalBestTime, keys::ComboBestTime(L::NORMAL));
    ShowCount(Combo_hardMaxCombo, keys::ComboMaxCombo(L::HARD));
    ShowDuration(Combo_hardTotalTime, keys::ComboTotalPlayTime(L::HARD));
    ShowDuration(Combo_hardBestTime, keys::ComboBestTime(L::HARD));
}

// Hides the popup without touching the labels, which keep the text they were last given.
void Record::CloseBtn() {
    if (recordMenu)
        recordMenu->SetActive(false);
}

}  // namespace om
