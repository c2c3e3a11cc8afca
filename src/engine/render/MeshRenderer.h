#pragma once

// Draws a built-in mesh ("cube", "quad", "cylinder", "ring", or a model key the platform
// resolves) through the object's world matrix with a material. Renderers made from one
// template may share a material; GetMaterial() gives this renderer its own copy on first
// use, so a per-object change (one trigger's glow) does not light every object that shares it.

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/scene/Behaviour.h"

class MeshRenderer : public Behaviour {
public:
    BEHAVIOUR_KIND(MeshRenderer, Behaviour, kMeshRenderer);
    std::string mesh = "cube";
    // What the renderer draws with; may be shared with other renderers.
    std::shared_ptr<Material> sharedMaterial;

    // This renderer's own material: a copy of the shared one (or a default one) made the
    // first time it is asked for, and `sharedMaterial` from then on.
    Material& GetMaterial();
    void SetSharedMaterial(std::shared_ptr<Material> material);

private:
    bool ownsMaterial_ = false;
};
