#pragma once

// The surface of a mesh: colours, an emission map and the render state (blend factors,
// depth writes, render queue, shader keywords, override tags). Renderers share a material
// through std::shared_ptr. The properties the game names ("_Color", "_EmissionColor",
// "_EmissionMap", "_Mode", "_SrcBlend", "_DstBlend", "_ZWrite") live in plain fields so the
// renderer reads them without a lookup; any other name goes to a map.

#include <map>
#include <set>
#include <string>

#include "engine/core/ColorRGBA.h"

class Material {
public:
    // The queue opaque geometry is drawn in when `renderQueue` is -1 ("the shader's own").
    static constexpr int kGeometryQueue = 2000;
    // Blend factor codes used by `srcBlend` and `dstBlend`.
    static constexpr int kBlendZero = 0;
    static constexpr int kBlendOne = 1;
    static constexpr int kBlendSrcAlpha = 5;
    static constexpr int kBlendOneMinusSrcAlpha = 10;

    ColorRGBA color = ColorRGBA::White();          // "_Color"
    ColorRGBA emissionColor = ColorRGBA::Black();  // "_EmissionColor"
    std::string emissionMap;                       // "_EmissionMap": texture id, empty for none
    float mode = 0.0f;                             // "_Mode": 0 opaque ... 3 transparent
    int srcBlend = kBlendOne;                      // "_SrcBlend"
    int dstBlend = kBlendZero;                     // "_DstBlend"
    bool zWrite = true;                            // "_ZWrite"
    int renderQueue = -1;

    void SetColor(const std::string& name, ColorRGBA value);
    ColorRGBA GetColor(const std::string& name) const;
    void SetTexture(const std::string& name, std::string textureId);
    std::string GetTexture(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(const std::string& name) const { return static_cast<int>(GetFloat(name)); }
    bool HasProperty(const std::string& name) const;

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.contains(keyword); }
    const std::set<std::string>& Keywords() const { return keywords_; }

    // Override tags such as "RenderType"; an empty value removes the tag.
    void SetOverrideTag(const std::string& tag, const std::string& value);
    std::string GetTag(const std::string& tag) const;

    int EffectiveRenderQueue() const { return renderQueue < 0 ? kGeometryQueue : renderQueue; }
    // True when the material blends with what lies behind it (draw after opaque geometry).
    bool IsBlended() const { return !(srcBlend == kBlendOne && dstBlend == kBlendZero); }

private:
    std::map<std::string, ColorRGBA> colors_;
    std::map<std::string, std::string> textures_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::string> tags_;
    std::set<std::string> keywords_;
};
