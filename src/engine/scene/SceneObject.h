#pragma once

// A node of the scene: a name, a parent, ordered children it owns, a local transform
// (position, Euler rotation in degrees, scale), an active flag and the behaviours it owns.
// Destroy() takes effect at the end of the frame, children included. The object tells the
// scene's registry what its behaviours are and when they must be enabled or disabled, and
// wakes them; the scene above runs them.

#include <glm/mat4x4.hpp>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Vec3.h"
#include "engine/scene/SceneRegistry.h"

class Behaviour;
class Scene;

class SceneObject {
public:
    SceneObject(SceneRegistry& registry, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return registry_->GetScene(); }

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    // Moves the object under `parent` (nullptr: a root object), at the end of its
    // children. With `keepWorldPosition` the world position stays where it is.
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    SceneObject& CreateChild(std::string name);
    size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(size_t index) const { return *children_.at(index); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    // A direct child with that name, or nullptr.
    SceneObject* FindChild(const std::string& name) const;
    // The first object with that name below this one, depth first, or nullptr.
    SceneObject* FindDescendant(const std::string& name) const;
    bool IsDescendantOf(const SceneObject& other) const;

    // Transform.
    Vec3 LocalPosition() const { return position_; }
    Vec3 LocalEulerAngles() const { return rotation_; }
    Vec3 LocalScale() const { return scale_; }
    void SetLocalPosition(Vec3 p) { position_ = p; }
    void SetLocalEulerAngles(Vec3 r) { rotation_ = r; }
    void SetLocalScale(Vec3 s) { scale_ = s; }
    glm::mat4 LocalMatrix() const;
    glm::mat4 WorldMatrix() const;
    Vec3 WorldPosition() const;
    void SetWorldPosition(Vec3 world);
    // Converts a point between world space and this object's local space.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Activity.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    // Behaviours.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }

    // Destruction at the end of the frame; the object and its subtree stay usable until then.
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    // True when this object or one above it is destroyed this frame.
    bool IsBeingDestroyed() const;
    // Destroys every child (e.g. to clear a container).
    void DestroyChildren();

    // A token that expires when the object is deleted (see ObjectRef).
    std::weak_ptr<SceneObject*> Token() const { return token_; }

private:
    friend class Scene;
    friend class Behaviour;
    size_t SiblingCount() const;
    std::vector<std::unique_ptr<SceneObject>>& SiblingList();
    Behaviour* Attach(std::unique_ptr<Behaviour> behaviour);
    // Behaviours hear OnEnable or OnDisable where they became active and enabled or stopped.
    void UpdateEnabledTree();
    // Awake, then OnEnable if it is active (once; not after destruction).
    static void Awaken(Behaviour& b);

    SceneRegistry* registry_;
    std::string name_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Behaviour>> behaviours_;
    Vec3 position_;
    Vec3 rotation_;
    Vec3 scale_ = Vec3::One();
    bool active_ = true;
    bool destroyed_ = false;
    std::shared_ptr<SceneObject*> token_;
};

// A non-owning reference to an object or one of its behaviours that reads as null once
// the object has been deleted ("destroy it if it is still present").
template <class T = SceneObject>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(T* target);  // NOLINT: implicit on purpose
    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* target_ = nullptr;
    std::weak_ptr<SceneObject*> token_;
};

template <class T, class... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    raw->kinds_ = T::kBehaviourKinds;
    Attach(std::move(owned));
    return raw;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (auto& b : behaviours_)
        if (auto* t = BehaviourCast<std::remove_const_t<T>>(b.get())) return t;
    return nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& c : children_)
        if (auto* t = c->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (auto& b : behaviours_)
        if (auto* t = BehaviourCast<std::remove_const_t<T>>(b.get())) out.push_back(t);
    for (auto& c : children_) {
        auto more = c->template GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
ObjectRef<T>::ObjectRef(T* target) : target_(target) {
    if (!target) return;
    if constexpr (std::is_base_of_v<SceneObject, T>)
        token_ = target->Token();
    else
        token_ = target->gameObject().Token();
}
