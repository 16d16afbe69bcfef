/*
 * Inverts and splits transforms whose axes may have zero length, and builds rotations from Euler
 * angles. Both matrix functions first swap such axes for unit ones, as a zero axis can be neither
 * inverted nor normalised.
 */
#include "platform/render/MathUtil.h"

#include <cmath>

namespace om {

namespace {
constexpr float kTiny = 1e-6f;

glm::vec3 Axis(const glm::mat4& m, int i) {
    return glm::vec3(m[i]);
}

// Replaces the zero-length axes of a 3x3 part by unit axes orthogonal to the others.
glm::mat4 Repaired(glm::mat4 m) {
    glm::vec3 x = Axis(m, 0), y = Axis(m, 1), z = Axis(m, 2);
    // The axes are mended in the order x, y, z, each from those already mended. A flat card with x
    // = (2,0,0), y = (0,3,0) and z = 0 gets z = (0,0,6) normalised, which is (0,0,1).
    if (glm::length(x) < kTiny)
        x = glm::length(y) > kTiny && glm::length(z) > kTiny ? glm::normalize(glm::cross(y, z))
                                                             : glm::vec3(1, 0, 0);
    if (glm::length(y) < kTiny)
        y = glm::length(z) > kTiny ? glm::normalize(glm::cross(z, x)) : glm::vec3(0, 1, 0);
    if (glm::length(z) < kTiny) {
        glm::vec3 c = glm::cross(x, y);
        z = glm::length(c) > kTiny ? glm::normalize(c) : glm::vec3(0, 0, 1);
    }
    m[0] = glm::vec4(x, 0);
    m[1] = glm::vec4(y, 0);
    m[2] = glm::vec4(z, 0);
    return m;
}
}  // namespace

glm::mat4 SafeInverse(const glm::mat4& m) {
    return glm::inverse(Repaired(m));
}

void Decompose(const glm::mat4& m, glm::vec3& position, glm::quat& rotation, glm::vec3& scale) {
    position = glm::vec3(m[3]);
    // Measured on m itself, not on the repaired copy, so a flattened axis reports 0 and not 1.
    scale = glm::vec3(glm::length(Axis(m, 0)), glm::length(Axis(m, 1)), glm::length(Axis(m, 2)));
    glm::mat4 r = Repaired(m);
    glm::mat3 basis(glm::normalize(Axis(r, 0)), glm::normalize(Axis(r, 1)),
                    glm::normalize(Axis(r, 2)));
    if (glm::determinant(basis) < 0) {
        // A mirror: keep it in the scale so that the rotation stays proper.
        scale.x = -scale.x;
        // The matrix can't tell which axis was mirrored, so x takes the sign: scale (1,-1,1) comes
        // back as (-1,1,1) with a half turn about z.
        basis[0] = -basis[0];
    }
    rotation = glm::normalize(glm::quat_cast(basis));
    for (int i = 0; i < 3; ++i) {
        if (std::abs(scale[i]) < kTiny)
            scale[i] = 0;
    }
}

glm::quat EulerToQuat(const glm::vec3& e) {
    glm::quat qx = glm::angleAxis(glm::radians(e.x), glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(glm::radians(e.y), glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(glm::radians(e.z), glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

}  // namespace om
