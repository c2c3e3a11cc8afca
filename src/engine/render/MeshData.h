#pragma once

// A triangle mesh with smooth per-vertex normals, as the piece models are stored: a small
// text file with one "v x y z", one "vn x y z" per vertex (the same index for both) and
// "f a b c" per triangle, indices from 1. Plain data, so the model tool, the renderer and
// the board's colliders read the same thing.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Vec3.h"

class MeshData {
public:
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        bool operator==(const Vertex&) const = default;
    };
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    size_t TriangleCount() const { return indices.size() / 3; }
    // The smallest box holding every vertex; both zero for an empty mesh.
    void Bounds(Vec3& min, Vec3& max) const;

    // The text form above, numbers with four decimals.
    std::string ToText() const;
    // Throws std::runtime_error naming `sourceName`, the line and what is wrong.
    static MeshData Parse(const std::string& text, const std::string& sourceName);
    static MeshData Load(const std::filesystem::path& file);
};
