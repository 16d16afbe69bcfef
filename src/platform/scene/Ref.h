#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/scene/GameObject.h"

namespace om {

// A non-owning reference to a scene object or to one of its components, for references a
// component keeps across frames. It reads as empty (nullptr) once the object is freed,
// whether at the end of the frame it was destroyed in or by a scene load; a component's
// reference expires with the object that owns the component. Raw pointers taken from it are
// for the current call only.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref& operator=(T* target) {
        Reset(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    // The object, or nullptr when it is gone or was never set.
    T* Get() const { return token.expired() ? nullptr : object; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Lets the reference be handed to code that takes a raw pointer for one call.
    operator T*() const { return Get(); }

    void Reset(T* target) {
        object = target;
        token = TokenOf(target);
    }

  private:
    static std::weak_ptr<void> TokenOf(T* target) {
        if (!target)
            return {};
        if constexpr (std::is_base_of_v<GameObject, T>) {
            return target->LifeToken();
        } else {
            static_assert(std::is_base_of_v<Component, T>, "a Ref holds objects or components");
            // A component lives exactly as long as the object it is attached to.
            return target->gameObject ? target->gameObject->LifeToken() : std::weak_ptr<void>();
        }
    }

    T* object = nullptr;
    std::weak_ptr<void> token;
};

}  // namespace om
