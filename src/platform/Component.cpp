/*
 * Connects a component to the current engine, which holds its coroutines by owner and name;
 * stopping, counting and destruction also work with no engine.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/RoutineScheduler.h"

namespace om {

// The derived part is already gone here, so virtual calls on this object reach Component's own
// versions.
Component::~Component() {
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

int Component::RunningCoroutines(const std::string& name) const {
    Engine* e = Engine::Current();
    return e ? e->Routines().Count(this, name) : 0;
}

}  // namespace om
