#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/LineSet.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollView.h"

namespace {

// A game's own label: it declares no kind, so it is found as a Label by its bits and as
// itself by a dynamic_cast.
class ScoreLabel : public Label {};

template <class T>
void ExpectCastsAgree(const std::vector<Behaviour*>& all) {
    for (Behaviour* b : all) {
        EXPECT_EQ(BehaviourCast<T>(b), dynamic_cast<T*>(b)) << typeid(*b).name();
        const Behaviour* constant = b;
        EXPECT_EQ(BehaviourCast<T>(constant), dynamic_cast<const T*>(constant));
    }
}

// The kind bits answer exactly as dynamic_cast does, for every kinded class, its subclasses
// (kinded or not) and a plain behaviour, so the drawing and layout loops see the same
// components as before.
TEST(BehaviourCast, AgreesWithDynamicCastForEveryKindAndSubclass) {
    Scene scene;
    SceneObject& o = scene.CreateObject("all");
    const std::vector<Behaviour*> all = {
        o.AddComponent<Behaviour>(),      o.AddComponent<Image>(),
        o.AddComponent<Label>(),          o.AddComponent<RichTextLabel>(),
        o.AddComponent<ScoreLabel>(),     o.AddComponent<Canvas>(),
        o.AddComponent<CanvasGroup>(),    o.AddComponent<RectTransform>(),
        o.AddComponent<ScrollView>(),     o.AddComponent<MeshRenderer>(),
        o.AddComponent<SpriteRenderer>(), o.AddComponent<ParticleEmitter>(),
        o.AddComponent<LineSet>(),        o.AddComponent<Camera>(),
    };
    ExpectCastsAgree<Graphic>(all);
    ExpectCastsAgree<Label>(all);
    ExpectCastsAgree<RichTextLabel>(all);
    ExpectCastsAgree<ScoreLabel>(all);
    ExpectCastsAgree<Image>(all);
    ExpectCastsAgree<Canvas>(all);
    ExpectCastsAgree<CanvasGroup>(all);
    ExpectCastsAgree<RectTransform>(all);
    ExpectCastsAgree<ScrollView>(all);
    ExpectCastsAgree<MeshRenderer>(all);
    ExpectCastsAgree<SpriteRenderer>(all);
    ExpectCastsAgree<ParticleEmitter>(all);
    ExpectCastsAgree<LineSet>(all);
    ExpectCastsAgree<Camera>(all);
    EXPECT_EQ(BehaviourCast<Label>(static_cast<Behaviour*>(nullptr)), nullptr);
    EXPECT_EQ(o.GetComponent<Graphic>(), all[1]);
    EXPECT_EQ(o.GetComponent<ScoreLabel>(), all[4]);
}

}  // namespace
