/*
 * Builds solids as a loose list of triangles, three vertices each with its own normal, and welds
 * them into an indexed mesh at the end. Lathe, Extrude and Battlements hand their faces to
 * Triangle, which filters out degenerate and folded slivers. Box runs through Extrude and Ball
 * through Lathe, both around the origin, and then shift just the vertices they appended. Order
 * matters: CutSlit rebuilds the whole list, so it cuts everything added before it and nothing
 * added after, and an index taken earlier from Size() no longer marks the same place. Build reads
 * the list without changing it.
 */
#include "MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace modelgen {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// A zero vector comes back unchanged, so there is no division by zero.
Vec3 Normalized(Vec3 v) {
    const float l = v.Magnitude();
    return l > 0.0f ? v * (1.0f / l) : v;
}

// Twice the signed area of an outline (positive: counter-clockwise).
float Area(const std::vector<OutlinePoint>& p) {
    // Shoelace sum over the edges, the last point joined to the first. The unit square (0,0),
    // (1,0), (1,1), (0,1) gives 0 + 1 + 1 + 0 = 2, and walked the other way round -2.
    float a = 0.0f;
    for (size_t i = 0; i < p.size(); ++i) {
        const OutlinePoint& s = p[i];
        const OutlinePoint& t = p[(i + 1) % p.size()];
        a += s.u * t.v - t.u * s.v;
    }
    return a;
}

// Ear clipping of a simple counter-clockwise polygon; triangles as index triples.
std::vector<int> Triangulate(const std::vector<OutlinePoint>& p) {
    // Indices into p of the points not yet cut away. The result refers to p by the same indices,
    // so callers must keep p's order.
    std::vector<int> left(p.size()), out;
    for (size_t i = 0; i < p.size(); ++i) left[i] = static_cast<int>(i);
    // Twice the signed area of a-b-c: positive when c lies to the left of the line from a to b,
    // which at a corner of a counter-clockwise outline means convex.
    auto cross = [&](int a, int b, int c) {
        return (p[b].u - p[a].u) * (p[c].v - p[a].v) - (p[b].v - p[a].v) * (p[c].u - p[a].u);
    };
    auto inside = [&](int a, int b, int c, int q) {
        // Strictly inside: a point on an edge (or on a corner's twin) does not spoil an ear.
        return cross(a, b, q) > 1e-9f && cross(b, c, q) > 1e-9f && cross(c, a, q) > 1e-9f;
    };
    // A pass removes at most one point. If it finds no ear, the list stays as it was and the next
    // pass would find none either, so the guard is what ends the loop on such an outline.
    size_t guard = 0;
    while (left.size() > 3 && guard++ < p.size() * p.size()) {
        const size_t n = left.size();
        for (size_t i = 0; i < n; ++i) {
            const int a = left[(i + n - 1) % n], b = left[i], c = left[(i + 1) % n];
            const float turn = cross(a, b, c);
            if (std::abs(turn) < 1e-10f) {
                // A point on the line through its neighbours (or on one of them) adds nothing.
                left.erase(left.begin() + static_cast<long>(i));
                // The erase makes n and the positions after i stale, so the scan starts again with
                // fresh ones.
                break;
            }
            if (turn < 0) continue;  // reflex corner
            bool ear = true;
            for (int q : left)
                if (q != a && q != b && q != c && inside(a, b, c, q)) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            out.insert(out.end(), {a, b, c});
            left.erase(left.begin() + static_cast<long>(i));
            break;
        }
    }
    // Emitted without testing the turn; if the three points are in line, MeshBuilder::Triangle
    // drops the result. Fewer than three points give no triangles.
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

// Clips a polygon to dot(p, n) >= d.
std::vector<MeshData::Vertex> Clip(const std::vector<MeshData::Vertex>& poly, Vec3 n, float d) {
    // Walks the edges in order, so a convex polygon stays convex and keeps its winding. A triangle
    // cut by one plane has at most four corners.
    std::vector<MeshData::Vertex> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const MeshData::Vertex& a = poly[i];
        const MeshData::Vertex& b = poly[(i + 1) % poly.size()];
        const float da = Dot(a.position, n) - d, db = Dot(b.position, n) - d;
        if (da >= 0) out.push_back(a);
        if ((da >= 0) != (db >= 0)) {
            // The signs differ here, so da - db cannot be zero. With da = 1 and db = -3, t is
            // 0.25, a quarter of the way from a to b. When a lies exactly on the plane and b is
            // outside, t is 0 and a appears twice; CutSlit skips the empty triangle this makes.
            const float t = da / (da - db);
            out.push_back({Vec3::Lerp(a.position, b.position, t),
                           Normalized(Vec3::Lerp(a.normal, b.normal, t))});
        }
    }
    return out;
}

}  // namespace

