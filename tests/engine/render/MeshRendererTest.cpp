/*
 * Checks when renderers share a material and when one gets its own. SetSharedMaterial points
 * several renderers at one material; the first GetMaterial swaps in a private copy and later calls
 * return that same copy, so changes made through it must not reach the other sharers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace {

TEST(MeshRendererTest, OwnMaterialIsACopyMadeOnceSoSharersAreUntouched) {
    Scene scene;
    auto shared = std::make_shared<Material>();
    shared->SetColor("_Color", {0.2f, 0.4f, 0.6f});
    auto* a = scene.CreateObject("a").AddComponent<MeshRenderer>();
    auto* b = scene.CreateObject("b").AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);

    Material& own = a->GetMaterial();
    own.SetColor("_EmissionColor", {1, 1, 0});
    own.EnableKeyword("_EMISSION");
    EXPECT_EQ(&a->GetMaterial(), &own) << "copied only the first time";
    EXPECT_EQ(a->sharedMaterial.get(), &own);
    EXPECT_EQ(own.color, shared->color) << "the copy starts from the shared material";
    EXPECT_EQ(b->sharedMaterial, shared);
    EXPECT_EQ(shared->emissionColor, ColorRGBA::Black());
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));

    // own refers to the copy that the renderer held through sharedMaterial, so it must not be used
    // once this line has replaced that pointer.
    a->SetSharedMaterial(shared);  // back to sharing: the next change copies again
    EXPECT_NE(&a->GetMaterial(), shared.get());
}

TEST(MeshRendererTest, RendererWithoutMaterialGetsADefaultOne) {
    Scene scene;
    auto* r = scene.CreateObject("a").AddComponent<MeshRenderer>();
    // There is no material to copy here, so GetMaterial has to make one itself.
    EXPECT_EQ(r->GetMaterial().color, ColorRGBA::White());
    EXPECT_EQ(r->GetMaterial().EffectiveRenderQueue(), Material::kGeometryQueue);
}

}  // namespace
