#pragma once

#include <cstddef>

namespace om::shop {

// An entry's button and the popup's action button hold their looks as children by index:
// 0 a plain look that both face changes hide, 1 the Apply face, 2 the Applied face.
inline constexpr size_t kApplyFace = 1;
inline constexpr size_t kAppliedFace = 2;
inline constexpr size_t kFaceCount = 3;

// Shows the one face and hides the other two; children past the faces are left alone.
template <class Holder>
void ShowFace(const Holder& holder, size_t face) {
    if (!holder)
        return;
    for (size_t i = 0; i < kFaceCount && i < holder->ChildCount(); ++i)
        holder->Child(i)->SetActive(i == face);
}

}  // namespace om::shop
