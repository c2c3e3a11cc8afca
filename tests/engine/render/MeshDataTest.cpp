/*
 * Checks the text form of a mesh in both directions: what ToText writes Parse must read back
 * unchanged, and a broken text must throw an error that says where and what is wrong.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/render/MeshData.h"

namespace {

TEST(MeshDataTest, TextFormRoundTrips) {
    MeshData mesh;
    mesh.vertices = {
        {{0, 0, 0}, {0, 0, -1}}, {{1, 0, 0}, {0, 0, -1}}, {{0, 1, 0.5f}, {0, 0.6f, -0.8f}}};
    // The order is not ascending, so a reader that lost the winding of the triangle would fail the
    // comparison.
    mesh.indices = {0, 2, 1};
    const MeshData back = MeshData::Parse(mesh.ToText(), "test");
    EXPECT_EQ(back.vertices, mesh.vertices);
    EXPECT_EQ(back.indices, mesh.indices);
    Vec3 min, max;
    back.Bounds(min, max);
    EXPECT_EQ(min, Vec3(0, 0, 0));
    EXPECT_EQ(max, Vec3(1, 1, 0.5f));
}

TEST(MeshDataTest, ABrokenFileNamesItsLineAndFault) {
    // Indices in the text start at 1, so with a single position "f 1 1 2" fails at its 2. The
    // mismatch of counts is a fault of the text as a whole, and that case expects no line number.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"v 0 0 0\nvn 0 1 0\nf 1 1 2\n", "test:3: vertex 2 does not exist"},
        {"v 0 0\n", "test:1: expected three numbers"},
        {"v 0 0 0\nvn -nan 0 0\n", "test:2: expected three numbers"},
        {"v 0 0 0\n", "1 positions but 0 normals"},
        {"o thing\n", "test:1: unknown entry 'o'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            MeshData::Parse(c.text, "test");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
