/*
 * Finds a shortest route over the eight neighbours of each cell with A*, keeping the open cells in
 * a binary heap ordered by F. Reset attaches a grid and sizes the buffers; Search then pops the
 * cheapest open cell, improves its neighbours and, at the end cell, follows the cameFrom links
 * back. open_ holds cell indices and state_ holds each cell's slot in open_, so the two must
 * change together.
 */
#include "rules/PathfindingSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The fixed order in which a cell's neighbours are visited.
constexpr int kNeighborX[8] = {-1, 1, 0, 0, -1, 1, -1, 1};
// Pairs with kNeighborX by index: the four sides come first, then the diagonals, with k = 4 giving
// (-1, 1). Another order could pick a different route among equally long ones.
constexpr int kNeighborY[8] = {0, 0, -1, 1, 1, 1, -1, -1};

// The cost is taken in single precision and only then widened: ties between routes are
// decided on exactly these values.
double Distance(int ax, int ay, int bx, int by) {
    // (0, 0) to (3, 4) gives 5; a diagonal step gives the float nearest to the root of 2, about
    // 1.41421354.
    const int ix = std::abs(ax - bx);
    const int iy = std::abs(ay - by);
    return static_cast<double>(std::sqrt(static_cast<float>(ix * ix + iy * iy)));
}

// Truncates a board coordinate to its cell; false when that cell lies outside [0, size).
bool ToCell(float v, int size, int& cell) {
    // 2.9 falls in cell 2, and -0.5 truncates to zero and so falls in cell 0. NaN fails the
    // negated test.
    const float t = std::trunc(v);
    if (!(t >= 0.0f && t < static_cast<float>(size))) return false;
    cell = static_cast<int>(t);
    return true;
}

}  // namespace

PathfindingSolver::PathfindingSolver(const PathGrid& grid) {
    Reset(grid);
}

// Only the grid's address is kept, so the grid must outlive its use here. A cell is in the heap at
// most once, so the reserved size is enough.
void PathfindingSolver::Reset(const PathGrid& grid) {
    grid_ = &grid;
    state_.assign(static_cast<size_t>(grid.Size()), NodeState{});
    open_.clear();
    open_.reserve(static_cast<size_t>(grid.Size()));
}

double PathfindingSolver::Heuristic(const MyPathNode& a, const MyPathNode& b) {
    return Distance(a.X, a.Y, b.X, b.Y);
}

double PathfindingSolver::NeighborDistance(const MyPathNode& a, const MyPathNode& b) {
    return Heuristic(a, b);
}

bool PathfindingSolver::Search(Vec2 from, Vec2 to, std::vector<Vec2>* route) {
    int sx = 0, sy = 0, ex = 0, ey = 0;
    // Without a grid both sizes are 0, so ToCell refuses any coordinate and the search ends as
    // having no route.
    const int width = grid_ ? grid_->Width() : 0;
    const int height = grid_ ? grid_->Height() : 0;
    if (!ToCell(from.x, width, sx) || !ToCell(from.y, height, sy) || !ToCell(to.x, width, ex) ||
        !ToCell(to.y, height, ey)) {
        if (route) route->clear();
        return false;
    }
    return Search(sx, sy, ex, ey, route);
}

bool PathfindingSolver::Search(int startX, int startY, int endX, int endY,
                               std::vector<Vec2>* route) {
    if (route) route->clear();
    if (!grid_ || !grid_->Contains(startX, startY) || !grid_->Contains(endX, endY)) return false;
    // The grid may have been resized since Reset; keep the buffers in step with it.
    if (state_.size() != static_cast<size_t>(grid_->Size())) Reset(*grid_);

    const PathGrid& grid = *grid_;
    const int start = grid.IndexOf(startX, startY);
    const int end = grid.IndexOf(endX, endY);
    // A route of one cell, given even when that cell is a wall. Any other end cell must be
    // walkable to be reached.
    if (start == end) {
        if (route) route->emplace_back(static_cast<float>(startX), static_cast<float>(startY));
        return true;
    }

    // G, H and F may keep old values, because they are written before a cell is opened and not
    // read earlier.
    for (NodeState& s : state_) {
        s.set = Membership::None;
        s.cameFrom = -1;
        s.slot = -1;
    }
    open_.clear();

    // The start holds the king, so its own walkability is never asked.
    NodeState& first = state_[static_cast<size_t>(start)];
    first.G = 0.0;
    first.H = Distance(startX, startY, endX, endY);
    first.F = first.H;
    first.set = Membership::Open;
    Push(start);

    const int width = grid.Width();
    const int height = grid.Height();
    while (!open_.empty()) {
        const int x = Pop();
        // Tested when the end is popped, not when it is first seen, since a cheaper way to it may
        // still turn up while it waits in the heap.
        if (x == end) {
            if (route) BuildRoute(end, *route);
            return true;
        }
        NodeState& xs = state_[static_cast<size_t>(x)];
        xs.set = Membership::Closed;
        const MyPathNode& xn = grid.At(x);

        for (int k = 0; k < 8; ++k) {
            const int nx = xn.X + kNeighborX[k];
            const int ny = xn.Y + kNeighborY[k];
            if (nx < 0 || nx >= width || ny < 0 || ny >= height) continue;
            const int y = grid.IndexOf(nx, ny);
            // Only the target cell is asked, so a diagonal step may pass between two walls.
            if (grid.At(y).IsWall) continue;
            NodeState& ys = state_[static_cast<size_t>(y)];
            if (ys.set == Membership::Closed) continue;

            const double t = xs.G + Distance(xn.X, xn.Y, nx, ny);
            const bool isNew = ys.set != Membership::Open;
            // A way of equal cost does not replace the first one found.
            if (!isNew && !(t < ys.G)) continue;

            ys.set = Membership::Open;
            ys.cameFrom = x;
            ys.G = t;
            ys.H = Distance(nx, ny, endX, endY);
            ys.F = ys.G + ys.H;
            // F is already set here, because both calls order the heap by it.
            if (isNew)
                Push(y);
            else
                Update(y);
        }
    }
    return false;
}

