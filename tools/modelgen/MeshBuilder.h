#pragma once

// Builds piece models out of simple solids: surfaces of revolution from a profile,
// extruded and bevelled outlines, bevelled boxes and balls. Vertices that share a place
// and a normal are merged, so the output is an indexed mesh with smooth normals.

#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "engine/render/MeshData.h"

namespace modelgen {

// A point of a profile: distance from the axis and height.
struct ProfilePoint {
    float r, y;
};
// A point of an outline in its own plane.
struct OutlinePoint {
    float u, v;
};

class MeshBuilder {
public:
    // Triangle a-b-c, counter-clockwise seen from outside.
    void Triangle(const MeshData::Vertex& a, const MeshData::Vertex& b, const MeshData::Vertex& c);

    // Turns `profile` (bottom to top, r >= 0) about the y axis in `segments` steps. Normals
    // are smooth along the profile except where it turns by more than `creaseDegrees`.
    // `radiusAt`, when given, scales r by angle (radians) and height.
    void Lathe(const std::vector<ProfilePoint>& profile, int segments, float creaseDegrees = 40.0f,
               std::function<float(float angle, float y)> radiusAt = {});
    // The outline (counter-clockwise in u, v) as a slab `thickness` thick along z, its
    // edges rounded by `bevel` in `bevelSteps` steps; u maps to x, v to y. A `convex`
    // outline has its faces fanned from the middle.
    void Extrude(const std::vector<OutlinePoint>& outline, float thickness, float bevel,
                 int bevelSteps, bool convex = false);
    // A box from `min` to `max` with its edges rounded by `bevel`.
    void Box(Vec3 min, Vec3 max, float bevel, int bevelSteps);
    void Ball(Vec3 centre, float radius, int segments, int rings);

    // A ring of battlements on top of a tube: `count` merlons and as many gaps between
    // them, the wall from radius `inner` to `outer`, standing from `base` to `high`, the
    // gaps cut down to `low`.
    void Battlements(float inner, float outer, float base, float low, float high, int count,
                     int stepsPerMerlon);

    // Drops what lies inside the slab |dot(p - origin, normal)| < halfWidth on the side
    // dot(p - origin, side) > 0: cuts a slit.
    void CutSlit(Vec3 origin, Vec3 normal, float halfWidth, Vec3 side);
    // Turns what was added since `first` (a Size()) by -90 degrees about x: y becomes -z.
    void TipOver(size_t first);
    size_t Size() const { return soup_.size(); }

    MeshData Build() const;

private:
    std::vector<MeshData::Vertex> soup_;  // three per triangle
};

}  // namespace modelgen
