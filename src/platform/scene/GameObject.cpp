/*
 * Keeps a tree of objects in which a parent owns its children through unique_ptr and a child
 * points back with a raw pointer. Moving an object takes it out with DetachChild or the engine's
 * ReleaseRoot and hands it on with AdoptChild or AdoptRoot. World placement is not stored: it is
 * worked out from the local transforms up the parent chain at each call. Roots are held by the
 * engine, which is why sibling order and reparenting ask Engine::Current() when there is no
 * parent.
 */
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/MathUtil.h"
#include "platform/scene/Engine.h"

namespace om {

namespace {
uint64_t nextObjectId = 1;
}

GameObject::GameObject(std::string objectName)
    : name(std::move(objectName)), life(std::make_shared<int>(0)), id(nextObjectId++) {}

GameObject::~GameObject() {
    // References to this object read as empty from here on, also for the destructors below.
    life.reset();
    // Children first, then own components, so that nothing outlives what it points to.
    children.clear();
    components.clear();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent) {
        if (!o->activeSelf)
            return false;
    }
    return true;
}

// Changes this object's own flag and leaves the children's as they are. The engine hears of a
// switch to active even when an inactive ancestor keeps the object inactive in the hierarchy.
void GameObject::SetActive(bool active) {
    if (activeSelf == active)
        return;
    activeSelf = active;
    if (active) {
        if (Engine* e = Engine::Current())
            e->OnActivated(*this);
    }
}

GameObject* GameObject::Child(size_t index) const {
    return index < children.size() ? children[index].get() : nullptr;
}

int GameObject::SiblingIndex() const {
    if (parent) {
        const auto& sib = parent->children;
        for (size_t i = 0; i < sib.size(); ++i) {
            if (sib[i].get() == this)
                return static_cast<int>(i);
        }
        return -1;
    }
    if (Engine* e = Engine::Current()) {
        auto roots = e->Roots();
        auto it = std::find(roots.begin(), roots.end(), this);
        if (it != roots.end())
            return static_cast<int>(it - roots.begin());
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent)
        return;
    auto& sib = parent->children;
    auto it = std::find_if(sib.begin(), sib.end(), [&](const auto& c) { return c.get() == this; });
    if (it == sib.end())
        return;
    std::unique_ptr<GameObject> self = std::move(*it);
    sib.erase(it);
    // The range is that of the list without this object: in A, B, C, moving A to 1 gives B, A, C,
    // and an index of 3 is cut to 2, the end.
    int clamped = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + clamped, std::move(self));
}

void GameObject::SetAsLastSibling() {
    if (parent)
        SetSiblingIndex(static_cast<int>(parent->children.size()));
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent) {
        if (newParent)
            SetAsLastSibling();
        return;
    }
    for (GameObject* p = newParent; p; p = p->parent) {
        if (p == this)
            return;  // would make a cycle
    }
    // Taken before the detach, which clears the parent this matrix depends on.
    glm::mat4 world = WorldMatrix();
    std::unique_ptr<GameObject> self;
    if (parent) {
        self = parent->DetachChild(this);
    } else if (Engine* e = Engine::Current()) {
        self = e->ReleaseRoot(this);
    }
    // Nothing was released, for instance for a root with no current engine, so the object stays
    // where it was.
    if (!self)
        return;
    if (newParent) {
        newParent->AdoptChild(std::move(self));
    } else if (Engine* e = Engine::Current()) {
        e->AdoptRoot(std::move(self));
    }
    if (worldPositionStays) {
        // The parent is already the new one here. With the object at world x = 5 under an
        // unrotated, unscaled parent at x = 2, the local x becomes 3.
        glm::mat4 parentWorld = parent ? parent->WorldMatrix() : glm::mat4(1.0f);
        Decompose(SafeInverse(parentWorld) * world, localPosition, localRotation, localScale);
    }
}

// Looks through all direct children before going deeper, so a direct child wins over a deeper
// object of the same name under an earlier sibling.
GameObject* GameObject::FindChild(const std::string& childName) const {
    for (const auto& c : children) {
        if (c->name == childName)
            return c.get();
    }
    for (const auto& c : children) {
        if (GameObject* found = c->FindChild(childName))
            return found;
    }
    return nullptr;
}

glm::mat4 GameObject::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 GameObject::WorldMatrix() const {
    return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

glm::vec3 GameObject::WorldPosition() const {
    return glm::vec3(WorldMatrix()[3]);
}

void GameObject::SetWorldPosition(const glm::vec3& world) {
    if (!parent) {
        localPosition = world;
        return;
    }
    localPosition = glm::vec3(SafeInverse(parent->WorldMatrix()) * glm::vec4(world, 1.0f));
}

glm::quat GameObject::WorldRotation() const {
    return parent ? parent->WorldRotation() * localRotation : localRotation;
}

// Multiplies the scales axis by axis and leaves rotation out, so under a rotated parent with
// uneven scale the result is an approximation.
glm::vec3 GameObject::LossyScale() const {
    return parent ? parent->LossyScale() * localScale : localScale;
}

void GameObject::Rotate(const glm::vec3& eulerDegrees) {
    localRotation = localRotation * EulerToQuat(eulerDegrees);
}

float GameObject::LocalAngleZ() const {
    glm::vec3 x = glm::mat3_cast(localRotation) * glm::vec3(1, 0, 0);
    float deg = glm::degrees(std::atan2(x.y, x.x));
    if (deg < 0)
        deg += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360 in a float; this brings it back to
    // 0.
    if (deg >= 360.0f)
        deg -= 360.0f;
    return deg;
}

glm::vec3 GameObject::Forward() const {
    return WorldRotation() * glm::vec3(0, 0, 1);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    component->gameObject = this;
    Component* raw = component.get();
    components.push_back(std::move(component));
    if (Engine* e = Engine::Current())
        e->OnComponentAttached(*this, *raw);
}

void GameObject::MarkDestroyed() {
    destroyed = true;
    for (auto& c : children)
        c->MarkDestroyed();
}

std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it = std::find_if(children.begin(), children.end(),
                           [&](const auto& c) { return c.get() == child; });
    if (it == children.end())
        return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children.erase(it);
    owned->parent = nullptr;
    return owned;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    child->parent = this;
    if (index < 0 || index > static_cast<int>(children.size())) {
        children.push_back(std::move(child));
    } else {
        children.insert(children.begin() + index, std::move(child));
    }
}

void GameObject::ForEach(const std::function<void(GameObject&)>& fn) {
    fn(*this);
    // Index loop: fn may add children.
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->ForEach(fn);
}

// Builds the copy without telling the engine: components go straight into the list rather than
// through AttachComponent. The copy has a new id and no parent, and is not marked destroyed even
// if this object is.
std::unique_ptr<GameObject> GameObject::CloneTree() const {
    auto copy = std::make_unique<GameObject>(name);
    copy->tag = tag;
    copy->activeSelf = activeSelf;
    copy->localPosition = localPosition;
    copy->localRotation = localRotation;
    copy->localScale = localScale;
    for (const auto& c : components) {
        if (auto cc = c->Clone()) {
            cc->gameObject = copy.get();
            // A cloned component may carry its source's flags; the copy has to begin as one not
            // yet awoken or started.
            cc->awoken = false;
            cc->started = false;
            copy->components.push_back(std::move(cc));
        }
    }
    for (const auto& child : children)
        copy->AdoptChild(child->CloneTree());
    return copy;
}

}  // namespace om