// Takes positions in open_, not cell indices.
int PathfindingSolver::Compare(int a, int b) const {
    const double fa = state_[static_cast<size_t>(open_[static_cast<size_t>(a)])].F;
    const double fb = state_[static_cast<size_t>(open_[static_cast<size_t>(b)])].F;
    if (fa < fb) return -1;
    if (fa > fb) return 1;
    return 0;
}

void PathfindingSolver::SwapSlots(int i, int j) {
    std::swap(open_[static_cast<size_t>(i)], open_[static_cast<size_t>(j)]);
    state_[static_cast<size_t>(open_[static_cast<size_t>(i)])].slot = i;
    state_[static_cast<size_t>(open_[static_cast<size_t>(j)])].slot = j;
}

// Moves the new node up while it is strictly cheaper than its parent; from slot 5 the parents are
// 2 and then 0.
void PathfindingSolver::Push(int node) {
    int i = static_cast<int>(open_.size());
    open_.push_back(node);
    state_[static_cast<size_t>(node)].slot = i;
    while (i != 0) {
        const int parent = (i - 1) / 2;
        if (Compare(i, parent) >= 0) break;
        SwapSlots(i, parent);
        i = parent;
    }
}

// The heap must not be empty. The last node takes the root's place and sinks below cheaper
// children.
int PathfindingSolver::Pop() {
    const int result = open_.front();
    state_[static_cast<size_t>(result)].slot = -1;
    const int last = open_.back();
    open_.pop_back();
    if (open_.empty()) return result;
    open_.front() = last;
    state_[static_cast<size_t>(last)].slot = 0;

    const int count = static_cast<int>(open_.size());
    int p = 0;
    while (true) {
        int m = p;
        const int left = 2 * p + 1;
        const int right = 2 * p + 2;
        if (left < count && Compare(p, left) > 0) m = left;
        // Compares with m, the cheaper of the parent and the left child; on a tie the left child
        // is kept.
        if (right < count && Compare(m, right) > 0) m = right;
        if (m == p) break;
        SwapSlots(m, p);
        p = m;
    }
    return result;
}

// Moves a node whose F dropped by swaps with its array neighbours, not along the heap: the
// order of later pops, and with it the route among equals, depends on exactly this.
void PathfindingSolver::Update(int node) {
    // SwapSlots changes s.slot, so both loops follow the node as it moves. With F values 4, 6, 7
    // in slots 1 to 3 and this node at 5 in slot 4, it stops in slot 2.
    NodeState& s = state_[static_cast<size_t>(node)];
    const int count = static_cast<int>(open_.size());
    while (s.slot > 0 && Compare(s.slot - 1, s.slot) > 0) SwapSlots(s.slot - 1, s.slot);
    while (s.slot + 1 < count && Compare(s.slot + 1, s.slot) < 0) SwapSlots(s.slot + 1, s.slot);
}

void PathfindingSolver::BuildRoute(int end, std::vector<Vec2>& route) const {
    // Count the links first so the route is filled back to front in one allocation.
    size_t length = 0;
    // The start keeps cameFrom -1, which ends the walk and counts both end cells.
    for (int n = end; n != -1; n = state_[static_cast<size_t>(n)].cameFrom) ++length;
    route.resize(length);
    for (int n = end; n != -1; n = state_[static_cast<size_t>(n)].cameFrom) {
        const MyPathNode& node = grid_->At(n);
        route[--length] = Vec2(static_cast<float>(node.X), static_cast<float>(node.Y));
    }
}
