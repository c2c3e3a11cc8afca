#pragma once

// The one keeper of the GL state the passes change: blending, depth, scissor, face
// culling, the program and the vertex array. Every pass asks it for what it needs, so no pass depends on what
// the one before it left behind; blending, depth and scissor calls that would change
// nothing are skipped. Forget() at the start of a frame: what was set outside the passes
// (a screenshot, the window's present) is not known.

#include <optional>

class GlState {
public:
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Box&) const = default;
    };

    void Forget();
    void Blend(unsigned src, unsigned dst, unsigned srcAlpha, unsigned dstAlpha);
    // A material's blend factors (its codes, as the scene data gives them) on colour; alpha
    // always accumulates coverage.
    void MaterialBlend(int src, int dst);
    void NoBlend();
    void DepthTest(bool on);
    void DepthWrite(bool on);
    // Leaves out the triangles facing away from the eye, or draws both sides. `mirrored`:
    // the transform to the eye flips handedness, which turns the winding on screen.
    void CullBackFaces(bool on, bool mirrored = false);
    // None: no scissor test.
    void Scissor(std::optional<Box> box);
    // Boxes are in the frame's pixels; a target that holds only the frame's rows from `y`
    // up takes them that much lower.
    void ScissorFrom(int y) { scissorFrom_ = y, scissor_.reset(); }
    void Program(unsigned program);
    void VertexArray(unsigned vao);

private:
    struct BlendFuncs {
        unsigned src, dst, srcAlpha, dstAlpha;
        bool operator==(const BlendFuncs&) const = default;
    };
    std::optional<BlendFuncs> blend_;
    std::optional<bool> blendOn_;
    std::optional<bool> depthTest_, depthWrite_;
    std::optional<bool> cull_, mirrored_;
    std::optional<std::optional<Box>> scissor_;
    int scissorFrom_ = 0;
};
