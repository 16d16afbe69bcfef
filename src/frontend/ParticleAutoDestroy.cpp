/*
 * Looks up the particle system once at start and polls it each update; without one, the object
 * stays.
 */
#include "frontend/ParticleAutoDestroy.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"

namespace om {

void ParticleAutoDestroy::Start() {
    ps = gameObject->GetComponent<ParticleSystem>();
}

void ParticleAutoDestroy::Update() {
    if (ps && !ps->IsAlive())
        Engine::Get().Destroy(gameObject);
}

}  // namespace om