void MeshBuilder::Triangle(const MeshData::Vertex& a, const MeshData::Vertex& b,
                           const MeshData::Vertex& c) {
    // Points out of the counter-clockwise side, and its length is twice the triangle's area.
    const Vec3 face = Cross(b.position - a.position, c.position - a.position);
    if (face.Magnitude() < 1e-9f) return;  // degenerate (a pole)
    // Where insets bunch up at a sharp corner they may cross: such a sliver folds over
    // and is dropped. A large folded triangle is a fault and stays for the tests to find.
    if (Dot(face, a.normal + b.normal + c.normal) <= 0.0f) {
        // Twice the area divided by the longest edge is the height above that edge. A sliver with
        // a longest edge of 0.1 and a height of 0.003 has a face length of 0.0003, and 0.0003 /
        // 0.1 = 0.003 falls under the limit.
        const float longest =
            std::max({(b.position - a.position).Magnitude(), (c.position - b.position).Magnitude(),
                      (a.position - c.position).Magnitude()});
        if (face.Magnitude() / longest < 0.004f) return;  // thinner than 2 mm on a 1 m square
    }
    soup_.insert(soup_.end(), {a, b, c});
}

void MeshBuilder::Lathe(const std::vector<ProfilePoint>& given, int segments, float creaseDegrees,
                        std::function<float(float, float)> radiusAt) {
    // A point repeating the one before it has no direction to take a normal from.
    std::vector<ProfilePoint> profile;
    // Compares with the last point kept, not the last one given, so a run of near-equal points
    // shrinks to its first.
    for (const ProfilePoint& p : given)
        if (profile.empty() || std::hypot(p.r - profile.back().r, p.y - profile.back().y) > 1e-6f)
            profile.push_back(p);
    const size_t n = profile.size();
    // Must come before n - 1 is used below: n is unsigned, and an empty profile would wrap round
    // to a huge size.
    if (n < 2) return;
    // Outward normal of each profile segment, in (r, y).
    std::vector<ProfilePoint> segmentNormal(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) {
        const float dr = profile[i + 1].r - profile[i].r, dy = profile[i + 1].y - profile[i].y;
        const float l = std::hypot(dr, dy);
        // The direction of travel turned to its right, which is outward for a profile running
        // bottom to top: straight up gives (1, 0), away from the axis, and inward along a top
        // gives (0, 1), up. The filter above keeps l from being zero.
        segmentNormal[i] = {dy / l, -dr / l};
    }
    const float creaseCos = std::cos(creaseDegrees * kPi / 180.0f);
    // The normal at each end of each segment: shared with the neighbour unless creased.
    auto endNormal = [&](size_t segment, size_t point) {
        const ProfilePoint own = segmentNormal[segment];
        // At a segment's lower end the neighbour is the one before, at its upper end the one
        // after. For segment 0 this wraps round, but the next line returns before the value is
        // used.
        const size_t other = point == segment ? segment - 1 : segment + 1;
        if ((point == segment && segment == 0) || (point != segment && other >= n - 1)) return own;
        const ProfilePoint o = segmentNormal[other];
        if (own.r * o.r + own.y * o.y < creaseCos) return own;
        // Both segments that meet here compute the same sum, so their vertices agree and Build can
        // merge them.
        const float r = own.r + o.r, y = own.y + o.y, l = std::hypot(r, y);
        return ProfilePoint{r / l, y / l};
    };
    auto at = [&](size_t point, ProfilePoint normal, int step) {
        const float angle =
            2.0f * kPi * static_cast<float>(step % segments) / static_cast<float>(segments);
        const float c = std::cos(angle), s = std::sin(angle);
        float r = profile[point].r;
        if (radiusAt) r *= radiusAt(angle, profile[point].y);
        return MeshData::Vertex{{r * c, profile[point].y, r * s},
                                Normalized({normal.r * c, normal.y, normal.r * s})};
    };
    for (size_t i = 0; i + 1 < n; ++i) {
        const ProfilePoint n0 = endNormal(i, i), n1 = endNormal(i, i + 1);
        for (int k = 0; k < segments; ++k) {
            // Where the profile touches the axis, two of the four corners coincide, and Triangle
            // drops the one triangle that collapses.
            const MeshData::Vertex a = at(i, n0, k), b = at(i, n0, k + 1);
            const MeshData::Vertex c = at(i + 1, n1, k + 1), d = at(i + 1, n1, k);
            // Counter-clockwise from outside: angle grows from +x toward +z.
            Triangle(a, c, b);
            Triangle(a, d, c);
        }
    }
}

