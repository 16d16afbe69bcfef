/*
 * Joins the rules held in the card table to the scene: it shows the centre card, copies it to a
 * pile when somebody takes it, and shows the next one or ends the game. Each taking method first
 * clones the card shown by the table's centre and only then changes the table. ShowNextOrEnd
 * follows as a separate step that redraws the centre from the new state. Icon slots, anchors and
 * columns of the deck share one index, so slot s means the same icon everywhere.
 */
#include "core/Board.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/CardImage.h"
#include "core/CardLayout.h"
#include "core/GameManager.h"
#include "core/PlayerSettings.h"
#include "core/SoundPort.h"
#include "platform/motion/Tween.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"

namespace om {

namespace {
constexpr float kMoveSeconds = 0.4f;
// With reduced motion a card goes straight and in half the time.
constexpr float kPlainMoveSeconds = 0.2f;
// A container's children before index 4 are fixed parts, the level's anchor set among them; cards
// start at index 4.
constexpr int kFixedChildren = 4;
const glm::vec3 kHandOffset{0.55f, -0.55f, 0.0f};
const glm::vec3 kHandTurn{0.0f, -180.0f, -60.0f};
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

Board::Board(GameObject* cardBack, GameObject* icon, GameObject* dummy, GameObject* player,
             GameObject* enemy, GameObject* guide, GameObject* hand)
    : touchGuide(guide),
      tutorialHand(hand),
      iconTemplate(icon),
      cardBackTemplate(cardBack),
      dummyContainer(dummy),
      playerContainer(player),
      enemyContainer(enemy),
      dummyCard(dummyCardInfo.GameCard()) {
    // The deck must be set before its sizes are read: columns are the icons on a card, rows the
    // cards.
    dummyCardInfo.SetGameCard();
    cardImageLength = dummyCard.Cols();
    gameCardCnt = dummyCard.Rows();
    table = CardTable(dummyCard, 2);
    if (dummyCard.Empty()) {
        // Only a level without a deck gets here; the board then stays without a centre card.
        DebugLog("No deck for this level; the board deals nothing");
    }
}

void Board::ShuffleCard(Deck& deck) {
    // The engine's generator is used, so the order of the cards follows its seed.
    CardTable::Shuffle(deck, Engine::Get().Rng());
}

bool Board::ImageCheck(int imageNumber) const {
    return table.CentreShows(imageNumber);
}

// The computer's whole turn. The other Set methods for a pile leave the centre's picture as it
// was, so their callers have to run ShowNextOrEnd themselves.
void Board::ComTakeCard() {
    if (!HasCentreCard())
        return;
    SetEnemyCard();
    ShowNextOrEnd();
}

void Board::ShowNextOrEnd() {
    if (!table.IsUsedUp()) {
        DummyCardImageChange();
    } else {
        dummyCardDestroy();
    }
}

void Board::SetPlayerCard() {
    if (!HasCentreCard())
        return;
    // Must come before the table changes, since IconInstantiate reads the card to copy from
    // table.Centre().
    IconInstantiate(playerContainer, playerCardObj);
    table.Take(kPlayerPile);
}

void Board::SetEnemyCard() {
    if (!HasCentreCard())
        return;
    IconInstantiate(enemyContainer, enemyCardObj);
    // Give, unlike the Take of SetPlayer2Card, goes with the end of the player's combo: the
    // computer was faster.
    table.Give(kEnemyPile);
    table.ResetCombo(kPlayerPile);
}

void Board::SetPlayer2Card() {
    if (!HasCentreCard())
        return;
    IconInstantiate(enemyContainer, enemyCardObj);
    table.Take(kEnemyPile);
}

// Null entries are kept, so an index in the result is still the icon's slot.
std::vector<GameObject*> Board::Objects(const std::vector<Ref<GameObject>>& refs) {
    std::vector<GameObject*> out;
    out.reserve(refs.size());
    for (const Ref<GameObject>& r : refs)
        out.push_back(r.Get());
    return out;
}

void Board::IconInstantiate(GameObject* container, std::vector<Ref<GameObject>>& cardObjects) {
    if (!HasCentreCard())
        return;
    const int m = cardImageLength;
    const int32_t curGameCardCnt = table.Centre();

    ActivateAnchorSet(container);
    GameObject* cardBack = CloneCardBack(container);
    if (cardBack) {
        // Each card uses two layers from a counter shared by both piles. At 10 the back gets 10,
        // its icons 11, and the next card starts at 12, above them all.
        if (auto* sr = cardBack->GetComponent<SpriteRenderer>())
            sr->sortingOrder = playerOrderLayer;
    }
    ++playerOrderLayer;

    // The previous top card keeps its objects until its successor has landed.
    cardObjects.assign(static_cast<size_t>(m), nullptr);
    // A slot whose icon could not be made stays null, which keeps the later icons at their own
    // indices.
    for (int s = 0; s < m; ++s) {
        GameObject* icon = CloneIcon(cardBack, s, dummyCard.At(curGameCardCnt, s));
        cardObjects[static_cast<size_t>(s)] = icon;
        if (!icon)
            continue;
        if (auto* sr = icon->GetComponent<SpriteRenderer>())
            sr->sortingOrder = playerOrderLayer;
    }
    ++playerOrderLayer;

    // Built upright on the centre, the card now takes its pile's turn: a pile turned to
    // face the player at the other edge shows that player the card, icons included, the
    // right way up. On an unturned pile this changes nothing.
    if (cardBack)
        cardBack->localRotation = kNoRotation;

    if (cardBack && container) {
        const bool plain = PlayerSettings::Current().ReducedMotion();
        tween::Move(cardBack, container->WorldPosition(), plain ? kPlainMoveSeconds : kMoveSeconds)
            .SetEase(plain ? Ease::Linear : Ease::OutQuad)
            .OnComplete([pile = Ref<GameObject>(container)] {
                // The pile can be gone before the card lands; the Ref lets the callback notice
                // that, where a plain pointer would dangle.
                if (!pile || pile->IsDestroyed())
                    return;
                PlaySound(Clip::cardTake);
                // Only now is the card beneath removed, so the pile does not look empty during the
                // flight.
                RemoveOldestCard(pile);
            });
    }
}

void Board::RemoveOldestCard(GameObject* container) {
    // A card destroyed earlier in this frame is still listed until the frame ends; count and
    // remove only live cards, so two landings in one frame still leave the newest card alone.
    std::vector<GameObject*> cards;
    for (size_t i = kFixedChildren; i < container->ChildCount(); ++i) {
        GameObject* child = container->Child(i);
        if (!child->IsDestroyed())
            cards.push_back(child);
    }
    // The first live card is the oldest. With A lying and B and C in flight, B's landing removes A
    // and C's removes B. A single card stays.
    if (cards.size() > 1)
        Engine::Get().Destroy(cards.front());
}

// Builds the centre card's objects once; DummyCardImageChange then reuses them for each following
// card.
void Board::SetDummyCard() {
    if (!HasCentreCard())
        return;
    ActivateAnchorSet(dummyContainer);
    dummyCardBackObj = CloneCardBack(dummyContainer);
    dummyCardObj.assign(static_cast<size_t>(cardImageLength), nullptr);
    // Every clone draws a random look from the engine's generator, so changing the number or order
    // of these calls changes what a seed gives afterwards.
    for (int s = 0; s < cardImageLength; ++s) {
        dummyCardObj[static_cast<size_t>(s)] =
            CloneIcon(dummyCardBackObj, s, dummyCard.At(table.Centre(), s));
    }
    table.ResetCombo(kPlayerPile);
}

void Board::DummyCardImageChange() {
    if (!HasCentreCard())
        return;
    for (int s = 0; s < cardImageLength && s < static_cast<int>(dummyCardObj.size()); ++s) {
        GameObject* icon = dummyCardObj[static_cast<size_t>(s)];
        if (!icon)
            continue;
        // The object keeps its place on the card; just its image, turn and size change.
        SetImageNumber(icon, dummyCard.At(table.Centre(), s));
        TurnAndScale(icon);
    }
}

void Board::dummyCardDestroy() {
    // Does nothing while cards are left, so the game cannot be ended early from here.
    if (!table.IsUsedUp())
        return;
    if (GameManager* gm = GameManager::Instance())
        gm->isGameOver = true;
    // The centre card's back is the first child after the fixed ones, and its icons hang below it.
    if (dummyContainer)
        Engine::Get().Destroy(dummyContainer->Child(kFixedChildren));
    // The centre card's objects go at the end of this frame; keep no pointers to them.
    dummyCardBackObj = nullptr;
    // The slots are emptied but their number stays.
    dummyCardObj.assign(dummyCardObj.size(), nullptr);
}

void Board::GameOverRecord() const {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    // Copies the counts to the game manager, which holds them apart from this board; later changes
    // to the table need another call.
    gm->player1CardCnt = curPlayerCardCnt();
    gm->player2CardCnt = curEnemyCardCnt();
    gm->player1Combo = curPlayer1ComboCnt();
    gm->player2Combo = curPlayer2ComboCnt();
}

void Board::TutorialImageCheck() {
    if (!HasCentreCard())
        return;
    Engine& engine = Engine::Get();
    // Compares every centre icon with every icon on the player's top card, and marks both places
    // of each match.
    for (size_t i = 0; i < dummyCardObj.size(); ++i) {
        for (size_t j = 0; j < playerCardObj.size(); ++j) {
            const int centreNumber = ImageNumberOf(dummyCardObj[i]);
            // 0 means no icon or no image, so two empty slots must not count as a match.
            if (centreNumber == 0 || centreNumber != ImageNumberOf(playerCardObj[j]))
                continue;
            GameObject* tutorial = engine.Find("Tutorial");
            GameObject* anchor = Anchor(playerContainer, static_cast<int>(j));
            if (!touchGuide || !anchor)
                continue;

            GameObject* centreMark = engine.Instantiate(touchGuide, touchGuide->WorldPosition(),
                                                        touchGuide->WorldRotation());
            // The world position is set after the parent, so the parent's own place cannot shift
            // the mark.
            centreMark->SetParent(tutorial, false);
            centreMark->SetWorldPosition(dummyCardObj[i]->WorldPosition());

            // Where icon j of the top card lies once its flight has ended.
            GameObject* pileMark = engine.Instantiate(touchGuide, touchGuide->WorldPosition(),
                                                      touchGuide->WorldRotation());
            pileMark->SetParent(tutorial, false);
            pileMark->SetWorldPosition(anchor->WorldPosition());

            if (tutorialHand) {
                GameObject* hand = engine.Instantiate(
                    tutorialHand, pileMark->WorldPosition() + kHandOffset, kNoRotation, tutorial);
                hand->Rotate(kHandTurn);
            }
        }
    }
}

int Board::LevelIndex() const {
    GameManager* gm = GameManager::Instance();
    // Without a game manager the board falls back to the anchors of the EASY level.
    return gm ? static_cast<int>(gm->gameLevel) : static_cast<int>(GameLevel::EASY);
}

GameObject* Board::Anchor(GameObject* container, int slot) const {
    if (!container || slot < 0)
        return nullptr;
    const int level = LevelIndex();
    // A negative level would become a huge index once cast to size_t, so it is stopped first.
    if (level < 0)
        return nullptr;
    GameObject* set = container->Child(static_cast<size_t>(level));
    return set ? set->Child(static_cast<size_t>(slot)) : nullptr;
}

// Switches on the anchor set of the current level and leaves the other sets as they are.
void Board::ActivateAnchorSet(GameObject* container) const {
    const int level = LevelIndex();
    if (!container || level < 0)
        return;
    if (GameObject* set = container->Child(static_cast<size_t>(level)))
        set->SetActive(true);
}

GameObject* Board::CloneCardBack(GameObject* container) const {
    if (!cardBackTemplate)
        return nullptr;
    GameObject* cardBack =
        Engine::Get().Instantiate(cardBackTemplate, glm::vec3(0.0f), kNoRotation);
    // A child of its pile from the first moment, also while it is still flying there.
    cardBack->SetParent(container, true);
    // Every card starts at the centre, whichever pile owns it; the flight to the pile begins from
    // there.
    if (dummyContainer)
        cardBack->SetWorldPosition(dummyContainer->WorldPosition());
    cardBack->localScale = glm::vec3(1.0f, 1.0f, 0.0f);
    return cardBack;
}

GameObject* Board::CloneIcon(GameObject* cardBack, int slot, int imageNumber) const {
    if (!iconTemplate)
        return nullptr;
    GameObject* icon = Engine::Get().Instantiate(iconTemplate, glm::vec3(0.0f), kNoRotation);
    if (cardBack)
        icon->SetParent(cardBack, true);
    // The anchor is the centre's, even for a card bound for a pile, because the card is built
    // there and its icons travel as children of its back.
    if (GameObject* anchor = Anchor(dummyContainer, slot)) {
        icon->SetWorldPosition(anchor->WorldPosition());
    }
    TurnAndScale(icon);
    SetImageNumber(icon, imageNumber);
    return icon;
}

void Board::TurnAndScale(GameObject* icon) {
    // Large icons keep to the upper half of the sizes; the draw is the same either way, so a
    // seed deals the same game.
    const CardLayout::IconLook look =
        CardLayout::RandomIconLook(Engine::Get().Rng(), PlayerSettings::Current().LargeIcons());
    // Turn and size come from one random look, so an image appears differently from card to card.
    icon->Rotate(glm::vec3(0.0f, 0.0f, look.degrees));
    icon->localScale = glm::vec3(look.scale, look.scale, 0.0f);
}

void Board::SetImageNumber(GameObject* icon, int imageNumber) {
    if (auto* view = icon->GetComponent<CardImage>())
        view->SetImageNumber(imageNumber);
}

// Gives 0 for a null icon or one without a CardImage, which lets TutorialImageCheck pass in empty
// slots.
int Board::ImageNumberOf(const GameObject* icon) {
    if (!icon)
        return 0;
    const auto* view = icon->GetComponent<CardImage>();
    return view ? view->ImageNumber() : 0;
}

}  // namespace om
