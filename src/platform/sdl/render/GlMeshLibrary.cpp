/*
 * Builds the five built-in shapes as lists of floats, loads other meshes from model files on
 * demand, and keeps them all as GL vertex arrays. Every shape passes through Add, which uploads
 * it, measures its box and files it under its key. Find turns a key into an index and
 * DrawTriangles issues the draw for one mesh. Init has to run with a current GL context before
 * Find is used, because Find falls back on the cube that Init adds.
 */
#include "platform/sdl/render/GlMeshLibrary.h"

#include "platform/sdl/render/Gl.h"

#include <cmath>
#include <glm/common.hpp>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/render/MeshData.h"

namespace {

using Vertices = std::vector<float>;

// One vertex is six floats, position then normal. The attribute offsets, the count and the box
// loop in Add all rely on that layout, so a new field here means changing them too.
void Push(Vertices& v, float x, float y, float z, float nx, float ny, float nz) {
    v.insert(v.end(), {x, y, z, nx, ny, nz});
}

// Two triangles a-b-c, a-c-d sharing one normal.
void Face(Vertices& v, const float* a, const float* b, const float* c, const float* d,
          const float* n) {
    for (const float* p : {a, b, c, a, c, d}) Push(v, p[0], p[1], p[2], n[0], n[1], n[2]);
}

// In each side u cross w gives n, so walking the corners in the order of `signs` winds the face
// counter-clockwise seen from outside. Swapping u and w would turn the face inside out.
Vertices Cube() {
    Vertices v;
    const float h = 0.5f;
    struct Side {
        float n[3], u[3], w[3];
    };
    const Side sides[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Side& s : sides) {
        float corners[4][3];
        const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        // The normal carries the corner out to its face, and u and w spread it sideways. For the
        // +x side and k = 0 this is 0.5 * ((1,0,0) - (0,1,0) - (0,0,1)) = (0.5, -0.5, -0.5).
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < 3; ++i)
                corners[k][i] = h * (s.n[i] + signs[k][0] * s.u[i] + signs[k][1] * s.w[i]);
        Face(v, corners[0], corners[1], corners[2], corners[3], s.n);
    }
    return v;
}

Vertices Quad() {
    Vertices v;
    const float a[3] = {-0.5f, -0.5f, 0}, b[3] = {0.5f, -0.5f, 0}, c[3] = {0.5f, 0.5f, 0},
                d[3] = {-0.5f, 0.5f, 0}, n[3] = {0, 0, -1};
    Face(v, a, b, c, d, n);
    return v;
}

// Each segment adds 12 vertices, six for the side and three for each cap, so 40 segments make 480.
// The rim points are repeated with their own normals: radial ones blend the sides into a curve,
// while the caps' straight up or down ones keep the edge sharp.
Vertices Cylinder(int segments) {
    Vertices v;
    const float r = 0.5f, top = 1.0f, bottom = -1.0f;
    for (int i = 0; i < segments; ++i) {
        const float a0 =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) /
                         static_cast<float>(segments);
        const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        // Side, with smooth normals.
        Push(v, r * c0, bottom, r * s0, c0, 0, s0);
        Push(v, r * c1, bottom, r * s1, c1, 0, s1);
        Push(v, r * c1, top, r * s1, c1, 0, s1);
        Push(v, r * c0, bottom, r * s0, c0, 0, s0);
        Push(v, r * c1, top, r * s1, c1, 0, s1);
        Push(v, r * c0, top, r * s0, c0, 0, s0);
        // Caps.
        Push(v, 0, top, 0, 0, 1, 0);
        Push(v, r * c0, top, r * s0, 0, 1, 0);
        Push(v, r * c1, top, r * s1, 0, 1, 0);
        Push(v, 0, bottom, 0, 0, -1, 0);
        Push(v, r * c1, bottom, r * s1, 0, -1, 0);
        Push(v, r * c0, bottom, r * s0, 0, -1, 0);
    }
    return v;
}

Vertices Ring(int segments) {
    Vertices v;
    const float outer = 0.5f, inner = 0.38f;
    for (int i = 0; i < segments; ++i) {
        const float a0 =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) /
                         static_cast<float>(segments);
        const float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        const float p0[3] = {inner * c0, inner * s0, 0}, p1[3] = {outer * c0, outer * s0, 0},
                    p2[3] = {outer * c1, outer * s1, 0}, p3[3] = {inner * c1, inner * s1, 0};
        const float n[3] = {0, 0, -1};
        Face(v, p0, p1, p2, p3, n);
    }
    return v;
}

