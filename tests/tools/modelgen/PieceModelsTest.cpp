#include <gtest/gtest.h>

#include <cmath>

#include "PieceModels.h"

namespace {

Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Every model is light enough for a software rasteriser, stands on its square, and has
// unit normals that agree with its triangles' winding (a flipped part would be lit from
// inside and throw the wrong shadow).
TEST(PieceModelsTest, ModelsAreSmallStandOnTheirSquareAndFaceOutward) {
    for (const auto& [name, mesh] : modelgen::AllModels()) {
        SCOPED_TRACE(name);
        if (name != "tile") {
            EXPECT_GE(mesh.TriangleCount(), 1000u);
            EXPECT_LE(mesh.TriangleCount(), 3000u);
        }
        Vec3 min, max;
        mesh.Bounds(min, max);
        EXPECT_LE(std::max({-min.x, max.x, -min.z, max.z}), 0.48f);
        if (name != "tile") {
            EXPECT_NEAR(min.y, 0.0f, 1e-4f);
        }
        size_t against = 0;
        for (const MeshData::Vertex& v : mesh.vertices)
            EXPECT_NEAR(v.normal.Magnitude(), 1.0f, 1e-3f);
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const MeshData::Vertex& a = mesh.vertices[mesh.indices[i]];
            const MeshData::Vertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshData::Vertex& c = mesh.vertices[mesh.indices[i + 2]];
            const Vec3 face = Cross(b.position - a.position, c.position - a.position);
            if (Dot(face, a.normal + b.normal + c.normal) <= 0.0f) ++against;
        }
        EXPECT_EQ(against, 0u);
    }
}

// Seen from the default view a piece must fill its square enough to read: about 70 % of a
// tile across, never touching its neighbours.
TEST(PieceModelsTest, PiecesAreAboutSeventyPercentOfATileAcross) {
    for (const auto& [name, mesh] : modelgen::AllModels()) {
        if (name == "tile") continue;
        SCOPED_TRACE(name);
        Vec3 min, max;
        mesh.Bounds(min, max);
        EXPECT_GE(std::max(max.x - min.x, max.z - min.z), 0.6f);
        EXPECT_LE(std::max(max.x - min.x, max.z - min.z), 0.9f);
    }
}

// The kinds read apart by their height alone, king tallest, pawn smallest.
TEST(PieceModelsTest, HeightsFollowTheKindsRank) {
    auto height = [](const MeshData& m) {
        Vec3 min, max;
        m.Bounds(min, max);
        return max.y;
    };
    EXPECT_GT(height(modelgen::King()), height(modelgen::Queen()));
    EXPECT_GT(height(modelgen::Queen()), height(modelgen::Bishop()));
    EXPECT_GT(height(modelgen::Bishop()), height(modelgen::Knight()));
    EXPECT_GT(height(modelgen::Knight()), height(modelgen::Rook()));
    EXPECT_GT(height(modelgen::Rook()), height(modelgen::Pawn()));
}

}  // namespace
