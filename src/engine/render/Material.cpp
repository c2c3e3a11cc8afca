/*
 * Routes property access by name: the built-in names reach plain fields, and any other name goes
 * to the map of its type. Setters and getters must test the same names, or a value would be
 * written to one place and read from another. Reading a name that was not set gives a neutral
 * default and adds no entry.
 */
#include "engine/render/Material.h"

void Material::SetColor(const std::string& name, ColorRGBA value) {
    if (name == "_Color")
        color = value;
    else if (name == "_EmissionColor")
        emissionColor = value;
    else
        colors_[name] = value;
}

ColorRGBA Material::GetColor(const std::string& name) const {
    if (name == "_Color") return color;
    if (name == "_EmissionColor") return emissionColor;
    auto it = colors_.find(name);
    return it == colors_.end() ? ColorRGBA::Clear() : it->second;
}

void Material::SetTexture(const std::string& name, std::string textureId) {
    if (name == "_EmissionMap")
        emissionMap = std::move(textureId);
    else
        textures_[name] = std::move(textureId);
}

std::string Material::GetTexture(const std::string& name) const {
    if (name == "_EmissionMap") return emissionMap;
    auto it = textures_.find(name);
    return it == textures_.end() ? std::string() : it->second;
}

// Integer and flag properties pass through float here. Blend codes lose any fraction, and
// "_ZWrite" keeps only zero or not zero: 0.5 is read back as 1.
void Material::SetFloat(const std::string& name, float value) {
    if (name == "_Mode")
        mode = value;
    else if (name == "_SrcBlend")
        srcBlend = static_cast<int>(value);
    else if (name == "_DstBlend")
        dstBlend = static_cast<int>(value);
    else if (name == "_ZWrite")
        zWrite = value != 0.0f;
    else
        floats_[name] = value;
}

float Material::GetFloat(const std::string& name) const {
    if (name == "_Mode") return mode;
    if (name == "_SrcBlend") return static_cast<float>(srcBlend);
    if (name == "_DstBlend") return static_cast<float>(dstBlend);
    if (name == "_ZWrite") return zWrite ? 1.0f : 0.0f;
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

// Built-in names are present from the start, since their fields have defaults; others only once
// set. This tells a stored 0 from a missing float, which GetFloat cannot. Tags and keywords are
// not properties.
bool Material::HasProperty(const std::string& name) const {
    static const std::set<std::string> builtIn = {
        "_Color", "_EmissionColor", "_EmissionMap", "_Mode", "_SrcBlend", "_DstBlend", "_ZWrite"};
    return builtIn.contains(name) || colors_.contains(name) || textures_.contains(name) ||
           floats_.contains(name);
}

void Material::SetOverrideTag(const std::string& tag, const std::string& value) {
    // Erasing loses nothing, as GetTag gives an empty string for a missing tag.
    if (value.empty())
        tags_.erase(tag);
    else
        tags_[tag] = value;
}

std::string Material::GetTag(const std::string& tag) const {
    auto it = tags_.find(tag);
    return it == tags_.end() ? std::string() : it->second;
}
