/*
 * Converts a triangle mesh to and from a line-based text form: "v" positions, "vn" normals and "f"
 * triangles with vertex numbers from 1. Load reads a whole file and hands it to Parse, which
 * throws on the first bad entry, so a caller gets a complete mesh or an exception. ToText keeps
 * four decimals, so finer detail does not survive a round trip.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Starts from the first vertex, not from zero, so a mesh far from the origin does not get a box
// stretched to it. An empty mesh gives both corners at the origin.
void MeshData::Bounds(Vec3& min, Vec3& max) const {
    min = max = Vec3{};
    if (vertices.empty()) return;
    min = max = vertices.front().position;
    for (const Vertex& v : vertices) {
        min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y),
               std::min(min.z, v.position.z)};
        max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y),
               std::max(max.z, v.position.z)};
    }
}

std::string MeshData::ToText() const {
    std::string out;
    char line[96];
    // Values that would round to zero at four decimals are written as plain zero: -0.00003 gives
    // "0.0000".
    auto put = [&](const char* tag, Vec3 p) {
        // "-0.0000" and "0.0000" are one number: write it one way.
        auto clean = [](float f) { return std::abs(f) < 0.00005f ? 0.0f : f; };
        std::snprintf(line, sizeof line, "%s %.4f %.4f %.4f\n", tag, clean(p.x), clean(p.y),
                      clean(p.z));
        out += line;
    };
    for (const Vertex& v : vertices) put("v", v.position);
    for (const Vertex& v : vertices) put("vn", v.normal);
    // Written as i + 2 < size because size - 2 would wrap around on an empty list; an incomplete
    // last triangle is left out.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        std::snprintf(line, sizeof line, "f %u %u %u\n", indices[i] + 1, indices[i + 1] + 1,
                      indices[i + 2] + 1);
        out += line;
    }
    return out;
}

MeshData MeshData::Parse(const std::string& text, const std::string& sourceName) {
    MeshData mesh;
    std::vector<Vec3> positions, normals;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Throws, so the code after each failed check is not reached.
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(sourceName + ":" + std::to_string(number) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++number;
        std::istringstream words(line);
        std::string tag;
        if (!(words >> tag) || tag[0] == '#') continue;
        if (tag == "v" || tag == "vn") {
            Vec3 p;
            if (!(words >> p.x >> p.y >> p.z)) fail("expected three numbers");
            (tag == "v" ? positions : normals).push_back(p);
        } else if (tag == "f") {
            // Signed, so that 0 or a negative number is seen as such and refused below.
            long a = 0, b = 0, c = 0;
            if (!(words >> a >> b >> c)) fail("expected three vertex numbers");
            for (long i : {a, b, c}) {
                // A face may only name positions listed before it; number 1 is stored as index 0.
                if (i < 1 || static_cast<size_t>(i) > positions.size())
                    fail("vertex " + std::to_string(i) + " does not exist");
                mesh.indices.push_back(static_cast<uint32_t>(i - 1));
            }
        } else {
            fail("unknown entry '" + tag + "'");
        }
    }
    // Checked once all lines are read, as normals may come before or after positions. Equal counts
    // keep normals[i] below in range.
    if (normals.size() != positions.size())
        throw std::runtime_error(sourceName + ": " + std::to_string(positions.size()) +
                                 " positions but " + std::to_string(normals.size()) + " normals");
    for (size_t i = 0; i < positions.size(); ++i)
        mesh.vertices.push_back({positions[i], normals[i]});
    return mesh;
}

MeshData MeshData::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}
