/*
 * Holds the settings of a one-time burst and its live particles. Settings are read when Start
 * emits, except gravity, which Update applies each frame.
 */
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace om {

// A burst of particles in world space; alive while it emits or any particle lives.
class ParticleSystem : public Cloneable<ParticleSystem> {
  public:
    struct Particle {
        glm::vec2 position;
        glm::vec2 velocity;
        float age;
        // Seconds until removal, drawn between 70 and 100 percent of lifetime.
        float life;
        float size;
    };
    int burstCount = 14;
    float lifetime = 0.45f;
    float speed = 3.0f;
    float startSize = 0.18f;
    // Subtracted from the upward speed, so a negative value makes particles rise.
    float gravity = 0;
    Color startColor = Color::Rgba8(255, 230, 90);
    Color endColor = Color::Rgba8(255, 120, 40, 0);
    int sortingOrder = 1000;

    void Start() override;
    void Update() override;
    bool Animating() const override { return IsAlive(); }
    bool IsAlive() const;
    const std::vector<Particle>& Particles() const { return particles; }

  private:
    std::vector<Particle> particles;
    // Tells a burst still to come from one that has died out.
    bool emitted = false;
};

}  // namespace om
