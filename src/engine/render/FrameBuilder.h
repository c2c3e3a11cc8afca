#pragma once

// Turns the scene into the frame's plain list of draw commands, with no GL call: the main
// camera's meshes, sprites, glows and lines, then every canvas's UI, as batched quads and
// mesh draws. Text is laid out here from the fonts' metrics and the glyph atlas's entries
// (glyphs it lacks are queued for the atlas's next upload).
//
// World order: opaque meshes (render queue below 2500, no blending) with depth writes;
// then, sorted by render queue, sorting order and distance (far first), blended meshes
// and sprites (queue 3000; depth-tested, no depth writes) and particle glows (additive);
// then lines. The UI comes last, canvas by canvas, clipped by its scroll views.
// A sprite that is not empty is text (a glyph such as "♔") whose ink fills its box;
// an empty one is a plain square of its colour.

#include <glm/mat4x4.hpp>
#include <string>
#include <vector>

#include "engine/core/ColorRGBA.h"
#include "engine/core/Vec2.h"
#include "engine/render/DrawList.h"

class GlyphSource;
class Image;
class Label;
class MeshIndex;
class Scene;
class SceneObject;

class FrameBuilder {
public:
    using Frame = DrawList::Frame;

    // Text from `glyphs` (metrics and texture places), meshes by their index in `meshes`.
    FrameBuilder(GlyphSource& glyphs, MeshIndex& meshes);

    // Builds the frame for a drawable of `width` x `height` pixels into `out`.
    void Build(const Scene& scene, int width, int height, Frame& out);

private:
    using Command = DrawList::Command;
    using QuadVertex = DrawList::QuadVertex;
    static constexpr int kWorld = DrawList::kWorld, kScreen = DrawList::kScreen,
                         kNdc = DrawList::kNdc;
    static constexpr int kAlpha = DrawList::kAlpha, kAdditive = DrawList::kAdditive;
    struct WorldItem;
    struct Clip {
        bool on = false;
        int x = 0, y = 0, w = 0, h = 0;
    };

    void BuildWorld(const Scene& scene);
    void CollectWorld(const SceneObject& object, const glm::mat4& parent,
                      std::vector<WorldItem>& items, size_t& sequence);
    void BuildUi(const Scene& scene);
    void AddImage(const Image& image, const Clip& clip);
    void AddLabel(const Label& label, const Clip& clip);
    // Text whose ink fills `box` (text units mapped to output by `toOutput`, per unit of
    // `pixelsPerUnit` screen pixels).
    void AddFittedText(const std::string& text, const glm::mat4& toOutput, Vec2 boxSize,
                       float pixelsPerUnit, bool yDown, ColorRGBA color, int space, bool depthTest,
                       const Clip& clip, bool snap);
    void AddQuad(const QuadVertex corners[4], int space, int blend, bool depthTest,
                 const Clip& clip);
    void AddMesh(const WorldItem& item);
    // A flat quad whose material carries an emission map shows that glyph (a trigger's
    // piece icon, the goal's mark) in its emission colour.
    void AddEmissionGlyph(const WorldItem& item, const glm::mat4& viewProj, glm::vec2 screen);
    int PixelSizeFor(float pixels) const;

    GlyphSource& glyphs_;
    MeshIndex& meshes_;
    Frame* f_ = nullptr;  // the frame being built
};
