#pragma once

// Lights the goal's block and a glow over it once the goal's mark is lit, so the square
// the king heads for stands out from every angle. While the king walks (or anything else
// animates) the light pulses gently; with nothing animating it holds still, so a board at
// rest is never drawn again for it.

#include "engine/scene/Behaviour.h"

class MeshRenderer;
class ParticleEmitter;

class GoalGlow : public Behaviour {
public:
    MeshRenderer* mark = nullptr;
    MeshRenderer* base = nullptr;
    ParticleEmitter* glow = nullptr;

    void Update() override;
};
