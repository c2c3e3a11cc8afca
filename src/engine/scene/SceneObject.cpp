/*
 * Keeps the object tree and passes changes of activity on to the registry. Each object is owned by
 * exactly one list, its parent's children or the scene's roots, and parent_ decides which one
 * SiblingList returns. World transforms are worked out up the parent chain on each call, so
 * setters have no cached matrix to refresh. Changes to parent or active flag walk the subtree, and
 * the registry calls a hook only where the outcome differs from before.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <stdexcept>


SceneObject::SceneObject(SceneRegistry& registry, std::string name)
    : registry_(&registry), name_(std::move(name)), token_(std::make_shared<SceneObject*>(this)) {}

SceneObject::~SceneObject() = default;

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    return parent_ ? parent_->children_ : registry_->Roots();
}

size_t SceneObject::SiblingCount() const {
    return parent_ ? parent_->children_.size() : registry_->Roots().size();
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsDescendantOf(*this)))
        throw std::logic_error("SetParent: '" + name_ + "' cannot go under its own subtree");
    const Vec3 world = WorldPosition();
    auto& from = SiblingList();
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    // Ownership must leave the list before the erase, or erasing would delete this object. Once
    // parent_ has changed, the same SiblingList() call returns the new list.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    SiblingList().push_back(std::move(self));
    // Only the position is preserved: local rotation and scale stay as they are, so their world
    // values may change. Under an unrotated, unscaled parent at x = 10, a world x of 12 becomes a
    // local x of 2.
    if (keepWorldPosition) SetWorldPosition(world);
    UpdateEnabledTree();
}

SceneObject& SceneObject::CreateChild(std::string name) {
    children_.push_back(std::make_unique<SceneObject>(*registry_, std::move(name)));
    SceneObject& child = *children_.back();
    child.parent_ = this;
    return child;
}

int SceneObject::GetSiblingIndex() const {
    auto& list = const_cast<SceneObject*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    int from = GetSiblingIndex();
    // The index is the final position, counted after removal: in A B C D, moving A to 2 gives B C
    // A D. An index of 99 is clamped to 3.
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + to, std::move(self));
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(const std::string& name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (auto* found = c->FindDescendant(name)) return found;
    }
    return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject& other) const {
    // Starts at the parent, so an object is not its own descendant; SetParent tests that case
    // separately.
    for (auto* p = parent_; p; p = p->parent_)
        if (p == &other) return true;
    return false;
}

glm::mat4 SceneObject::LocalMatrix() const {
    // Each glm call multiplies on the right, so a point is scaled first, then rotated, then moved.
    // With scale 2, 90 degrees about z and position (5, 0, 0), the point (1, 0, 0) goes to (2, 0,
    // 0), (0, 2, 0) and finally (5, 2, 0).
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(position_.x, position_.y, position_.z));
    if (rotation_.x != 0.0f || rotation_.y != 0.0f || rotation_.z != 0.0f) {
        // Rotation about z, then x, then y, as Euler angles in degrees are usually applied.
        m *= glm::eulerAngleYXZ(glm::radians(rotation_.y), glm::radians(rotation_.x),
                                glm::radians(rotation_.z));
    }
    return glm::scale(m, glm::vec3(scale_.x, scale_.y, scale_.z));
}

glm::mat4 SceneObject::WorldMatrix() const {
    return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 SceneObject::WorldPosition() const {
    // The object's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    return parent_ ? parent_->TransformPoint(position_) : position_;
}

void SceneObject::SetWorldPosition(Vec3 world) {
    position_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

Vec3 SceneObject::TransformPoint(Vec3 local) const {
    glm::vec4 w = WorldMatrix() * glm::vec4(local.x, local.y, local.z, 1.0f);
    return {w.x, w.y, w.z};
}

Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
    // Needs a non-zero scale on every axis, here and in all ancestors, since a flattened matrix
    // has no inverse. SetWorldPosition depends on this through the parent.
    glm::vec4 l = glm::inverse(WorldMatrix()) * glm::vec4(world.x, world.y, world.z, 1.0f);
    return {l.x, l.y, l.z};
}

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    UpdateEnabledTree();
}

Behaviour* SceneObject::Attach(std::unique_ptr<Behaviour> behaviour) {
    Behaviour* raw = behaviour.get();
    // The owner is set and the behaviour listed before it can wake, so its Awake can already use
    // gameObject() and find itself with GetComponent.
    raw->object_ = this;
    behaviours_.push_back(std::move(behaviour));
    if (registry_->Register(raw)) Awaken(*raw);
    return raw;
}

void SceneObject::Awaken(Behaviour& b) {
    if (b.awoken_ || b.destroyed_) return;
    // Set before the hook so that a nested wake pass skips this behaviour. Activity is read only
    // after Awake, so one that disables itself there does not hear OnEnable.
    b.awoken_ = true;
    b.Awake();
    b.object_->registry_->UpdateEnabled(b, b.IsActiveAndEnabled());
}

void SceneObject::UpdateEnabledTree() {
    // Indexes, not iterators: OnEnable may add behaviours and children.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour& b = *behaviours_[i];
        // Behaviours still waiting for a build to end are held back here; Awaken enables them
        // later if they are active by then.
        registry_->UpdateEnabled(b, b.awoken_ && b.IsActiveAndEnabled());
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateEnabledTree();
}

void SceneObject::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    registry_->MarkDestroyed();
}

bool SceneObject::IsBeingDestroyed() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->destroyed_) return true;
    return false;
}

void SceneObject::DestroyChildren() {
    // Destroy() only sets flags, so children_ does not change under this loop and ChildCount()
    // stays the same until the end of the frame.
    for (auto& c : children_) c->Destroy();
}

// The parts of a behaviour that ask its object.

Scene& Behaviour::scene() const {
    return object_->GetScene();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    object_->registry_->UpdateEnabled(*this, awoken_ && IsActiveAndEnabled());
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->ActiveInHierarchy();
}
