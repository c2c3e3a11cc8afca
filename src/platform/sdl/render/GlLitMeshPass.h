#pragma once

// The 3D board's meshes under a key light with soft shadows: first a depth pass from the
// light into a small shadow map, then each mesh lit by that light (diffuse, a specular
// highlight, a rim that outlines dark pieces against the dark sky) over a hemisphere of
// ambient light from the sky's colour. Kept cheap for software rasterisers: one shadow map
// of modest size, four filtered taps, no per-light loops.

#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/core/ColorRGBA.h"
#include "platform/sdl/render/GlMeshLibrary.h"
#include "platform/sdl/render/GlState.h"

class GlLitMeshPass {
public:
    struct Item {
        const GlMeshLibrary::Mesh* mesh = nullptr;
        glm::mat4 modelView{1.0f};
        bool castsShadow = false;
    };
    struct Surface {
        ColorRGBA color, emission;
        float shine = 0.0f;  // 0 matte .. 1 polished
    };

    GlLitMeshPass() = default;
    ~GlLitMeshPass();
    GlLitMeshPass(const GlLitMeshPass&) = delete;
    GlLitMeshPass& operator=(const GlLitMeshPass&) = delete;

    bool Init(std::string& error);
    // Renders the shadow casters among `items` into the shadow map. Leaves the shadow map's
    // framebuffer and viewport bound: the frame's target is bound after it.
    void RenderShadows(GlState& state, const std::vector<Item>& items, const glm::mat4& view);
    // Makes the lit program current for meshes seen through `view` and `proj` under a sky
    // of colour `sky`.
    void Begin(GlState& state, const glm::mat4& view, const glm::mat4& proj, ColorRGBA sky);
    void Draw(GlState& state, const Item& item, const Surface& surface);
    unsigned Program() const { return program_; }
    // Toward the key light, in world space: high, from the viewer's left.
    static glm::vec3 ToLight() { return glm::normalize(glm::vec3(-0.45f, 1.0f, -0.55f)); }

    // How many times the shadow map has been redrawn.
    uint64_t ShadowRedraws() const { return shadowRedraws_; }

    // Pixels along each side of the shadow map.
    static constexpr int kShadowSize = 512;

private:
    unsigned program_ = 0, depthProgram_ = 0;
    unsigned shadowFbo_ = 0, shadowTexture_ = 0;
    glm::mat4 lightViewProj_{1.0f};
    glm::mat4 inverseView_{1.0f};
    int uModel_ = -1, uViewProj_ = -1, uLightViewProj_ = -1, uNormalMatrix_ = -1, uEye_ = -1,
        uLightDir_ = -1, uSky_ = -1, uGround_ = -1, uColor_ = -1, uEmission_ = -1, uShine_ = -1,
        uShadow_ = -1, uGlowEdge_ = -1;
    int uDepthMatrix_ = -1, uAlpha_ = -1, uLightColor_ = -1;
    struct Caster {
        const GlMeshLibrary::Mesh* mesh;
        glm::mat4 world;
    };
    std::vector<Caster> casters_;  // what the shadow map holds
    bool drawn_ = false;
    uint64_t shadowRedraws_ = 0;
};
