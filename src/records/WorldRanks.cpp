/*
 * AddTo builds the world's view once, into an overlay that already holds this device's boards, and
 * wires the buttons to methods that change the shared state: the tab, the board or the page. Those
 * methods clear the remembered text and call Show, which writes the labels. While the world's tab
 * is open, Update calls Show as well, so an answer that reaches the port later appears by itself.
 * Show compares a text key of the standing with the last one and leaves the labels alone when they
 * match.
 */
#include "records/WorldRanks.h"

#include <algorithm>

#include "core/WorldBoardsPort.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace om {

namespace {

// The name is what the port is asked with, and also ends the button's object name; the title is
// what the player reads, translated when the button is made.
struct Board {
    const char* name;
    const char* title;
};
// The order fixes the layout in AddTo: entries 0 and 1 form the upper row, 2 and 3 the lower.
// BoardName, AddTo and PickBoard all count on exactly four entries.
const Board kBoards[] = {{"classic-normal", TrKey("Classic Normal")},
                         {"classic-hard", TrKey("Classic Hard")},
                         {"combo-normal", TrKey("Combo Normal")},
                         {"combo-hard", TrKey("Combo Hard")}};

const Color kViolet = Color::Rgba8(139, 0, 255);
const Color kPale = Color::Rgba8(232, 224, 250);
const Color kInk = Color::Rgba8(60, 60, 90);
const Color kGrey = Color::Rgba8(110, 110, 130);

// A tab or a board's button: the chosen one filled, the others pale.
void Mark(Button* b, bool bChosen) {
    if (!b)
        return;
    if (auto* face = b->gameObject->GetComponent<Image>())
        face->color = bChosen ? kViolet : kPale;
    if (GameObject* label = b->gameObject->FindChild("Text")) {
        if (auto* t = label->GetComponent<Text>())
            t->color = bChosen ? Color::Rgba8(255, 255, 255) : kViolet;
    }
}

}  // namespace

const std::string& WorldRanks::BoardName() const {
    // The names are kept as static strings so that a reference to one can be returned. PickBoard
    // clamps board to 0 to 3, which keeps the index in range.
    static const std::string names[] = {kBoards[0].name, kBoards[1].name, kBoards[2].name,
                                        kBoards[3].name};
    return names[board];
}

void WorldRanks::AddTo(GameObject* overlay) {
    GameObject* panel = overlay ? overlay->FindChild("Board") : nullptr;
    GameObject* device = panel ? panel->FindChild("DeviceBoards") : nullptr;
    if (!device)
        return;
    Engine& engine = Engine::Get();
    auto* ranks = overlay->AddComponent<WorldRanks>();
    ranks->device = device;
    // This device's boards move down under the tabs.
    device->localPosition.y -= 90;

    ranks->deviceTab = ui::MakeButton(panel, "DeviceTab",
                                      {.position = {-215, 545},
                                       .size = {420, 126},
                                       .label = Tr("This device"),
                                       .fontSize = 48,
                                       .color = kViolet,
                                       .textColor = Color::Rgba8(255, 255, 255)});
    ranks->worldTab = ui::MakeButton(panel, "WorldTab",
                                     {.position = {215, 545},
                                      .size = {420, 126},
                                      .label = Tr("World"),
                                      .fontSize = 48,
                                      .color = kPale,
                                      .textColor = kViolet});
    WorldRanks* self = ranks;
    ranks->deviceTab->AddListener([self] { self->ShowWorld(false); });
    ranks->worldTab->AddListener([self] { self->ShowWorld(true); });

    // The world's widgets below all hang under this one object, so ShowWorld can switch the whole
    // view with a single SetActive.
    GameObject* world = engine.CreateObject("WorldBoards", panel);
    ranks->world = world;
    for (int i = 0; i < 4; ++i) {
        // For i = 3 the odd index gives x 215 and the second half gives y 276, which is the lower
        // right button.
        Button* b = ui::MakeButton(world, std::string("WorldBoard") + kBoards[i].name,
                                   {.position = {i % 2 ? 215.0f : -215.0f, i < 2 ? 410.0f : 276.0f},
                                    .size = {420, 126},
                                    .label = Tr(kBoards[i].title),
                                    .fontSize = 44,
                                    .color = kPale,
                                    .textColor = kViolet});
        b->AddListener([self, i] { self->PickBoard(i); });
        ranks->boardButtons.emplace_back(b);
    }
    ranks->status =
        ui::Label(world, "WorldStatus",
                  {.position = {0, 158}, .size = {860, 100}, .fontSize = 40, .color = kGrey});
    for (int r = 0; r < kRowsPerPage; ++r) {
        // Rows go down in steps of 58: row 0 lies at 70 and row 9 at 70 - 522 = -452, just above
        // the player's own line at -500.
        const float y = 70 - 58.0f * static_cast<float>(r);
        ranks->rows.emplace_back(ui::Label(world, "WorldRow",
                                           {.position = {-100, y},
                                            .size = {660, 56},
                                            .fontSize = 40,
                                            .color = kInk,
                                            .align = Text::Align::Left,
                                            .bShrinkToFit = true}));
        ranks->scores.emplace_back(ui::Label(world, "WorldScore",
                                             {.position = {330, y},
                                              .size = {200, 56},
                                              .fontSize = 40,
                                              .color = kViolet,
                                              .align = Text::Align::Right,
                                              .bold = true}));
    }
    ranks->you = ui::Label(world, "WorldYou",
                           {.position = {0, -500},
                            .size = {860, 60},
                            .fontSize = 42,
                            .color = kViolet,
                            .bold = true,
                            .bShrinkToFit = true});
    ranks->previous = ui::MakeButton(world, "WorldPrevious",
                                     {.position = {-370, -590},
                                      .size = {150, 126},
                                      .label = "<",
                                      .fontSize = 60,
                                      .color = kViolet});
    ranks->next = ui::MakeButton(world, "WorldNext",
                                 {.position = {370, -590},
                                  .size = {150, 126},
                                  .label = ">",
                                  .fontSize = 60,
                                  .color = kViolet});
    ranks->previous->AddListener([self] { self->TurnPage(-1); });
    ranks->next->AddListener([self] { self->TurnPage(1); });
    // The overlay opens on this device's tab: this call hides the world's view, and Show returns
    // before it asks the port.
    ranks->ShowWorld(false);
}

