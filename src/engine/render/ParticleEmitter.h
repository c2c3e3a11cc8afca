#pragma once

// A minimal particle effect at the object's position: a colour, a particle size in world
// units and whether it is playing. The flat board draws it as a still glow; a 3D renderer
// may animate particles from `Time()` of the scene. Hiding its object hides it too.

#include "engine/core/ColorRGBA.h"
#include "engine/scene/Behaviour.h"

class ParticleEmitter : public Behaviour {
public:
    BEHAVIOUR_KIND(ParticleEmitter, Behaviour, kParticleEmitter);
    ColorRGBA color = ColorRGBA::White();
    float size = 0.2f;
    bool playing = true;

    void Play() { playing = true; }
    void Stop() { playing = false; }
};
