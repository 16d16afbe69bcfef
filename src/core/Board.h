#pragma once

#include <cstdint>
#include <vector>

#include "core/CardTable.h"
#include "core/Deck.h"
#include "core/DummyCardInfo.h"
#include "core/GameEnums.h"
#include "platform/scene/Ref.h"

namespace om {

class GameObject;

// One game on the screen: the table of cards (CardTable, with two piles: player one's and the
// other side's) together with the scene objects that show them. The centre card is always
// deck row curGameCardCnt; a take copies that row onto a pile and advances to the next row.
//
// Each container holds four fixed children before the first deal: the anchor sets of EASY,
// NORMAL and HARD (child index = level) and one child the board leaves alone. Every card the
// board adds comes after them, so a container's first card is its child 4.
class Board {
  public:
    Board(GameObject* cardBackTemplate, GameObject* iconTemplate, GameObject* dummyContainer,
          GameObject* playerContainer, GameObject* enemyContainer, GameObject* touchGuide,
          GameObject* tutorialHand);
    virtual ~Board() = default;
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    // The opening deal of the mode.
    virtual void ComposeStage() = 0;
    // Whether the centre card shows that icon; false once the deck is used up.
    bool ImageCheck(int imageNumber) const;
    // Player one takes the centre card.
    virtual void PlayerTakeCard() = 0;
    // The computer opponent takes the centre card.
    void ComTakeCard();
    // Marks the icon that player one's top card shares with the centre card, and points at it.
    void TutorialImageCheck();
    // Hands the final counts to the game manager for the result screen.
    virtual void GameOverRecord() const;

    // Sattolo's shuffle of the rows: every card ends up in another row, slot order untouched.
    static void ShuffleCard(Deck& deck);

    int CurGameCardCnt() const { return table.Centre(); }
    int GameCardCnt() const { return gameCardCnt; }
    int curPlayerCardCnt() const { return table.PileAt(kPlayerPile).count; }
    int curEnemyCardCnt() const { return table.PileAt(kEnemyPile).count; }
    int curDummyCardCnt() const { return table.Left(); }
    int curPlayer1ComboCnt() const { return table.PileAt(kPlayerPile).combo; }
    int curPlayer2ComboCnt() const { return table.PileAt(kEnemyPile).combo; }

    int CardImageLength() const { return cardImageLength; }
    int PlayerOrderLayer() const { return playerOrderLayer; }
    const Deck& DummyCard() const { return dummyCard; }
    const std::vector<int32_t>& PlayerCard() const { return table.PileAt(kPlayerPile).top; }
    const std::vector<int32_t>& EnemyCard() const { return table.PileAt(kEnemyPile).top; }
    // The icons of each top card and of the centre card; nullptr for one that is gone.
    std::vector<GameObject*> PlayerCardObj() const { return Objects(playerCardObj); }
    std::vector<GameObject*> EnemyCardObj() const { return Objects(enemyCardObj); }
    std::vector<GameObject*> DummyCardObj() const { return Objects(dummyCardObj); }
    GameObject* DummyCardBackObj() const { return dummyCardBackObj; }

  protected:
    // True while there is a centre card to read: in Classic and Multi not after the last take.
    bool HasCentreCard() const { return table.HasCentreCard(); }

    // The table's piles: player one's, and the computer's or player two's.
    static constexpr int kPlayerPile = 0;
    static constexpr int kEnemyPile = 1;

    void ShuffleCard() { ShuffleCard(dummyCard); }
    void SetPlayerCard();
    void SetEnemyCard();
    void SetPlayer2Card();
    void SetDummyCard();
    // The view of a deal: builds the centre card's objects and flies them to the pile. The
    // table's step that moves the card follows it.
    void IconInstantiate(GameObject* container, std::vector<Ref<GameObject>>& cardObjects);
    void DummyCardImageChange();
    void dummyCardDestroy();
    // After a take in Classic and Multi: the next centre card, or the end of the game.
    void ShowNextOrEnd();

    Ref<GameObject> touchGuide;
    Ref<GameObject> tutorialHand;
    Ref<GameObject> iconTemplate;
    Ref<GameObject> cardBackTemplate;
    Ref<GameObject> dummyContainer;
    Ref<GameObject> playerContainer;
    Ref<GameObject> enemyContainer;

    DummyCardInfo dummyCardInfo;
    Deck& dummyCard;
    // The centre card, both piles, their counts and combos.
    CardTable table;

    int32_t gameCardCnt = 0;
    int32_t cardImageLength = 0;
    int32_t playerOrderLayer = 0;

    std::vector<Ref<GameObject>> playerCardObj;
    std::vector<Ref<GameObject>> enemyCardObj;
    std::vector<Ref<GameObject>> dummyCardObj;
    Ref<GameObject> dummyCardBackObj;

  private:
    static std::vector<GameObject*> Objects(const std::vector<Ref<GameObject>>& refs);
    int LevelIndex() const;
    GameObject* Anchor(GameObject* container, int slot) const;
    void ActivateAnchorSet(GameObject* container) const;
    // A card back lying on the centre, already a child of its container.
    GameObject* CloneCardBack(GameObject* container) const;
    // An icon of slot s on a card back, placed on the centre anchor, turned, scaled, numbered.
    GameObject* CloneIcon(GameObject* cardBack, int slot, int imageNumber) const;
    // The random look of an icon: a further whole-degree turn and a fresh flat scale.
    static void TurnAndScale(GameObject* icon);
    static void SetImageNumber(GameObject* icon, int imageNumber);
    static int ImageNumberOf(const GameObject* icon);
    // Completion of a card's flight onto a pile: the pile keeps only its newest card.
    static void RemoveOldestCard(GameObject* container);
};

}  // namespace om
