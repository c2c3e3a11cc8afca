#pragma once

class Material;

enum class MaterialBlendMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

class MaterialExtensions {
public:
    // Sets the render state (tag, blend factors, depth writes, keywords, queue) for the
    // mode; a value outside the enumeration changes nothing.
    static void ChangeBlendMode(Material& material, MaterialBlendMode mode);
};
