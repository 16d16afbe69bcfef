#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace om {

// Inverse of a transform whose scale may be 0 on an axis (cards lie flat with z scale 0):
// the degenerate axis is replaced by a unit axis so that x and y still invert.
glm::mat4 SafeInverse(const glm::mat4& m);
// Splits a transform into position, rotation and scale.
void Decompose(const glm::mat4& m, glm::vec3& position, glm::quat& rotation, glm::vec3& scale);
// Euler angles in degrees, applied about z, then x, then y.
glm::quat EulerToQuat(const glm::vec3& eulerDegrees);

}  // namespace om
