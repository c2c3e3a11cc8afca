#include "PieceModels.h"

#include <cmath>
#include <numbers>

#include "MeshBuilder.h"

namespace modelgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 32;  // around a turned piece

using Profile = std::vector<ProfilePoint>;

// An arc of the profile around (cr, cy), from angle a0 to a1 (degrees), in `steps`.
void Arc(Profile& p, float cr, float cy, float radius, float a0, float a1, int steps) {
    for (int k = 0; k <= steps; ++k) {
        const float a =
            (a0 + (a1 - a0) * static_cast<float>(k) / static_cast<float>(steps)) * kPi / 180.0f;
        p.push_back({cr + radius * std::cos(a), cy + radius * std::sin(a)});
    }
}

// The foot every piece shares: a disc of radius `r` with a rounded rim and a cove above it,
// ending at the waist `waist` at height 0.1.
Profile Foot(float r, float waist) {
    Profile p{{0.0f, 0.0f}, {r - 0.015f, 0.0f}};
    Arc(p, r - 0.015f, 0.015f, 0.015f, -90.0f, 0.0f, 2);
    p.push_back({r, 0.035f});
    Arc(p, r - 0.02f, 0.035f, 0.02f, 0.0f, 90.0f, 3);
    // The cove curving in toward the waist.
    const float step = r - 0.02f - waist;
    p.insert(p.end(), {{waist + step * 0.55f, 0.062f},
                       {waist + step * 0.25f, 0.072f},
                       {waist + step * 0.08f, 0.085f},
                       {waist, 0.1f}});
    return p;
}

// A collar: a flat ring sticking out to `r` at height y.
void Collar(Profile& p, float from, float r, float y, float thick) {
    p.push_back({from, y - thick * 0.5f});
    Arc(p, r - thick * 0.5f, y, thick * 0.5f, -90.0f, 90.0f, 4);
    p.push_back({from, y + thick * 0.5f});
}

// The profiles above are drawn for a piece about half a tile wide; at the default view
// that reads as a lump, so every piece is built a third larger: about 70 % of a tile
// across its foot, and tall enough that the kinds read apart by their heads.
constexpr float kPieceScale = 1.3f;

MeshData Sized(MeshData mesh) {
    for (MeshData::Vertex& v : mesh.vertices) v.position = v.position * kPieceScale;
    return mesh;
}

}  // namespace

MeshData Pawn() {
    Profile p = Foot(0.24f, 0.15f);
    p.insert(p.end(), {{0.125f, 0.15f}, {0.1f, 0.2f}, {0.085f, 0.25f}});
    Collar(p, 0.08f, 0.135f, 0.275f, 0.03f);
    // The head: a ball on a short neck.
    Arc(p, 0.0f, 0.375f, 0.1f, -60.0f, 90.0f, 10);
    p.back().r = 0.0f;
    MeshBuilder b;
    b.Lathe(p, kSegments);
    return Sized(b.Build());
}

MeshData Rook() {
    Profile p = Foot(0.27f, 0.19f);
    p.insert(p.end(), {{0.175f, 0.14f}, {0.165f, 0.22f}, {0.16f, 0.32f}, {0.165f, 0.38f}});
    Arc(p, 0.165f, 0.43f, 0.05f, -90.0f, 0.0f, 4);
    p.push_back({0.215f, 0.5f});
    // The top of the tower: the wall's foot and the floor inside it.
    p.insert(p.end(), {{0.15f, 0.5f}, {0.15f, 0.49f}, {0.0f, 0.49f}});
    MeshBuilder b;
    b.Lathe(p, kSegments, 40.0f);
    b.Battlements(0.15f, 0.215f, 0.5f, 0.545f, 0.6f, 6, 3);
    return Sized(b.Build());
}

MeshData Bishop() {
    Profile p = Foot(0.26f, 0.17f);
    p.insert(p.end(), {{0.13f, 0.15f}, {0.1f, 0.22f}, {0.085f, 0.3f}, {0.08f, 0.38f}});
    Collar(p, 0.075f, 0.135f, 0.42f, 0.028f);
    p.push_back({0.07f, 0.445f});
    Collar(p, 0.07f, 0.105f, 0.46f, 0.02f);
    // The mitre: an ogive with a small ball on its tip.
    p.insert(p.end(), {{0.09f, 0.48f},
                       {0.112f, 0.52f},
                       {0.12f, 0.56f},
                       {0.115f, 0.6f},
                       {0.1f, 0.64f},
                       {0.075f, 0.68f},
                       {0.045f, 0.71f},
                       {0.02f, 0.725f},
                       {0.0f, 0.73f}});
    MeshBuilder b;
    b.Lathe(p, kSegments);
    // The slit: a slanting cut through the front half of the mitre.
    const float s = std::sin(35.0f * kPi / 180.0f), c = std::cos(35.0f * kPi / 180.0f);
    b.CutSlit({0.0f, 0.6f, 0.0f}, {s, c, 0.0f}, 0.012f, {0.0f, 0.0f, -1.0f});
    b.Ball({0.0f, 0.75f, 0.0f}, 0.03f, 12, 6);
    return Sized(b.Build());
}

