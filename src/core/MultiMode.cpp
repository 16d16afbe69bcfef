#include "core/MultiMode.h"

#include "core/GameManager.h"
#include "platform/scene/Log.h"

namespace om {

MultiMode::MultiMode(GameObject* cardBack, GameObject* icon, GameObject* dummy, GameObject* player,
                     GameObject* enemy, GameObject* guide, GameObject* hand,
                     const std::vector<GameObject*>& morePiles)
    : Board(cardBack, icon, dummy, player, enemy, guide, hand) {
    for (GameObject* pile : morePiles) {
        if (Players() >= kMaxPlayers)
            break;
        Seat seat;
        seat.container = pile;
        seat.card.assign(static_cast<size_t>(cardImageLength), 0);
        seats.push_back(std::move(seat));
    }
    DebugLog("MultiMode");
}

void MultiMode::ComposeStage() {
    ShuffleCard();
    SetPlayerCard();
    // Player two's opening card goes through the computer's step, so it starts no combo.
    SetEnemyCard();
    for (Seat& seat : seats)
        SetSeatCard(seat);
    SetDummyCard();
}

void MultiMode::PlayerTakeCard() {
    if (!HasCentreCard())
        return;
    SetPlayerCard();
    ShowNextOrEnd();
}

void MultiMode::Player2TakeCard() {
    if (!HasCentreCard())
        return;
    SetPlayer2Card();
    ShowNextOrEnd();
}

void MultiMode::TakeCardFor(int player) {
    if (player == 1) {
        PlayerTakeCard();
    } else if (player == 2) {
        Player2TakeCard();
    } else if (player >= 3 && player <= Players() && HasCentreCard()) {
        SetSeatCard(seats[static_cast<size_t>(player - 3)]);
        ShowNextOrEnd();
    }
}

void MultiMode::SetSeatCard(Seat& seat) {
    if (!HasCentreCard())
        return;
    IconInstantiate(seat.card, seat.container, seat.cardObj);
    if (seat.cardCnt > 0)
        ++seat.combo;
    ++seat.cardCnt;
}

const MultiMode::Seat* MultiMode::SeatOf(int player) const {
    if (player < 3 || player > Players())
        return nullptr;
    return &seats[static_cast<size_t>(player - 3)];
}

int MultiMode::CardCntOf(int player) const {
    if (player == 1)
        return playerCardCnt;
    if (player == 2)
        return enemyCardCnt;
    const Seat* seat = SeatOf(player);
    return seat ? seat->cardCnt : 0;
}

int MultiMode::ComboOf(int player) const {
    if (player == 1)
        return player1Combo;
    if (player == 2)
        return player2Combo;
    const Seat* seat = SeatOf(player);
    return seat ? seat->combo : 0;
}

const std::vector<int32_t>& MultiMode::CardOf(int player) const {
    static const std::vector<int32_t> none;
    if (player == 1)
        return playerCard;
    if (player == 2)
        return enemyCard;
    const Seat* seat = SeatOf(player);
    return seat ? seat->card : none;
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
    gm->player3CardCnt = CardCntOf(3);
    gm->player4CardCnt = CardCntOf(4);
}

}  // namespace om
