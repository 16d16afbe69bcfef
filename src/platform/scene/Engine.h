#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/input/Haptics.h"
#include "platform/input/Input.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/motion/Tween.h"
#include "platform/net/Connection.h"
#include "platform/render/Color.h"
#include "platform/render/LetterboxFilter.h"
#include "platform/render/PictureCodec.h"
#include "platform/scene/Assets.h"
#include "platform/scene/EngineObserver.h"
#include "platform/scene/FrameFeed.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/Ref.h"
#include "platform/services/GamesClient.h"
#include "platform/services/PlayerFiles.h"
#include "platform/store/PrefStore.h"
#include "platform/text/Language.h"
#include "platform/text/SystemLocale.h"

namespace om {

class Camera;

// Where the engine's services come from; a backend fills it in.
struct EngineServices {
    // The store, or, left empty, what opens it at its first use (a window's first frame is
    // not held up by it); openPrefs always returns a store.
    std::unique_ptr<PrefStore> prefs;
    std::function<std::unique_ptr<PrefStore>()> openPrefs;
    std::unique_ptr<AudioDevice> audio;
    std::unique_ptr<GamesClient> games;
    std::unique_ptr<Assets> assets;
    // Reading and writing pictures, and drawing words as pictures; none on a bare engine.
    std::unique_ptr<PictureCodec> pictures;
    // Files handed to the player and asked of them; none on a bare engine.
    std::unique_ptr<PlayerFiles> playerFiles;
    // The data folder; empty when the run keeps nothing.
    std::string dataDir;
    std::function<void(const std::string&)> logSink;
    // Left empty: nothing can buzz.
    std::unique_ptr<Haptics> haptics;
    // The system (a browser's prefers-reduced-motion) asks for less motion.
    bool bPrefersReducedMotion = false;
    // Opens connections to a game server; empty in a build or test without a network.
    Connector connect;
    uint64_t seed = 0;
    bool seeded = false;
    // The device's languages and number format; empty: English.
    SystemLocale locale;
};

// Where the engine's clock stands; a game's recording starts from it.
struct EngineClock {
    double time = 0;
    double unscaledTime = 0;
    uint64_t frameCount = 0;
};

// The engine: scene registry, objects, frame loop, time, input, tweens and services.
// One engine exists at a time; components reach it through Engine::Get().
class Engine {
  public:
    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Get();
    static Engine* Current();

    // Scenes.
    using SceneBuilder = std::function<void(Engine&)>;
    void RegisterScene(const std::string& sceneName, SceneBuilder builder);
    bool HasScene(const std::string& sceneName) const;
    // Requests a load; it happens at the end of the current frame.
    void LoadScene(const std::string& sceneName);
    // Loads at once (boot, tests): tear down, build, created steps, started steps.
    void LoadSceneNow(const std::string& sceneName);
    const std::string& ActiveScene() const { return activeScene; }
    bool LoadPending() const { return !pendingScene.empty(); }

    // Objects.
    GameObject* CreateObject(const std::string& objectName, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, const glm::vec3& position,
                            const glm::quat& rotation, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void DontDestroyOnLoad(GameObject* object);
    // The first active object with that name, or nullptr.
    GameObject* Find(const std::string& objectName) const;
    // Every active object with that tag.
    std::vector<GameObject*> FindWithTag(const std::string& tagName) const;
    // Root objects in drawing order: the surviving ones, then the scene's.
    std::vector<GameObject*> Roots() const;
    // Depth-first walk over every object, active or not.
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;
    // Ownership of root objects, for reparenting.
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* object);
    void AdoptRoot(std::unique_ptr<GameObject> object);

    // The frame loop. Runs one frame of unscaledDelta seconds.
    void Step(double unscaledDelta);
    uint64_t FrameCount() const { return frameCount; }
    // How long, in seconds of real time, the picture stays as the last frame left it when
    // no input comes: 0 when the next frame may differ (input or a held touch, a running
    // tween, a sequence waiting for the next frame, an animating component, a posted job or
    // a scene load), the time until the next timed sequence wakes up, or infinity.
    double QuietFor() const;

