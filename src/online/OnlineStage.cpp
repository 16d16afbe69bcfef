/*
 * Shows a running online game: the centre card, the player's top card, a chip for each other
 * player, the counts and the panels. Each frame it first plays the session's events as card
 * changes and animations, then passes on a new touch, then redraws chips, counts and the lost
 * panel from the session's state. The session holds the game itself; this class keeps only what is
 * seen, such as the card objects, the drawing order and the icon last touched. A touch moves no
 * card by itself: that waits for the Take event.
 */
#include "online/OnlineStage.h"

#include <glm/gtc/quaternion.hpp>

#include "core/CardImage.h"
#include "core/CardLayout.h"
#include "core/GameManager.h"
#include "core/SoundPort.h"
#include "online/OnlineClient.h"
#include "platform/input/Collider2D.h"
#include "platform/motion/Tween.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace om {

using ui::SetShown;
using ui::SetText;

namespace {

constexpr float kMinIconScale = 0.11f;
constexpr float kMaxIconScale = 0.15f;
// glm::quat takes w first, so this is the identity rotation.
const glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
const Color kChipColor = Color::Rgba8(0, 0, 0, 90);
const Color kChipAway = Color::Rgba8(120, 120, 130, 150);
const Color kChipLocked = Color::Rgba8(200, 40, 70, 150);

OnlineSession* Session() {
    OnlineClient* client = OnlineClient::Instance();
    return client ? &client->Session() : nullptr;
}

}  // namespace

void OnlineStage::Start() {
    // Indexed by seat, not by chip; 0 is a time long past, so no chip starts out locked.
    chipLockedUntil.assign(8, 0);
    if (OnlineSession* session = Session()) {
        SetText(roomText, TrFormat("Room {0}", {session->Room().code}));
        // A game already dealt is built from the session's state without waiting for a Deal event.
        // Should that event still come, Deal replaces both cards, so building twice does no harm.
        if (session->GetPhase() == OnlineSession::Phase::Playing)
            Deal();
    }
    SetShown(leavePanel, false);
    ShowChips();
    ShowCounts();
    ShowLost();
    PlaySound(Clip::inGameBackground);
}

// The position in this list is the chip's index. ShowChips and ChipWorld both depend on it, so a
// card flies to the chip that shows its taker.
std::vector<int32_t> OnlineStage::ChipSeats() const {
    std::vector<int32_t> seats;
    if (OnlineSession* session = Session()) {
        for (const net::Seat& s : session->Room().players) {
            if (s.seat != session->MySeat())
                seats.push_back(s.seat);
        }
    }
    return seats;
}

// A seat without a chip, such as this player's own, gives the centre position instead.
glm::vec3 OnlineStage::ChipWorld(int32_t seat) const {
    const std::vector<int32_t> seats = ChipSeats();
    for (size_t i = 0; i < seats.size() && i < chips.size(); ++i) {
        if (seats[i] == seat && chips[i])
            return chips[i]->gameObject->WorldPosition();
    }
    return glm::vec3(0, kCentreY, 0);
}

