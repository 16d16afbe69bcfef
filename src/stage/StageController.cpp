#include "stage/StageController.h"

#include "core/CardImage.h"
#include "core/GameManager.h"
#include "core/SoundPort.h"
#include "platform/input/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "stage/Tutorial.h"

namespace om {

StageController::StageController() = default;
StageController::~StageController() = default;

void StageController::Start() {
    playTime = 0;
    // Each game deals from a seed of its own, so that a recording of the game alone plays it
    // again; the seed of a plain game comes from the run's own generator.
    GameManager* gm = GameManager::Instance();
    Random& rng = Engine::Get().Rng();
    gm->gameSeed = gm->nextGameSeed ? *gm->nextGameSeed : rng.Next();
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

void StageController::PauseBtn() {
    Engine::Get().SetTimeScale(0);
    if (pausePanel)
        pausePanel->SetActive(true);
    if (SoundPort* s = SoundPort::Current())
        s->SoundPause(Clip::inGameBackground);
}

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
    comboText->SetActive(false);
    tween::LocalMoveY(comboText, kComboTextRestY, 1.3f);
    tween::Fade(comboText->GetComponent<Text>(), 1, 1.3f);
}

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
    if (!hit || !hit->Parent() || !hit->Parent()->Parent() || !hit->GetComponent<CardImage>())
        return {};
    return {hit, hit->Parent()->Parent()->tag, world};
}

StageController::Touched StageController::JudgeIcon(const IconHit& hit, int player) {
    // After the last take there is no centre card until the result screen loads.
    if (!hit || DeckUsedUp())
        return Touched::Nothing;
    if (board->ImageCheck(hit.icon->GetComponent<CardImage>()->ImageNumber())) {
        Engine::Get().Instantiate(touchEffect, glm::vec3(hit.world.x, hit.world.y, 0),
                                  glm::quat(1, 0, 0, 0));
        tween::Scale(hit.icon, 0.2f, 0.4f);
        PlaySound(Clip::clickSuccess);
        StartTouchLock();
        return Touched::Match;
    }
    if (player == 2) {
        StartCoroutine("Player2TouchPenalty", Player2TouchPenalty());
    } else {
        StartCoroutine("Player1TouchPenalty", Player1TouchPenalty());
    }
    PlaySound(Clip::clickPenalty);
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

Routine StageController::Player1TouchPenalty() {
    player1TouchDelay = true;
    DebugLog("플레이어 1111 터치 딜레이!!!!");
    co_await WaitSeconds{1.0};
    DebugLog("플레이어 1111 딜레이 풀림");
    player1TouchDelay = false;
}

Routine StageController::Player2TouchPenalty() {
    player2TouchDelay = true;
    DebugLog("플레이어 2222 터치 딜레이!!!!");
    co_await WaitSeconds{1.0};
    DebugLog("플레이어 2222 딜레이 풀림");
    player2TouchDelay = false;
}

Routine StageController::NoTouchCardMoving() {
    player1TouchDelay = true;
    player2TouchDelay = true;
    DebugLog("플레이어두명다 카드무빙중 터치 딜레이!!!!");
    co_await WaitSeconds{0.5};
    DebugLog("플레이어두명다 카드무빙중 딜레이 풀림");
    player1TouchDelay = false;
    player2TouchDelay = false;
}

Routine StageController::ResultSceneLoad() {
    GameManager::Instance()->isGameOver = false;
    co_await WaitSeconds{1.0};
    board->GameOverRecord();
    Engine::Get().LoadScene("Result");
}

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