MeshData Queen() {
    Profile p = Foot(0.28f, 0.18f);
    p.insert(p.end(), {{0.14f, 0.15f}, {0.11f, 0.24f}, {0.095f, 0.34f}, {0.09f, 0.46f}});
    Collar(p, 0.085f, 0.15f, 0.5f, 0.03f);
    p.push_back({0.085f, 0.53f});
    // The crown opens upward to a rim, with a low dome inside.
    p.insert(p.end(), {{0.1f, 0.58f},
                       {0.13f, 0.64f},
                       {0.16f, 0.69f},
                       {0.165f, 0.7f},
                       {0.15f, 0.705f},
                       {0.12f, 0.7f},
                       {0.09f, 0.715f},
                       {0.05f, 0.735f},
                       {0.0f, 0.74f}});
    MeshBuilder b;
    b.Lathe(p, kSegments);
    // The crown's points: a ring of beads on the rim and one on top.
    for (int k = 0; k < 8; ++k) {
        const float a = 2.0f * kPi * (static_cast<float>(k) + 0.5f) / 8.0f;
        b.Ball({0.16f * std::cos(a), 0.73f, 0.16f * std::sin(a)}, 0.034f, 8, 5);
    }
    b.Ball({0.0f, 0.77f, 0.0f}, 0.04f, 14, 8);
    return Sized(b.Build());
}

MeshData King() {
    Profile p = Foot(0.29f, 0.19f);
    p.insert(p.end(), {{0.15f, 0.15f}, {0.12f, 0.25f}, {0.1f, 0.37f}, {0.095f, 0.5f}});
    Collar(p, 0.09f, 0.16f, 0.54f, 0.032f);
    p.push_back({0.09f, 0.575f});
    p.insert(p.end(), {{0.105f, 0.62f},
                       {0.135f, 0.68f},
                       {0.155f, 0.73f},
                       {0.155f, 0.75f},
                       {0.13f, 0.76f},
                       {0.09f, 0.78f},
                       {0.04f, 0.795f},
                       {0.0f, 0.8f}});
    MeshBuilder b;
    b.Lathe(p, kSegments);
    // The cross, facing the camera's side.
    b.Box({-0.032f, 0.78f, -0.032f}, {0.032f, 1.04f, 0.032f}, 0.012f, 2);
    b.Box({-0.1f, 0.89f, -0.03f}, {0.1f, 0.95f, 0.03f}, 0.012f, 2);
    return Sized(b.Build());
}

MeshData Knight() {
    Profile p = Foot(0.27f, 0.18f);
    p.insert(p.end(), {{0.175f, 0.12f}, {0.18f, 0.13f}, {0.17f, 0.14f}, {0.0f, 0.14f}});
    MeshBuilder b;
    b.Lathe(p, kSegments);
    // The head in profile, looking toward -x: chest, chin, muzzle, forehead, ear, mane.
    const std::vector<OutlinePoint> head{
        {0.17f, 0.12f},   {0.05f, 0.12f},   {-0.08f, 0.12f},  {-0.15f, 0.13f},  {-0.16f, 0.17f},
        {-0.13f, 0.23f},  {-0.09f, 0.3f},   {-0.08f, 0.35f},  {-0.12f, 0.38f},  {-0.19f, 0.41f},
        {-0.255f, 0.43f}, {-0.285f, 0.46f}, {-0.29f, 0.5f},   {-0.27f, 0.535f}, {-0.22f, 0.56f},
        {-0.15f, 0.6f},   {-0.1f, 0.64f},   {-0.075f, 0.69f}, {-0.08f, 0.745f}, {-0.05f, 0.775f},
        {-0.01f, 0.75f},  {0.02f, 0.705f},  {0.06f, 0.69f},   {0.11f, 0.66f},   {0.15f, 0.6f},
        {0.175f, 0.52f},  {0.19f, 0.42f},   {0.2f, 0.32f},    {0.2f, 0.22f},    {0.19f, 0.15f}};
    b.Extrude(head, 0.19f, 0.025f, 3);
    return Sized(b.Build());
}

MeshData TileBlock() {
    MeshBuilder b;
    b.Box({-0.48f, -0.48f, -0.35f}, {0.48f, 0.48f, 0.0f}, 0.04f, 3);
    // Built with its top facing +z; stand it up so the top faces +y.
    b.TipOver(0);
    MeshData mesh = b.Build();
    return mesh;
}

std::vector<std::pair<std::string, MeshData>> AllModels() {
    return {{"king", King()},     {"queen", Queen()}, {"rook", Rook()},     {"bishop", Bishop()},
            {"knight", Knight()}, {"pawn", Pawn()},   {"tile", TileBlock()}};
}

}  // namespace modelgen
