/*
 * Checks a polygon outline and cuts it into convex, counter-clockwise pieces. A convex outline
 * that fits one ShapePoints stays whole; other outlines go through ear clipping. The pieces are
 * kept with the points and offset they came from, so repeated calls to shapes only copy them until
 * either input changes. checkOutline is a separate test for level data, which reports problems as
 * texts and leaves that cache alone.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <cmath>
#include <string>

#include "engine/reflect/Reflect.h"

namespace eng {

TRICKDOOR_REFLECT(PolygonCollider2D) {
    t.base<Collider2D>();
    t.field("points", &PolygonCollider2D::points);
    t.check(&PolygonCollider2D::checkOutline);
}

namespace {

// Positive when o, a, b turn left, negative when they turn right, zero on one line; the corner and
// crossing tests rest on this sign.
float cross(glm::vec2 o, glm::vec2 a, glm::vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for a counter-clockwise outline. The default square gives four terms of
// 0.5, so 2 * 0.5 = 1.
float signedArea(const std::vector<glm::vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a * 0.5f;
}

bool convex(const std::vector<glm::vec2>& p) {
    for (size_t i = 0; i < p.size(); ++i)
        if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

bool inside(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a simple counter-clockwise outline into triangles.
std::vector<ColliderShape> triangulate(std::vector<glm::vec2> p) {
    std::vector<ColliderShape> out;
    // Each pass cuts one corner or breaks out, so n points give at most n - 3 cuts plus the last
    // triangle: 5 points, 3 triangles.
    size_t guard = p.size() * p.size();
    while (p.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < p.size(); ++i) {
            const glm::vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            if (cross(a, b, c) <= 0) continue;
            bool ear = true;
            // inside counts the border, so the ear's own corners, and other points at the same
            // spot, are left out or no ear would pass.
            for (size_t j = 0; j < p.size() && ear; ++j)
                if (p[j] != a && p[j] != b && p[j] != c && inside(p[j], a, b, c)) ear = false;
            if (!ear) continue;
            out.push_back(ColliderShape{false, {}, 0.0f, {a, b, c}});
            p.erase(p.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple outline: keep what was cut
    }
    if (p.size() == 3) out.push_back(ColliderShape{false, {}, 0.0f, ShapePoints(p.begin(), p.end())});
    return out;
}

// Whether two edges a-b and c-d cross (touching ends do not count).
bool crosses(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

}  // namespace

void PolygonCollider2D::checkOutline(std::vector<std::string>& problems) const {
    const size_t n = points.size();
    if (n < 3 || n > kMaxPoints) {
        problems.push_back("an outline has 3 to " + std::to_string(kMaxPoints) + " points, not " + std::to_string(n));
        return;
    }
    if (std::abs(signedArea(points)) < 1e-4f) {
        problems.push_back("the outline encloses no area");
        return;
    }
    // Starting at i + 2 leaves out the edge that shares a corner with i; with 4 points only the
    // pairs 0-2 and 1-3 are tested.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (crosses(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n])) {
                problems.push_back("the outline crosses itself (edges " + std::to_string(i) + " and " +
                                   std::to_string(j) + ")");
                return;
            }
        }
}

void PolygonCollider2D::shapes(std::vector<ColliderShape>& out) const {
    if (points != cachedPoints_ || offset != cachedOffset_) {
        cachedPoints_ = points;
        cachedOffset_ = offset;
        cachedPieces_.clear();
        std::vector<glm::vec2> p;
        for (glm::vec2 q : points) p.push_back(q + offset);
        if (p.size() >= 3 && p.size() <= kMaxPoints) {
            // convex and triangulate expect left turns at outward corners, so a clockwise outline
            // is turned round first.
            if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
            if (p.size() <= ShapePoints::kCapacity && convex(p))
                cachedPieces_.push_back(ColliderShape{false, {}, 0.0f, ShapePoints(p.begin(), p.end())});
            else cachedPieces_ = triangulate(p);
        }
    }
    out.insert(out.end(), cachedPieces_.begin(), cachedPieces_.end());
}

}  // namespace eng
