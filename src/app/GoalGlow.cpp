/*
 * Each update derives one lit flag from the mark's emission and uses it for both the block's
 * emission and the emitter, writing to either only when its value has to change.
 */
#include "app/GoalGlow.h"

#include <cmath>

#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/scene/Scene.h"

void GoalGlow::Update() {
    if (mark == nullptr || base == nullptr || !mark->sharedMaterial) return;
    const ColorRGBA e = mark->sharedMaterial->emissionColor;
    const bool lit = e.r + e.g + e.b > 1.5f;
    float level = 0.3f;
    // The sine swings the level between 0.18 and 0.42.
    if (lit && scene().Tweens().PendingCount() > 0)
        level += 0.12f * static_cast<float>(std::sin(scene().Time() * 5.0));
    const ColorRGBA want =
        lit ? ColorRGBA{e.r * level, e.g * level, e.b * level, 1.0f} : ColorRGBA::Black();
    if (!(base->sharedMaterial->emissionColor == want)) base->GetMaterial().emissionColor = want;
    if (glow != nullptr && glow->playing != lit) glow->playing = lit;
}
