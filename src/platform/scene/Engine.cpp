/*
 * Runs the object tree frame by frame. Step takes a frame's input and time from its caller or,
 * when a feed is set, from the feed, and tells the observers; StepFrame then advances clocks,
 * posted jobs, input, Start, Update, routines and tweens in a fixed order. Destroy and LoadScene
 * just note what is wanted, and the end of the frame carries it out, so a pointer to a destroyed
 * object holds until then. A scene is built with Awake held back, then awoken, checked and started
 * as a whole.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <map>

#include "platform/audio/AudioDevice.h"
#include "platform/input/BackKey.h"
#include "platform/motion/RoutineScheduler.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenGeometry.h"
#include "platform/scene/Ref.h"
#include "platform/services/GamesClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace om {

Engine* Engine::current = nullptr;

Engine::Engine(EngineServices s)
    : services(std::move(s)), routines(std::make_unique<RoutineScheduler>()) {
    if (services.seeded)
        rng.Seed(services.seed);
    if (!services.assets)
        services.assets = std::make_unique<Assets>(".");
    if (!services.haptics)
        services.haptics = std::make_unique<BuzzLog>();
    // Set before the language is made, so that code reached from here on finds this engine through
    // Current.
    current = this;
    language = std::make_unique<Language>(*services.assets, services.locale);
    language->OnChange([this](const Catalogue& before) { Retranslate(before); });
    // First of all that waits for the store, so that what reads it after sees the language.
    WhenPrefsOpen([this] { language->Bind(*services.prefs); });
}

Engine::~Engine() {
    // Tear everything down while the services still exist; what waited for the store
    // goes with it.
    waitingForPrefs.clear();
    pendingDestroy.clear();
    // Each root leaves the list before its teardown, so an OnDestroy may still create roots; the
    // loop goes on until none are left.
    while (!sceneRoots.empty()) {
        auto root = std::move(sceneRoots.back());
        sceneRoots.pop_back();
        DestroyNow(std::move(root));
    }
    while (!persistentRoots.empty()) {
        auto root = std::move(persistentRoots.back());
        persistentRoots.pop_back();
        DestroyNow(std::move(root));
    }
    tweens.KillAll();
    // Must come after the objects: their component destructors call NotifyDestroyed, which still
    // uses the scheduler.
    routines.reset();
    language.reset();
    if (current == this)
        current = nullptr;
}

PrefStore& Engine::Prefs() {
    if (!services.prefs) {
        services.prefs = services.openPrefs();
        // Observers hear of the opening before the waiting functions are handed over, so they meet
        // the store ahead of what those write. The flag is true when the store opens outside
        // StepFrame and false when code within a frame opened it.
        NotifyObservers([&](EngineObserver& o) { o.OnPrefsOpened(*services.prefs, !bStepping); });
        std::vector<std::function<void()>> waiting;
        waiting.swap(waitingForPrefs);
        // A file another program holds locked is read at a later try; what waits for its
        // values runs then.
        for (auto& fn : waiting)
            services.prefs->WhenRead(std::move(fn));
    }
    return *services.prefs;
}

void Engine::WhenPrefsOpen(std::function<void()> fn) {
    if (services.prefs)
        services.prefs->WhenRead(std::move(fn));
    else
        waitingForPrefs.push_back(std::move(fn));
}

// A label holds just its final string, so the way back to its catalogue entry goes through the
// text it shows.
void Engine::Retranslate(const Catalogue& before) {
    // Which text of the catalogue each label shows, by what it shows in the language before.
    std::map<std::string, const Catalogue::Entry*> shown;
    for (const Catalogue::Entry& entry : before.Entries()) {
        // Entries with a plural form are left out. When two entries share a translation, emplace
        // keeps the first, and a label showing that text follows its context.
        if (entry.englishPlural.empty())
            shown.emplace(entry.translations[0], &entry);
    }
    const Catalogue& now = language->Messages();
    std::vector<Component*> components;
    ForEachObject([&](GameObject& object) {
        for (const auto& component : object.Components())
            components.push_back(component.get());
        Text* label = object.GetComponent<Text>();
        if (!label || label->text.empty())
            return;
        auto it = shown.find(label->text);
        // Failing a match, an address equal to the label's own string means the catalogue before
        // gave the text back untranslated; the new one may still know it as a key.
        if (it != shown.end())
            label->text = now.Translate(it->second->context, it->second->english);
        else if (&before.Translate(label->text) == &label->text)
            label->text = now.Translate(label->text);
    });
    // Runs after the walk has finished, so each component finds the labels already changed, and
    // what it writes is not translated over.
    for (Component* component : components) {
        if (component->awoken)
            component->OnLanguageChanged();
    }
}

// Scopes nest: when an Update instantiates an object, the new object acts during its own Awake,
// and the destructor then puts the outer one back.
Engine::ActingScope::ActingScope(GameObject* object)
    : engine(Engine::Current()), previous(engine ? engine->actingObject : nullptr) {
    if (engine)
        engine->actingObject = object;
}

Engine::ActingScope::~ActingScope() {
    if (engine)
        engine->actingObject = previous;
}

// Needs a living engine; where there may be none, use Current and test for null.
Engine& Engine::Get() {
    return *current;
}
Engine* Engine::Current() {
    return current;
}

void Engine::RegisterScene(const std::string& sceneName, SceneBuilder builder) {
    scenes[sceneName] = std::move(builder);
}

bool Engine::HasScene(const std::string& sceneName) const {
    return scenes.count(sceneName) > 0;
}

void Engine::LoadScene(const std::string& sceneName) {
    // An unknown name is said at once and leaves a load already asked for in place.
    if (!HasScene(sceneName)) {
        Log("Unknown scene: " + sceneName);
        return;
    }
    // StepFrame does the load at its end. A second request in the same frame replaces the first.
    pendingScene = sceneName;
}

void Engine::LoadSceneNow(const std::string& sceneName) {
    auto it = scenes.find(sceneName);
    if (it == scenes.end()) {
        Log("Unknown scene: " + sceneName);
        return;
    }
    NotifyObservers([&](EngineObserver& o) { o.OnSceneLoad(sceneName); });
    // The queue holds plain pointers, some perhaps into the scene about to go, so it must be
    // emptied before the teardown frees them.
    FlushDestroyed();
    TearDownScene();
    activeScene = sceneName;
    // While this is set, Instantiate, OnComponentAttached and OnActivated leave Awake alone, so
    // the builder can wire references between objects before a component wakes.
    building = true;
    it->second(*this);
    building = false;
    Log("Scene loaded: " + sceneName);
    // What the builder made, before a created step can move an object to the surviving ones.
    std::vector<Ref<GameObject>> built;
    for (const auto& root : sceneRoots)
        root->ForEach([&](GameObject& o) { built.emplace_back(&o); });
    // Created steps of the whole scene, then its started steps, before its first frame.
    for (GameObject* root : Roots())
        AwakeTree(*root);
    // Comes after the Awake pass, so a reference that an Awake fills in is not reported.
    CheckRequiredRefs(built);
    StartPending();
}

void Engine::CheckRequiredRefs(const std::vector<Ref<GameObject>>& built) {
    for (const Ref<GameObject>& object : built) {
        // A created step may have destroyed its own object (a second singleton).
        if (!object || object->IsDestroyed())
            continue;
        for (const auto& c : object->components) {
            for (const RequiredRef& ref : c->RequiredRefs()) {
                if (!ref.bWired)
                    Log("Scene " + activeScene + ": " + c->TypeName() + "." + ref.field +
                        " is not wired");
            }
        }
    }
}

void Engine::TearDownScene() {
    // The old roots move to a list of their own, so an object that an OnDestroy creates lands in
    // sceneRoots and does not disturb the loops here.
    std::vector<std::unique_ptr<GameObject>> old = std::move(sceneRoots);
    sceneRoots.clear();
    // Marking every root before the first teardown makes Destroy ignore them; an OnDestroy could
    // otherwise queue a root that is freed moments later.
    for (auto& root : old)
        root->MarkDestroyed();
    for (auto& root : old)
        DestroyNow(std::move(root));
}

GameObject* Engine::CreateObject(const std::string& objectName, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(objectName);
    GameObject* raw = obj.get();
    // The parent or the scene's root list owns the object; the returned pointer does not.
    if (parent) {
        parent->AdoptChild(std::move(obj));
    } else {
        sceneRoots.push_back(std::move(obj));
    }
    return raw;
}

GameObject* Engine::Instantiate(const GameObject* original, const glm::vec3& position,
                                const glm::quat& rotation, GameObject* parent) {
    if (!original)
        return nullptr;
    auto copy = original->CloneTree();
    copy->name += "(Clone)";
    GameObject* raw = copy.get();
    if (parent) {
        parent->AdoptChild(std::move(copy));
    } else {
        sceneRoots.push_back(std::move(copy));
    }
    // Position and rotation are set before AwakeTree, so an Awake sees the copy where it belongs.
    raw->SetWorldPosition(position);
    // World rotation is the parent's times the local one, so the parent's is undone first: under a
    // parent turned 90 degrees about z, a wanted 120 about z becomes a local 30.
    glm::quat parentRot = parent ? parent->WorldRotation() : glm::quat(1, 0, 0, 0);
    raw->localRotation = glm::inverse(parentRot) * rotation;
    if (!building)
        AwakeTree(*raw);
    return raw;
}

void Engine::Destroy(GameObject* object) {
    if (!object || object->IsDestroyed())
        return;
    // The mark hides the object from Find and the frame loops at once, and keeps a second Destroy
    // from queueing it twice. Memory is freed in FlushDestroyed.
    object->MarkDestroyed();
    pendingDestroy.push_back(object);
}

void Engine::DontDestroyOnLoad(GameObject* object) {
    // Just a root of the current scene can move over; a child is ignored, as it lives and dies
    // with its parent.
    if (!object || object->Parent())
        return;
    auto it = std::find_if(sceneRoots.begin(), sceneRoots.end(),
                           [&](const auto& r) { return r.get() == object; });
    if (it == sceneRoots.end())
        return;
    persistentRoots.push_back(std::move(*it));
    sceneRoots.erase(it);
}

// Hands ownership to the caller without running OnDestroy; null when the object is not a root in
// either list.
std::unique_ptr<GameObject> Engine::ReleaseRoot(GameObject* object) {
    for (auto* list : {&sceneRoots, &persistentRoots}) {
        auto it = std::find_if(list->begin(), list->end(),
                               [&](const auto& r) { return r.get() == object; });
        if (it != list->end()) {
            auto owned = std::move(*it);
            list->erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Engine::AdoptRoot(std::unique_ptr<GameObject> object) {
    sceneRoots.push_back(std::move(object));
}

// Surviving roots come first, which sets the order of Awake, Start, Update and Find. The result is
// a copy, so the root lists may change while a caller walks it.
std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> out;
    for (const auto& r : persistentRoots)
        out.push_back(r.get());
    for (const auto& r : sceneRoots)
        out.push_back(r.get());
    return out;
}

void Engine::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    for (GameObject* root : Roots())
        root->ForEach(fn);
}

GameObject* Engine::Find(const std::string& objectName) const {
    // The first match in walk order wins, so a surviving object hides a scene object of the same
    // name.
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (!found && o.name == objectName && o.ActiveInHierarchy() && !o.IsDestroyed()) {
            found = &o;
        }
    });
    return found;
}

std::vector<GameObject*> Engine::FindWithTag(const std::string& tagName) const {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject& o) {
        if (o.tag == tagName && o.ActiveInHierarchy() && !o.IsDestroyed())
            out.push_back(&o);
    });
    return out;
}

// A parent wakes before its children. An inactive object ends the descent, and its subtree waits
// for OnActivated.
void Engine::AwakeTree(GameObject& object) {
    if (!object.ActiveInHierarchy())
        return;
    // Index loops: an Awake may add components or children.
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component* c = object.components[i].get();
        if (!c->awoken && !object.IsDestroyed()) {
            // Set before the call, so that an Awake which leads back here, by activating its own
            // object for instance, does not run twice.
            c->awoken = true;
            ActingScope acting(&object);
            c->Awake();
        }
    }
    for (size_t i = 0; i < object.children.size(); ++i)
        AwakeTree(*object.children[i]);
}

void Engine::OnComponentAttached(GameObject& object, Component& component) {
    // Components skipped here are woken later: by LoadSceneNow once the scene is built, or by
    // OnActivated once the object is active.
    if (building || component.awoken || !object.ActiveInHierarchy())
        return;
    component.awoken = true;
    ActingScope acting(&object);
    component.Awake();
}

void Engine::OnActivated(GameObject& object) {
    if (!building)
        AwakeTree(object);
}

void Engine::NotifyDestroyed(Component& component) {
    // The scheduler is already gone if a component outlives the engine's own teardown steps.
    if (routines)
        routines->StopAll(&component);
    // Forgotten here so that a later release of the pointer does not reach a freed button.
    if (pressedButton == &component)
        pressedButton = nullptr;
}

void Engine::CollectComponents(std::vector<Component*>& out, bool activeOnly) const {
    ForEachObject([&](GameObject& o) {
        if (o.IsDestroyed() || (activeOnly && !o.ActiveInHierarchy()))
            return;
        for (auto& c : o.components)
            out.push_back(c.get());
    });
}

void Engine::StartPending() {
    // A list made beforehand: what a Start creates is not in it and waits for the next call. A
    // disabled component keeps its Start until it is enabled.
    std::vector<Component*> list;
    CollectComponents(list, true);
    for (Component* c : list) {
        if (c->started || !c->awoken || !c->enabled)
            continue;
        // Asked again although the list held just active objects, since an earlier Start in this
        // loop may have destroyed or hidden this one.
        if (c->gameObject->IsDestroyed() || !c->gameObject->ActiveInHierarchy())
            continue;
        c->started = true;
        ActingScope acting(c->gameObject);
        c->Start();
    }
}

void Engine::UpdateAll() {
    std::vector<Component*> list;
    CollectComponents(list, true);
    bAnimating = false;
    for (Component* c : list) {
        if (!c->started || !c->enabled)
            continue;
        if (c->gameObject->IsDestroyed() || !c->gameObject->ActiveInHierarchy())
            continue;
        ActingScope acting(c->gameObject);
        c->Update();
        // Asked after Update, so the answer reflects this frame. One yes is enough, and the
        // components after it are not asked.
        bAnimating = bAnimating || c->Animating();
    }
}

// Seconds of real time that may pass before the next step is needed: 0 means at once, infinity
// means until something from outside comes in.
double Engine::QuietFor() const {
    // A recording plays frame after frame, at the pace its steps were taken.
    if (feed)
        return 0;
    const bool touched = !queuedInput.empty() || !queuedDrops.empty() || input.PointerDown() ||
                         input.PointerUp() || input.PointerHeld() || input.TouchCount() > 0;
    if (touched || bAnimating || !posted.empty() || !pendingScene.empty())
        return 0;
    // At a time scale of 0 the scaled clock stands still, so waiting tweens give no reason to
    // step.
    const bool running = timeScale > 0;
    if (running && tweens.Count() > 0)
        return 0;
    const double wake = routines->NextWake();
    // Minus infinity is a routine that wants the very next frame; it is tested before the time
    // scale and so counts even when the clock stands still.
    if (wake == -std::numeric_limits<double>::infinity())
        return 0;
    if (!running || wake == std::numeric_limits<double>::infinity())
        return std::numeric_limits<double>::infinity();
    // Turns scaled time into real time: at time 10 with a wake at 11 and a scale of 0.5, the wait
    // is 2 seconds. A wake already past gives 0.
    return std::max(0.0, (wake - time) / timeScale);
}

void Engine::DestroyNow(std::unique_ptr<GameObject> object) {
    if (!object)
        return;
    object->MarkDestroyed();
    // Torn-down steps for the whole subtree, while every object still exists.
    object->ForEach([](GameObject& o) {
        ActingScope acting(&o);
        for (auto& c : o.components) {
            // A component that never awoke gets no OnDestroy, so the two come in pairs.
            if (c->awoken)
                c->OnDestroy();
        }
    });
    object.reset();
}

void Engine::FlushDestroyed() {
    // An OnDestroy may call Destroy on further objects; they form the next batch, until none are
    // left.
    while (!pendingDestroy.empty()) {
        std::vector<GameObject*> batch = std::move(pendingDestroy);
        pendingDestroy.clear();
        // Tokens are taken while the whole batch is still alive. If a parent and its child are
        // both queued and the parent goes first, the child's token has expired and its dangling
        // pointer is not followed.
        std::vector<std::weak_ptr<void>> tokens;
        for (GameObject* o : batch)
            tokens.push_back(o->LifeToken());
        for (size_t i = 0; i < batch.size(); ++i) {
            if (tokens[i].expired())
                continue;  // went with an ancestor
            GameObject* o = batch[i];
            std::unique_ptr<GameObject> owned =
                o->Parent() ? o->Parent()->DetachChild(o) : ReleaseRoot(o);
            DestroyNow(std::move(owned));
        }
    }
}

void Engine::AddObserver(EngineObserver* observer) {
    if (observer && std::find(observers.begin(), observers.end(), observer) == observers.end())
        observers.push_back(observer);
}

void Engine::RemoveObserver(EngineObserver* observer) {
    std::erase(observers, observer);
}

void Engine::NotifyObservers(const std::function<void(EngineObserver&)>& fn) {
    // An observer may add or remove observers, itself included: one added meanwhile hears
    // from the next call on, one removed hears no more.
    const std::vector<EngineObserver*> list = observers;
    for (EngineObserver* o : list) {
        if (std::find(observers.begin(), observers.end(), o) != observers.end())
            fn(*o);
    }
}

void Engine::RestoreClock(const EngineClock& clock) {
    // The frame's delta is not restored, as StepFrame works it out anew.
    time = clock.time;
    unscaledTime = clock.unscaledTime;
    frameCount = clock.frameCount;
}

void Engine::Step(double unscaledDelta) {
    if (feed) {
        FedFrame fed;
        // A feed that has run out asks to quit, and no further frame is run or reported.
        if (!feed->Next(fed)) {
            RequestQuit();
            return;
        }
        // Lets the feed's own pause and resume through SetApplicationPaused, which ignores other
        // callers while a feed is set.
        bApplyingFeed = true;
        for (const FrameChange& change : fed.changes) {
            switch (change.kind) {
                case FrameChange::Kind::ScreenSize:
                    SetScreenSize(change.width, change.height);
                    break;
                case FrameChange::Kind::Pause:
                case FrameChange::Kind::Resume:
                    SetApplicationPaused(change.kind == FrameChange::Kind::Pause);
                    break;
                case FrameChange::Kind::OpenPrefs:
                    OpenPrefs();
                    break;
            }
        }
        bApplyingFeed = false;
        queuedInput = std::move(fed.events);
        unscaledDelta = fed.unscaledDelta;
    }
    // Observers get the input before the letterbox filter. A feed's events enter at the same
    // point, so a replayed frame passes through the same filtering.
    NotifyObservers([&](EngineObserver& o) { o.OnFrame(unscaledDelta, queuedInput); });
    bStepping = true;
    StepFrame(unscaledDelta);
    bStepping = false;
}

void Engine::StepFrame(double unscaledDelta) {
    ++frameCount;
    // With a delta of 0.02 and a time scale of 0.5, unscaledTime grows by 0.02 and time by 0.01.
    // The store ticks on the unscaled clock, so it goes on while the game is paused.
    unscaledTime += unscaledDelta;
    deltaTime = unscaledDelta * timeScale;
    time += deltaTime;

    if (services.prefs)
        services.prefs->Tick(unscaledTime);
    // Moved out first, so a job that posts another leaves it for the next frame instead of growing
    // the list being walked.
    std::vector<std::function<void()>> jobs = std::move(posted);
    posted.clear();
    for (auto& job : jobs)
        job();

    // Touches in the letterbox bars reach neither the UI nor the world.
    letterbox.Filter(queuedInput, ViewportPixels());
    input.BeginFrame(queuedInput);
    queuedInput.clear();
    droppedFiles = std::move(queuedDrops);
    queuedDrops.clear();
    HandleUiPointer();
    // A press that comes while a scene is on its way would act on the scene being left.
    for (int i = 0; i < input.BackPresses() && pendingScene.empty() && !bQuitRequested; ++i)
        DispatchBack(*this);

    // UpdateAll passes over what has not started, so this must come first for an object made last
    // frame to get its Start and first Update together.
    StartPending();
    UpdateAll();
    routines->Tick(time, frameCount);
    tweens.Update(static_cast<float>(deltaTime));
    // Comes after Update, routines and tweens, so objects destroyed by those go in this same
    // frame.
    FlushDestroyed();
    // A field that went away, or out of sight, no longer takes the keyboard.
    if (textOwner && (!TextInputOwner() || !textOwner->gameObject->ActiveInHierarchy()))
        textOwner = nullptr;
    if (!pendingScene.empty()) {
        // The name is taken out before the load, so a LoadScene called from the new scene's Awake
        // or Start is kept and carried out at the end of the next frame.
        std::string next = std::move(pendingScene);
        pendingScene.clear();
        LoadSceneNow(next);
    }
}

void Engine::SetApplicationPaused(bool paused) {
    // During a replay the real window's pauses are ignored; those in the feed count instead.
    if (feed && !bApplyingFeed)
        return;
    NotifyObservers([&](EngineObserver& o) { o.OnApplicationPaused(paused); });
    std::vector<Component*> list;
    CollectComponents(list, true);
    for (Component* c : list) {
        if (c->awoken && c->enabled) {
            ActingScope acting(c->gameObject);
            c->OnApplicationPause(paused);
        }
    }
}

std::unique_ptr<Connection> Engine::Connect(const std::string& url) {
    // Null when the platform gave no way to connect, so callers must test the result.
    if (!services.connect)
        return nullptr;
    return services.connect(url, wakeLoop);
}

void Engine::StartTextInput(Component& owner) {
    textOwner = &owner;
    // Tells later whether the owner's object still exists, without following the pointer.
    textOwnerToken = owner.gameObject->LifeToken();
}

void Engine::StopTextInput(const Component& owner) {
    // A field that lost the keyboard to another may still call this; the new owner is then left in
    // place.
    if (textOwner == &owner)
        textOwner = nullptr;
}

Component* Engine::TextInputOwner() const {
    // The order matters: the token is tested before gameObject is read through a pointer that may
    // be stale.
    if (!textOwner || textOwnerToken.expired() || textOwner->gameObject->IsDestroyed())
        return nullptr;
    return textOwner;
}

Rect Engine::TextInputArea() const {
    Rect r;
    // Without an owner, or with one that has no place on the screen, the area is an empty
    // rectangle.
    if (Component* owner = TextInputOwner(); !owner || !ScreenRect(*owner->gameObject, r))
        return Rect{};
    return r;
}

void Engine::Log(const std::string& line) {
    Keep(line);
    if (services.logSink)
        services.logSink(line);
}

void Engine::Keep(const std::string& line) {
    // Trimmed by half at a time, so the costly erase at the front comes once in kLogKept lines.
    // logDropped plus an index into logLines remains a line's number since the start.
    if (logLines.size() >= 2 * kLogKept) {
        logLines.erase(logLines.begin(), logLines.begin() + kLogKept);
        logDropped += kLogKept;
    }
    logLines.push_back(line);
}

void Notice(const std::string& line) {
    std::fprintf(stderr, "onematch: %s\n", line.c_str());
    // Kept for the automation channel's log too, but not sent to the debug log's sink.
    if (Engine* e = Engine::Current())
        e->Keep("onematch: " + line);
}

void DebugLog(const std::string& line) {
    // Without an engine, before it is made or after it is gone, the line goes to stderr instead of
    // being lost.
    if (Engine* e = Engine::Current()) {
        e->Log(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace om
