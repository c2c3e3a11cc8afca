/*
 * Pins down the order in which a scene calls its behaviours, and the point in a frame at which
 * changes to the object tree take effect. Each test builds a small tree, drives it with Frame or
 * Advance, and compares what happened with exact expected values. Several compare a call log that
 * Probe fills: it writes through a global pointer into the vector of the running fixture, so a
 * probe may only be called back while that pointer is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace {

// Set only between SetUp and TearDown. A test's scene is a local of its body, so it is gone before
// TearDown, and callbacks made during its destruction still find the vector.
std::vector<std::string>* g_calls = nullptr;

class Probe : public Behaviour {
public:
    explicit Probe(std::string tag) : tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { g_calls->push_back(tag_ + "." + what); }
    std::string tag_;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &calls; }
    void TearDown() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(SceneTest, FrameOrderIsPointerStartUpdateTweensDestroyEndOfFrame) {
    Scene scene;
    std::vector<std::string> order;
    auto& obj = scene.CreateObject("a");
    struct Recorder : Behaviour {
        std::vector<std::string>* order;
        void Start() override { order->push_back("start"); }
        void Update() override { order->push_back("update"); }
        void OnDestroy() override { order->push_back("destroy"); }
    };
    auto* r = obj.AddComponent<Recorder>();
    // Has to come before the first frame, because Start, Update and OnDestroy all write through
    // this pointer.
    r->order = &order;
    auto sub = scene.AddPointerHandler(0, [&](const PointerEvent&) {
        order.push_back("pointer");
        return true;
    });
    auto end = scene.EndOfFrame().Subscribe([&] { order.push_back("end"); });
    // With no delay it falls due in the very frame below. Its Destroy call is what puts "destroy"
    // between "tween" and "end" of that same frame.
    scene.Tweens().DelayedCall(nullptr, 0.0f, [&] {
        order.push_back("tween");
        obj.Destroy();
    });
    scene.GetInput().PressPointer({1, 1});
    scene.Frame(1.0 / 60);
    EXPECT_EQ(order,
              (std::vector<std::string>{"pointer", "start", "update", "tween", "destroy", "end"}));
}

TEST_F(SceneTest, TemplateBehavioursWakeAfterTheTemplateHasSetThem) {
    Scene scene;
    auto& root = scene.CreateObject("root");
    struct Configured : Behaviour {
        int value = 0;
        // Stays -1 if Awake never runs, and would become 0 if Awake ran inside AddComponent,
        // before the template assigns 7.
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Template make = [](SceneObject& parent) -> SceneObject& {
        auto& o = parent.CreateChild("made");
        o.AddComponent<Configured>()->value = 7;
        return o;
    };
    auto& made = scene.Instantiate(make, root);
    EXPECT_EQ(made.GetComponent<Configured>()->seenInAwake, 7);
    EXPECT_EQ(made.Parent(), &root);
}

TEST_F(SceneTest, ActiveFlagsDriveEnableAndDisableAndStopUpdates) {
    Scene scene;
    auto& parent = scene.CreateObject("p");
    auto& child = parent.CreateChild("c");
    child.AddComponent<Probe>("c");
    scene.Frame(0.1);
    // Drops the calls of the first frame, Start among them, so the log below also shows that Start
    // isn't repeated after the object is shown again.
    calls.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    scene.Frame(0.1);
    parent.SetActive(true);
    scene.Frame(0.1);
    // The frame spent under the inactive parent logs nothing; the one Update belongs to the last
    // frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnEnable", "c.Update"}));
}

// Every way a behaviour's enabled state changes: its own flag, its object moved under an
// inactive parent and back, and an Awake that hides its own object before it could be
// enabled (built in one Build, so the wake is deferred to the end of it).
TEST_F(SceneTest, EnablingFollowsTheFlagTheParentAndAwake) {
    Scene scene;
    auto& shown = scene.CreateObject("shown");
    auto& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    auto& obj = shown.CreateChild("o");
    auto* probe = obj.AddComponent<Probe>("o");
    scene.Frame(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.Start", "o.Update"}));

    calls.clear();
    // Traced against the list below: this call gives the first OnDisable, switching back on the
    // first OnEnable, the move under the hidden parent the second OnDisable, and the move back the
    // second OnEnable. Only the last frame finds the probe enabled, hence a single Update.
    probe->SetEnabled(false);
    scene.Frame(0.1);
    probe->SetEnabled(true);
    obj.SetParent(&hidden);
    scene.Frame(0.1);
    obj.SetParent(&shown);
    scene.Frame(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"o.OnDisable", "o.OnEnable", "o.OnDisable",
                                               "o.OnEnable", "o.Update"}));

    struct HidesItself : Probe {
        HidesItself() : Probe("h") {}
        void Awake() override {
            Probe::Awake();
            // Runs between Awake and the enabling that would follow it, so neither OnEnable nor
            // OnDisable may appear for "h" until the object is shown.
            gameObject().SetActive(false);
        }
    };
    calls.clear();
    SceneObject* made = nullptr;
    scene.Build([&] {
        made = &shown.CreateChild("h");
        made->AddComponent<HidesItself>();
        EXPECT_TRUE(calls.empty());  // not awake before the build ends
    });
    scene.Frame(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"h.Awake", "o.Update"}));
    made->SetActive(true);
    scene.Frame(0.1);
    // The log wasn't cleared, so it opens with the two earlier entries. Start waited for the first
    // frame in which the behaviour is enabled, and it comes before every Update of that frame,
    // even that of the older "o".
    EXPECT_EQ(calls, (std::vector<std::string>{"h.Awake", "o.Update", "h.OnEnable", "h.Start",
                                               "o.Update", "h.Update"}));
}

TEST_F(SceneTest, DestroyTakesEffectAtEndOfFrameWithChildren) {
    Scene scene;
    auto& parent = scene.CreateObject("p");
    auto& child = parent.CreateChild("c");
    child.AddComponent<Probe>("c");
    // Turns false once the object is gone, which a plain reference to the child couldn't tell.
    ObjectRef<SceneObject> ref(&child);
    scene.Frame(0.1);
    calls.clear();
    parent.Destroy();
    EXPECT_TRUE(ref);  // still there within the frame
    scene.Frame(0.1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.RootCount(), 0u);
    // There is no "c.Update": a child whose parent has been told to destroy itself is no longer
    // updated, although it still exists when the frame begins.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
}

TEST_F(SceneTest, SiblingOrderAndFindByName) {
    Scene scene;
    auto& root = scene.CreateObject("root");
    root.CreateChild("a");
    root.CreateChild("b").CreateChild("deep");
    auto& c = root.CreateChild("c");
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0).Name(), "c");
    EXPECT_EQ(root.Child(1).Name(), "a");
    EXPECT_EQ(c.GetSiblingIndex(), 0);
    // "deep" is a grandchild of the root: FindDescendant looks below the direct children,
    // FindChild doesn't.
    EXPECT_NE(root.FindDescendant("deep"), nullptr);
    EXPECT_EQ(root.FindChild("deep"), nullptr);
}

TEST_F(SceneTest, ReparentingKeepsWorldPosition) {
    Scene scene;
    auto& a = scene.CreateObject("a");
    a.SetLocalPosition({1, 2, 0});
    auto& b = scene.CreateObject("b");
    b.SetLocalPosition({-3, 0, 0});
    auto& piece = a.CreateChild("piece");
    piece.SetLocalPosition({0, 0, -1});
    piece.SetParent(&b);
    EXPECT_EQ(piece.Parent(), &b);
    Vec3 w = piece.WorldPosition();
    EXPECT_FLOAT_EQ(w.x, 1);
    EXPECT_FLOAT_EQ(w.y, 2);
    EXPECT_FLOAT_EQ(w.z, -1);
    // The piece stood at x = 1 in the world; under a parent at x = -3 its local x has to become 1
    // - (-3) = 4.
    EXPECT_FLOAT_EQ(piece.LocalPosition().x, 4);
}

TEST_F(SceneTest, DestroyedObjectsTweensAndSubscriptionsAreNeverCalledBack) {
    Scene scene;
    Event<> ping;
    int tweenCalls = 0, eventCalls = 0;
    struct Listener : Behaviour {
        Subscription sub;
    };
    auto& obj = scene.CreateObject("o");
    auto* l = obj.AddComponent<Listener>();
    l->sub = ping.Subscribe([&] { ++eventCalls; });
    // Passing the object makes it the owner of the tween, which then ends with it; the tests that
    // pass nullptr start tweens without an owner.
    scene.Tweens().Value(&obj, 0.0f, 1.0f, 1.0f, [&](float) { ++tweenCalls; });
    scene.Tweens().DelayedCall(&obj, 0.5f, [&] { ++tweenCalls; });
    scene.Frame(0.1);
    EXPECT_EQ(tweenCalls, 1);
    obj.Destroy();
    scene.Frame(0.1);  // the tween still runs in the frame of the Destroy call
    const int before = tweenCalls;
    // Long enough to pass the ends of both the 1 s tween and the 0.5 s call, had either outlived
    // the object.
    scene.Advance(2.0);
    ping.Raise();
    EXPECT_EQ(tweenCalls, before);
    EXPECT_EQ(eventCalls, 0);
}

}  // namespace
