/*
 * Builds the squares and pieces of the flat board and places them on the screen's plane. The look
 * makers return templates that hold their colours by value and hang a fresh look under the parent
 * given at each call. DressPiece instead adds parts to an existing object and hands the piece
 * pointers to them. At gives places within the container, which Frame then shifts and zooms to
 * suit the board's size.
 */
#include "app/Board2dLooks.h"

#include <algorithm>
#include <cmath>

#include "app/BoardLookParts.h"
#include "engine/render/Camera.h"
#include "engine/render/OrbitCamera.h"
#include "engine/render/MaterialExtensions.h"
#include "board/Piece.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"

using namespace BoardLookParts;

Template Board2dLooks::Plain(ColorRGBA color) const {
    return [color](SceneObject& parent) -> SceneObject& {
        SceneObject& look = parent.CreateChild("Square");
        AddSprite(look, color, {1.0f, 1.0f}, 0);
        return look;
    };
}

Template Board2dLooks::Button(ColorRGBA color) const {
    return [color](SceneObject& parent) -> SceneObject& {
        SceneObject& look = parent.CreateChild("Button");
        SceneObject& inner = Upright(look);
        SceneObject& base = inner.CreateChild("Base");
        SceneObject& ring = inner.CreateChild("MovableEmissive");
        SceneObject& top = inner.CreateChild("MovableTop");
        AddSprite(base, color, {1.0f, 1.0f}, 0);
        // The ring's colour is opaque, so AddMesh leaves its blend mode alone; the switch to Fade
        // has to be made by hand below.
        ring.SetLocalPosition({0.0f, 0.0f, -0.01f});
        ring.SetLocalScale({0.86f, 0.86f, 1.0f});
        // Drawn among the board's flat pictures (farthest first), so the square is under it
        // and the piece over it.
        MaterialExtensions::ChangeBlendMode(
            *AddMesh(ring, "ring", ColorRGBA{0.25f, 0.2f, 0.17f, 1.0f}).sharedMaterial,
            MaterialBlendMode::Fade);
        top.SetLocalPosition({0.0f, 0.0f, -0.02f});
        top.SetLocalScale({0.5f, 0.5f, 1.0f});
        // Alpha 0 hides the quad at first and also makes AddMesh pick the Fade mode.
        AddMesh(top, "quad", ColorRGBA{0.0f, 0.0f, 0.0f, 0.0f});
        return look;
    };
}

Template Board2dLooks::GoalLook() const {
    return [](SceneObject& parent) -> SceneObject& {
        SceneObject& look = parent.CreateChild("GoalLook");
        SceneObject& inner = Upright(look);
        SceneObject& base = inner.CreateChild("Base");
        SceneObject& mark = inner.CreateChild("GoalEmissive");
        AddSprite(base, ColorRGBA{0.16f, 0.15f, 0.2f, 1.0f}, {1.0f, 1.0f}, 0);
        mark.SetLocalPosition({0.0f, 0.0f, -0.02f});
        mark.SetLocalScale({0.7f, 0.7f, 1.0f});
        AddMesh(mark, "quad", ColorRGBA{0.0f, 0.0f, 0.0f, 0.0f});
        return look;
    };
}

void Board2dLooks::DressPiece(SceneObject& object, Piece& piece) const {
    auto& sprite = AddSprite(object, data_.pieceColor, {0.86f, 0.86f}, 2);
    piece.pieceSprite = &sprite;
    piece.flatKingColor = data_.kingColor;
    auto* collider = object.AddComponent<BoxCollider>();
    // Wider than the 0.86 glyph but under a full square, so neighbouring pieces' colliders keep a
    // 0.1 gap.
    collider->size = {0.9f, 0.9f, 0.2f};
    piece.flatCollider = collider;
    SceneObject& glow = object.CreateChild("Glow");
    glow.SetLocalPosition({0.0f, 0.0f, 0.05f});
    auto* particles = glow.AddComponent<ParticleEmitter>();
    particles->color = data_.glowColor;
    particles->size = 0.7f;
    piece.flatGlow = particles;
}

// From the board up, by falling z, the layers run surface, hint, goal, trigger, cursor, preview
// line. The extra 0.001 and 0.002 keep goal and trigger marks off one shared plane. Point (2, 3)
// comes out at x 2, y -3.
Vec3 Board2dLooks::At(Vec2 point, Layer layer) const {
    float z = 0.0f;
    switch (layer) {
        case Layer::Surface: z = 0.0f; break;
        case Layer::GoalMark: z = -0.03f - 0.001f; break;
        case Layer::TriggerMark: z = -0.03f - 0.002f; break;
        case Layer::HintMark: z = -0.025f; break;
        case Layer::Cursor: z = -0.04f; break;
        case Layer::PreviewLine: z = -0.05f; break;
    }
    return {point.x, -point.y, z};
}

void Board2dLooks::Frame(Vec2 size, const Framing& framing, SceneObject& container,
                         Camera* camera, OrbitCamera* /*orbit*/) const {
    const float w = size.x;
    const float h = size.y;
    const float a = static_cast<int>(w) % 2 == 0 ? 0.5f : 0.0f;
    const float b = static_cast<int>(h) % 2 == 0 ? 0.5f : 0.0f;
    // The view grows with the rows but never goes below minSize; the width plays no part here.
    const float s = std::max(framing.maxSize * (h / static_cast<float>(framing.maxBoardHeight)),
                             framing.minSize);
    if (camera != nullptr) camera->orthographicSize = s;
    // Even sizes need the half square: 8 columns give 0.5 - 4 = -3.5, so columns 0 to 7 lie from
    // -3.5 to 3.5. Upwards, 8 rows give 4.5 and 7 rows give 4, and both put the board's middle at
    // y 1.
    container.SetLocalPosition({a - std::floor(w / 2.0f), b + std::ceil(h / 2.0f), 0.0f});
}