    // Time, in seconds of scaled game time.
    double DeltaTime() const { return deltaTime; }
    double Time() const { return time; }
    double UnscaledTime() const { return unscaledTime; }
    double TimeScale() const { return timeScale; }
    void SetTimeScale(double scale) { timeScale = scale; }

    // The application went to the background (true) or came back (false).
    void SetApplicationPaused(bool paused);
    // Asks the game to end; the backend's loop stops after the frame it was asked in.
    void RequestQuit() { bQuitRequested = true; }
    bool QuitRequested() const { return bQuitRequested; }

    // Input.
    // Left aside while a feed plays its own input.
    void QueueInput(const InputEvent& event) {
        if (!feed)
            queuedInput.push_back(event);
    }
    const InputState& Input() const { return input; }
    InputState& MutableInput() { return input; }
    // A file the player dropped on the window (or chose in a page's picker); it reaches
    // DroppedFiles in the next frame, and only in that one.
    void QueueDroppedFile(std::string path) { queuedDrops.push_back(std::move(path)); }
    const std::vector<std::string>& DroppedFiles() const { return droppedFiles; }

    // Typing. One component at a time (a text field) takes the typed text; while one does,
    // the backend has the keyboard send text, and a phone shows its keyboard. It lets go
    // itself, or when its object goes away or is deactivated.
    void StartTextInput(Component& owner);
    void StopTextInput(const Component& owner);
    Component* TextInputOwner() const;
    bool TextInputActive() const { return TextInputOwner() != nullptr; }
    // Where the owner lies on the screen, in pixels (for the input method's window).
    Rect TextInputArea() const;

    // Screen and camera. A new size is told to every started component at once, so that a
    // camera fits its view again before the next input is read.
    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }
    Camera* MainCamera() const;
    glm::vec3 ScreenToWorld(glm::vec2 screen) const;
    glm::vec2 WorldToScreen(glm::vec3 world) const;
    // The canvas, in pixels on the screen (the main camera's viewport).
    Rect ViewportPixels() const;

    // Services.
    // The store, opened here at its first use when the backend put that off.
    PrefStore& Prefs();
    void OpenPrefs() { Prefs(); }
    bool PrefsOpen() const { return services.prefs != nullptr; }
    // Runs fn as soon as the store is open and read: at once when it is, else when it opens
    // (or, for a file another program held locked, when a later try reads it), in the order
    // asked. What reads the store at the start asks here, so that nothing before the
    // store opens waits for it.
    void WhenPrefsOpen(std::function<void()> fn);
    Random& Rng() { return rng; }
    AudioDevice* Audio() { return services.audio.get(); }
    Haptics& Haptic() { return *services.haptics; }
    bool SystemPrefersReducedMotion() const { return services.bPrefersReducedMotion; }
    GamesClient* Games() { return services.games.get(); }
    Assets& GetAssets() { return *services.assets; }
    PictureCodec* Pictures() const { return services.pictures.get(); }
    PlayerFiles* Files() const { return services.playerFiles.get(); }
    const std::string& DataDir() const { return services.dataDir; }
    TweenManager& Tweens() { return tweens; }
    // The player's language; it reads the player's choice when the store opens.
    Language& Lang() { return *language; }
    RoutineScheduler& Routines() { return *routines; }
    // The log keeps the most recent lines only, at least kLogKept of them: when it holds
    // twice that many, the older half goes at once, so keeping it costs little per line.
    static constexpr size_t kLogKept = 2000;
    void Log(const std::string& line);
    // Keeps a line among the log's lines without sending it to the sink (a Notice).
    void Keep(const std::string& line);
    // The kept lines, oldest first.
    const std::vector<std::string>& LogLines() const { return logLines; }
    // How many lines were ever logged; the last kept line is the LogCount()-th.
    uint64_t LogCount() const { return logDropped + logLines.size(); }
    // A connection to a game server, or nullptr when there is no network here. What arrives
    // on it wakes a window that waits for input (see SetWake).
    std::unique_ptr<Connection> Connect(const std::string& url);
    bool HasNetwork() const { return static_cast<bool>(services.connect); }
    // What a backend's loop is woken with from another thread; set before any connection.
    void SetWake(std::function<void()> fn) { wakeLoop = std::move(fn); }
    // Runs fn at the start of the next frame, on the main thread.
    void Post(std::function<void()> fn) { posted.push_back(std::move(fn)); }

