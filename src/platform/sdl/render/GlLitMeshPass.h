#pragma once

// The 3D board's meshes under a key light with soft shadows: first a depth pass from the
// light into a small shadow map, then each mesh lit by that light (diffuse, a specular
// highlight, a rim that outlines dark pieces against the dark sky) over a hemisphere of
// ambient light from the sky's colour. Kept cheap for software rasterisers: one shadow map
// of modest size, one filtered tap, no per-light loops, and no map drawn while a piece
// glides: the piece that moves without turning is drawn once into a glide map of its own
// and left out of the main one, and its shadow is that map looked up shifted by how far it
// has moved (a directional light's map of a moved shape is the same map, moved); once it
// stands still it goes back into the main map, and the frames after look up that one
// alone (a program of their own). On a tiled software rasteriser each map drawn is a round
// of its own through every thread.

#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <optional>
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
    // Brings the shadow maps up to date with the casters among `items`, drawing as little as
    // it can (nothing while only the view turns or one piece glides). May leave a shadow
    // map's framebuffer and viewport bound: the frame's target is bound after it.
    void RenderShadows(GlState& state, const std::vector<Item>& items, const glm::mat4& view);
    // Makes the lit program current for meshes seen through `view` and `proj` under a sky
    // of colour `sky`.
    void Begin(GlState& state, const glm::mat4& view, const glm::mat4& proj, ColorRGBA sky);
    void Draw(GlState& state, const Item& item, const Surface& surface);
    // Toward the key light, in world space: high, from the viewer's left.
    static glm::vec3 ToLight() { return glm::normalize(glm::vec3(-0.45f, 1.0f, -0.55f)); }

    // How many times the shadow map has been redrawn.
    uint64_t ShadowRedraws() const { return shadowRedraws_; }

    // Pixels along each side of the shadow map.
    static constexpr int kShadowSize = 512;

    // A part of the shadow map, in texels.
    struct Area {
        glm::vec2 lo{1e9f}, hi{-1e9f};
        Area Union(const Area& o) const { return {glm::min(lo, o.lo), glm::max(hi, o.hi)}; }
    };

private:
    unsigned depthProgram_ = 0;
    void DrawMap(GlState& state, std::optional<Area> area);
    void DrawGlideMap(GlState& state);
    void BeginDepth(GlState& state, unsigned fbo, std::optional<GlState::Box> box);
    void DrawDepth(GlState& state, const GlMeshLibrary::Mesh& mesh, const glm::mat4& matrix);

    unsigned shadowFbo_ = 0, shadowTexture_ = 0;
    unsigned glideFbo_ = 0, glideTexture_ = 0;
    glm::mat4 lightViewProj_{1.0f};
    glm::mat4 inverseView_{1.0f};
    int uDepthMatrix_ = -1;
    // A lit program and where its uniforms are.
    struct Lit {
        unsigned program = 0;
        int uModel = -1, uViewProj = -1, uLightViewProj = -1, uNormalMatrix = -1, uEye = -1,
            uLightDir = -1, uSky = -1, uGround = -1, uColor = -1, uEmission = -1, uShine = -1,
            uShadow = -1, uGlowEdge = -1, uAlpha = -1, uLightColor = -1, uGlide = -1,
            uGlideShift = -1, uGlideArea = -1;
    };
    Lit lit_[2];                   // still, gliding
    const Lit* current_ = nullptr;  // the one Begin made current
    struct Caster {
        const GlMeshLibrary::Mesh* mesh;
        glm::mat4 world;
    };
    std::vector<Caster> casters_;  // where every caster is (the maps hold them there)
    // The caster left out of the main map and drawn alone into the glide map, where it
    // stood then, and how far it has moved since in the map's coordinates.
    std::optional<size_t> glider_;
    glm::mat4 gliderPose_{1.0f};
    glm::vec3 glideShift_{0.0f};
    Area glideArea_;  // the part of the glide map the piece covers, in texture coordinates
    bool drawn_ = false;
    uint64_t shadowRedraws_ = 0;
};
