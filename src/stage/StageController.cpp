/*
 * Carries a game from its seed to the result screen and judges touches for the modes built on it.
 * A touch is resolved to an icon and its owner, then put to the board: a match locks every player
 * briefly and leaves the take to the caller, a miss locks only the player who touched. Both locks
 * are routines that set plain flags and clear them after a wait. Judging doesn't look at those
 * flags, so a mode tests them beforehand. Start has to run before the board is composed, since it
 * seeds the generator.
 */
#include "stage/StageController.h"

#include "core/CardImage.h"
#include "core/GameManager.h"
#include "core/PlayerSettings.h"
#include "core/SoundPort.h"
#include "core/WorldBoardsPort.h"
#include "platform/input/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "stage/LockMark.h"
#include "stage/TakeMark.h"
#include "stage/Tutorial.h"

namespace om {

// Defined here, where Tutorial.h is included: unique_ptr<Tutorial> needs the complete type to
// delete it, and the header only declares the class.
StageController::StageController() = default;
StageController::~StageController() = default;

void StageController::Start() {
    playTime = 0;
    // Each game deals from a seed of its own, so that a recording of the game alone plays it
    // again; the seed of a plain game comes from the run's own generator.
    GameManager* gm = GameManager::Instance();
    Random& rng = Engine::Get().Rng();
    // A game that can reach a world board deals from a seed the server chose beforehand.
    WorldBoardsPort* world = WorldBoardsPort::Current();
    // A seed already set in nextGameSeed wins, and the world board is asked only when there is
    // none.
    if (!gm->nextGameSeed && world && gm->sceneState == GameScene::INGAME)
        gm->nextGameSeed = world->TakeSeed(gm->gameMode, gm->gameLevel);
    // Whichever seed is used is kept in gameSeed. With none set, one is drawn from the generator
    // before that same generator is seeded with it.
    gm->gameSeed = gm->nextGameSeed ? *gm->nextGameSeed : rng.Next();
    // Used up by this game, or the next one would deal from the same seed.
    gm->nextGameSeed.reset();
    rng.Seed(gm->gameSeed);
    if (pauseButton)
        pauseButton->AddListener([this] { PauseBtn(); });
    if (GameManager::Instance()->sceneState != GameScene::TUTORIAL) {
        PlaySound(Clip::inGameBackground);
    }
}

void StageController::Update() {
    GameManager* gm = GameManager::Instance();
    if (gm->isGameOver) {
        // Copied now, because playTime can go on growing during the wait before the result scene
        // loads.
        gm->playTime = playTime;
        StartCoroutine("ResultSceneLoad", ResultSceneLoad());
        return;
    }
    if (gm->sceneState != GameScene::TUTORIAL) {
        playTime += static_cast<float>(Engine::Get().DeltaTime());
    }
}

void StageController::OnDestroy() {
    // The next scene never inherits a paused game's stopped clock.
    Engine::Get().SetTimeScale(1);
    if (SoundPort* s = SoundPort::Current())
        s->SoundStop(Clip::inGameBackground);
}

// Only the pause is acted on: when the application comes back, the game stays paused until the
// player resumes.
void StageController::OnApplicationPause(bool paused) {
    if (paused)
        PauseBtn();
}

bool StageController::OnBack() {
    if (pausePanel && pausePanel->ActiveInHierarchy())
        return false;
    PauseBtn();
    return true;
}

// Shared by the pause button, the back key and the application's own pause; Pause::Resume is the
// way back.
void StageController::PauseBtn() {
    Engine::Get().SetTimeScale(0);
    if (pausePanel)
        pausePanel->SetActive(true);
    if (SoundPort* s = SoundPort::Current())
        s->SoundPause(Clip::inGameBackground);
}

// The text climbs 100 units, from -600 to -500, while it fades out. The end of the fade calls
// ComboTextFalse, which readies it for the next take.
void StageController::ComboTextTrue() {
    if (!comboText)
        return;
    auto* label = comboText->GetComponent<Text>();
    comboText->SetActive(true);
    tween::LocalMoveY(comboText, kComboTextRiseY, 1.3f);
    tween::Fade(label, 0, 1.2f).OnComplete([this] { ComboTextFalse(); });
    label->text = TrFormat("{0}COMBO", {Numbers().Integer(board->curPlayer1ComboCnt())});
}

void StageController::ComboTextFalse() {
    if (!comboText)
        return;
    // Hidden before it moves back and regains its opacity, so the return isn't seen.
    comboText->SetActive(false);
    tween::LocalMoveY(comboText, kComboTextRestY, 1.3f);
    tween::Fade(comboText->GetComponent<Text>(), 1, 1.3f);
}

// Without a board the deck doesn't count as used up.
bool StageController::DeckUsedUp() const {
    return board && board->CurGameCardCnt() >= board->GameCardCnt();
}

void StageController::CardCount() {
    if (playerCardCntText)
        playerCardCntText->text = Numbers().Integer(board->curPlayerCardCnt());
    if (enemyCardCntText)
        enemyCardCntText->text = Numbers().Integer(board->curEnemyCardCnt());
    if (dummyCardCntText)
        dummyCardCntText->text = Numbers().Integer(board->curDummyCardCnt());
}

StageController::IconHit StageController::FindTouchedIcon(glm::vec2 screen) const {
    // The pause panel covers the table: a touch on it is meant for its buttons.
    if (pausePanel && pausePanel->ActiveInHierarchy())
        return {};
    const glm::vec3 world = Engine::Get().ScreenToWorld(screen);
    const glm::vec3 forward = gameObject->Forward();
    GameObject* hit = Raycast2D(glm::vec2(world), glm::vec2(forward));
    // An icon lies on a card and the card in a pile, so the pile's tag is two parents up. Whatever
    // lacks that depth or a CardImage is no icon.
    if (!hit || !hit->Parent() || !hit->Parent()->Parent() || !hit->GetComponent<CardImage>())
        return {};
    return {hit, hit->Parent()->Parent()->tag, world};
}

StageController::Touched StageController::JudgeIcon(const IconHit& hit, int player) {
    // After the last take there is no centre card until the result screen loads.
    if (!hit || DeckUsedUp())
        return Touched::Nothing;
    // On a match this gives only the feedback and the lock. The caller makes the take, through
    // MarkedTake.
    if (board->ImageCheck(hit.icon->GetComponent<CardImage>()->ImageNumber())) {
        Engine::Get().Instantiate(touchEffect, glm::vec3(hit.world.x, hit.world.y, 0),
                                  glm::quat(1, 0, 0, 0));
        tween::Scale(hit.icon, 0.2f, 0.4f);
        PlaySound(Clip::clickSuccess);
        StartTouchLock();
        return Touched::Match;
    }
    Penalise(player);
    PlaySound(Clip::clickPenalty);
    PlayerSettings::Current().Vibrate(PlayerSettings::Buzz::WrongTouch);
    // Reduced motion drops the shake alone; the lock, the sound and the vibration call stay.
    if (!PlayerSettings::Current().ReducedMotion())
        tween::ShakePosition(hit.icon, 1.0f, 0.04f, 10, 90, false, true);
    return Touched::Miss;
}

StageController::Touched StageController::JudgeTouch(glm::vec2 screen, const std::string& ownerTag,
                                                     int player) {
    const IconHit hit = FindTouchedIcon(screen);
    if (!hit || hit.owner != ownerTag)
        return Touched::Nothing;
    return JudgeIcon(hit, player);
}

// A number outside 1 to 4 reads as unlocked, and SetTouchDelay ignores it.
bool StageController::TouchDelay(int player) const {
    switch (player) {
        case 1:
            return player1TouchDelay;
        case 2:
            return player2TouchDelay;
        case 3:
            return player3TouchDelay;
        case 4:
            return player4TouchDelay;
        default:
            return false;
    }
}

void StageController::SetTouchDelay(int player, bool locked) {
    switch (player) {
        case 1:
            player1TouchDelay = locked;
            break;
        case 2:
            player2TouchDelay = locked;
            break;
        case 3:
            player3TouchDelay = locked;
            break;
        case 4:
            player4TouchDelay = locked;
            break;
        default:
            break;
    }
}

// Null when the list is too short for the player or the entry is unset, so callers test the
// result. Player 1 has index 0.
LockMark* StageController::LockMarkOf(int player) const {
    if (player < 1 || player > static_cast<int>(lockMarks.size()))
        return nullptr;
    return lockMarks[static_cast<size_t>(player - 1)].Get();
}

void StageController::FreePlayer(int player) {
    SetTouchDelay(player, false);
    if (LockMark* mark = LockMarkOf(player))
        mark->Hide();
}

// The routine's name carries the player's number, as in Player2TouchPenalty, which keeps the
// penalties of different players apart.
void StageController::Penalise(int player) {
    const std::string name = "Player" + std::to_string(player) + "TouchPenalty";
    StartCoroutine(name, TouchPenalty(player));
}

Routine StageController::TouchPenalty(int player) {
    // "플레이어 1111 ...": the player's digit four times.
    const std::string who = "플레이어 " + std::string(4, static_cast<char>('0' + player));
    SetTouchDelay(player, true);
    // The ring gets the same length as the wait below; change one without the other and it would
    // no longer drain with the lock.
    if (LockMark* mark = LockMarkOf(player))
        mark->Show(kPenaltySeconds);
    DebugLog(who + " 터치 딜레이!!!!");
    co_await WaitSeconds{kPenaltySeconds};
    DebugLog(who + " 딜레이 풀림");
    FreePlayer(player);
}

// Locks all four flags whatever the mode, with no LockMark shown. A penalty begun at 0.0 s is cut
// short by another player's take at 0.2 s: the lock ends at about 0.7 s, not 1.0 s.
Routine StageController::NoTouchCardMoving() {
    for (int p = 1; p <= kMaxPlayers; ++p)
        SetTouchDelay(p, true);
    DebugLog("플레이어두명다 카드무빙중 터치 딜레이!!!!");
    co_await WaitSeconds{kCardMoveSeconds};
    DebugLog("플레이어두명다 카드무빙중 딜레이 풀림");
    // A player still under a penalty is free now too: the flags are plain, not counted.
    for (int p = 1; p <= kMaxPlayers; ++p)
        FreePlayer(p);
}

std::vector<GameObject*> StageController::PileIcons(int player) const {
    if (!board)
        return {};
    // Any number but 1 means the second pile; a mode with more piles overrides this.
    return player == 1 ? board->PlayerCardObj() : board->EnemyCardObj();
}

void StageController::MarkedTake(int player, const std::function<void()>& take) {
    // The number is read before the take: the take turns the centre card up anew.
    const std::vector<GameObject*> before = PileIcons(player);
    // 0 stands for no matching icon: the take still goes ahead, but nothing is ringed.
    int number = 0;
    for (GameObject* icon : before) {
        const auto* view = icon ? icon->GetComponent<CardImage>() : nullptr;
        if (view && board->ImageCheck(view->ImageNumber())) {
            number = view->ImageNumber();
            break;
        }
    }
    take();
    PlayerSettings::Current().Vibrate(PlayerSettings::Buzz::Take);
    if (number == 0)
        return;
    MarkIcon(before, number);
    // The pile is read again because its top card is now the one just taken; before still holds
    // the icons of the card it landed on.
    MarkIcon(PileIcons(player), number);
}

void StageController::MarkIcon(const std::vector<GameObject*>& card, int number) const {
    if (!takeMarkTemplate)
        return;
    for (GameObject* icon : card) {
        const auto* view = icon ? icon->GetComponent<CardImage>() : nullptr;
        if (!view || view->ImageNumber() != number || icon->IsDestroyed() || !icon->Parent())
            continue;
        // The ring becomes a child of the icon's card, so it travels with a card in flight.
        GameObject* ring = Engine::Get().Instantiate(takeMarkTemplate, icon->WorldPosition(),
                                                     icon->WorldRotation(), icon->Parent());
        auto* mark = ring->GetComponent<TakeMark>();
        const auto* iconSprite = icon->GetComponent<SpriteRenderer>();
        auto* ringSprite = ring->GetComponent<SpriteRenderer>();
        // The width test also guards the division by ringSize.
        if (mark && iconSprite && ringSprite && ringSprite->sprite.source.w > 0) {
            const float iconSize = iconSprite->sprite.source.w / iconSprite->sprite.pixelsPerUnit;
            const float ringSize = ringSprite->sprite.source.w / ringSprite->sprite.pixelsPerUnit;
            // Makes the ring as wide as the icon is drawn: an icon 2.56 units wide at scale 0.5
            // and a ring of 1.28 units give 2.56 * 0.5 / 1.28 = 1.
            mark->baseScale = iconSize * icon->localScale.x / ringSize;
            mark->imageNumber = number;
            mark->bStill = PlayerSettings::Current().ReducedMotion();
            ring->localScale = glm::vec3(mark->baseScale * TakeMark::kRestScale);
            // Just above the icon it rings, so a card that lands later still covers it.
            ringSprite->sortingOrder = iconSprite->sortingOrder;
        }
        // One ring per card: the first icon with the number ends the search.
        return;
    }
}

Routine StageController::ResultSceneLoad() {
    // Lowered first, so that later Updates don't take the game-over branch and start this routine
    // again.
    GameManager::Instance()->isGameOver = false;
    co_await WaitSeconds{1.0};
    // The board belongs to this stage, so the result is recorded before the next scene is
    // requested.
    board->GameOverRecord();
    Engine::Get().LoadScene("Result");
}

// Modes remove entries by these names, so a renamed entry must be renamed there too. lockMarks and
// takeMarkTemplate are left out: the code that uses them copes with their absence.
std::vector<RequiredRef> StageController::RequiredRefs() const {
    return {{"touchGuide", touchGuide},
            {"touchEffect", touchEffect},
            {"iconTemplate", iconTemplate},
            {"cardBackTemplate", cardBackTemplate},
            {"dummyContainer", dummyContainer},
            {"playerContainer", playerContainer},
            {"enemyContainer", enemyContainer},
            {"tutorialHand", tutorialHand},
            {"playerCardCntText", playerCardCntText},
            {"enemyCardCntText", enemyCardCntText},
            {"dummyCardCntText", dummyCardCntText},
            {"comboText", comboText},
            {"pauseButton", pauseButton},
            {"pausePanel", pausePanel}};
}

// Empty until there is a board, which the modes check before adding their own fields. Only the
// first two locks are given here.
std::string StageController::Report() const {
    if (!board)
        return {};
    return "playerCards=" + std::to_string(board->curPlayerCardCnt()) +
           " enemyCards=" + std::to_string(board->curEnemyCardCnt()) +
           " deckLeft=" + std::to_string(board->curDummyCardCnt()) +
           " dealt=" + std::to_string(board->CurGameCardCnt()) + "/" +
           std::to_string(board->GameCardCnt()) +
           " combo=" + std::to_string(board->curPlayer1ComboCnt()) +
           " p1Locked=" + (player1TouchDelay ? "1" : "0") +
           " p2Locked=" + (player2TouchDelay ? "1" : "0");
}

}  // namespace om
