#pragma once

// What a scene keeps about its objects and behaviours, below the objects that report to
// it: the list of root objects (the scene's), the behaviours in creation order with what the frame loop owes
// each (Start, Update or nothing), the behaviours waiting to wake, and whether any object
// was destroyed this frame. Objects and behaviours call into it; the scene owns it and runs
// the frame over it. It calls nothing of theirs but the enable hooks.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/Behaviour.h"

class Scene;
class SceneObject;

class SceneRegistry {
public:
    using ObjectList = std::vector<std::unique_ptr<SceneObject>>;
    SceneRegistry(Scene& scene, ObjectList& roots) : scene_(&scene), roots_(&roots) {}
    SceneRegistry(const SceneRegistry&) = delete;
    SceneRegistry& operator=(const SceneRegistry&) = delete;

    Scene& GetScene() const { return *scene_; }
    ObjectList& Roots() const { return *roots_; }

    // Lists a new behaviour. True when it should wake now; false when a build is under
    // way, and it waits in TakePendingAwake for the build to end.
    bool Register(Behaviour* b);
    // Runs OnEnable or OnDisable when `shouldBeEnabled` differs from what it last heard.
    void UpdateEnabled(Behaviour& b, bool shouldBeEnabled);
    // A destroyed behaviour leaves the list (compacted at the end of the frame).
    void Forget(const Behaviour& b);
    void MarkDestroyed() { anyDestroyed_ = true; }

private:
    friend class Scene;
    // What the frame loop must do for each entry of behaviours_, kept beside it so that the
    // loop skips idle behaviours without touching them: a closed panel with thousands of
    // buttons then costs nothing per frame.
    enum class Due : unsigned char { Nothing, Start, Update };
    void SetDue(const Behaviour& b);
    void SetDueAt(size_t index, Due due);
    // Closes the gaps destroyed behaviours left; the marks move with their behaviours.
    void Compact();

    Scene* scene_;
    ObjectList* roots_;
    std::vector<Behaviour*> behaviours_;  // creation order; nullptr once destroyed
    std::vector<Due> due_;
    // How many entries wait for Start, and the entries due an Update, gathered again only
    // after a mark changed: a frame where nothing was created, enabled or destroyed walks
    // just the behaviours that work every frame.
    size_t startsDue_ = 0;
    std::vector<size_t> updatesDue_;
    bool updatesDueStale_ = true;
    std::vector<Behaviour*> pendingAwake_;
    int building_ = 0;
    bool anyDestroyed_ = false;
    bool compact_ = false;
};

inline void SceneRegistry::SetDueAt(size_t index, Due due) {
    const Due was = due_[index];
    if (was == due) return;
    if (was == Due::Start) --startsDue_;
    if (due == Due::Start) ++startsDue_;
    if (was == Due::Update || due == Due::Update) updatesDueStale_ = true;
    due_[index] = due;
}

inline void SceneRegistry::SetDue(const Behaviour& b) {
    if (b.sceneIndex_ >= behaviours_.size() || behaviours_[b.sceneIndex_] != &b) return;
    Due due = Due::Nothing;
    if (b.enableCalled_ && !b.destroyed_)
        due = !b.started_ ? Due::Start : b.updateIsEmpty_ ? Due::Nothing : Due::Update;
    SetDueAt(b.sceneIndex_, due);
}