void MeshBuilder::Extrude(const std::vector<OutlinePoint>& given, float thickness, float bevel,
                          int bevelSteps, bool convex) {
    std::vector<OutlinePoint> outline = given;
    // Either winding is accepted; the outward normals and the ear clipping below need
    // counter-clockwise.
    if (Area(outline) < 0) std::reverse(outline.begin(), outline.end());
    const size_t n = outline.size();
    // Outward normal at each point: the mean of its two edges' normals.
    std::vector<OutlinePoint> normal(n);
    for (size_t i = 0; i < n; ++i) {
        const OutlinePoint& p = outline[(i + n - 1) % n];
        const OutlinePoint& c = outline[i];
        const OutlinePoint& q = outline[(i + 1) % n];
        auto edge = [](OutlinePoint a, OutlinePoint b) {
            // Neighbouring points, the last and the first included, must differ, or l is zero.
            const float du = b.u - a.u, dv = b.v - a.v, l = std::hypot(du, dv);
            return OutlinePoint{dv / l, -du / l};
        };
        const OutlinePoint e0 = edge(p, c), e1 = edge(c, q);
        const float u = e0.u + e1.u, v = e0.v + e1.v, l = std::hypot(u, v);
        // Miter length, bounded at sharp corners.
        const float miter = std::min(2.0f, 1.0f / std::max(0.5f, (u * e0.u + v * e0.v) / l));
        // Not a unit vector: its length is the miter, so moving a corner along it by the inset
        // moves both edges by the full inset. A right-angled corner gets 1 / cos 45° = 1.414;
        // turns sharper than 120 degrees are held at 2.
        normal[i] = {u / l * miter, v / l * miter};
    }
    const float half = thickness * 0.5f;
    // Rings from the back face's rim, over the side, to the front face's rim.
    struct Ring {
        // How far the ring is drawn in from the outline, its height, and its normal split into a
        // part along z and a part along the outline's normal.
        float inset, z, nz, nOut;
    };
    std::vector<Ring> rings;
    // Counts down, so the rings run from the back rim outward. With thickness 0.19 and bevel
    // 0.025, z goes from -0.095 to -0.07 while the inset falls from 0.025 to 0. bevelSteps must be
    // at least 1, as it divides.
    for (int k = bevelSteps; k >= 0; --k) {
        const float a = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(bevelSteps);
        rings.push_back({bevel * (1.0f - std::cos(a)), -(half - bevel + bevel * std::sin(a)),
                         -std::sin(a), std::cos(a)});
    }
    // The mirror image, counting up. The two k = 0 rings, side by side in the list, span the
    // straight side wall.
    for (int k = 0; k <= bevelSteps; ++k) {
        const float a = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(bevelSteps);
        rings.push_back({bevel * (1.0f - std::cos(a)), half - bevel + bevel * std::sin(a),
                         std::sin(a), std::cos(a)});
    }
    auto vertex = [&](size_t i, const Ring& ring) {
        const OutlinePoint& p = outline[i];
        const OutlinePoint& m = normal[i];
        // Takes the miter length out again for the shading normal; the position keeps it.
        const float ml = std::hypot(m.u, m.v);
        return MeshData::Vertex{{p.u - m.u * ring.inset, p.v - m.v * ring.inset, ring.z},
                                Normalized({m.u / ml * ring.nOut, m.v / ml * ring.nOut, ring.nz})};
    };
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const MeshData::Vertex a = vertex(i, rings[r]), b = vertex(j, rings[r]);
            const MeshData::Vertex c = vertex(j, rings[r + 1]), d = vertex(i, rings[r + 1]);
            Triangle(a, b, c);
            Triangle(a, c, d);
        }
    // The two flat faces, inset by the bevel.
    // Where a rounded corner shrinks to a point its insets bunch up and may cross: keep
    // one of each bunch.
    std::vector<OutlinePoint> face;
    for (size_t i = 0; i < n; ++i) {
        const OutlinePoint p{outline[i].u - normal[i].u * bevel,
                             outline[i].v - normal[i].v * bevel};
        auto near = [&](const OutlinePoint& q) {
            return std::hypot(p.u - q.u, p.v - q.v) < bevel * 0.3f;
        };
        // The outline is closed, so the last point is also checked against the first.
        if (face.empty() || (!near(face.back()) && (i + 1 < n || !near(face.front()))))
            face.push_back(p);
    }
    std::vector<int> tris;
    if (convex) {
        // A fan over the rim's own points: no gap between the face and its rounded edge.
        face.clear();
        for (size_t i = 0; i < n; ++i)
            face.push_back(
                {outline[i].u - normal[i].u * bevel, outline[i].v - normal[i].v * bevel});
        // The average of the rim points lies inside a convex outline, so the fan covers the face
        // without overlap. It is stored last, at index n.
        OutlinePoint mid{0.0f, 0.0f};
        for (const OutlinePoint& p : face)
            mid = {mid.u + p.u / static_cast<float>(n), mid.v + p.v / static_cast<float>(n)};
        face.push_back(mid);
        for (size_t i = 0; i < n; ++i)
            tris.insert(tris.end(),
                        {static_cast<int>(n), static_cast<int>(i), static_cast<int>((i + 1) % n)});
    } else {
        tris = Triangulate(face);
    }
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        auto v = [&](int i, float z) {
            return MeshData::Vertex{{face[i].u, face[i].v, z}, {0, 0, z > 0 ? 1.0f : -1.0f}};
        };
        Triangle(v(tris[t], half), v(tris[t + 1], half), v(tris[t + 2], half));
        // The same triangle with two corners swapped, so that it faces -z.
        Triangle(v(tris[t], -half), v(tris[t + 2], -half), v(tris[t + 1], -half));
    }
}

