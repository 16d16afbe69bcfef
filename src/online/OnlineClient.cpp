/*
 * Creates the online session on demand and drives it from the engine's frame loop. Ensure checks
 * the server address, builds an object that outlives scene loads and gives it the session;
 * Instance finds it again from any scene. Update advances the session, publishes the frame's
 * events and changes scene on a deal or a result. BackToMenu destroys the object, and OnDestroy
 * clears the shared pointer.
 */
#include "online/OnlineClient.h"

#include "core/GameManager.h"
#include "online/OnlineSettings.h"
#include "platform/net/ServerUrl.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "records/InstallSettings.h"

namespace om {

// An object already marked destroyed counts as gone even while the pointer is still set, so Ensure
// then makes a new client instead of handing out a dying one.
OnlineClient* OnlineClient::Instance() {
    if (instance && instance->gameObject && instance->gameObject->IsDestroyed())
        return nullptr;
    return instance;
}

double OnlineClient::Now() {
    return Engine::Get().UnscaledTime();
}

OnlineClient* OnlineClient::Ensure(std::string* why) {
    if (OnlineClient* running = Instance())
        return running;
    const OnlineSettings& online = CurrentOnlineSettings();
    if (online.serverUrl.empty()) {
        if (why) {
            *why =
                Tr("No game server is set.\nStart the game with --server ws://HOST:PORT, or "
                   "set ONEMATCH_SERVER to that address before starting it.");
        }
        return nullptr;
    }
    std::string error;
    ServerUrl url;
    if (!ServerUrl::Parse(online.serverUrl, url, &error)) {
        if (why)
            *why = TrFormat("The game server's address {0} cannot be used: {1}",
                            {online.serverUrl, error});
        return nullptr;
    }
    Engine& engine = Engine::Get();
    GameObject* holder = engine.CreateObject("OnlineClient");
    engine.DontDestroyOnLoad(holder);
    auto* client = holder->AddComponent<OnlineClient>();
    instance = client;
    OnlineSession::Options options;
    options.serverUrl = url.ToString();
    options.connect = [](const std::string& to) { return Engine::Get().Connect(to); };
    options.prefs = &engine.Prefs();
    options.defaultName = CurrentInstallSettings().playerName;
    // Update and Session() use the session unchecked, so it has to be in place before the client
    // is handed out.
    client->session = std::make_unique<OnlineSession>(std::move(options), Now());
    return client;
}

void OnlineClient::Update() {
    session->Update(Now());
    // Each frame's list replaces the last, so a screen that skips a frame misses its events.
    frameEvents = session->TakeEvents();
    Engine& engine = Engine::Get();
    for (const OnlineEvent& e : frameEvents) {
        if (e.kind == OnlineEvent::Kind::Note || e.kind == OnlineEvent::Kind::Refused)
            engine.Log("Online: " + e.text);
        // A deal also comes to a player who returns in mid-game; if the table is already open, it
        // is not loaded again.
        if (e.kind == OnlineEvent::Kind::Deal && engine.ActiveScene() != kGameScene &&
            engine.HasScene(kGameScene)) {
            if (GameManager* gm = GameManager::Instance()) {
                gm->gameMode = GameMode::ONLINE;
                // The cast holds only while RoomLevel's values equal the game's own level numbers.
                gm->gameLevel = static_cast<GameLevel>(session->Room().level);
                gm->sceneState = GameScene::INGAME;
            }
            engine.LoadScene(kGameScene);
        }
        if (e.kind == OnlineEvent::Kind::Result)
            StartCoroutine("ShowResult", ShowResult());
    }
}

Routine OnlineClient::ShowResult() {
    co_await WaitSeconds{kResultDelaySeconds};
    if (GameManager* gm = GameManager::Instance())
        gm->sceneState = GameScene::RESULT;
    if (Engine::Get().HasScene(kResultScene))
        Engine::Get().LoadScene(kResultScene);
}

void OnlineClient::BackToMenu() {
    session->Leave();
    // A join request left set here would make the next lobby join instead of creating a room.
    if (GameManager* gm = GameManager::Instance()) {
        gm->sceneState = GameScene::MENU;
        gm->bOnlineJoin = false;
        gm->onlineRoom.clear();
    }
    Engine::Get().Destroy(gameObject);
    Engine::Get().LoadScene("Menu");
}

void OnlineClient::OnDestroy() {
    // A newer client may already be registered when an old one is torn down; its pointer must
    // stay.
    if (instance == this)
        instance = nullptr;
}

std::string OnlineClient::Report() const {
    // Indexed by the phase's number, so the names must keep the order of the session's Phase enum.
    static const char* const kPhases[] = {"connecting", "outside", "entering",     "lobby",
                                          "playing",    "over",    "reconnecting", "ended"};
    return std::string("online phase=") + kPhases[static_cast<int>(session->GetPhase())] +
           " seat=" + std::to_string(session->MySeat()) +
           " code=" + (session->Room().code.empty() ? "-" : session->Room().code);
}

}  // namespace om