// Makes a card with its icons from the templates, or returns null when something it needs is
// missing or there are no icons, as when no centre card is left. Callers must accept null.
GameObject* OnlineStage::BuildCard(GameObject* container, const std::vector<int32_t>& icons) {
    OnlineSession* session = Session();
    if (!container || !cardBackTemplate || !iconTemplate || !session || icons.empty())
        return nullptr;
    Engine& engine = Engine::Get();
    // The level's value is used directly as a child index, so the container's children must stand
    // in the order of the levels.
    const auto level = static_cast<size_t>(session->Room().level);
    // The container's anchor set of the level: the slots a card of it shows its icons at.
    GameObject* anchors = container->Child(level);
    if (anchors)
        anchors->SetActive(true);
    GameObject* card = engine.Instantiate(cardBackTemplate, glm::vec3(0.0f), kNoRotation);
    card->SetParent(container, false);
    card->localPosition = glm::vec3(0.0f);
    card->localScale = glm::vec3(1.0f, 1.0f, 0.0f);
    if (auto* sr = card->GetComponent<SpriteRenderer>())
        sr->sortingOrder = order;
    // A card takes two steps of the drawing order: starting at 10, its back is drawn at 10, its
    // icons at 11, and the next card begins at 12. Newer cards therefore lie above older ones.
    ++order;
    Random& rng = engine.Rng();
    for (size_t s = 0; s < icons.size(); ++s) {
        GameObject* anchor = anchors ? anchors->Child(s) : nullptr;
        // Icons beyond the last anchor are left out, and without an anchor set the card stays
        // blank.
        if (!anchor)
            break;
        GameObject* icon = engine.Instantiate(iconTemplate, glm::vec3(0.0f), kNoRotation);
        icon->SetParent(card, true);
        icon->SetWorldPosition(anchor->WorldPosition());
        // Turn and size are random for looks only: a touch sends the icon's number, not its place
        // or shape.
        icon->Rotate(glm::vec3(0.0f, 0.0f, static_cast<float>(rng.Range(0, 180))));
        const float f = rng.Range(kMinIconScale, kMaxIconScale);
        icon->localScale = glm::vec3(f, f, 0.0f);
        if (auto* view = icon->GetComponent<CardImage>())
            view->SetImageNumber(icons[s]);
        if (auto* sr = icon->GetComponent<SpriteRenderer>())
            sr->sortingOrder = order;
    }
    ++order;
    return card;
}

void OnlineStage::Deal() {
    OnlineSession* session = Session();
    if (!session)
        return;
    Engine& engine = Engine::Get();
    if (centreCard)
        engine.Destroy(centreCard);
    if (myCard)
        engine.Destroy(myCard);
    centreCard = BuildCard(centreContainer, session->Game().centreCard);
    myCard = BuildCard(playerContainer, session->Game().card);
}

// By now the session already holds the state after the take, so the new centre card is built at
// once and the old one, kept in flying, is animated away above it.
void OnlineStage::Taken(const OnlineEvent& e) {
    OnlineSession* session = Session();
    Engine& engine = Engine::Get();
    GameObject* flying = centreCard;
    centreCard = BuildCard(centreContainer, session->Game().centreCard);
    if (e.bMine) {
        // The touched icon sits on the old top card, which stays until the flying card lands, so
        // it can still be animated here.
        if (lastTouched && touchEffect) {
            const glm::vec3 at = lastTouched->WorldPosition();
            engine.Instantiate(touchEffect, glm::vec3(at.x, at.y, 0), kNoRotation);
            tween::Scale(lastTouched, 0.2f, 0.4f);
        }
        PlaySound(Clip::clickSuccess);
    }
    // With no centre card to fly, this player's card is simply rebuilt from the session's state.
    if (!flying) {
        if (e.bMine) {
            if (myCard)
                engine.Destroy(myCard);
            myCard = BuildCard(playerContainer, session->Game().card);
        }
        return;
    }
    // The centre card flies to its taker, drawn above both cards, and lands: on this
    // player's pile as the new top card, or into the taker's chip.
    if (auto* sr = flying->GetComponent<SpriteRenderer>())
        sr->sortingOrder = order + 2;
    for (size_t i = 0; i < flying->ChildCount(); ++i) {
        if (auto* sr = flying->Child(i)->GetComponent<SpriteRenderer>())
            sr->sortingOrder = order + 3;
    }
    if (e.bMine && playerContainer) {
        GameObject* old = myCard;
        flying->SetParent(playerContainer, true);
        // The taken card becomes the top card before it lands, so touches are tested against its
        // icons from now on. The old card is only scenery until the flight ends.
        myCard = flying;
        // The callback runs after this method has returned, so it holds a Ref and tests it before
        // destroying the card.
        tween::Move(flying, playerContainer->WorldPosition(), kFlySeconds)
            .OnComplete([old = Ref<GameObject>(old)] {
                PlaySound(Clip::cardTake);
                if (old)
                    Engine::Get().Destroy(old);
            });
    } else {
        // Another player's card shrinks on its way into the chip and is destroyed there, as only
        // the count in the chip remains of it.
        tween::Move(flying, ChipWorld(e.seat), kFlySeconds)
            .OnComplete([card = Ref<GameObject>(flying)] {
                PlaySound(Clip::cardTake);
                if (card)
                    Engine::Get().Destroy(card);
            });
        tween::Scale(flying, 0.15f, kFlySeconds);
    }
}

