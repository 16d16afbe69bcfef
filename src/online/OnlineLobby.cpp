/*
 * Runs the screen where a player creates or joins a room and waits for the game. Start makes sure
 * there is a client, then asks its session to join or create according to what GameManager holds.
 * From then on Update handles refusals, syncs the name field and calls Show, which picks the panel
 * from the session's phase on every frame. The buttons only send requests to the session; their
 * effect appears when its phase, room or events change.
 */
#include "online/OnlineLobby.h"

#include "core/GameManager.h"
#include "core/SoundPort.h"
#include "net/RoomCode.h"
#include "online/OnlineClient.h"
#include "online/OnlineSettings.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiFactory.h"

namespace om {

using ui::SetShown;
using ui::SetText;

namespace {

// A room's link: the page's address with the code as its query.
std::string RoomLink(const std::string& code) {
    const std::string& page = CurrentOnlineSettings().pageAddress;
    // An empty result makes ShowLobby hide the link.
    return page.empty() ? std::string() : page + "?room=" + code;
}

}  // namespace

void OnlineLobby::Start() {
    GameManager* gm = GameManager::Instance();
    if (gm)
        gm->sceneState = GameScene::MENU;
    if (codeField) {
        // Room codes have no look-alike letters: only theirs go in, in upper case.
        codeField->filter = [](char32_t c) -> char32_t {
            if (c >= 'a' && c <= 'z')
                c = c - 'a' + 'A';
            // The range check must come before the narrowing cast: U+0141 would shrink to 0x41 and
            // pass as 'A'. A typed 'a' becomes 'A', while 'b' becomes 'B', which is not in the
            // alphabet, and gives 0.
            return c < 0x80 && net::RoomCode::IsLetter(static_cast<char>(c)) ? c : 0;
        };
        codeField->onSubmit = [this] { JoinBtn(); };
    }
    if (nameField) {
        // The page's letters are Latin-1: a name shows the same on every player's screen.
        nameField->filter = [](char32_t c) -> char32_t {
            // The gap from 0x7F to 0x9F holds control characters.
            return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF) ? c : 0;
        };
        nameField->onSubmit = [this] {
            if (OnlineClient* client = OnlineClient::Instance())
                FollowName(client->Session());
        };
    }
    // On failure the reason lands in noServer, which Show puts on the status panel.
    OnlineClient* client = OnlineClient::Ensure(&noServer);
    if (!client) {
        Show();
        return;
    }
    OnlineSession& session = client->Session();
    // Field and shownName start out equal, so FollowName does not take the first value for an edit
    // by the player.
    shownName = session.Name();
    if (nameField)
        nameField->SetValue(shownName);
    if (gm && gm->bOnlineJoin) {
        // Joining without a known code opens the code panel once the session is outside any room;
        // with a code, the join is sent at once.
        bWantsCode = gm->onlineRoom.empty();
        if (!gm->onlineRoom.empty()) {
            if (codeField)
                codeField->SetValue(gm->onlineRoom);
            session.Join(gm->onlineRoom);
            // The code is used once: a later Start with bOnlineJoin still set asks for one instead
            // of joining this room again.
            gm->onlineRoom.clear();
        }
    } else {
        const int level = gm ? static_cast<int>(gm->gameLevel) : 0;
        // A level outside 0 to 2 has no RoomLevel, so 3, for example, creates an EASY room, as
        // does a missing GameManager.
        session.Create(static_cast<net::RoomLevel>(level >= 0 && level <= 2 ? level : 0));
    }
    Show();
}

void OnlineLobby::Update() {
    OnlineClient* client = OnlineClient::Instance();
    if (client) {
        for (const OnlineEvent& e : client->Events()) {
            if (e.kind != OnlineEvent::Kind::Refused)
                continue;
            // A refusal in the lobby, such as of a start, leaves the player there with a message.
            // Anywhere else it also sets bWantsCode, so a failed join leads to the code panel for
            // another try.
            if (client->Session().GetPhase() == OnlineSession::Phase::Lobby) {
                SetText(lobbyMessage, e.text);
            } else {
                SetText(joinMessage, e.text);
                bWantsCode = true;
            }
            PlaySound(Clip::clickPenalty);
        }
        FollowName(client->Session());
    }
    Show();
}

