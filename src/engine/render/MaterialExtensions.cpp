/*
 * Switches a material between blend modes by writing one full row of render state, so no tag,
 * factor or keyword set by the previous mode lingers. The material's `mode` field is left as it
 * was.
 */
#include "engine/render/MaterialExtensions.h"

#include "engine/render/Material.h"

namespace {

struct BlendState {
    const char* renderType;
    int srcBlend;
    int dstBlend;
    int zWrite;
    bool alphaTest;
    bool alphaBlend;
    bool alphaPremultiply;
    int renderQueue;
};

void Apply(Material& m, const BlendState& s) {
    m.SetOverrideTag("RenderType", s.renderType);
    m.SetInt("_SrcBlend", s.srcBlend);
    m.SetInt("_DstBlend", s.dstBlend);
    m.SetInt("_ZWrite", s.zWrite);
    auto keyword = [&m](const char* name, bool on) {
        // Keywords stay in the material's set until erased, so those that are off must be disabled
        // explicitly.
        if (on)
            m.EnableKeyword(name);
        else
            m.DisableKeyword(name);
    };
    keyword("_ALPHATEST_ON", s.alphaTest);
    keyword("_ALPHABLEND_ON", s.alphaBlend);
    keyword("_ALPHAPREMULTIPLY_ON", s.alphaPremultiply);
    m.renderQueue = s.renderQueue;
}

}  // namespace

void MaterialExtensions::ChangeBlendMode(Material& material, MaterialBlendMode mode) {
    constexpr int one = Material::kBlendOne;
    constexpr int zero = Material::kBlendZero;
    constexpr int srcAlpha = Material::kBlendSrcAlpha;
    constexpr int oneMinusSrcAlpha = Material::kBlendOneMinusSrcAlpha;
    switch (mode) {
        case MaterialBlendMode::Opaque:
            Apply(material, {"", one, zero, 1, false, false, false, -1});
            // The empty tag removes "RenderType", and queue -1 resolves to 2000 in
            // EffectiveRenderQueue.
            break;
        case MaterialBlendMode::Cutout:
            // One and zero keep IsBlended false, and 2450 stays below the 2500 limit for opaque
            // meshes.
            Apply(material, {"TransparentCutout", one, zero, 1, true, false, false, 2450});
            break;
        case MaterialBlendMode::Fade:
            Apply(material,
                  {"Transparent", srcAlpha, oneMinusSrcAlpha, 0, false, true, false, 3000});
            break;
        case MaterialBlendMode::Transparent:
            // Source factor one expects colour already multiplied by alpha, whereas Fade
            // multiplies while blending.
            Apply(material, {"Transparent", one, oneMinusSrcAlpha, 0, false, false, true, 3000});
            break;
    }
}
