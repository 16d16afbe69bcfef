/*
 * Looks up the particle system once and polls it every frame; without one, it removes nothing.
 */
#include "frontend/ParticleAutoDestroy.h"

#include "platform/Engine.h"
#include "platform/ParticleSystem.h"

namespace om {

void ParticleAutoDestroy::Start() {
    ps = gameObject->GetComponent<ParticleSystem>();
}

void ParticleAutoDestroy::Update() {
    if (ps && !ps->IsAlive())
        Engine::Get().Destroy(gameObject);
}

}  // namespace om
