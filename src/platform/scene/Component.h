#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/motion/Routine.h"

namespace om {

class GameObject;

// A scene reference that a layout has to wire, by its field name.
struct RequiredRef {
    template <class R>
    RequiredRef(const char* fieldName, const R& ref)
        : field(fieldName), bWired(static_cast<bool>(ref)) {}
    const char* field;
    bool bWired;
};

// A behaviour attached to a GameObject. The engine calls its four moments:
// Awake when created, Start once before its first frame, Update every frame,
// OnDestroy when torn down.
class Component {
  public:
    Component() = default;
    Component(const Component& other) : enabled(other.enabled) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    // Called with true when the application goes to the background, false when it returns.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The back key (Escape). True when this component took it; the engine then offers it to
    // no one else. Open popups are asked first, then every other component from the last
    // drawn to the first; when no one takes it the game quits.
    virtual bool OnBack() { return false; }
    // The screen (the window) changed its size; ScreenWidth and ScreenHeight are the new one.
    virtual void OnScreenSizeChanged() {}
    // The player's language (or its number format) changed: the labels that show a text of
    // the catalogue already show it anew; what the component wrote itself it writes again.
    virtual void OnLanguageChanged() {}

    // Template objects are cloned with their components; components that can be cloned
    // derive from Cloneable<T>. The default cannot be cloned and is skipped.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }

    // The scene references the layout has to wire. The engine checks them once a scene is
    // built and its created steps have run, and logs every one left empty.
    virtual std::vector<RequiredRef> RequiredRefs() const { return {}; }
    // The class name, for log lines.
    std::string TypeName() const;

    // True while the component changes what is drawn on its own from frame to frame (a
    // motion driven by its every-frame moment); the window keeps drawing while one does.
    virtual bool Animating() const { return false; }

    // Extra state for the automation listing, as "key=value" pairs separated by spaces.
    virtual std::string Report() const { return {}; }

    GameObject* gameObject = nullptr;
    bool enabled = true;

    // Timed sequences. The first step runs inside this call.
    void StartCoroutine(const std::string& name, Routine routine);
    // Stops every running instance of that name on this component.
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();
    int RunningCoroutines(const std::string& name) const;

    // Engine bookkeeping.
    bool awoken = false;
    bool started = false;
};

template <class T>
class Cloneable : public Component {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
};

}  // namespace om