// Syncs the field both ways, using shownName to tell an edit from a change by the session. With
// "Ann" shown and "Bob" typed, Rename("Bob") is called, and the field then takes whatever name the
// session holds.
void OnlineLobby::FollowName(OnlineSession& session) {
    if (!nameField || nameField->Focused())
        return;
    // The player's edit is taken once the field lets go of the keyboard; a name the server
    // changed (cleaned) is shown as it is.
    if (nameField->Value() != shownName && !nameField->Value().empty())
        session.Rename(nameField->Value());
    // The field is compared too, because an emptied one sends no rename and must get the session's
    // name back even though that did not change.
    if (session.Name() != shownName || nameField->Value() != shownName) {
        shownName = session.Name();
        nameField->SetValue(shownName);
    }
}

// Sets the panels anew from the current phase on each call and keeps no record of what was shown
// before, so any jump between phases ends with the right panel.
void OnlineLobby::Show() {
    OnlineClient* client = OnlineClient::Instance();
    if (!client) {
        ShowStatus(noServer);
        return;
    }
    OnlineSession& session = client->Session();
    using Phase = OnlineSession::Phase;
    switch (session.GetPhase()) {
        case Phase::Outside:
            // Without bWantsCode the player is creating a room or joining with a known code, so
            // only a status line shows until the phase moves on.
            if (bWantsCode) {
                SetShown(statusPanel, false);
                SetShown(lobbyPanel, false);
                SetShown(joinPanel, true);
                return;
            }
            ShowStatus(Tr("Connected."));
            return;
        case Phase::Lobby:
            ShowLobby();
            return;
        case Phase::Ended:
            ShowStatus(session.EndReason().empty() ? Tr("You left the room.")
                                                   : session.EndReason());
            return;
        case Phase::Playing:
        case Phase::Over:
            ShowStatus(Tr("The game is on."));
            return;
        // The remaining phases take their text from the session, which gets the current time to
        // word it.
        default:
            ShowStatus(session.Status(OnlineClient::Now()));
            return;
    }
}

void OnlineLobby::ShowStatus(const std::string& text) {
    SetShown(joinPanel, false);
    SetShown(lobbyPanel, false);
    SetShown(statusPanel, true);
    SetText(statusText, text);
}

