#pragma once

#include <string>

#include "engine/core/ColorRGBA.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"

class MeshRenderer;

// The marker on the goal tile: locked until the level is solved, lit when the king sets out.
class Goal : public Behaviour {
public:
    // Template settings.
    Template tile;         // the marker's look
    std::string emissive;  // the glowing part inside the look
    std::string icon;      // texture shown on that part
    ColorRGBA locked{0.35f, 0.12f, 0.1f, 1.0f};
    ColorRGBA unlocked{1.0f, 0.82f, 0.35f, 1.0f};

    MeshRenderer* renderer = nullptr;

    void Start() override;
    void LightUp();
    bool IsLit() const { return lit_; }

private:
    bool lit_ = false;
};
