/*
 * Checks what the table looks like while cards are dealt: parents, positions, sorting orders, icon
 * turns and scales, landing sounds and the tutorial hint. A take builds a new card over the centre
 * as a child of its pile, and a tween then carries it there. On landing the sound plays and the
 * pile's older card goes. The state right after a take can thus be read only before the engine
 * steps; tests of the resting table call LetCardsLand first, and the flight test steps frame by
 * frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "core/CardImage.h"
#include "core/ClassicMode.h"
#include "core/ComBoMode.h"
#include "core/MultiMode.h"
#include "platform/render/MathUtil.h"
#include "unit/core/CoreFixture.h"

namespace om {
namespace {

using testing::CoreFixture;

class BoardViewTest : public CoreFixture {
  protected:
    // The icons of a card are children of its back, so the first icon is enough to find it. The
    // list must not be empty.
    static GameObject* BackOf(const std::vector<GameObject*>& icons) {
        return icons.front()->Parent();
    }

    // World positions come out of float arithmetic through the parents, so they are compared per
    // axis with a small tolerance.
    static void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
    }

    // A turn of whole degrees in [0, limit) and a flat, even scale from 0.11 to 0.15.
    static void ExpectIconLook(const GameObject* icon, float limit) {
        // The range is tested on the rounded angle, so an angle read back as -0.001 passes as 0
        // and does not fail the lower bound.
        const float angle = icon->LocalAngleZ();
        const float whole = std::round(angle);
        EXPECT_NEAR(angle, whole, 2e-3f);
        EXPECT_GE(whole, 0.0f);
        EXPECT_LT(whole, limit);
        EXPECT_GE(icon->localScale.x, 0.11f);
        EXPECT_LE(icon->localScale.x, 0.15f);
        // Exact equality is meant: one scale serves both axes, or the picture would be stretched.
        EXPECT_EQ(icon->localScale.x, icon->localScale.y);
        EXPECT_EQ(icon->localScale.z, 0.0f);
    }

    // The remainder keeps the sign in C++, so 360 is added and the remainder taken again: -90
    // stays -90, becomes 270 and remains 270, while 360 gives 0.
    static int Mod360(float degrees) {
        return ((static_cast<int>(std::lround(degrees)) % 360) + 360) % 360;
    }
};

TEST_F(BoardViewTest, PileCardsTakeTwoSortingOrdersEachInDealingOrder) {
    struct NextTake {
        bool byPlayer;
    };
    for (NextTake next : {NextTake{true}, NextTake{false}}) {
        FreshTable();
        auto board = Dealt<ClassicMode>(GameLevel::NORMAL);
        // Both piles draw from one running counter. The player's opening card takes 0 for the back
        // and 1 for the icons, the opponent's takes 2 and 3, and the next card gets 4 and 5
        // whichever pile it goes to. A later card therefore lies above an earlier one.
        const std::vector<GameObject*> playerIcons = board->PlayerCardObj();
        const std::vector<GameObject*> enemyIcons = board->EnemyCardObj();
        EXPECT_EQ(OrderOf(BackOf(playerIcons)), 0);
        for (GameObject* icon : playerIcons)
            EXPECT_EQ(OrderOf(icon), 1);
        EXPECT_EQ(OrderOf(BackOf(enemyIcons)), 2);
        for (GameObject* icon : enemyIcons)
            EXPECT_EQ(OrderOf(icon), 3);

        if (next.byPlayer) {
            board->PlayerTakeCard();
        } else {
            board->ComTakeCard();
        }
        const std::vector<GameObject*>& dealt =
            next.byPlayer ? board->PlayerCardObj() : board->EnemyCardObj();
        EXPECT_EQ(OrderOf(BackOf(dealt)), 4);
        for (GameObject* icon : dealt)
            EXPECT_EQ(OrderOf(icon), 5);
        // The counter now holds the order that the next card's back will get.
        EXPECT_EQ(board->PlayerOrderLayer(), 6);

        // The centre card keeps the templates' orders, below every pile card.
        EXPECT_EQ(OrderOf(board->DummyCardBackObj()), CardLayout::kCardBackOrder);
        EXPECT_EQ(OrderOf(board->DummyCardObj()[0]), CardLayout::kIconOrder);
    }
}

TEST_F(BoardViewTest, DealtCardStartsOnTheCentreAsAChildOfItsPile) {
    auto board = Dealt<ClassicMode>(GameLevel::EASY);
    GameObject* back = BackOf(board->PlayerCardObj());
    EXPECT_EQ(back->Parent(), playerContainer);
    // No frame has run since the deal, so the card has its pile as parent but still lies over the
    // centre.
    ExpectNear(back->WorldPosition(), dummyContainer->WorldPosition(), "start");
    EXPECT_EQ(back->localScale, glm::vec3(1.0f, 1.0f, 0.0f));
    for (int s = 0; s < 5; ++s) {
        GameObject* icon = board->PlayerCardObj()[static_cast<size_t>(s)];
        EXPECT_EQ(icon->Parent(), back);
        // Child 0 of the container holds the anchors for a five-slot card; icon s starts on anchor
        // s.
        ExpectNear(icon->WorldPosition(),
                   dummyContainer->Child(0)->Child(static_cast<size_t>(s))->WorldPosition(),
                   "icon on the centre anchor");
    }
    // One of the container's own children is switched on to suit the level: child 0 for EASY,
    // while the NORMAL hint test below reads its anchors from child 1.
    EXPECT_TRUE(playerContainer->Child(0)->ActiveSelf());
    EXPECT_FALSE(playerContainer->Child(1)->ActiveSelf());
    EXPECT_TRUE(dummyContainer->Child(0)->ActiveSelf());
    EXPECT_EQ(dummyContainer->Child(4), board->DummyCardBackObj());
}

TEST_F(BoardViewTest, EachPileKeepsOneCardOnceEveryMoveHasEnded) {
    auto board = Dealt<ClassicMode>(GameLevel::HARD);
    LetCardsLand();
    // One sound for each of the two opening cards.
    EXPECT_EQ(sound.Count(Clip::cardTake), 2);
    for (GameObject* pile : {playerContainer, enemyContainer}) {
        ASSERT_EQ(Cards(pile).size(), 1u);
        ExpectNear(Cards(pile)[0]->WorldPosition(), pile->WorldPosition(), "landed");
    }

    for (int round = 0; round < 3; ++round) {
        board->PlayerTakeCard();
        board->ComTakeCard();
        LetCardsLand();
    }
    // Three rounds of two takes add 6 landings to the 2 of the opening deal.
    EXPECT_EQ(sound.Count(Clip::cardTake), 8);
    EXPECT_EQ(Cards(playerContainer), std::vector<GameObject*>{BackOf(board->PlayerCardObj())});
    EXPECT_EQ(Cards(enemyContainer), std::vector<GameObject*>{BackOf(board->EnemyCardObj())});
    // The centre has one card throughout: a take repaints it and does not add another.
    EXPECT_EQ(Cards(dummyContainer).size(), 1u);
    EXPECT_EQ(playerContainer->ChildCount(), 5u);
}

TEST_F(BoardViewTest, TwoCardsLandingInOneFrameLeaveOnlyTheNewest) {
    // The stage's touch lock keeps this from happening in play; the pile must still end tidy.
    auto board = Dealt<MultiMode>(GameLevel::EASY);
    LetCardsLand();
    // Two takes without a frame between them start two flights that end together. Neither the
    // opening card nor the first of the two may remain.
    board->PlayerTakeCard();
    board->PlayerTakeCard();
    LetCardsLand();
    EXPECT_EQ(Cards(playerContainer), std::vector<GameObject*>{BackOf(board->PlayerCardObj())});
}

TEST_F(BoardViewTest, IconsGetFreshWholeDegreeTurnsAndFlatScales) {
    auto board = Dealt<ComBoMode>(GameLevel::HARD);
    // These pointers are used through all the takes below, since the centre icons are repainted in
    // place.
    const std::vector<GameObject*> centre = board->DummyCardObj();
    for (GameObject* icon : centre)
        ExpectIconLook(icon, 180.0f);

    std::vector<int> before;
    for (GameObject* icon : centre)
        before.push_back(Mod360(icon->LocalAngleZ()));
    std::vector<glm::vec3> centreScales;
    for (GameObject* icon : centre)
        centreScales.push_back(icon->localScale);

    board->PlayerTakeCard();
    // The flying copy does not take over the centre card's turns and scales.
    int copied = 0;
    for (size_t s = 0; s < centre.size(); ++s) {
        GameObject* flying = board->PlayerCardObj()[s];
        ExpectIconLook(flying, 180.0f);
        // A slot counts as copied only if turn and scale both match. One match among the eight
        // could be chance, two are not accepted.
        copied +=
            Mod360(flying->LocalAngleZ()) == before[s] && flying->localScale == centreScales[s] ? 1
                                                                                                : 0;
    }
    EXPECT_LT(copied, 2);

    // The centre icons turn further by 0 to 179 degrees at every repaint.
    int pastHalfTurn = 0;
    for (int take = 0; take < 6; ++take) {
        // The first pass looks at the repaint made by the take above, so six passes check six
        // repaints with five more takes.
        if (take > 0)
            board->PlayerTakeCard();
        for (size_t s = 0; s < centre.size(); ++s) {
            const int now = Mod360(centre[s]->LocalAngleZ());
            EXPECT_NEAR(centre[s]->LocalAngleZ(), std::round(centre[s]->LocalAngleZ()), 2e-3f);
            // Gives the forward turn even across 360 degrees: from 300 to 60 it is (60 - 300 +
            // 360) % 360 = 120. A backward turn from 170 to 20 would give 210 and fail.
            EXPECT_LT((now - before[s] + 360) % 360, 180);
            EXPECT_EQ(centre[s]->localScale.x, centre[s]->localScale.y);
            EXPECT_GE(centre[s]->localScale.x, 0.11f);
            EXPECT_LE(centre[s]->localScale.x, 0.15f);
            EXPECT_EQ(centre[s]->localScale.z, 0.0f);
            pastHalfTurn += now >= 180 ? 1 : 0;
            before[s] = now;
        }
    }
    EXPECT_GT(pastHalfTurn, 0) << "turns are added, so some pass 180 degrees";
}

TEST_F(BoardViewTest, ACardFliesToItsPileInFourTenthsOfASecond) {
    struct Take {
        const char* who;
        bool byPlayer;
    };
    for (Take take : {Take{"player", true}, Take{"computer", false}}) {
        SCOPED_TRACE(take.who);
        FreshTable();
        auto board = Dealt<ClassicMode>(GameLevel::NORMAL);
        LetCardsLand();
        // The opening cards have already sounded, so the landing is checked as a difference from
        // this count.
        const int landedBefore = sound.Count(Clip::cardTake);
        if (take.byPlayer) {
            board->PlayerTakeCard();
        } else {
            board->ComTakeCard();
        }
        GameObject* pile = take.byPlayer ? playerContainer : enemyContainer;
        GameObject* back = BackOf(take.byPlayer ? board->PlayerCardObj() : board->EnemyCardObj());
        const glm::vec3 from = back->WorldPosition();
        const glm::vec3 to = pile->WorldPosition();
        const float way = glm::distance(from, to);
        // The bounds below are shares of this distance and would mean little if pile and centre
        // lay almost on one spot.
        ASSERT_GT(way, 1.0f);

        // 23 frames make 0.383 s: still on its way, and no sound yet.
        for (int frame = 0; frame < 23; ++frame)
            engine->Step(kFrame);
        const float left = glm::distance(back->WorldPosition(), to);
        // At 23 of 24 frames a steady flight would have about 4 percent of the way left. The
        // bounds of 0.05 and 20 percent also admit a flight that slows down or speeds up.
        EXPECT_GT(left, 0.0005f * way);
        EXPECT_LT(left, 0.2f * way);
        EXPECT_EQ(sound.Count(Clip::cardTake), landedBefore);
        // The 24th frame reaches 0.4 s: the card lies on the pile and the sound plays.
        engine->Step(kFrame);
        ExpectNear(back->WorldPosition(), to, "landed at 0.4 s");
        EXPECT_EQ(sound.Count(Clip::cardTake), landedBefore + 1);
        // The older card leaves the pile in the same frame in which the new one lands.
        EXPECT_EQ(Cards(pile), std::vector<GameObject*>{back});
    }
}

TEST_F(BoardViewTest, FreshIconsSpreadOverTheWholeTurnAndScaleRanges) {
    // Every card that flies onto a pile draws new turns and scales for its icons: over
    // three HARD decks more than a thousand draws, enough to reach both ends of each range.
    int lowTurn = 360, highTurn = -1;
    // The starting values lie outside the ranges, so the first icon replaces them all.
    float lowScale = 1, highScale = 0;
    int draws = 0;
    for (int deck = 0; deck < 3; ++deck) {
        FreshTable();
        auto board = Dealt<ClassicMode>(GameLevel::HARD);
        // The centre goes from row 2 to 57, which makes 55 takes of 8 icons: 440 draws for a deck
        // and 1320 for three.
        while (board->CurGameCardCnt() < board->GameCardCnt()) {
            board->PlayerTakeCard();
            for (GameObject* icon : board->PlayerCardObj()) {
                ExpectIconLook(icon, 180.0f);
                const int turn = static_cast<int>(std::lround(icon->LocalAngleZ()));
                lowTurn = std::min(lowTurn, turn);
                highTurn = std::max(highTurn, turn);
                lowScale = std::min(lowScale, icon->localScale.x);
                highScale = std::max(highScale, icon->localScale.x);
                ++draws;
            }
            LetCardsLand();
        }
    }
    ASSERT_GT(draws, 1000);
    EXPECT_EQ(lowTurn, 0);
    EXPECT_EQ(highTurn, 179);
    // Turns are whole numbers and must hit both ends exactly. Scales are fractions, so coming
    // within 0.0005 of 0.11 and 0.15 is enough.
    EXPECT_LT(lowScale, 0.1105f);
    EXPECT_GT(highScale, 0.1495f);
}

TEST_F(BoardViewTest, TutorialHintMarksTheOneSharedIconAndPointsAtIt) {
    auto board = Dealt<ClassicMode>(GameLevel::NORMAL);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        board->TutorialImageCheck();
        std::vector<GameObject*> markers = engine->FindWithTag("TouchGuide");
        std::vector<GameObject*> hands = engine->FindWithTag("TutorialHand");
        // The order matters below: the first marker belongs to the centre card, the second to the
        // pile.
        ASSERT_EQ(markers.size(), 2u);
        ASSERT_EQ(hands.size(), 1u);
        for (GameObject* o : {markers[0], markers[1], hands[0]})
            EXPECT_EQ(o->Parent(), tutorial);

        // The one icon that the top card and the centre card share.
        size_t centreSlot = 0, pileSlot = 0;
        int shared = 0;
        for (size_t i = 0; i < board->DummyCardObj().size(); ++i) {
            for (size_t j = 0; j < board->PlayerCard().size(); ++j) {
                // Compares the centre row of the deck with the player's top card, slot against
                // slot. The two matching slots tell where the markers must be.
                if (board->DummyCard().At(board->CurGameCardCnt(), static_cast<int>(i)) ==
                    board->PlayerCard()[j]) {
                    centreSlot = i;
                    pileSlot = j;
                    ++shared;
                }
            }
        }
        ASSERT_EQ(shared, 1);
        ExpectNear(markers[0]->WorldPosition(), board->DummyCardObj()[centreSlot]->WorldPosition(),
                   "centre marker");
        // The marker belongs on the pile's anchor and not on the icon: in the first round the card
        // is still over the centre, and the anchor is where the icon will come to rest.
        const glm::vec3 pileAnchor = playerContainer->Child(1)->Child(pileSlot)->WorldPosition();
        ExpectNear(markers[1]->WorldPosition(), pileAnchor, "pile marker");
        ExpectNear(hands[0]->WorldPosition(), pileAnchor + glm::vec3(0.55f, -0.55f, 0.0f), "hand");
        const glm::quat expected = EulerToQuat(glm::vec3(0.0f, -180.0f, -60.0f));
        // A quaternion and its negative describe the same rotation, so the absolute value is
        // taken. For equal rotations it is 1.
        EXPECT_NEAR(std::abs(glm::dot(hands[0]->WorldRotation(), expected)), 1.0f, 1e-5f);
        // Mirrored about the vertical axis: its x axis points to the left.
        EXPECT_LT((hands[0]->WorldRotation() * glm::vec3(1, 0, 0)).x, 0.0f);

        // The tutorial stage clears the hint before the next card.
        for (GameObject* o : markers)
            engine->Destroy(o);
        for (GameObject* o : hands)
            engine->Destroy(o);
        // Brings a new top card and a new centre card, so the next round has another shared icon
        // to find.
        board->PlayerTakeCard();
        LetCardsLand();
    }
}

}  // namespace
}  // namespace om