    // Game code runs on behalf of one object at a time: a component's moment, a sequence's
    // step, a click, a tween's completion. What that code starts (a tween) dies with it.
    GameObject* ActingObject() const { return actingObject; }
    class ActingScope {
      public:
        explicit ActingScope(GameObject* object);
        ~ActingScope();
        ActingScope(const ActingScope&) = delete;
        ActingScope& operator=(const ActingScope&) = delete;

      private:
        Engine* engine;
        GameObject* previous;
    };

    // Recording and playback. Observers see every frame and every change between frames.
    // While a feed is set, each frame's step, input and changes come from it alone, and
    // the engine asks to quit once it has none left.
    void AddObserver(EngineObserver* observer);
    void RemoveObserver(EngineObserver* observer);
    void SetFeed(FrameFeed* frameFeed) { feed = frameFeed; }
    bool Fed() const { return feed != nullptr; }
    EngineClock Clock() const { return {time, unscaledTime, frameCount}; }
    void RestoreClock(const EngineClock& clock);
    // The seed the backend gave, if it gave one.
    bool Seeded() const { return services.seeded; }
    uint64_t Seed() const { return services.seed; }

    // Called by components when they are added at run time.
    void OnComponentAttached(GameObject& object, Component& component);
    void OnActivated(GameObject& object);
    void NotifyDestroyed(Component& component);

  private:
    void StepFrame(double unscaledDelta);
    void NotifyObservers(const std::function<void(EngineObserver&)>& fn);
    void TearDownScene();
    // Every label that shows a text of the catalogue before shows it in the language now;
    // then every component may write again what it wrote itself.
    void Retranslate(const Catalogue& before);
    // Logs every required scene reference that the new scene's layout left empty.
    void CheckRequiredRefs(const std::vector<Ref<GameObject>>& built);
    void AwakeTree(GameObject& object);
    void StartPending();
    void UpdateAll();
    void FlushDestroyed();
    void DestroyNow(std::unique_ptr<GameObject> object);
    void CollectComponents(std::vector<Component*>& out, bool activeOnly) const;
    void HandleUiPointer();
    GameObject* TopmostUiAt(glm::vec2 screen) const;

    static Engine* current;
    EngineServices services;
    Random rng;
    TweenManager tweens;
    std::unique_ptr<RoutineScheduler> routines;
    std::unique_ptr<Language> language;
    InputState input;
    std::vector<InputEvent> queuedInput;
    std::vector<std::string> queuedDrops;
    std::vector<std::string> droppedFiles;
    std::vector<std::function<void()>> posted;
    std::function<void()> wakeLoop;
    std::vector<std::function<void()>> waitingForPrefs;

    std::map<std::string, SceneBuilder> scenes;
    std::string activeScene;
    std::string pendingScene;
    bool building = false;
    std::vector<std::unique_ptr<GameObject>> persistentRoots;
    std::vector<std::unique_ptr<GameObject>> sceneRoots;
    std::vector<GameObject*> pendingDestroy;
    std::vector<std::string> logLines;
    uint64_t logDropped = 0;
    // The main camera, looked up again only when it went away.
    mutable Camera* mainCamera = nullptr;
    mutable std::weak_ptr<void> mainCameraToken;
    GameObject* actingObject = nullptr;
    Component* pressedButton = nullptr;
    std::weak_ptr<void> pressedToken;
    Component* textOwner = nullptr;
    std::weak_ptr<void> textOwnerToken;
    LetterboxFilter letterbox;
    bool bQuitRequested = false;
    std::vector<EngineObserver*> observers;
    FrameFeed* feed = nullptr;
    bool bStepping = false;      // inside Step
    bool bApplyingFeed = false;  // the feed's own changes pass

    double deltaTime = 0;
    double time = 0;
    double unscaledTime = 0;
    double timeScale = 1;
    uint64_t frameCount = 0;
    bool bAnimating = false;  // a component said so in the last frame
    int screenWidth = 540;
    int screenHeight = 960;
};

}  // namespace om