// The rim point at a1 comes before the one at a0, which makes the triangles counter-clockwise seen
// from above, in agreement with the +y normal.
Vertices Disc(int segments) {
    Vertices v;
    const float n[3] = {0, 1, 0};
    for (int i = 0; i < segments; ++i) {
        const float a0 =
            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i + 1) /
                         static_cast<float>(segments);
        Push(v, 0, 0, 0, n[0], n[1], n[2]);
        Push(v, 0.5f * std::cos(a1), 0, 0.5f * std::sin(a1), n[0], n[1], n[2]);
        Push(v, 0.5f * std::cos(a0), 0, 0.5f * std::sin(a0), n[0], n[1], n[2]);
    }
    return v;
}

// A model's shared vertices, drawn through its triangles' corners: a software rasteriser
// then shades a vertex once for all the triangles around it, not once for each.
Vertices SharedVertices(const MeshData& mesh) {
    // (The parser has checked every corner names a vertex.)
    Vertices v;
    // Vertices keep the model's order, since its indices name them by position; sorting or merging
    // them here would scramble the triangles.
    v.reserve(mesh.vertices.size() * 6);
    for (const MeshData::Vertex& p : mesh.vertices)
        Push(v, p.position.x, p.position.y, p.position.z, p.normal.x, p.normal.y, p.normal.z);
    return v;
}

}  // namespace

GlMeshLibrary::~GlMeshLibrary() {
    for (Mesh& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        if (m.ebo) glDeleteBuffers(1, &m.ebo);
        glDeleteVertexArrays(1, &m.vao);
    }
}

void GlMeshLibrary::Init() {
    Add("cube", Cube());
    Add("quad", Quad());
    Add("cylinder", Cylinder(40));
    Add("ring", Ring(64));
    Add("disc", Disc(24));
}

// The caller binds the vertex array first. For an indexed mesh that binding also brings in the
// element buffer, and the null pointer means starting at its first index.
void GlMeshLibrary::DrawTriangles(const Mesh& mesh) {
    if (mesh.ebo)
        glDrawElements(GL_TRIANGLES, mesh.vertexCount, GL_UNSIGNED_INT, nullptr);
    else
        glDrawArrays(GL_TRIANGLES, 0, mesh.vertexCount);
}

// With no `corners` the vertices are a plain triangle list; otherwise each three corners pick a
// triangle from shared vertices.
void GlMeshLibrary::Add(const std::string& key, const std::vector<float>& vertices,
                        const std::vector<uint32_t>& corners, bool solid) {
    Mesh m;
    m.solid = solid;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The pointer calls record the buffer bound at that moment, so m.vbo must be bound before
    // them.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    if (!corners.empty()) {
        // Recorded in the vertex array, which is unbound before the buffer is.
        glGenBuffers(1, &m.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(corners.size() * sizeof(uint32_t)), corners.data(),
                     GL_STATIC_DRAW);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // A cube is 216 floats, so 216 / 6 = 36 vertices to draw. An indexed mesh counts its corners
    // instead, however few vertices they share.
    m.vertexCount = static_cast<int>(corners.empty() ? vertices.size() / 6 : corners.size());
    for (size_t i = 0; i + 5 < vertices.size(); i += 6) {
        const glm::vec3 p(vertices[i], vertices[i + 1], vertices[i + 2]);
        // The first vertex seeds the box. Starting from the default zeros would stretch it to the
        // origin for a mesh that lies away from it.
        m.min = i == 0 ? p : glm::min(m.min, p);
        m.max = i == 0 ? p : glm::max(m.max, p);
    }
    // The index is the place the mesh is about to take, so it is read before push_back. Indices
    // stay good because meshes are only appended, but push_back may move the vector, so a pointer
    // or reference from Get does not outlive a later load.
    byKey_[key] = static_cast<int>(meshes_.size());
    meshes_.push_back(m);
}

// Set the model folder before asking for a model: a key that fails once goes into `reported_` and
// draws as the cube from then on, with no further try at the file.
int GlMeshLibrary::Find(const std::string& key) {
    auto it = byKey_.find(key);
    if (it != byKey_.end()) return it->second;
    if (!modelFolder_.empty() && !reported_.contains(key)) {
        try {
            const MeshData model = MeshData::Load(modelFolder_ / (key + ".mesh"));
            // Model files are marked solid, so they must be closed and wound counter-clockwise
            // from outside for their back faces to be left out.
            Add(key, SharedVertices(model), model.indices, true);
            return byKey_.at(key);
        } catch (const std::exception& e) {
            // A failed load drops through to the cube below, so the log gets both the cause and
            // the key.
            Log::Error("{0}", e.what());
        }
    }
    if (reported_.insert(key).second) Log::Error("Unknown mesh {0}, drawing a cube", key);
    return byKey_.at("cube");
}
