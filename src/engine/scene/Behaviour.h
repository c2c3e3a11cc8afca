#pragma once

#include <cstddef>

// A scene component. The scene calls, in this order over its life: Awake when it is
// created (after the template that creates it has finished), OnEnable whenever it becomes
// active and enabled, Start before its first Update, Update every frame while active,
// OnDisable when it stops being active, OnDestroy when its object is destroyed.

class Scene;
class SceneObject;

class Behaviour {
public:
    virtual ~Behaviour() = default;

    SceneObject& gameObject() const { return *object_; }
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The default does nothing, and says so: the scene then stops calling it.
    virtual void Update() { updateIsEmpty_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Scene;
    friend class SceneObject;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyed_ = false;
    // Where the scene keeps it in its creation-order list, so that destroying it does not
    // search a list as long as every behaviour there is.
    size_t sceneIndex_ = 0;
    bool updateIsEmpty_ = false;
};
