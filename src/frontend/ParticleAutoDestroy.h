#pragma once

#include "platform/scene/Component.h"

namespace om {

class ParticleSystem;

// Removes a cloned effect in the first frame in which its particles have died out.
class ParticleAutoDestroy : public Cloneable<ParticleAutoDestroy> {
  public:
    void Start() override;
    void Update() override;

  private:
    ParticleSystem* ps = nullptr;
};

}  // namespace om