void WorldRanks::ShowWorld(bool bShowWorld) {
    bWorld = bShowWorld;
    if (device)
        device->SetActive(!bWorld);
    if (world)
        world->SetActive(bWorld);
    Mark(deviceTab, !bWorld);
    Mark(worldTab, bWorld);
    // An empty text matches no key that Show builds, so the labels are written afresh when the
    // world's tab opens again.
    shown.clear();
    Show();
}

void WorldRanks::PickBoard(int chosen) {
    board = std::clamp(chosen, 0, 3);
    page = 0;
    shown.clear();
    Show();
}

void WorldRanks::TurnPage(int step) {
    // This clamp knows only the ten pages there can be at most; Show lowers the page further to
    // what the standing fills.
    page = std::clamp(page + step, 0, kPages - 1);
    shown.clear();
    Show();
}

void WorldRanks::Update() {
    if (bWorld)
        Show();
}

void WorldRanks::Show() {
    if (!bWorld)
        return;
    for (int i = 0; i < static_cast<int>(boardButtons.size()); ++i)
        Mark(boardButtons[static_cast<size_t>(i)], i == board);
    WorldBoardsPort* port = WorldBoardsPort::Current();
    const WorldStanding standing = port ? port->Board(BoardName()) : WorldStanding{};
    const bool bOnline = port && port->IsOnline();
    // What the labels would show, as one text: nothing is set when it is unchanged.
    std::string key = BoardName() + "|" + std::to_string(page) + "|" + (bOnline ? "1" : "0") + "|" +
                      std::to_string(standing.isKnown) + "|" + std::to_string(standing.count) +
                      "|" + std::to_string(standing.rank) + "|" + std::to_string(standing.score);
    // The names and scores of the list belong to the key, so a new one is drawn even when the
    // count and the player's own rank and score stay the same.
    for (const WorldEntry& e : standing.top)
        key += "|" + e.name + std::to_string(e.score);
    if (key == shown)
        return;
    shown = key;

    // The division rounds up: 34 players give (34 + 9) / 10 = 4 pages, and 250 count as 100 and
    // give 10. An empty board still has one page, which keeps the page below from becoming -1.
    const int pages =
        std::clamp(static_cast<int>((std::min<int64_t>(standing.count, 100) + kRowsPerPage - 1) /
                                    kRowsPerPage),
                   1, kPages);
    // A board with fewer players than before can leave the page past the end. The stored key still
    // names the old page, so the next call draws once more and then settles.
    page = std::min(page, pages - 1);
    // This is tested before the count, since a count of 0 means an empty board only once the
    // standing is known.
    if (!standing.isKnown) {
        status->text = bOnline ? Tr("Asking the server...")
                               : Tr("The world boards need the server, which cannot be reached "
                                    "now. This device's boards work as ever.");
    } else if (standing.count == 0) {
        status->text = Tr("Nobody is on this board yet.");
    } else {
        // With 34 players and page 3, counted from 0, the line reads 31 to 34, because the smaller
        // of 40 and 34 is taken.
        const int64_t last =
            std::min<int64_t>((page + 1) * kRowsPerPage, std::min<int64_t>(standing.count, 100));
        status->text =
            TrFormat("Top 100 of {0} players: {1} to {2}",
                     {Numbers().Integer(standing.count), Numbers().Integer(page * kRowsPerPage + 1),
                      Numbers().Integer(last)});
    }
    // All ten rows are written on each draw, so those past the end of the list lose what the page
    // before left there.
    for (int r = 0; r < kRowsPerPage; ++r) {
        const size_t at = static_cast<size_t>(page * kRowsPerPage + r);
        const bool bHas = at < standing.top.size();
        rows[static_cast<size_t>(r)]->text =
            bHas ? Numbers().Integer(standing.top[at].rank) + ".  " + standing.top[at].name : "";
        scores[static_cast<size_t>(r)]->text =
            bHas ? WorldBoardsPort::ScoreText(BoardName(), standing.top[at].score) : "";
    }
    // Only a rank above 0 counts as a place. Without one the line says so if the standing is
    // known, and stays empty if it is not.
    you->text = standing.rank > 0
                    ? TrFormat("You: rank {0} of {1}, {2}",
                               {Numbers().Integer(standing.rank), Numbers().Integer(standing.count),
                                WorldBoardsPort::ScoreText(BoardName(), standing.score)})
                : standing.isKnown ? Tr("You are not on this board yet.")
                                   : "";
    previous->interactable = page > 0;
    next->interactable = page + 1 < pages;
}

}  // namespace om
