#pragma once

#include <list>
#include <string>

#include "platform/motion/Routine.h"

namespace om {

class Component;

// Runs the timed sequences of every component between frames, in scaled time.
class RoutineScheduler {
  public:
    ~RoutineScheduler();
    void Start(Component* owner, const std::string& name, Routine routine, double now,
               uint64_t frame);
    void Stop(Component* owner, const std::string& name);
    void StopAll(Component* owner);
    int Count(const Component* owner, const std::string& name) const;
    size_t Size() const { return records.size(); }
    // Resumes every sequence whose wait is over.
    void Tick(double now, uint64_t frame);
    // The earliest game time at which a sequence of an active object resumes: minus
    // infinity when one waits for the next frame, infinity when none waits.
    double NextWake() const;

  private:
    struct Record {
        Component* owner;
        std::string name;
        Routine::Handle handle;
        double resumeAt = 0;
        uint64_t resumeFrame = 0;
        bool dead = false;
        bool running = false;
    };
    void Resume(Record& record, double now, uint64_t frame);
    void Sweep();
    std::list<Record> records;
    int depth = 0;
};

}  // namespace om
