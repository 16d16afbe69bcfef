#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/Component.h"

namespace om {

// A scene object: a node of the scene graph with a transform, children and components.
// Objects own their children and components; raw pointers are valid for the current frame.
class GameObject {
  public:
    explicit GameObject(std::string objectName = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;

    // Local transform: position, rotation and scale relative to the parent.
    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // Activation.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Hierarchy.
    GameObject* Parent() const { return parent; }
    size_t ChildCount() const { return children.size(); }
    GameObject* Child(size_t index) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Moves this object under newParent (nullptr: the scene root). With worldPositionStays
    // the world placement is kept and the local transform recomputed.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Depth-first search of the subtree (not this object) by name.
    GameObject* FindChild(const std::string& childName) const;
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }

    // World transform.
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    glm::vec3 WorldPosition() const;
    void SetWorldPosition(const glm::vec3& world);
    glm::quat WorldRotation() const;
    glm::vec3 LossyScale() const;
    // Rotates about the object's own axes by Euler angles in degrees (z, then x, then y).
    void Rotate(const glm::vec3& eulerDegrees);
    // Angle of the local rotation about z, in degrees from 0 to 360.
    float LocalAngleZ() const;
    glm::vec3 Forward() const;

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>())
            return t;
        for (const auto& child : children) {
            if (auto* t = child->GetComponentInChildren<T>())
                return t;
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out) const {
        for (const auto& c : components) {
            if (auto* t = dynamic_cast<T*>(c.get()))
                out.push_back(t);
        }
        for (const auto& child : children)
            child->GetComponentsInChildren<T>(out);
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    void AttachComponent(std::unique_ptr<Component> component);

    // Destruction is deferred to the end of the frame; until then the object reports destroyed.
    bool IsDestroyed() const { return destroyed; }
    // A token that expires when the object is freed; for references that must not dangle.
    std::weak_ptr<void> LifeToken() const { return life; }

    // Deep copy of this object and its subtree with every cloneable component.
    std::unique_ptr<GameObject> CloneTree() const;

    // Engine bookkeeping.
    void MarkDestroyed();
    std::unique_ptr<GameObject> DetachChild(GameObject* child);
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);
    void ForEach(const std::function<void(GameObject&)>& fn);
    uint64_t Id() const { return id; }

  private:
    friend class Engine;
    bool activeSelf = true;
    bool destroyed = false;
    GameObject* parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    std::shared_ptr<int> life;
    uint64_t id;
};

}  // namespace om
