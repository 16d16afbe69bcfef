#include "core/GameManager.h"

#include "core/GamesService.h"
#include "core/PrefKeys.h"
#include "core/SoundPort.h"
#include "platform/scene/Engine.h"

namespace om {

// An instance whose object is already marked destroyed counts as none, so a new copy can take its
// place in Awake.
GameManager* GameManager::Instance() {
    if (instance && instance->gameObject && instance->gameObject->IsDestroyed())
        return nullptr;
    return instance;
}

void GameManager::Awake() {
    if (GameManager* first = Instance()) {
        // A later load of the title scene brought a second copy; the first keeps its state.
        first->TakeOverTitleScene(*this);
        Engine::Get().Destroy(gameObject);
        return;
    }
    instance = this;
    Engine::Get().DontDestroyOnLoad(gameObject);
}

void GameManager::TakeOverTitleScene(const GameManager& copy) {
    // These references come from the newly loaded title scene, whose objects the surviving manager
    // has to work with from now on.
    touch = copy.touch;
    text = copy.text;
    sceneState = GameScene::TITLE;
    bIsLoading = false;
    if (GPGSinstance)
        GPGSinstance->SignIn(text);
}

std::vector<RequiredRef> GameManager::RequiredRefs() const {
    return {{"touch", touch}, {"text", text}};
}

void GameManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the first copy.
    if (instance == this)
        instance = nullptr;
}

void GameManager::Start() {
    // Keeps a duplicate from signing in again should its Start still run.
    if (instance != this)
        return;
    sceneState = GameScene::TITLE;

    GPGSinstance = GamesService::GetInstance();
    if (GPGSinstance) {
        GPGSinstance->Init();
        GPGSinstance->SignIn(text);
    }

    // Nothing of this is drawn before the title is touched: a window's first frame goes
    // ahead of the store.
    Engine::Get().WhenPrefsOpen([self = Ref<GameManager>(this)] {
        // The store may open after the manager is gone, so the reference is tested first.
        if (self)
            self->ReadStored();
    });
}

void GameManager::ReadStored() {
    PrefStore& prefs = Engine::Get().Prefs();
    if (prefs.GetString(keys::kTutorial) == keys::kTrue) {
        bIsTutor = true;
        bIsModeExplain = true;
        DebugLog("bIsTutor : true");
        DebugLog("bIsModeExplain : true");
    }
    int icon = prefs.GetInt(keys::kCurIcon);
    if (!IsBuiltInTheme(static_cast<GameIcon>(icon)) &&
        !IsPlayerDeck(static_cast<GameIcon>(icon))) {
        // Only a damaged store holds such a value; the default theme is the safe choice. (A
        // player's deck that has gone since is drawn in the default theme when dealt.)
        DebugLog("CurIcon " + std::to_string(icon) + " is no theme; using the default theme");
        icon = 0;
    }
    gameIcon = static_cast<GameIcon>(icon);
}

void GameManager::Update() {
    if (!bIsLoading)
        return;
    if (touch)
        touch->SetActive(true);
    if (sceneState == GameScene::TITLE && Engine::Get().Input().PointerDown()) {
        PlaySound(Clip::clickMain);
        // A run opened by a room's link goes straight into that room.
        const bool bLink = gameMode == GameMode::ONLINE && bOnlineJoin && !onlineRoom.empty() &&
                           Engine::Get().HasScene(ModeScene(GameMode::ONLINE));
        Engine::Get().LoadScene(bLink ? ModeScene(GameMode::ONLINE) : "Menu");
        bIsLoading = false;
    }
}

std::string GameManager::Report() const {
    return "sceneState=" + std::to_string(static_cast<int>(sceneState)) +
           " gameMode=" + std::to_string(static_cast<int>(gameMode)) +
           " gameLevel=" + std::to_string(static_cast<int>(gameLevel)) +
           " gameIcon=" + std::to_string(static_cast<int>(gameIcon)) +
           " tutor=" + (bIsTutor ? "1" : "0") + " modeExplain=" + (bIsModeExplain ? "1" : "0");
}

}  // namespace om
