/*
 * Emits one burst when started, then ages, moves and slows its particles each update until the
 * last has expired. The random numbers are seeded from the object's id, so the same id gives the
 * same burst.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>
#include <random>

#include "platform/scene/Engine.h"

namespace om {

void ParticleSystem::Start() {
    if (emitted)
        return;
    emitted = true;
    // Its own generator: effects must not change the game's random draws.
    std::minstd_rand gen(static_cast<unsigned>(gameObject->Id() * 2654435761u));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    glm::vec2 origin(gameObject->WorldPosition());
    for (int i = 0; i < burstCount; ++i) {
        // With burstCount 4, particle 1 leaves between 90 and 144 degrees, short of particle 2's
        // slot at 180.
        float angle = 6.2831853f * (i + unit(gen) * 0.6f) / burstCount;
        float v = speed * (0.55f + 0.45f * unit(gen));
        particles.push_back(Particle{origin, glm::vec2(std::cos(angle), std::sin(angle)) * v, 0.0f,
                                     lifetime * (0.7f + 0.3f * unit(gen)),
                                     startSize * (0.7f + 0.6f * unit(gen))});
    }
}

void ParticleSystem::Update() {
    float dt = static_cast<float>(Engine::Get().DeltaTime());
    for (auto& p : particles) {
        p.age += dt;
        p.position += p.velocity * dt;
        // The clamp stops a step longer than a third of a second from reversing the velocity.
        p.velocity *= std::max(0.0f, 1.0f - 3.0f * dt);
        p.velocity.y -= gravity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.life; });
}

bool ParticleSystem::IsAlive() const {
    // Before the burst the list is empty too, so that state counts as alive.
    return !emitted || !particles.empty();
}

}  // namespace om
