/*
 * Runs a shared-screen game in which each take goes onto the taker's own pile and then brings up
 * the next card or the end. Players count from 1, table piles from 0, and the extra seats begin at
 * player three. The piles of players one and two are handled by the board, the others by the seats
 * here.
 */
#include "core/MultiMode.h"

#include "core/GameManager.h"
#include "platform/scene/Log.h"

namespace om {

MultiMode::MultiMode(GameObject* cardBack, GameObject* icon, GameObject* dummy, GameObject* player,
                     GameObject* enemy, GameObject* guide, GameObject* hand,
                     const std::vector<GameObject*>& morePiles)
    : Board(cardBack, icon, dummy, player, enemy, guide, hand) {
    for (GameObject* pile : morePiles) {
        // Players() grows with each seat added, so at most two piles are accepted and further ones
        // are ignored.
        if (Players() >= kMaxPlayers)
            break;
        seats.push_back({pile, {}});
    }
    // Nothing is dealt yet: the table can still take the further piles.
    if (!seats.empty())
        table = CardTable(dummyCard, Players());
}

void MultiMode::ComposeStage() {
    DebugLog("MultiMode");
    ShuffleCard();
    SetPlayerCard();
    // Player two's opening card goes through the computer's step, so it starts no combo.
    SetEnemyCard();
    // With two players this loop does not run; with four it deals to players 3 and 4.
    for (int p = 3; p <= Players(); ++p)
        SetSeatCard(p);
    SetDummyCard();
}

void MultiMode::PlayerTakeCard() {
    // A touch with no card in the centre must not bring up another card or end the game again.
    if (!HasCentreCard())
        return;
    SetPlayerCard();
    ShowNextOrEnd();
}

void MultiMode::Player2TakeCard() {
    if (!HasCentreCard())
        return;
    // Not the computer's step used for the opening card: this take counts towards the combo.
    SetPlayer2Card();
    ShowNextOrEnd();
}

void MultiMode::TakeCardFor(int player) {
    if (player == 1) {
        PlayerTakeCard();
    } else if (player == 2) {
        Player2TakeCard();
    } else if (SeatOf(player) && HasCentreCard()) {
        SetSeatCard(player);
        ShowNextOrEnd();
    }
}

void MultiMode::SetSeatCard(int player) {
    if (!HasCentreCard() || !SeatOf(player))
        return;
    // Player 3 has seats[0] and table pile 2, player 4 has seats[1] and table pile 3.
    Seat& seat = seats[static_cast<size_t>(player - 3)];
    IconInstantiate(seat.container, seat.cardObj);
    table.Take(player - 1);
}

const MultiMode::Seat* MultiMode::SeatOf(int player) const {
    if (player < 3 || player > Players())
        return nullptr;
    return &seats[static_cast<size_t>(player - 3)];
}

int MultiMode::CardCntOf(int player) const {
    if (player < 1 || player > Players())
        return 0;
    return table.PileAt(player - 1).count;
}

int MultiMode::ComboOf(int player) const {
    if (player < 1 || player > Players())
        return 0;
    return table.PileAt(player - 1).combo;
}

const std::vector<int32_t>& MultiMode::CardOf(int player) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::vector<int32_t> none;
    if (player < 1 || player > Players())
        return none;
    return table.PileAt(player - 1).top;
}

std::vector<GameObject*> MultiMode::CardObjOf(int player) const {
    if (player == 1)
        return PlayerCardObj();
    if (player == 2)
        return EnemyCardObj();
    std::vector<GameObject*> out;
    if (const Seat* seat = SeatOf(player)) {
        for (const Ref<GameObject>& r : seat->cardObj)
            out.push_back(r.Get());
    }
    return out;
}

void MultiMode::GameOverRecord() const {
    Board::GameOverRecord();
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    gm->multiPlayers = Players();
    // A player who did not take part counts 0, which also clears what an earlier game left.
    gm->player3CardCnt = CardCntOf(3);
    gm->player4CardCnt = CardCntOf(4);
}

}  // namespace om
