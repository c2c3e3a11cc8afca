/*
 * Wakes what was built, runs the frame loop and tears objects down. Build holds back every Awake
 * until the outermost build ends; Frame then turns Start marks into Update marks and calls the
 * behaviours that carry them. Destroying an object only flags it, and DestroyPending later lifts
 * flagged subtrees out of the hierarchy, runs their last hooks and frees them. Frame addresses
 * behaviours by list position, so the list is compacted only after its loops are done.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

Scene::Scene() {
    if (!Instance) Instance = this;
    if (!Input::Instance) Input::Instance = &input_;
}

Scene::~Scene() {
    tearingDown_ = true;
    tweens_.KillAll();
    // Every behaviour hears OnDisable and OnDestroy, so singletons clear their Instance.
    for (auto& root : roots_) DestroyTree(*root);
    roots_.clear();
    if (Instance == this) Instance = nullptr;
    if (Input::Instance == &input_) Input::Instance = nullptr;
}

SceneObject& Scene::CreateObject(std::string name) {
    roots_.push_back(std::make_unique<SceneObject>(registry_, std::move(name)));
    return *roots_.back();
}

SceneObject& Scene::Instantiate(const Template& make, SceneObject& parent) {
    SceneObject* made = nullptr;
    Build([&] { made = &make(parent); });
    return *made;
}

void Scene::Build(const std::function<void()>& build) {
    SceneRegistry& r = registry_;
    ++r.building_;
    try {
        build();
    } catch (...) {
        // Left raised, the count would keep every later build from reaching the wake pass.
        --r.building_;
        throw;
    }
    // Only the outermost build gets past this. If an Awake below calls Build again, the inner call
    // walks the list from the start: with A and B pending and A building C, it skips A, wakes B
    // and C and clears the list, and the outer loop then stops at size 0.
    if (--r.building_ > 0) return;
    // Awake may build more; those wake in the same pass.
    for (size_t i = 0; i < r.pendingAwake_.size(); ++i) SceneObject::Awaken(*r.pendingAwake_[i]);
    r.pendingAwake_.clear();
}

SceneObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->Name() == name) return r.get();
    return nullptr;
}

SceneObject* Scene::Find(const std::string& name) const {
    for (auto& r : roots_) {
        if (r->Name() == name) return r.get();
        if (auto* found = r->FindDescendant(name)) return found;
    }
    return nullptr;
}

Subscription Scene::AddPointerHandler(int priority,
                                      std::function<bool(const PointerEvent&)> handler) {
    auto shared = std::make_shared<std::function<bool(const PointerEvent&)>>(std::move(handler));
    pointerHandlers_.push_back({priority, nextHandler_++, shared});
    std::stable_sort(pointerHandlers_.begin(), pointerHandlers_.end(),
                     [](const PointerHandler& a, const PointerHandler& b) {
                         return a.priority != b.priority ? a.priority > b.priority
                                                         : a.order < b.order;
                     });
    std::weak_ptr<std::function<bool(const PointerEvent&)>> weak = shared;
    return Subscription([this, weak] {
        std::erase_if(pointerHandlers_,
                      [&](const PointerHandler& h) { return h.handler == weak.lock(); });
    });
}

void Scene::Frame(double dt) {
    dt_ = dt;
    time_ += dt;
    ++frames_;

    for (const PointerEvent& e : input_.PointerEvents()) {
        // The copies share ownership, so a handler removed during this event stays alive and is
        // still called if its turn comes; one added now first sees the next event.
        auto handlers = pointerHandlers_;  // a handler may add or remove handlers
        for (auto& h : handlers)
            if ((*h.handler)(e)) break;
    }

    SceneRegistry& r = registry_;
    // Only entries marked due are looked at; the marks follow enabling, starting and
    // destruction (SetDue), so they agree with what the checks below would find.
    for (size_t i = 0; r.startsDue_ > 0 && i < r.behaviours_.size(); ++i) {
        if (r.due_[i] != Due::Start) continue;
        Behaviour* b = r.behaviours_[i];
        if (b && b->awoken_ && !b->started_ && b->IsActiveAndEnabled() &&
            !b->object_->IsBeingDestroyed()) {
            // SetDue reads started_, so setting it first turns the mark from Start to Update, and
            // the behaviour also updates this frame. Doing both before Start() lets a Start that
            // disables its own behaviour have the last word on the mark.
            b->started_ = true;
            r.SetDue(*b);
            b->Start();
        }
    }

    if (r.updatesDueStale_) {
        r.updatesDue_.clear();
        for (size_t i = 0; i < r.due_.size(); ++i)
            if (r.due_[i] == Due::Update) r.updatesDue_.push_back(i);
        r.updatesDueStale_ = false;
    }
    // Indices stay valid through the loop: destroyed entries are only compacted at the end
    // of the frame, and behaviours created meanwhile are appended (and start next frame).
    const std::vector<size_t> updates = r.updatesDue_;
    for (const size_t i : updates) {
        if (r.due_[i] != Due::Update) continue;
        Behaviour* b = r.behaviours_[i];
        if (b && b->started_ && b->IsActiveAndEnabled() && !b->object_->IsBeingDestroyed()) {
            b->Update();
            // The flag is never cleared, so an override that calls Behaviour::Update is dropped
            // from the loop too, even after being disabled and enabled again.
            if (b->updateIsEmpty_ && r.behaviours_[i] == b) r.SetDueAt(i, Due::Nothing);
        }
    }

    tweens_.Advance(dt);
    DestroyPending();
    endOfFrame_.Raise();
    input_.BeginFrame();
}

void Scene::Advance(double seconds, double step) {
    // Rounds to the nearest whole frame: 0.1 seconds in steps of 0.03 gives 3.33 + 0.5, cut to 3
    // frames.
    const auto frames = static_cast<long>(seconds / step + 0.5);
    for (long i = 0; i < frames; ++i) Frame(step);
}

void Scene::DestroyTree(SceneObject& object) {
    tweens_.KillOwnedBy(&object);
    for (auto& b : object.behaviours_) {
        if (b->destroyed_) continue;
        if (b->enableCalled_) {
            // Cleared before the hook, so a SetEnabled(false) inside OnDisable does not call it a
            // second time.
            b->enableCalled_ = false;
            b->OnDisable();
        }
        b->destroyed_ = true;
        if (b->awoken_) b->OnDestroy();
        registry_.Forget(*b);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) DestroyTree(*object.children_[i]);
}

void Scene::CollectDestroyed(std::vector<std::unique_ptr<SceneObject>>& list,
                             std::vector<std::unique_ptr<SceneObject>>& out) {
    for (auto& o : list) {
        // Takes only the topmost destroyed object of a branch; its descendants travel inside it,
        // flagged or not. Its parent therefore outlives its hooks.
        if (o->IsDestroyed())
            out.push_back(std::move(o));
        else
            CollectDestroyed(o->children_, out);
    }
    std::erase_if(list, [](const std::unique_ptr<SceneObject>& o) { return !o; });
}

void Scene::DestroyPending() {
    while (registry_.anyDestroyed_) {
        // Lowered before collecting, so that a Destroy() made by a hook below raises it again and
        // brings another pass. All hooks of a pass run before anything in it is freed.
        registry_.anyDestroyed_ = false;
        std::vector<std::unique_ptr<SceneObject>> doomed;
        CollectDestroyed(roots_, doomed);
        for (auto& o : doomed) DestroyTree(*o);
        doomed.clear();  // OnDestroy may have destroyed more; the loop picks them up
    }
    registry_.Compact();
}
