/*
 * Checks the grid path search on drawn boards with known routes, on odd input and on 400 random
 * boards. Draw turns rows of text into tiles, Build passes them to CreateGrid, and HasPath and
 * GetPath are then asked about the same two cells and must agree. The drawn routes fix which of
 * several equally short routes is chosen, while the random boards are held against a separate
 * flood fill that knows only whether the goal can be reached.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <deque>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/TextForm.h"
#include "rules/PathFindingService.h"

namespace {

// A square of the board as the grid sees it.
struct FakeTile {
    // Floats, so that a test can also place a tile between squares or outside the rectangle.
    Vec2 coordinates;
    bool walkable;
};

// A board drawn as rows: '.' free tile, 'x' hole, 'p' a piece, 'K' the king (a piece),
// 'G' the goal (free).
struct Picture {
    std::vector<FakeTile> tiles;
    int width = 0;
    int height = 0;
    // Stays at its default when the drawing has no K, as goal does without a G; tests with such
    // drawings name their cells themselves.
    Vec2 king;
    Vec2 goal;
};

// The row index becomes y, counted from the top, and the longest row sets the width. A shorter row
// simply has no tiles at its end, the same as holes there.
Picture Draw(const std::vector<std::string>& rows) {
    Picture p;
    p.height = static_cast<int>(rows.size());
    for (int y = 0; y < p.height; ++y) {
        const std::string& row = rows[static_cast<size_t>(y)];
        p.width = std::max(p.width, static_cast<int>(row.size()));
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            const char c = row[static_cast<size_t>(x)];
            const Vec2 at{static_cast<float>(x), static_cast<float>(y)};
            if (c == 'K') p.king = at;
            if (c == 'G') p.goal = at;
            // The king's tile is made but is not walkable, so a search has to accept a blocked
            // start. In {"Kx", "xG"} this gives two tiles, (0, 0) blocked and (1, 1) free, and
            // none for the holes.
            if (c != 'x') p.tiles.push_back({at, c == '.' || c == 'G'});
        }
    }
    return p;
}

// The two lambdas are all that CreateGrid learns about the tile type: where a tile lies and
// whether it is free.
void Build(PathFindingService& service, const std::vector<FakeTile>& tiles, int width, int height) {
    service.CreateGrid(
        tiles, width, height, [](const FakeTile& t) { return t.coordinates; },
        [](const FakeTile& t) { return t.walkable; });
}

void Build(PathFindingService& service, const Picture& p) {
    Build(service, p.tiles, p.width, p.height);
}

struct RouteCase {
    std::string name;
    std::vector<std::string> rows;
    std::vector<Vec2> route;  // empty: no route
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes, so it must stay in the namespace of RouteCase.
void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.name;
}

// One service for every case, as in play: nothing may carry over from the grid before.
PathFindingService& SharedService() {
    static PathFindingService service;
    return service;
}

class PathFindingServiceRoutes : public testing::TestWithParam<RouteCase> {};

TEST_P(PathFindingServiceRoutes, FindsTheRouteTheKingWalks) {
    const RouteCase& c = GetParam();
    const Picture p = Draw(c.rows);
    PathFindingService& service = SharedService();
    Build(service, p);

    // An empty expected route doubles as the expectation that HasPath is false.
    EXPECT_EQ(service.HasPath(p.king, p.goal), !c.route.empty());
    // Compared as text so that a failure shows the cells.
    EXPECT_EQ(text::ToText(service.GetPath(p.king, p.goal)), text::ToText(c.route));
    // A second search over the same grid finds the same route.
    EXPECT_EQ(text::ToText(service.GetPath(p.king, p.goal)), text::ToText(c.route));
}

// A straight step costs 1 and a diagonal about 1.414. Tie3x2 needs one of each, about 2.414 in
// total, whether it goes through (1, 0) or (1, 1); the expected route fixes the choice of (1, 0).
// The lambda at the end makes each name part of a test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    PathFindingService, PathFindingServiceRoutes,
    testing::Values(
        RouteCase{"OneRow", {"K.G"}, {{0, 0}, {1, 0}, {2, 0}}},
        RouteCase{"DiagonalAroundAPiece", {"KpG", "x.x"}, {{0, 0}, {1, 1}, {2, 0}}},
        RouteCase{"DiagonalBetweenTwoHoles", {"Kx", "xG"}, {{0, 0}, {1, 1}}},
        // Among equally short routes the open list's order decides.
        RouteCase{"Tie3x2", {"K..", "..G"}, {{0, 0}, {1, 0}, {2, 1}}},
        RouteCase{"Tie4x3", {"K...", "....", "...G"}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}}},
        RouteCase{"Tie2x4", {"K.", "..", "..", ".G"}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        // Each of these turns out differently when a lowered node is re-sorted along the
        // heap, when costs are taken in double precision, or when neighbours are visited in
        // another order.
        RouteCase{"NeighbourSwapReprioritise",
                  {"K....", "....x", "....G"},
                  {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}}},
        RouteCase{"SinglePrecisionCosts",
                  {"K....", "...x.", ".....", "....G"},
                  {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 3}}},
        RouteCase{"NeighbourOrder", {"K..", "...", "...", ".xG"}, {{0, 0}, {1, 1}, {1, 2}, {2, 3}}},
        // Fails unless the node moved up by a pop knows its new slot when it is lowered.
        RouteCase{"SlotsFollowThePop",
                  {"K...", "x.x.", "xxxG"},
                  {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {3, 2}}},
        RouteCase{"AroundAWall",
                  {"K.x..", "..x..", "..x..", ".....", "xxxxG"},
                  {{0, 0}, {1, 1}, {1, 2}, {2, 3}, {3, 3}, {4, 4}}},
        RouteCase{"GoalEnclosedByHolesAndPieces", {"K.x", ".pp", "xpG"}, {}},
        RouteCase{"KingEnclosed", {"Kp.", "xp.", "..G"}, {}}),
    [](const testing::TestParamInfo<RouteCase>& info) { return info.param.name; });

// The K tile is not walkable, yet a search from it to itself succeeds with that one cell.
TEST(PathFindingServiceTest, SameCellIsAOneCellRouteEvenOnTheKingsOwnTile) {
    PathFindingService service;
    Build(service, Draw({"K.", ".."}));
    EXPECT_TRUE(service.HasPath({0, 0}, {0, 0}));
    EXPECT_EQ(service.GetPath({0, 0}, {0, 0}), (std::vector<Vec2>{{0, 0}}));
}

TEST(PathFindingServiceTest, CoordinatesAreTruncatedToCells) {
    PathFindingService service;
    Build(service, Draw({"K.G"}));
    // (0.9, 0.5) becomes cell (0, 0) and (2.99, 0) becomes (2, 0); the route holds those whole
    // cells and not the points passed in.
    EXPECT_EQ(service.GetPath({0.9f, 0.5f}, {2.99f, 0.0f}),
              (std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}}));
}

TEST(PathFindingServiceTest, StartOrGoalOutsideTheRectangleHasNoRoute) {
    PathFindingService service;
    Build(service, Draw({"K.G", "..."}));
    // The grid is 3 by 2, so x runs from 0 to 2 and y from 0 to 1; (3, 0) and (0, 2) lie just past
    // the edge. (5, 5) to itself shows that the bounds come before the same-cell rule. 1e30 and
    // NAN have no int value, and converting them is undefined in C++, so the range has to be
    // tested on the floats.
    const std::vector<std::pair<Vec2, Vec2>> cases = {
        {{0, 0}, {3, 0}}, {{0, 0}, {0, 2}},     {{0, 0}, {-1, 0}},  {{-2, 1}, {2, 0}},
        {{5, 5}, {5, 5}}, {{0, 0}, {1e30f, 0}}, {{0, 0}, {0, NAN}}, {{0, -7}, {2, 0}}};
    for (const auto& [from, to] : cases) {
        EXPECT_FALSE(service.HasPath(from, to)) << text::ToText(from) << text::ToText(to);
        EXPECT_TRUE(service.GetPath(from, to).empty()) << text::ToText(from) << text::ToText(to);
    }
}

TEST(PathFindingServiceTest, NoGridYetHasNoRoute) {
    PathFindingService service;
    EXPECT_FALSE(service.HasPath({0, 0}, {0, 0}));
    EXPECT_TRUE(service.GetPath({0, 0}, {1, 0}).empty());
}

// Of two tiles on one cell the earlier in the list wins, whichever is free: (1, 0) ends up blocked
// and (0, 1) walkable.
TEST(PathFindingServiceTest, FirstTileOnACellDecidesAndStrayTilesAreIgnored) {
    PathFindingService service;
    const std::vector<FakeTile> tiles = {
        {{0, 0}, true},   {{1, 0}, false}, {{1, 0}, true},  // the piece's tile comes first
        {{0, 1}, true},   {{0, 1}, false},                  // the free one comes first
        {{3, 0}, true},   {{0, -1}, true},                  // slid off the rectangle
        {{1.5f, 1}, true}};                                 // between squares
    Build(service, tiles, 2, 2);

    EXPECT_TRUE(service.grid[0][0].IsWalkable());
    EXPECT_FALSE(service.grid[1][0].IsWalkable());
    EXPECT_TRUE(service.grid[0][1].IsWalkable());
    // The tile at (1.5, 1) would land here if tile coordinates were truncated like the ends of a
    // search. They are not, and a cell without a tile is blocked.
    EXPECT_FALSE(service.grid[1][1].IsWalkable());
    for (int x = 0; x < 2; ++x) {
        for (int y = 0; y < 2; ++y) {
            // Holds for (1, 1) as well, so a node gets its coordinates even when no tile lies on
            // its cell.
            EXPECT_EQ(service.grid[x][y].X, x);
            EXPECT_EQ(service.grid[x][y].Y, y);
        }
    }
}

TEST(PathFindingServiceTest, WalkabilityListIsInLayoutOrder) {
    PathFindingService service;
    // "..x" / "x.." : the route must bend through (1, 1).
    service.CreateGrid(3, 2, std::vector<bool>{true, true, false, false, true, true});
    // The list runs row by row, index x + 3 * y, while the grid is indexed by x first. (2, 0) is
    // entry 2 and (0, 1) is entry 3, both false; read column by column, (2, 0) would be entry 4,
    // which is true.
    EXPECT_FALSE(service.grid[2][0].IsWalkable());
    EXPECT_FALSE(service.grid[0][1].IsWalkable());
    EXPECT_EQ(service.GetPath({0, 0}, {2, 1}), (std::vector<Vec2>{{0, 0}, {1, 0}, {2, 1}}));
}

TEST(PathFindingServiceTest, WalkabilityListOfTheWrongSizeIsAnError) {
    PathFindingService service;
    // Six cells need six entries and the list has five.
    EXPECT_THROW(service.CreateGrid(3, 2, std::vector<bool>(5, true)), std::runtime_error);
    EXPECT_THROW(service.CreateGrid(-1, 2, std::vector<bool>{}), std::runtime_error);
}

TEST(PathFindingServiceTest, CostsAreSinglePrecisionWidened) {
    const MyPathNode a{0, 0, false};
    EXPECT_EQ(PathfindingSolver::NeighborDistance(a, MyPathNode{1, 0, false}), 1.0);
    EXPECT_EQ(PathfindingSolver::NeighborDistance(a, MyPathNode{0, -1, false}), 1.0);
    // The square root of 2 as a float, widened to double; computed in double it would be
    // 1.4142135623730951. The comparison is exact because tiny differences in cost can change
    // which route wins a tie.
    EXPECT_EQ(PathfindingSolver::NeighborDistance(a, MyPathNode{-1, 1, false}), 1.4142135381698608);
    EXPECT_EQ(PathfindingSolver::Heuristic(a, MyPathNode{3, 4, false}), 5.0);
    EXPECT_EQ(PathfindingSolver::Heuristic(MyPathNode{1, 1, false}, MyPathNode{3, 2, false}),
              static_cast<double>(std::sqrt(5.0f)));
}

// Reachability by plain flood fill, to hold the search against on many boards.
bool Reachable(const std::vector<bool>& walkable, int w, int h, int sx, int sy, int ex, int ey) {
    // The start's own walkability is not looked at, here or below, which matches a king standing
    // on a blocked tile.
    if (sx == ex && sy == ey) return true;
    std::vector<bool> seen(walkable.size(), false);
    std::deque<std::pair<int, int>> queue = {{sx, sy}};
    seen[static_cast<size_t>(sx + w * sy)] = true;
    while (!queue.empty()) {
        auto [x, y] = queue.front();
        queue.pop_front();
        // The eight neighbours are visited without looking at the cells beside a diagonal, since
        // the search also passes between two holes.
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || nx >= w || ny < 0 || ny >= h) continue;
                const size_t i = static_cast<size_t>(nx + w * ny);
                // The cell itself, at dx = dy = 0, is already seen and drops out here.
                if (seen[i] || !walkable[i]) continue;
                // Tested after walkability, so a blocked goal counts as unreachable unless it is
                // the start.
                if (nx == ex && ny == ey) return true;
                // Marked when queued rather than when taken out, so a cell enters the queue at
                // most once.
                seen[i] = true;
                queue.emplace_back(nx, ny);
            }
        }
    }
    return false;
}

TEST(PathFindingServiceTest, RoutesAreWalkableChainsWheneverTheGoalCanBeReached) {
    // With a fixed seed, mt19937 yields the same numbers everywhere, so a failing round can be
    // repeated. Adding, removing or reordering draws changes the boards that follow.
    std::mt19937 random(20240611u);
    PathFindingService service;
    int withRoute = 0;
    for (int round = 0; round < 400; ++round) {
        const int w = 1 + static_cast<int>(random() % 9);
        const int h = 1 + static_cast<int>(random() % 9);
        std::vector<bool> walkable(static_cast<size_t>(w * h));
        // Remainders 30 to 99 are free, so roughly 70 of 100 cells can be walked on.
        for (size_t i = 0; i < walkable.size(); ++i) walkable[i] = random() % 100 >= 30;
        const int sx = static_cast<int>(random() % static_cast<unsigned>(w));
        const int sy = static_cast<int>(random() % static_cast<unsigned>(h));
        const int ex = static_cast<int>(random() % static_cast<unsigned>(w));
        const int ey = static_cast<int>(random() % static_cast<unsigned>(h));
        // Done after both ends are drawn. If they coincide the goal is blocked too, and a one-cell
        // route is still expected.
        walkable[static_cast<size_t>(sx + w * sy)] = false;  // the king's own tile
        service.CreateGrid(w, h, walkable);

        const Vec2 from{static_cast<float>(sx), static_cast<float>(sy)};
        const Vec2 to{static_cast<float>(ex), static_cast<float>(ey)};
        const bool expected = Reachable(walkable, w, h, sx, sy, ex, ey);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(service.HasPath(from, to), expected);
        const std::vector<Vec2> route = service.GetPath(from, to);
        // Stops the test on a mismatch, since front and back below need a route that is not empty.
        ASSERT_EQ(route.empty(), !expected);
        if (!expected) continue;
        ++withRoute;
        ASSERT_EQ(route.front(), from);
        ASSERT_EQ(route.back(), to);
        // Starts at 1 because the first cell is the king's blocked tile. Each step must move, by
        // at most one cell along x and y, onto a walkable cell; the length of the route is not
        // compared here.
        for (size_t i = 1; i < route.size(); ++i) {
            const Vec2 step = route[i] - route[i - 1];
            ASSERT_TRUE(std::abs(step.x) <= 1 && std::abs(step.y) <= 1 && !(step == Vec2{}));
            // The sum is at most 8 + 9 * 8 = 80, which a float holds exactly.
            const size_t cell =
                static_cast<size_t>(route[i].x + static_cast<float>(w) * route[i].y);
            ASSERT_TRUE(walkable[cell]);
        }
    }
    EXPECT_GT(withRoute, 100);  // the boards must exercise real searches
}

}  // namespace