void MeshBuilder::Box(Vec3 min, Vec3 max, float bevel, int bevelSteps) {
    // A rounded rectangle in x, y, extruded along z.
    const float cx = (min.x + max.x) * 0.5f, cy = (min.y + max.y) * 0.5f;
    // Centres of the corner arcs, measured from the middle. For x from -0.032 to 0.032 and bevel
    // 0.012, hx is 0.02, and the arc reaches 0.02 + 0.012 = 0.032 again. The bevel must stay below
    // half of the width and height.
    const float hx = (max.x - min.x) * 0.5f - bevel, hy = (max.y - min.y) * 0.5f - bevel;
    std::vector<OutlinePoint> outline;
    const float corners[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int c = 0; c < 4; ++c)
        for (int k = 0; k <= bevelSteps; ++k) {
            const float a =
                0.5f * kPi *
                (static_cast<float>(c) + static_cast<float>(k) / static_cast<float>(bevelSteps));
            outline.push_back({cx + corners[c][0] * hx + bevel * std::cos(a),
                               cy + corners[c][1] * hy + bevel * std::sin(a)});
        }
    const size_t first = soup_.size();
    Extrude(outline, max.z - min.z, bevel, bevelSteps, true);
    // Extrude centres its slab on z = 0; only the vertices added here are moved to the box's
    // middle.
    const float dz = (min.z + max.z) * 0.5f;
    for (size_t i = first; i < soup_.size(); ++i) soup_[i].position.z += dz;
}

