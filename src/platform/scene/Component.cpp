/*
 * Ties a component to the current engine: its coroutines live in the engine's scheduler, keyed by
 * the component's address. Stopping and counting do nothing without an engine, but starting needs
 * one.
 */
#include "platform/scene/Component.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/motion/RoutineScheduler.h"
#include "platform/scene/Engine.h"

namespace om {

Component::~Component() {
    // The derived part is already gone here, so the engine may use the address but call no
    // overridden method.
    if (Engine* e = Engine::Current())
        e->NotifyDestroyed(*this);
}

void Component::StartCoroutine(const std::string& name, Routine routine) {
    Engine& e = Engine::Get();
    e.Routines().Start(this, name, std::move(routine), e.Time(), e.FrameCount());
}

void Component::StopCoroutine(const std::string& name) {
    if (Engine* e = Engine::Current())
        e->Routines().Stop(this, name);
}

void Component::StopAllCoroutines() {
    if (Engine* e = Engine::Current())
        e->Routines().StopAll(this);
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && plain ? plain.get() : mangled;
    // The class alone, without its namespaces.
    const size_t qualified = name.rfind("::", name.find('<'));
    // The search runs back from the first '<', so template arguments stay whole: om::Box<om::Card>
    // gives Box<om::Card>.
    return qualified == std::string::npos ? name : name.substr(qualified + 2);
}

int Component::RunningCoroutines(const std::string& name) const {
    Engine* e = Engine::Current();
    return e ? e->Routines().Count(this, name) : 0;
}

}  // namespace om
