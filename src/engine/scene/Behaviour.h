#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// A scene component. The scene calls, in this order over its life: Awake when it is
// created (after the template that creates it has finished), OnEnable whenever it becomes
// active and enabled, Start before its first Update, Update every frame while active,
// OnDisable when it stops being active, OnDestroy when its object is destroyed.

class Scene;
class SceneObject;

// The engine classes that the loops run every frame look for (drawing, layout, hit tests),
// a bit each. A behaviour carries the bit of every such class it is one of, so telling
// whether it is one costs an AND instead of a dynamic_cast, which compares type names on
// every miss.
enum class BehaviourKind : uint32_t {
    kGraphic = 1u << 0,
    kLabel = 1u << 1,
    kImage = 1u << 2,
    kCanvas = 1u << 3,
    kCanvasGroup = 1u << 4,
    kRectTransform = 1u << 5,
    kScrollView = 1u << 6,
    kMeshRenderer = 1u << 7,
    kSpriteRenderer = 1u << 8,
    kParticleEmitter = 1u << 9,
    kLineSet = 1u << 10,
    kCamera = 1u << 11,
};

// In the public part of such a class: `Base` is the class it derives from.
#define BEHAVIOUR_KIND(Class, Base, Kind)                                                     \
    static constexpr uint32_t kOwnBehaviourKind = static_cast<uint32_t>(BehaviourKind::Kind); \
    static constexpr uint32_t kBehaviourKinds = Base::kBehaviourKinds | kOwnBehaviourKind;    \
    using KindClass = Class

class Behaviour {
public:
    // The kinds every behaviour of a class carries: those of the nearest class above it
    // that declares one, and so of all its kinded bases. SceneObject::AddComponent sets them.
    static constexpr uint32_t kBehaviourKinds = 0;

    virtual ~Behaviour() = default;

    uint32_t Kinds() const { return kinds_; }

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
    friend class SceneRegistry;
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
    uint32_t kinds_ = 0;
};

// A class that declares its own kind, rather than inheriting its base's.
template <class T>
concept KindedBehaviour = requires {
    typename T::KindClass;
}
&&std::is_same_v<typename T::KindClass, T>;

// dynamic_cast<T*>(b), by the kind bits where T declares a kind.
template <class T, class B>
auto BehaviourCast(B* b) -> std::conditional_t<std::is_const_v<B>, const T*, T*> {
    using Result = std::conditional_t<std::is_const_v<B>, const T, T>;
    if constexpr (KindedBehaviour<T>) {
        return b != nullptr && (b->Kinds() & T::kOwnBehaviourKind) != 0 ? static_cast<Result*>(b)
                                                                        : nullptr;
    } else {
        return dynamic_cast<Result*>(b);
    }
}
