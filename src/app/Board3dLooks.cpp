/*
 * Builds the blocks, goal looks and piece models of the 3D board and lays the board out on the
 * ground plane. The look makers and PieceModel return functions that carry their own copies of
 * what they need, and each call hangs a new look or model under the object given. PieceModel fits
 * its colliders with ModelBounds, whose results are kept in a map that all copies of one looks
 * object share. At gives places within the container, and Frame centres that container and sets
 * the orbit camera's distance.
 */
#include "app/Board3dLooks.h"

#include <algorithm>
#include <cmath>

#include "app/BoardLookParts.h"
#include "engine/render/Camera.h"
#include "engine/render/OrbitCamera.h"
#include "app/GoalGlow.h"
#include "engine/core/Log.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"

namespace {

using BoardLookParts::AddMesh;
using BoardLookParts::Upright;

// A flat part on the block's top: the quad and ring meshes lie in their XY plane, facing
// -z; a quarter turn about x lays them face up, their top toward the far side.
void LayFlat(SceneObject& part, float lift, float size) {
    // The callers' lifts of 0.004 and 0.006 keep the flat parts off the block's face and the icon
    // off the ring; surfaces in one plane would flicker.
    part.SetLocalPosition({0.0f, Board3dLooks::kTileTop + lift, 0.0f});
    part.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    part.SetLocalScale({size, size, size});
}

}  // namespace

Board3dLooks::Board3dLooks(const SceneData& data, std::filesystem::path modelFolder)
    : data_(data), modelFolder_(std::move(modelFolder)) {}

Template Board3dLooks::Plain(ColorRGBA color) const {
    return [color](SceneObject& parent) -> SceneObject& {
        SceneObject& look = parent.CreateChild("Square");
        AddMesh(look, "tile", color, 0.15f);
        return look;
    };
}

Template Board3dLooks::Button(ColorRGBA color) const {
    return [color](SceneObject& parent) -> SceneObject& {
        SceneObject& look = parent.CreateChild("Button");
        SceneObject& inner = Upright(look);
        SceneObject& base = inner.CreateChild("Base");
        SceneObject& ring = inner.CreateChild("MovableEmissive");
        SceneObject& top = inner.CreateChild("MovableTop");
        AddMesh(base, "tile", color, 0.15f);
        LayFlat(ring, 0.004f, 0.86f);
        AddMesh(ring, "ring", ColorRGBA{0.22f, 0.18f, 0.15f, 1.0f}, 0.3f);
        LayFlat(top, 0.006f, 0.5f);
        AddMesh(top, "quad", ColorRGBA{0.0f, 0.0f, 0.0f, 0.0f});
        return look;
    };
}

Template Board3dLooks::GoalLook() const {
    // Copied out so that the template captures the colour alone and does not depend on this
    // object's lifetime.
    const ColorRGBA glowColor = data_.goalUnlocked;
    return [glowColor](SceneObject& parent) -> SceneObject& {
        SceneObject& look = parent.CreateChild("GoalLook");
        SceneObject& inner = Upright(look);
        SceneObject& base = inner.CreateChild("Base");
        SceneObject& mark = inner.CreateChild("GoalEmissive");
        SceneObject& halo = inner.CreateChild("Halo");
        MeshRenderer& block = AddMesh(base, "tile", ColorRGBA{0.16f, 0.15f, 0.2f, 1.0f}, 0.3f);
        LayFlat(mark, 0.006f, 0.72f);
        MeshRenderer& star = AddMesh(mark, "quad", ColorRGBA{0.0f, 0.0f, 0.0f, 0.0f});
        halo.SetLocalPosition({0.0f, Board3dLooks::kTileTop + 0.3f, 0.0f});
        auto* glow = halo.AddComponent<ParticleEmitter>();
        glow->color = {glowColor.r, glowColor.g, glowColor.b, 0.45f};
        glow->size = 0.6f;
        // The halo starts switched off, and GoalGlow below gets the pointer to it.
        glow->playing = false;
        // Sits on the look itself, above the parts it points to, so the pointers stay within one
        // object tree. The parts have to be made before it.
        auto* watch = look.AddComponent<GoalGlow>();
        watch->mark = &star;
        watch->base = &block;
        watch->glow = glow;
        return look;
    };
}

