#include "aids/TeachingLine.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/ui/CanvasGroupExtensions.h"
#include "data/DataManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "level/LevelCollection.h"
#include "level/LevelModel.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "data/FeatureSettings.h"
#include "ui/LocalizedLabel.h"

namespace {

// Piece kinds in the order a line is picked when a level brings more than one.
constexpr const char kKinds[] = "rbnqp";
// The lines: the first level, the first trigger, the first carried piece, then one per
// kind in the order above.
constexpr std::array<const char*, 8> lineKeys = {"teach_first", "teach_trigger", "teach_carry",
                                                 "teach_r",     "teach_b",       "teach_n",
                                                 "teach_q",     "teach_p"};

// What triggers can do beyond the first one, in the order a line is picked.
enum Trick : unsigned {
    QUEEN_TRIGGER = 1u << 0,  // a trigger for the queen
    PAWN_TRIGGER = 1u << 1,   // a trigger for pawns
    ANY_TRIGGER = 1u << 2,    // a trigger every piece fires
    TWO_BLOCKS = 1u << 3,     // one trigger that slides two blocks or more
    OFF_BOARD = 1u << 4,      // a block that slides past the board's edge
    RIDING = 1u << 5,         // a trigger tile that rides on its own block
};
constexpr std::array<const char*, 6> trickKeys = {"teach_trigger_q",  "teach_trigger_p",
                                                  "teach_trigger_any", "teach_two_blocks",
                                                  "teach_off_board",  "teach_riding"};

struct Ideas {
    std::set<char> kinds;
    bool trigger = false;
    bool carry = false;
    unsigned tricks = 0;
};

unsigned TricksOf(const LevelModel& level) {
    int width = 0, height = 1, run = 0;
    for (char c : level.board) {
        if (c == '\n') {
            ++height;
            run = 0;
        } else {
            width = std::max(width, ++run);
        }
    }
    unsigned tricks = 0;
    for (const MovableModel& m : level.movables) {
        if (m.targetPiece == PieceType::PieceList::Queen) tricks |= QUEEN_TRIGGER;
        if (m.targetPiece == PieceType::PieceList::Pawn) tricks |= PAWN_TRIGGER;
        if (m.targetPiece == PieceType::PieceList::Any) tricks |= ANY_TRIGGER;
        if (m.blocks.size() >= 2) tricks |= TWO_BLOCKS;
        for (const MovableSet& block : m.blocks) {
            const Vec2 v = block.GetDirection();
            for (const Vec2& p : block.pieces) {
                const float x = p.x + v.x, y = p.y - v.y;
                if (x < 0 || y < 0 || x >= static_cast<float>(width) ||
                    y >= static_cast<float>(height))
                    tricks |= OFF_BOARD;
                if (p == m.trigger) tricks |= RIDING;
            }
        }
    }
    return tricks;
}

Ideas IdeasOf(const LevelModel& level) {
    Ideas ideas;
    for (char c : level.board)
        if (std::string_view(kKinds).find(c) != std::string_view::npos) ideas.kinds.insert(c);
    ideas.trigger = !level.movables.empty();
    for (const MovableModel& m : level.movables)
        for (const MovableSet& block : m.blocks)
            if (!block.pieces.empty()) ideas.carry = true;
    ideas.tricks = TricksOf(level);
    return ideas;
}

}  // namespace

std::string TeachingLine::KeyFor(const LevelCollection& levels, int level) {
    std::vector<const LevelModel*> ordered;
    for (const LevelModel& model : levels.levels) ordered.push_back(&model);
    std::sort(ordered.begin(), ordered.end(),
              [](const LevelModel* a, const LevelModel* b) { return a->id < b->id; });
    Ideas seen;
    for (const LevelModel* model : ordered) {
        const Ideas here = IdeasOf(*model);
        if (model->id == level) {
            if (model == ordered.front()) return lineKeys[0];
            if (here.trigger && !seen.trigger) return lineKeys[1];
            if (here.carry && !seen.carry) return lineKeys[2];
            for (size_t k = 0; kKinds[k] != '\0'; ++k)
                if (here.kinds.contains(kKinds[k]) && !seen.kinds.contains(kKinds[k]))
                    return lineKeys[3 + k];
            for (size_t t = 0; t < trickKeys.size(); ++t)
                if ((here.tricks & ~seen.tricks & (1u << t)) != 0) return trickKeys[t];
            return "";
        }
        seen.kinds.insert(here.kinds.begin(), here.kinds.end());
        seen.trigger = seen.trigger || here.trigger;
        seen.carry = seen.carry || here.carry;
        seen.tricks |= here.tricks;
    }
    return "";
}

void TeachingLine::Start() {
    // A level may load before Start runs; the line is then already up and must not be hidden
    // again.
    if (group == nullptr || shown_) return;
    CanvasGroupExtensions::Hide(*group);
    group->gameObject().SetActive(false);
}

void TeachingLine::OnEnable() {
    loadedSub_ = BoardManager::OnLevelLoaded.Subscribe([this](int level) { Show(level); });
}

void TeachingLine::OnDisable() {
    loadedSub_.Reset();
}

void TeachingLine::Show(int level) {
    if (group == nullptr || text == nullptr || data == nullptr || !data->levelCollection) return;
    const std::string key = KeyFor(*data->levelCollection, level);
    if (key.empty() || !FeatureSettings::Teaching()) {
        Hide();
        return;
    }
    text->SetKey(key);
    shown_ = true;
    if (replaces != nullptr) replaces->SetActive(false);
    group->gameObject().SetActive(true);
    fade_.Kill();
    fade_ = CanvasGroupExtensions::FadeIn(*group, fadeTime);
    group->interactable = false;
    group->blocksRaycasts = false;  // a line to read, not a control
}

void TeachingLine::Hide() {
    // Lets callers hide freely: a second call neither restarts the fade nor touches the replaced
    // object again.
    if (!shown_) return;
    shown_ = false;
    if (replaces != nullptr) replaces->SetActive(true);
    fade_.Kill();
    // The callback holds the group's pointer and not this component, so finishing the fade reads
    // none of its members.
    CanvasGroup* g = group;
    fade_ = CanvasGroupExtensions::FadeOut(*g, fadeTime).OnComplete([g] {
        g->gameObject().SetActive(false);  // the board takes the room back
    });
}

void TeachingLine::Update() {
    if (!shown_) return;
    const BoardManager* board = boardManager.Get();
    // The first move, or the switch turned off.
    if ((board != nullptr && board->currentTurn > 0) || !FeatureSettings::Teaching()) Hide();
}
