#pragma once

// The built-in meshes as GL vertex arrays (position and normal, drawn as triangles):
//   "cube"      1 x 1 x 1, centred on the origin
//   "quad"      1 x 1 in the XY plane, facing -z (towards a camera in front of it)
//   "cylinder"  radius 0.5, 2 high along y, centred, with caps
//   "ring"      a flat band in the XY plane, outer radius 0.5, inner radius 0.38, facing -z
//   "disc"      a flat disc in the XZ plane, radius 0.5, facing +y
// Any other key is a model file, <model folder>/<key>.mesh, read the first time it is
// asked for. A key it cannot resolve draws as the cube (reported once).

#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/MeshIndex.h"

class GlMeshLibrary : public MeshIndex {
public:
    struct Mesh {
        unsigned vao = 0;
        unsigned vbo = 0, ebo = 0;  // ebo: the triangles' corners, when they share vertices
        int vertexCount = 0;        // drawn: the corners, or the vertices of a plain list
        glm::vec3 min{0.0f}, max{0.0f};  // the box it fills, in its own space
        // A closed solid wound counter-clockwise seen from outside (the model files):
        // its back faces are hidden behind its front, so they need not be drawn.
        bool solid = false;
    };

    // Draws `mesh` as triangles with its vertex array bound.
    static void DrawTriangles(const Mesh& mesh);

    GlMeshLibrary() = default;
    ~GlMeshLibrary() override;
    GlMeshLibrary(const GlMeshLibrary&) = delete;
    GlMeshLibrary& operator=(const GlMeshLibrary&) = delete;

    // Builds the meshes (needs a current GL context).
    void Init();
    // Where model files are read from.
    void SetModelFolder(std::filesystem::path folder) { modelFolder_ = std::move(folder); }
    // The index of a mesh by key, for Get().
    int Find(const std::string& key) override;
    const Mesh& Get(int index) const { return meshes_.at(static_cast<size_t>(index)); }

private:
    void Add(const std::string& key, const std::vector<float>& vertices,
             const std::vector<uint32_t>& corners = {}, bool solid = false);
    std::vector<Mesh> meshes_;
    std::map<std::string, int> byKey_;
    std::set<std::string> reported_;
    std::filesystem::path modelFolder_;
};