// The first request for a model reads its file, later ones the map. A failed load stores a
// fallback box too, so the error is logged once for each model and the file is not tried again.
void Board3dLooks::ModelBounds(const std::string& modelId, Vec3& min, Vec3& max) const {
    auto it = bounds_->find(modelId);
    if (it == bounds_->end()) {
        std::pair<Vec3, Vec3> box{{-0.25f, 0.0f, -0.25f}, {0.25f, 0.7f, 0.25f}};
        try {
            MeshData::Load(modelFolder_ / (modelId + ".mesh")).Bounds(box.first, box.second);
        } catch (const std::exception& e) {
            Log::Error("{0}", e.what());
        }
        it = bounds_->emplace(modelId, box).first;
    }
    min = it->second.first;
    max = it->second.second;
}

// The returned function keeps a copy of this object, so it may outlive the original. The copy
// shares the bounds map through its pointer, which also lets the const ModelBounds fill it.
std::function<SceneObject&(SceneObject&, const std::string&)> Board3dLooks::PieceModel() const {
    return
        [self = *this, d = data_](SceneObject& owner, const std::string& modelId) -> SceneObject& {
            SceneObject& model = owner.CreateChild("Model");
            SceneObject& body = model.CreateChild("Body");
            body.SetLocalPosition({0.0f, kTileTop - kPieceLift, 0.0f});
            const bool king = modelId == "king";
            AddMesh(body, modelId, king ? d.kingColor : d.pieceColor, 0.9f)
                .sharedMaterial->SetFloat("_CastShadow", 1.0f);
            // Picked by the model's own box, so a click on a tall piece's head picks it. The
            // king's too: a click on him is his square's, which takes no clicks, rather than
            // that of the square he hides, which the player did not aim at. That square
            // shows its rim beside him from every angle the camera allows.
            Vec3 min, max;
            self.ModelBounds(modelId, min, max);
            auto* collider = body.AddComponent<BoxCollider>();
            // The fallback box, for one, gives centre (0, 0.35, 0) and size (0.5, 0.7, 0.5). The
            // collider sits on the body, so it is lowered along with the mesh.
            collider->center = (min + max) * 0.5f;
            collider->size = max - min;
            SceneObject& glow = model.CreateChild("Particles");
            // Works out at -0.05 under the piece, which rests at 0.1, so the glow hangs 0.05 above
            // the tile's top.
            glow.SetLocalPosition({0.0f, kTileTop - kPieceLift + 0.05f, 0.0f});
            auto* particles = glow.AddComponent<ParticleEmitter>();
            particles->color = d.glowColor;
            particles->size = 0.45f;
            return model;
        };
}

// Rows run toward negative z: point (2, 3) comes out at x 2, z -3. Every mark's height is above
// the 0.006 of the highest part LayFlat puts on a tile, and the preview line is above all marks.
Vec3 Board3dLooks::At(Vec2 point, Layer layer) const {
    float y = 0.0f;
    switch (layer) {
        case Layer::Surface: y = 0.0f; break;
        case Layer::GoalMark: y = 0.02f + 0.001f; break;
        case Layer::TriggerMark: y = 0.02f + 0.002f; break;
        case Layer::HintMark: y = 0.02f; break;
        case Layer::Cursor: y = 0.02f; break;
        case Layer::PreviewLine: y = 0.03f; break;
    }
    return {point.x, y, -point.y};
}

void Board3dLooks::LayOnBoard(SceneObject& mark) const {
    mark.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
}

std::optional<Vec3> Board3dLooks::FacingAngles(const Camera* camera) const {
    if (camera == nullptr) return std::nullopt;
    // These are local angles, so they match the view only while the camera's parents are not
    // turned.
    return camera->gameObject().LocalEulerAngles();
}

void Board3dLooks::Frame(Vec2 size, const Framing& framing, SceneObject& container,
                         Camera* /*camera*/, OrbitCamera* orbit) const {
    const float w = size.x;
    const float h = size.y;
    const float a = static_cast<int>(w) % 2 == 0 ? 0.5f : 0.0f;
    const float b = static_cast<int>(h) % 2 == 0 ? 0.5f : 0.0f;
    // Unlike the flat view, minSize is added rather than used as a floor, and the longer side
    // counts: with a longer side of half maxBoardHeight, the distance is minSize plus half of
    // maxSize.
    const float d = framing.minSize +
                    framing.maxSize * (std::max(w, h) / static_cast<float>(framing.maxBoardHeight));
    if (orbit != nullptr) {
        orbit->maxDistance = d;
        orbit->MoveToDistance(d);
    }
    // Puts the board's middle on the origin: 8 rows give 4 - 0.5 = 3.5, so rows 0 to 7 run from z
    // 3.5 to -3.5, and 7 rows run from 3 to -3.
    container.SetLocalPosition({a - std::floor(w / 2.0f), 0.0f, std::floor(h / 2.0f) - b});
}