void MeshBuilder::Ball(Vec3 centre, float radius, int segments, int rings) {
    std::vector<ProfilePoint> profile;
    for (int k = 0; k <= rings; ++k) {
        const float a = -0.5f * kPi + kPi * static_cast<float>(k) / static_cast<float>(rings);
        profile.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    // The cosine of a rounded quarter turn is not quite zero. An exact 0 puts the whole ring in
    // one point, so the triangles at the poles collapse and are dropped.
    profile.front().r = profile.back().r = 0.0f;
    const size_t first = soup_.size();
    // A crease limit of 90 degrees keeps coarse balls smooth: with 3 rings the profile turns by 60
    // degrees a step, past the default of 40.
    Lathe(profile, segments, 90.0f);
    for (size_t i = first; i < soup_.size(); ++i) soup_[i].position += centre;
}

void MeshBuilder::CutSlit(Vec3 origin, Vec3 normal, float halfWidth, Vec3 side) {
    // Unit length makes halfWidth a true distance along the normal.
    normal = Normalized(normal);
    side = Normalized(side);
    const float d = Dot(origin, normal), s = Dot(origin, side);
    std::vector<MeshData::Vertex> kept;
    // Fans a clipped piece from its first point, which works because pieces of a triangle are
    // convex. Fewer than three points add nothing.
    auto emit = [&](const std::vector<MeshData::Vertex>& poly) {
        for (size_t i = 1; i + 1 < poly.size(); ++i) {
            const Vec3 face =
                Cross(poly[i].position - poly[0].position, poly[i + 1].position - poly[0].position);
            if (face.Magnitude() < 1e-9f) continue;
            kept.insert(kept.end(), {poly[0], poly[i], poly[i + 1]});
        }
    };
    for (size_t t = 0; t + 2 < soup_.size(); t += 3) {
        const std::vector<MeshData::Vertex> tri{soup_[t], soup_[t + 1], soup_[t + 2]};
        emit(Clip(tri, normal, d + halfWidth));             // beyond the slit
        // Clip keeps the side at or above a plane, so negating both normal and distance keeps the
        // side at or below it. With d = 0.5 and halfWidth 0.012, the three parts are 0.512 and up,
        // 0.488 and down, and the band between.
        emit(Clip(tri, normal * -1.0f, -(d - halfWidth)));  // before it
        const auto middle =
            Clip(Clip(tri, normal, d - halfWidth), normal * -1.0f, -(d + halfWidth));
        if (!middle.empty()) emit(Clip(middle, side * -1.0f, -s));  // the uncut side
    }
    soup_ = std::move(kept);
}

MeshData MeshBuilder::Build() const {
    MeshData mesh;
    // Merge vertices equal to the written precision.
    std::map<std::tuple<long, long, long, long, long, long>, uint32_t> seen;
    // Rounds to steps of 0.0001, so 0.12341 and 0.12344 share a key. The normal is part of it,
    // which keeps the two sides of a crease apart.
    auto key = [](const MeshData::Vertex& v) {
        auto q = [](float f) { return std::lround(f * 10000.0f); };
        return std::make_tuple(q(v.position.x), q(v.position.y), q(v.position.z), q(v.normal.x),
                               q(v.normal.y), q(v.normal.z));
    };
    for (const MeshData::Vertex& v : soup_) {
        // The index offered is the one the vertex gets if it is new; for a known key, emplace
        // leaves the map alone and returns the earlier entry.
        auto [it, added] = seen.emplace(key(v), static_cast<uint32_t>(mesh.vertices.size()));
        if (added) mesh.vertices.push_back(v);
        mesh.indices.push_back(it->second);
    }
    return mesh;
}

}  // namespace modelgen

