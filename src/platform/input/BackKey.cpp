#include "platform/input/BackKey.h"

#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"

namespace om {

namespace {

constexpr const char* kPopupTag = "Popup";
constexpr const char* kCloseSuffix = "CloseBtn";

bool Live(const GameObject& o) {
    return !o.IsDestroyed() && o.ActiveInHierarchy();
}

// Active components under root, in drawing order.
std::vector<Component*> ComponentsUnder(GameObject& root) {
    std::vector<Component*> out;
    root.ForEach([&](GameObject& o) {
        if (!Live(o))
            return;
        for (const auto& c : o.Components())
            out.push_back(c.get());
    });
    return out;
}

// Asks the components from the last drawn to the first; whether one took the key.
bool Offer(const std::vector<Component*>& components) {
    for (auto it = components.rbegin(); it != components.rend(); ++it) {
        Component* c = *it;
        if (!c->started || !c->enabled || !Live(*c->gameObject))
            continue;
        Engine::ActingScope acting(c->gameObject);
        if (c->OnBack())
            return true;
    }
    return false;
}

bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

Button* CloseButtonOf(GameObject& popup) {
    Button* found = nullptr;
    popup.ForEach([&](GameObject& o) {
        if (found || !Live(o) || !EndsWith(o.name, kCloseSuffix))
            return;
        if (auto* b = o.GetComponent<Button>(); b && b->enabled && b->interactable)
            found = b;
    });
    return found;
}

void ClosePopup(GameObject& popup) {
    if (Offer(ComponentsUnder(popup)))
        return;
    // The close button runs whatever closing the popup means to its screen.
    if (Button* close = CloseButtonOf(popup)) {
        Engine::ActingScope acting(close->gameObject);
        close->Click();
        return;
    }
    popup.SetActive(false);
}

}  // namespace

void DispatchBack(Engine& engine) {
    std::vector<GameObject*> popups = engine.FindWithTag(kPopupTag);
    if (!popups.empty()) {
        // The last one drawn is the one on top.
        ClosePopup(*popups.back());
        return;
    }
    std::vector<Component*> all;
    for (GameObject* root : engine.Roots()) {
        std::vector<Component*> under = ComponentsUnder(*root);
        all.insert(all.end(), under.begin(), under.end());
    }
    if (Offer(all))
        return;
    engine.Log("Back key with nothing to close: quitting");
    engine.RequestQuit();
}

}  // namespace om
