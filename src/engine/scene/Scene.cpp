/*
 * Owns the object trees and drives their behaviours through life. A behaviour enters by Register,
 * wakes at once or when the outermost Build ends, and UpdateEnabled then matches its OnEnable and
 * OnDisable calls to its state. due_ runs parallel to behaviours_, indexed by sceneIndex_, and
 * tells Frame which entries need Start or Update; the mark must be renewed when the flags behind
 * it change. Destruction empties slots, and DestroyPending closes the gaps near the end of the
 * frame, so indices hold while Frame loops.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

Scene::Scene() {
    // The first scene claims the global pointers; a second one leaves them, and the destructor
    // clears them only if they are its own.
    if (!Instance) Instance = this;
    if (!Input::Instance) Input::Instance = &input_;
}

Scene::~Scene() {
    tearingDown_ = true;
    tweens_.KillAll();
    // Every behaviour hears OnDisable and OnDestroy, so singletons clear their Instance.
    for (auto& root : roots_) DestroyTree(*root);
    // Objects are freed after every tree has had its callbacks, so an OnDestroy can still reach
    // objects under another root.
    roots_.clear();
    if (Instance == this) Instance = nullptr;
    if (Input::Instance == &input_) Input::Instance = nullptr;
}

SceneObject& Scene::CreateObject(std::string name) {
    roots_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    return *roots_.back();
}

SceneObject& Scene::Instantiate(const Template& make, SceneObject& parent) {
    SceneObject* made = nullptr;
    Build([&] { made = &make(parent); });
    return *made;
}

void Scene::Build(const std::function<void()>& build) {
    ++building_;
    try {
        build();
    } catch (...) {
        // Without this the count would never return to zero after a throw, and later behaviours
        // would never wake.
        --building_;
        throw;
    }
    // A nested Build leaves its behaviours pending for the outermost one.
    if (--building_ > 0) return;
    // Awake may build more; those wake in the same pass.
    for (size_t i = 0; i < pendingAwake_.size(); ++i) Awaken(pendingAwake_[i]);
    pendingAwake_.clear();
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

void Scene::Register(Behaviour* b) {
    b->sceneIndex_ = behaviours_.size();
    behaviours_.push_back(b);
    due_.push_back(Due::Nothing);  // until it is awake and enabled
    if (building_ > 0)
        pendingAwake_.push_back(b);
    else
        Awaken(b);
}

void Scene::Awaken(Behaviour* b) {
    // A Build inside an Awake walks the pending list again from its start; this check skips those
    // already woken.
    if (b->awoken_ || b->destroyed_) return;
    b->awoken_ = true;
    b->Awake();
    UpdateEnabled(*b);
}

// Keeps startsDue_ equal to the number of Start marks. Going from Start to Update lowers it by one
// and makes the gathered update list stale.
void Scene::SetDueAt(size_t index, Due due) {
    const Due was = due_[index];
    if (was == due) return;
    if (was == Due::Start) --startsDue_;
    if (due == Due::Start) ++startsDue_;
    if (was == Due::Update || due == Due::Update) updatesDueStale_ = true;
    due_[index] = due;
}

void Scene::SetDue(const Behaviour& b) {
    // sceneIndex_ is 0 before registration and may name an emptied slot after destruction, so the
    // slot must hold this very behaviour.
    if (b.sceneIndex_ >= behaviours_.size() || behaviours_[b.sceneIndex_] != &b) return;
    Due due = Due::Nothing;
    // A behaviour with an empty Update gets no mark even when it is enabled again.
    if (b.enableCalled_ && !b.destroyed_)
        due = !b.started_ ? Due::Start : b.updateIsEmpty_ ? Due::Nothing : Due::Update;
    SetDueAt(b.sceneIndex_, due);
}

void Scene::UpdateEnabled(Behaviour& b) {
    const bool should = b.awoken_ && b.IsActiveAndEnabled();
    if (should && !b.enableCalled_) {
        // Set before SetDue, which reads it, and before the callback, so a nested call does not
        // run OnEnable twice.
        b.enableCalled_ = true;
        SetDue(b);
        b.OnEnable();
    } else if (!should && b.enableCalled_) {
        b.enableCalled_ = false;
        SetDue(b);
        b.OnDisable();
    }
}

void Scene::UpdateEnabledTree(SceneObject& object) {
    // Indexed loops, because a callback may add behaviours or children and invalidate iterators.
    for (size_t i = 0; i < object.behaviours_.size(); ++i) UpdateEnabled(*object.behaviours_[i]);
    for (size_t i = 0; i < object.children_.size(); ++i) UpdateEnabledTree(*object.children_[i]);
}

Subscription Scene::AddPointerHandler(int priority,
                                      std::function<bool(const PointerEvent&)> handler) {
    // Shared ownership keeps a handler alive in the copy Frame iterates, even if it unsubscribes
    // while running.
    auto shared = std::make_shared<std::function<bool(const PointerEvent&)>>(std::move(handler));
    pointerHandlers_.push_back({priority, nextHandler_++, shared});
    // Priorities 0, -100, 0 become 0, 0, -100, the equal ones in the order they were added.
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
        auto handlers = pointerHandlers_;  // a handler may add or remove handlers
        for (auto& h : handlers)
            if ((*h.handler)(e)) break;
    }

    // Only entries marked due are looked at; the marks follow enabling, starting and
    // destruction (SetDue), so they agree with what the checks below would find.
    for (size_t i = 0; startsDue_ > 0 && i < behaviours_.size(); ++i) {
        if (due_[i] != Due::Start) continue;
        Behaviour* b = behaviours_[i];
        if (b && b->awoken_ && !b->started_ && b->IsActiveAndEnabled() &&
            !b->object_->IsBeingDestroyed()) {
            // SetDue reads started_, so it must be set first; the mark then becomes Update, and
            // the behaviour can get its first Update in this same frame.
            b->started_ = true;
            SetDue(*b);
            b->Start();
        }
    }

    // Gathering by rising index keeps Updates in creation order.
    if (updatesDueStale_) {
        updatesDue_.clear();
        for (size_t i = 0; i < due_.size(); ++i)
            if (due_[i] == Due::Update) updatesDue_.push_back(i);
        updatesDueStale_ = false;
    }
    // Indices stay valid through the loop: destroyed entries are only compacted at the end
    // of the frame, and behaviours created meanwhile are appended (and start next frame).
    const std::vector<size_t> updates = updatesDue_;
    for (const size_t i : updates) {
        // An earlier Update in this loop may have disabled or destroyed this one.
        if (due_[i] != Due::Update) continue;
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->IsActiveAndEnabled() && !b->object_->IsBeingDestroyed()) {
            b->Update();
            if (b->updateIsEmpty_ && behaviours_[i] == b) SetDueAt(i, Due::Nothing);
        }
    }

    tweens_.Advance(dt);
    // Runs after the tweens, so objects they destroyed also go in this frame.
    DestroyPending();
    endOfFrame_.Raise();
    input_.BeginFrame();
}

void Scene::Advance(double seconds, double step) {
    // Rounds to the nearest whole frame: 0.04 seconds at 1/60 is 2.4 steps, so 2 frames run. Plain
    // truncation could lose a frame to floating-point error.
    const auto frames = static_cast<long>(seconds / step + 0.5);
    for (long i = 0; i < frames; ++i) Frame(step);
}

// Tells a whole subtree it is ending, parents before children, without freeing anything. Tweens
// die first so that none acts on the object afterwards; a behaviour that never woke gets no
// OnDestroy.
void Scene::DestroyTree(SceneObject& object) {
    tweens_.KillOwnedBy(&object);
    for (auto& b : object.behaviours_) {
        if (b->destroyed_) continue;
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->OnDisable();
        }
        b->destroyed_ = true;
        if (b->awoken_) b->OnDestroy();
        if (b->sceneIndex_ < behaviours_.size() && behaviours_[b->sceneIndex_] == b.get()) {
            SetDueAt(b->sceneIndex_, Due::Nothing);
            // Emptied rather than erased, since erasing would shift the indices Frame is looping
            // over.
            behaviours_[b->sceneIndex_] = nullptr;
            compact_ = true;
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) DestroyTree(*object.children_[i]);
}

void Scene::CollectDestroyed(std::vector<std::unique_ptr<SceneObject>>& list,
                             std::vector<std::unique_ptr<SceneObject>>& out) {
    for (auto& o : list) {
        // A destroyed object takes its children along, so the search stops at it. Moving it out
        // first means the later callbacks do not run while these lists are being walked.
        if (o->IsDestroyed())
            out.push_back(std::move(o));
        else
            CollectDestroyed(o->children_, out);
    }
    std::erase_if(list, [](const std::unique_ptr<SceneObject>& o) { return !o; });
}

void Scene::DestroyPending() {
    while (anyDestroyed_) {
        // Cleared before collecting, so a request made by a callback is not lost.
        anyDestroyed_ = false;
        std::vector<std::unique_ptr<SceneObject>> doomed;
        CollectDestroyed(roots_, doomed);
        for (auto& o : doomed) DestroyTree(*o);
        doomed.clear();  // OnDestroy may have destroyed more; the loop picks them up
    }
    // Closes the gaps in order: A, empty, C becomes A, C, and C's sceneIndex_ drops from 2 to 1.
    // updatesDue_ still holds the old indices and must be gathered again.
    if (compact_) {
        compact_ = false;
        // The marks move with their behaviours.
        size_t kept = 0;
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            if (behaviours_[i] == nullptr) continue;
            behaviours_[kept] = behaviours_[i];
            due_[kept] = due_[i];
            behaviours_[kept]->sceneIndex_ = kept;
            ++kept;
        }
        behaviours_.resize(kept);
        due_.resize(kept);
        updatesDueStale_ = true;
    }
}
