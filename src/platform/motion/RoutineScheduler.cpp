/*
 * Runs coroutine sequences for components. Start runs the first step at once, and Tick resumes
 * each sequence whose frame, time and owner allow it; after a step, Resume reads from the promise
 * what it waits for next. Stop and StopAll only mark records dead, and Sweep frees them when their
 * step is no longer under way, which depth and the running flag keep track of.
 */
#include "platform/motion/RoutineScheduler.h"

#include <algorithm>

#include <limits>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace om {

namespace {
// 30 frames of 1/60 s must satisfy a 0.5 s wait although their sum falls a hair short.
constexpr double kTimeSlack = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : records) {
        if (r.handle)
            r.handle.destroy();
    }
}

void RoutineScheduler::Start(Component* owner, const std::string& name, Routine routine, double now,
                             uint64_t frame) {
    Routine::Handle h = routine.Release();
    if (!h)
        return;
    // Resume keeps a reference to this record while its step may start others, so the container
    // must not move its elements when it grows.
    records.push_back(Record{owner, name, h});
    Resume(records.back(), now, frame);
}

void RoutineScheduler::Resume(Record& record, double now, uint64_t frame) {
    record.running = true;
    ++depth;
    {
        Engine::ActingScope acting(record.owner->gameObject);
        record.handle.resume();
    }
    --depth;
    record.running = false;
    if (record.handle.done()) {
        record.dead = true;
    } else {
        auto& p = record.handle.promise();
        // At most one step per frame: even WaitSeconds{0} waits for the next one. A frame wait
        // gets minus infinity, so the time test in Tick cannot hold it back.
        record.resumeFrame = frame + 1;
        record.resumeAt =
            p.waitFrame ? -std::numeric_limits<double>::infinity() : now + p.waitSeconds;
    }
    if (depth == 0)
        Sweep();
}

void RoutineScheduler::Stop(Component* owner, const std::string& name) {
    for (auto& r : records) {
        if (r.owner == owner && r.name == name)
            r.dead = true;
    }
    if (depth == 0)
        Sweep();
}

void RoutineScheduler::StopAll(Component* owner) {
    for (auto& r : records) {
        if (r.owner == owner)
            r.dead = true;
    }
    if (depth == 0)
        Sweep();
}

int RoutineScheduler::Count(const Component* owner, const std::string& name) const {
    int n = 0;
    for (const auto& r : records) {
        if (!r.dead && r.owner == owner && r.name == name)
            ++n;
    }
    return n;
}

void RoutineScheduler::Tick(double now, uint64_t frame) {
    ++depth;
    for (auto it = records.begin(); it != records.end(); ++it) {
        Record& r = *it;
        if (r.dead || r.running || frame < r.resumeFrame)
            continue;
        if (now + kTimeSlack < r.resumeAt)
            continue;
        // Sequences of an inactive object are passed over, not dropped: one that came due
        // meanwhile resumes in the first tick after its object is active again.
        GameObject* go = r.owner->gameObject;
        if (go && (!go->ActiveInHierarchy() || go->IsDestroyed()))
            continue;
        Resume(r, now, frame);
    }
    --depth;
    Sweep();
}

double RoutineScheduler::NextWake() const {
    double next = std::numeric_limits<double>::infinity();
    for (const Record& r : records) {
        if (r.dead)
            continue;
        // A sequence of an inactive object sleeps until something else wakes its object.
        GameObject* go = r.owner->gameObject;
        if (go && (!go->ActiveInHierarchy() || go->IsDestroyed()))
            continue;
        next = std::min(next, r.resumeAt);
    }
    return next;
}

void RoutineScheduler::Sweep() {
    for (auto it = records.begin(); it != records.end();) {
        if (it->dead && !it->running) {
            // Destroying the frame may run destructors that stop other sequences.
            Routine::Handle h = it->handle;
            it = records.erase(it);
            // The record is already erased, and the raised depth keeps a Stop called from a
            // destructor from sweeping inside this loop and invalidating its iterator.
            ++depth;
            h.destroy();
            --depth;
        } else {
            ++it;
        }
    }
}

}  // namespace om
