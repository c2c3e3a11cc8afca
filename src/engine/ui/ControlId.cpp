/*
 * Finds controls by id in a depth-first walk, and keeps a set of the non-empty ids seen, shared by
 * all scenes. The walk compares the current `id` of live objects, while the set only grows, so the
 * two can disagree once an object is gone.
 */
#include "engine/ui/ControlId.h"

#include <set>
#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace {

std::set<std::string>& KnownIds() {
    static std::set<std::string> ids;
    return ids;
}

void Search(const SceneObject& object, const std::string& id, ControlId*& active,
            ControlId*& hidden) {
    for (auto& b : object.Behaviours()) {
        auto* c = dynamic_cast<ControlId*>(b.get());
        if (!c || c->id != id) continue;
        // A control being destroyed counts as hidden. The first hidden match is kept while the
        // search goes on, since an active one may still turn up deeper or under a later root.
        if (!active && c->IsActiveAndEnabled() && !object.IsBeingDestroyed())
            active = c;
        else if (!hidden)
            hidden = c;
    }
    for (size_t i = 0; i < object.ChildCount() && !active; ++i)
        Search(object.Child(i), id, active, hidden);
}

}  // namespace

ControlId* ControlId::Find(const Scene& scene, const std::string& id) {
    ControlId* active = nullptr;
    ControlId* hidden = nullptr;
    for (size_t i = 0; i < scene.RootCount() && !active; ++i)
        Search(scene.Root(i), id, active, hidden);
    return active ? active : hidden;
}

Vec2 ControlId::ScreenCenter() const {
    const auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) throw std::runtime_error("Control '" + id + "' has no RectTransform");
    return rt->ScreenRect().Center();
}

bool ControlId::Known(const std::string& id) {
    return KnownIds().count(id) > 0;
}

void ControlId::Remember(const std::string& id) {
    if (!id.empty()) KnownIds().insert(id);
}
