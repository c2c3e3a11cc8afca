/*
 * Draws the block slides that the selected piece's legal moves would trigger. When the selection
 * changes, Rebuild plays each legal move on a copy of the current state, gathers the tiles that
 * slid, and draws their start, landing and path as lines. The real match is only read.
 */
#include "aids/TriggerPreview.h"

#include <set>
#include <utility>

#include "board/Tile.h"
#include "engine/render/LineSet.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "rules/BoardSim.h"

TriggerPreview::TriggerPreview() = default;
TriggerPreview::~TriggerPreview() = default;

void TriggerPreview::Awake() {
    lines_ = gameObject().AddComponent<LineSet>();
    lines_->width = 3.0f;
}

void TriggerPreview::Update() {
    const GameManager* game = gameManager.Get();
    Tile* selected = game != nullptr && game->gameplayEnabled ? game->selectedTile.Get() : nullptr;
    if (selected == shownFor_.Get() && (selected != nullptr) == showing_) return;
    Rebuild(selected);
}

void TriggerPreview::Rebuild(Tile* selected) {
    shownFor_ = ObjectRef<Tile>(selected);
    showing_ = selected != nullptr;
    // Cleared before the early returns, so deselecting or a level without movables leaves no old
    // lines.
    lines_->Clear();
    const BoardManager* board = boardManager.Get();
    const Match* match = board != nullptr ? board->GetMatch() : nullptr;
    if (selected == nullptr || match == nullptr || match->Level().movables.empty() ||
        board->tilesContainer == nullptr || space == nullptr)
        return;
    const BoardSim& sim = match->Sim();
    const BoardSim::State* state = &match->Current();
    const int source = board->IndexOf(selected);
    // A tile that is not in the board's list has no index to simulate from.
    if (source < 0) return;

    // Every slide any move of this piece would set off: from where to where, each once.
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> slides;
    BoardSim::Report report;
    for (int target = 0; target < static_cast<int>(state->tiles.size()); ++target) {
        const BoardSim::Move move{source, target};
        if (!sim.IsLegal(*state, move)) continue;
        // A fresh copy for each move, so one move's slides do not carry into the next.
        BoardSim::State after = *state;
        // Emptied for the same reason: slidTiles should list this move's slides alone.
        report = {};
        sim.Apply(after, move, &report);
        for (int tile : report.slidTiles) {
            const auto& from = state->tiles[static_cast<size_t>(tile)];
            const auto& to = after.tiles[static_cast<size_t>(tile)];
            // Several moves can fire the same trigger; the set keeps one entry for equal start and
            // end squares, so no line is drawn twice.
            slides.insert({{from.x, from.y}, {to.x, to.y}});
        }
    }

    const SceneObject& container = *board->tilesContainer;
    auto at = [&](float x, float y) {
        return container.TransformPoint(space->At({x, y}, BoardSpace::Layer::PreviewLine));
    };
    // The r is half the side: 0.44 outlines a 0.88 square at the start, 0.3 a smaller 0.6 one at
    // the landing.
    auto square = [&](float x, float y, float r, ColorRGBA color) {
        const Vec3 a = at(x - r, y - r), b = at(x + r, y - r), c = at(x + r, y + r),
                   d = at(x - r, y + r);
        lines_->Add(a, b, color);
        lines_->Add(b, c, color);
        lines_->Add(c, d, color);
        lines_->Add(d, a, color);
    };
    // A tile going from (2, 3) to (4, 3) gets a large square at the first, a small one at the
    // second and a line between their centres.
    for (const auto& [from, to] : slides) {
        const float fx = static_cast<float>(from.first), fy = static_cast<float>(from.second);
        const float tx = static_cast<float>(to.first), ty = static_cast<float>(to.second);
        square(fx, fy, 0.44f, blockColor);
        square(tx, ty, 0.3f, landingColor);
        lines_->Add(at(fx, fy), at(tx, ty), landingColor);
    }
}