void OnlineStage::Locked(const OnlineEvent& e) {
    // The event does not carry the lock's length, so another player's chip is marked for a fixed
    // second. This player's own lock is timed by the session and shown by ShowCounts.
    if (!e.bMine) {
        if (e.seat >= 0 && static_cast<size_t>(e.seat) < chipLockedUntil.size())
            chipLockedUntil[static_cast<size_t>(e.seat)] = OnlineClient::Now() + 1.0;
        return;
    }
    PlaySound(Clip::clickPenalty);
    if (lastTouched)
        tween::ShakePosition(lastTouched, 1.0f, 0.04f, 10, 90, false, true);
}

// Nothing is passed on while the leave or lost panel is open, so a tap on a panel cannot also
// touch the card beneath it.
void OnlineStage::Touches() {
    OnlineSession* session = Session();
    if (!session || !myCard || (leavePanel && leavePanel->ActiveSelf()) ||
        (lostPanel && lostPanel->ActiveSelf()))
        return;
    Engine& engine = Engine::Get();
    const InputState& input = engine.Input();
    for (const Touch& touch : input.Touches()) {
        // A finger counts in the frame it comes down, as in every mode.
        if (touch.phase != TouchPhase::Began)
            continue;
        const glm::vec3 world = engine.ScreenToWorld(touch.position);
        GameObject* hit = Raycast2D(glm::vec2(world), glm::vec2(0.0f));
        auto* view = hit ? hit->GetComponent<CardImage>() : nullptr;
        // Icons of the centre card carry the same component, so the parent decides: only those on
        // the player's current top card count.
        if (!view || hit->Parent() != myCard.Get())
            continue;
        const double now = OnlineClient::Now();
        // The session takes the touch time in milliseconds and its own clock in seconds.
        // lastTouched changes only when the touch was sent, so the later Take or Lock animates the
        // icon it answers.
        if (session->Touch(view->ImageNumber(), now * 1000, now))
            lastTouched = hit;
        // One touch a frame: the server's answer decides what the next one meets.
        return;
    }
}

void OnlineStage::Update() {
    OnlineClient* client = OnlineClient::Instance();
    if (!client)
        return;
    // Events go before touches, so a touch is tested against the card as it stands after this
    // frame's takes and deals.
    for (const OnlineEvent& e : client->Events()) {
        switch (e.kind) {
            case OnlineEvent::Kind::Deal:
                Deal();
                break;
            case OnlineEvent::Kind::Take:
                Taken(e);
                break;
            case OnlineEvent::Kind::Lock:
                Locked(e);
                break;
            default:
                break;
        }
    }
    Touches();
    ShowChips();
    ShowCounts();
    ShowLost();
}

void OnlineStage::ShowChips() {
    OnlineSession* session = Session();
    const std::vector<int32_t> seats = ChipSeats();
    const double now = OnlineClient::Now();
    // One row of up to four, or two rows, centred at the top.
    const size_t count = std::min(seats.size(), chips.size());
    // Up to four chips share one row; beyond that the first row takes the larger half: 5 chips
    // give 3 and 2, 7 give 4 and 3.
    const size_t firstRow = count <= 4 ? count : (count + 1) / 2;
    for (size_t i = 0; i < chips.size(); ++i) {
        Image* chip = chips[i];
        if (!chip)
            continue;
        SetShown(chip->gameObject, i < count);
        if (i >= count || !session)
            continue;
        const bool bTop = i < firstRow;
        const size_t inRow = bTop ? firstRow : count - firstRow;
        const size_t at = bTop ? i : i - firstRow;
        // Centres the row around x = 0 with 262 between neighbours: four chips stand at -393,
        // -131, 131 and 393.
        chip->gameObject->localPosition = {
            (static_cast<float>(at) - (static_cast<float>(inRow) - 1) / 2) * 262.0f,
            count <= 4 ? 700.0f : (bTop ? 745.0f : 580.0f), 0};
        const net::Seat* seat = session->SeatOf(seats[i]);
        SetText(chipNames[i], seat ? seat->name : "");
        SetText(chipCounts[i], Numbers().Integer(session->CardsOf(seats[i])));
        // A negative seat turns into a huge size_t and fails the bounds test, so it is never used
        // as an index.
        const bool bLocked = static_cast<size_t>(seats[i]) < chipLockedUntil.size() &&
                             now < chipLockedUntil[static_cast<size_t>(seats[i])];
        std::string note;
        Color color = kChipColor;
        // Out is tested before away because a player who is out is also marked offline; the other
        // way round the chip would read "away". A lock shows only for players still present.
        if (seat && seat->isOut) {
            note = Tr("out");
            color = kChipAway;
        } else if (seat && !seat->isOnline) {
            note = Tr("away");
            color = kChipAway;
        } else if (bLocked) {
            note = Tr("locked");
            color = kChipLocked;
        }
        SetText(chipNotes[i], note);
        chip->color = color;
    }
}