// Uses the client unchecked: Show has already found one and seen the Lobby phase before calling
// this.
void OnlineLobby::ShowLobby() {
    OnlineSession& session = OnlineClient::Instance()->Session();
    SetShown(statusPanel, false);
    SetShown(joinPanel, false);
    SetShown(lobbyPanel, true);
    const net::RoomState& room = session.Room();
    SetText(codeText, room.code);
    const std::string link = RoomLink(room.code);
    SetShown(linkText ? linkText->gameObject : nullptr, !link.empty());
    SetText(linkText, link);
    int present = 0;
    // Only players who are out are left uncounted; one who merely dropped still counts. Three
    // seats with one out make 2 present.
    for (const net::Seat& s : room.players)
        present += s.isOut ? 0 : 1;
    SetText(playersCaption, TrFormat("Players: {0} of {1}",
                                     {Numbers().Integer(present), Numbers().Integer(kRows)}));
    // Rows follow the order of the players list, not seat numbers. All kRows are visited so that
    // rows without a player get hidden.
    for (int i = 0; i < kRows; ++i) {
        const net::Seat* seat = i < static_cast<int>(room.players.size())
                                    ? &room.players[static_cast<size_t>(i)]
                                    : nullptr;
        // The label lists may be shorter than kRows; a missing label becomes null instead of a
        // read past the end.
        Text* nameLabel = static_cast<size_t>(i) < rowNames.size()
                              ? rowNames[static_cast<size_t>(i)].Get()
                              : nullptr;
        Text* noteLabel = static_cast<size_t>(i) < rowNotes.size()
                              ? rowNotes[static_cast<size_t>(i)].Get()
                              : nullptr;
        // The label's parent is the whole row, so name and note appear and vanish together.
        SetShown(nameLabel ? nameLabel->gameObject->Parent() : nullptr, seat != nullptr);
        if (!seat)
            continue;
        SetText(nameLabel, seat->name);
        const bool bYou = seat->seat == room.you;
        std::string note = bYou && seat->isHost ? Tr("you, host")
                           : bYou               ? Tr("you")
                           : seat->isHost       ? Tr("host")
                                                : std::string();
        // Being away replaces the other notes, so an absent host reads "away" and not "host".
        if (!seat->isOnline)
            note = Tr("away");
        SetText(noteLabel, note);
    }
    const bool bHost = session.IsHost();
    SetShown(startBtn ? startBtn->gameObject : nullptr, bHost);
    // Guests see the waiting text throughout; the host sees it only while fewer than two are
    // present.
    SetShown(waitText ? waitText->gameObject : nullptr, !bHost || present < 2);
    if (startBtn)
        startBtn->interactable = present >= 2;
    // A host alone gets no start button at all, only the text. With present at 2 the button
    // returns and the text is hidden for the host, while guests read that the host must start.
    if (bHost && present < 2) {
        SetShown(startBtn ? startBtn->gameObject : nullptr, false);
        SetText(waitText, Tr("Waiting for a second player..."));
    } else {
        SetText(waitText, Tr("Waiting for the host to start..."));
    }
}

// Runs for the button and for a submit in the code field. The old message is cleared first; a new
// refusal comes back through Update.
void OnlineLobby::JoinBtn() {
    OnlineClient* client = OnlineClient::Instance();
    if (!client || !codeField)
        return;
    PlaySound(Clip::btnClick);
    SetText(joinMessage, "");
    client->Session().Join(codeField->Value());
}

// Only asks for the start: the table opens when the deal reaches OnlineClient::Update.
void OnlineLobby::StartBtn() {
    if (OnlineClient* client = OnlineClient::Instance()) {
        PlaySound(Clip::btnClick);
        SetText(lobbyMessage, "");
        client->Session().Start();
    }
}

void OnlineLobby::MenuBtn() {
    PlaySound(Clip::btnClick);
    // BackToMenu resets the join request and loads the menu itself; the lines below do the same
    // for a screen that never got a client.
    if (OnlineClient* client = OnlineClient::Instance()) {
        client->BackToMenu();
        return;
    }
    if (GameManager* gm = GameManager::Instance()) {
        gm->bOnlineJoin = false;
        gm->onlineRoom.clear();
    }
    Engine::Get().LoadScene("Menu");
}

bool OnlineLobby::OnBack() {
    MenuBtn();
    return true;
}

// The row labels are not listed, as ShowLobby copes with missing ones.
std::vector<RequiredRef> OnlineLobby::RequiredRefs() const {
    return {{"statusPanel", statusPanel},  {"statusText", statusText},
            {"joinPanel", joinPanel},      {"codeField", codeField},
            {"joinMessage", joinMessage},  {"lobbyPanel", lobbyPanel},
            {"codeText", codeText},        {"linkText", linkText},
            {"nameField", nameField},      {"playersCaption", playersCaption},
            {"startBtn", startBtn},        {"waitText", waitText},
            {"lobbyMessage", lobbyMessage}};
}

// Counts every seat in the room, including players who are out, so it can exceed the number in the
// caption. Without a client it reads "lobby players=0 host=0".
std::string OnlineLobby::Report() const {
    OnlineClient* client = OnlineClient::Instance();
    return std::string("lobby players=") +
           (client ? std::to_string(client->Session().Room().players.size()) : "0") +
           " host=" + (client && client->Session().IsHost() ? "1" : "0");
}

}  // namespace om