namespace modelgen {

void MeshBuilder::Battlements(float inner, float outer, float base, float low, float high,
                              int count, int stepsPerMerlon) {
    // For 6 merlons of 3 steps this is 36 segments of 10 degrees: 0 to 2 high, 3 to 5 low, and so
    // on.
    const int segments = count * 2 * stepsPerMerlon;
    // Wraps round, so the last segment compares itself with the first and the ring closes.
    auto height = [&](int k) { return ((k % segments) / stepsPerMerlon) % 2 == 0 ? high : low; };
    auto angle = [&](int k) {
        return 2.0f * kPi * static_cast<float>(k) / static_cast<float>(segments);
    };
    auto point = [](float r, float a, float y) {
        return Vec3{r * std::cos(a), y, r * std::sin(a)};
    };
    auto radial = [](float a) { return Vec3{std::cos(a), 0.0f, std::sin(a)}; };
    const Vec3 up{0, 1, 0};
    // No face is made at the base, so the ring has to stand on another surface.
    for (int k = 0; k < segments; ++k) {
        const float a0 = angle(k), a1 = angle(k + 1), h = height(k);
        const Vec3 n0 = radial(a0), n1 = radial(a1);
        // Outer wall, inner wall (facing the axis), top.
        Triangle({point(outer, a0, base), n0}, {point(outer, a1, h), n1},
                 {point(outer, a1, base), n1});
        Triangle({point(outer, a0, base), n0}, {point(outer, a0, h), n0},
                 {point(outer, a1, h), n1});
        Triangle({point(inner, a0, base), n0 * -1.0f}, {point(inner, a1, base), n1 * -1.0f},
                 {point(inner, a1, h), n1 * -1.0f});
        Triangle({point(inner, a0, base), n0 * -1.0f}, {point(inner, a1, h), n1 * -1.0f},
                 {point(inner, a0, h), n0 * -1.0f});
        Triangle({point(outer, a0, h), up}, {point(inner, a1, h), up}, {point(outer, a1, h), up});
        Triangle({point(outer, a0, h), up}, {point(inner, a0, h), up}, {point(inner, a1, h), up});
        // Where the wall steps down or up, a face across it.
        const float next = height(k + 1);
        if (next != h) {
            const float lo = std::min(h, next), hi = std::max(h, next);
            // Faces the lower side: toward growing angles when the wall steps down.
            const Vec3 t{-std::sin(a1), 0.0f, std::cos(a1)};
            const Vec3 n = h > next ? t : t * -1.0f;
            // Only the strip between the two heights needs closing, since the walls reach up to
            // each segment's own height. The corners wind toward growing angles, so the other case
            // reverses them.
            const Vec3 p0 = point(inner, a1, lo), p1 = point(outer, a1, lo),
                       p2 = point(outer, a1, hi), p3 = point(inner, a1, hi);
            if (h > next) {
                Triangle({p0, n}, {p1, n}, {p2, n});
                Triangle({p0, n}, {p2, n}, {p3, n});
            } else {
                Triangle({p0, n}, {p2, n}, {p1, n});
                Triangle({p0, n}, {p3, n}, {p2, n});
            }
        }
    }
}

void MeshBuilder::TipOver(size_t first) {
    for (size_t i = first; i < soup_.size(); ++i) {
        Vec3& p = soup_[i].position;
        Vec3& n = soup_[i].normal;
        // A true rotation, so triangles keep their winding. What faced +z now faces +y, and a
        // point at z = -0.35 ends at y = -0.35. The right side is built in full before it is
        // assigned, so p.y is still the old value.
        p = {p.x, p.z, -p.y};
        n = {n.x, n.z, -n.y};
    }
}

}  // namespace modelgen