void OnlineStage::ShowCounts() {
    OnlineSession* session = Session();
    if (!session)
        return;
    SetText(myCountText, Numbers().Integer(session->CardsOf(session->MySeat())));
    SetText(leftText, Numbers().Integer(session->Game().left));
    // No event marks the end of a lock, so the text is checked against the clock each frame and
    // goes away by itself.
    SetShown(lockText, session->LockedAt(OnlineClient::Now()));
}

void OnlineStage::ShowLost() {
    OnlineSession* session = Session();
    using Phase = OnlineSession::Phase;
    // A missing session counts as lost too. The panel closes by itself once a rejoin brings the
    // phase back to Playing, and until then Status supplies the countdown or the final reason.
    const bool bLost = !session || session->GetPhase() == Phase::Reconnecting ||
                       session->GetPhase() == Phase::Ended;
    SetShown(lostPanel, bLost);
    if (bLost)
        SetText(lostText, session ? session->Status(OnlineClient::Now()) : "");
}

void OnlineStage::LeaveBtn() {
    PlaySound(Clip::btnClick);
    SetShown(leavePanel, true);
}

void OnlineStage::StayBtn() {
    PlaySound(Clip::btnClick);
    SetShown(leavePanel, false);
}

void OnlineStage::MenuBtn() {
    PlaySound(Clip::btnClick);
    // Start began this sound, and it is stopped here before the scene changes.
    if (SoundPort* s = SoundPort::Current())
        s->SoundStop(Clip::inGameBackground);
    if (OnlineClient* client = OnlineClient::Instance()) {
        client->BackToMenu();
        return;
    }
    Engine::Get().LoadScene("Menu");
}

bool OnlineStage::OnBack() {
    // The lost panel comes first: with it up, back gives up the game and goes to the menu even if
    // the leave panel is open too. Otherwise back opens the leave panel or closes it again.
    if (lostPanel && lostPanel->ActiveSelf()) {
        MenuBtn();
    } else if (leavePanel && leavePanel->ActiveSelf()) {
        StayBtn();
    } else {
        LeaveBtn();
    }
    return true;
}

std::vector<RequiredRef> OnlineStage::RequiredRefs() const {
    // The chips are not listed here; ShowChips skips a null one.
    return {{"iconTemplate", iconTemplate},
            {"cardBackTemplate", cardBackTemplate},
            {"touchEffect", touchEffect},
            {"centreContainer", centreContainer},
            {"playerContainer", playerContainer},
            {"roomText", roomText},
            {"myCountText", myCountText},
            {"leftText", leftText},
            {"lockText", lockText},
            {"lostPanel", lostPanel},
            {"lostText", lostText},
            {"leavePanel", leavePanel}};
}

std::string OnlineStage::Report() const {
    OnlineSession* session = Session();
    if (!session)
        return {};
    // Read once, so that locked and waiting are judged at the same moment. A report looks like
    // "seat=0 myCards=5 left=20 centre=3 locked=0 waiting=1".
    const double now = OnlineClient::Now();
    return "seat=" + std::to_string(session->MySeat()) +
           " myCards=" + std::to_string(session->CardsOf(session->MySeat())) +
           " left=" + std::to_string(session->Game().left) +
           " centre=" + std::to_string(session->Game().centre) +
           " locked=" + (session->LockedAt(now) ? "1" : "0") +
           " waiting=" + (session->WaitingAt(now) ? "1" : "0");
}

}  // namespace om
