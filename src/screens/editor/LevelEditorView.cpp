#include "screens/editor/LevelEditorView.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "data/LevelResults.h"
#include "engine/i18n/Localization.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeasurer.h"
#include "level/Utf8.h"
#include "ui/ClickAction.h"
#include "screens/editor/EditorCard.h"
#include "screens/editor/controller/LevelEditor.h"
#include "ui/LocalizedLabel.h"
#include "ui/Theme.h"

namespace {

constexpr ColorRGBA kPlain{0.78f, 0.74f, 0.64f, 1.0f};
constexpr ColorRGBA kPlainDark{0.62f, 0.58f, 0.50f, 1.0f};
constexpr ColorRGBA kHole{0.09f, 0.11f, 0.16f, 1.0f};
constexpr ColorRGBA kGoal{0.93f, 0.75f, 0.35f, 1.0f};
constexpr ColorRGBA kTrigger{0.45f, 0.62f, 0.86f, 1.0f};
constexpr ColorRGBA kPieceInk{0.10f, 0.11f, 0.15f, 1.0f};
constexpr ColorRGBA kBlockInk{0.75f, 0.22f, 0.30f, 1.0f};

std::string KindText(PieceType::PieceList kind) {
    if (kind == PieceType::PieceList::Any) return "\u2731";  // heavy asterisk: every kind
    return LevelEditorView::PieceGlyph(PieceType::Pieces[static_cast<size_t>(kind)][0]);
}

}  // namespace

std::string LevelEditorView::PieceGlyph(char code) {
    switch (code) {
        case 'k':
            return "\u2654";
        case 'q':
            return "\u2655";
        case 'r':
            return "\u2656";
        case 'b':
            return "\u2657";
        case 'n':
            return "\u2658";
        case 'p':
            return "\u2659";
        default:
            return "";
    }
}

std::string LevelEditorView::ArrowGlyph(int direction) {
    static const char* const arrows[] = {"\u2191", "\u2193", "\u2190", "\u2192",
                                         "\u2196", "\u2197", "\u2199", "\u2198"};
    return direction >= 0 && direction < 8 ? arrows[direction] : "?";
}

void LevelEditorView::Start() {
    if (editor != nullptr) editor->onChanged = [this] { dirty_ = true; };
}

void LevelEditorView::Update() {
    Canvas* canvas = card != nullptr ? card->GetCanvas() : nullptr;
    const bool tall = canvas != nullptr && canvas->Size().y > canvas->Size().x;
    const Vec2 design = tall ? tallSize : designSize;
    if (card != nullptr && !(card->sizeDelta == design)) card->sizeDelta = design;
    if (side != nullptr) {
        const Vec2 at = tall ? sideBelow : Vec2{};
        if (!(side->anchoredPosition == at)) side->anchoredPosition = at;
    }
    FitEditorCard(card, design);
    LayoutSquares(tall);
    const std::string language =
        Localization::Instance != nullptr ? Localization::Instance->CurrentLanguage() : "";
    if (language != language_) {
        language_ = language;
        dirty_ = true;
    }
    if (dirty_) Refresh();
}

void LevelEditorView::LayoutSquares(bool tall) {
    if (editor == nullptr) return;
    const int w = editor->Level().Width(), h = editor->Level().Height();
    if (w == laidOut_.x && h == laidOut_.y && tall == laidOutTall_) return;
    laidOut_ = {w, h};
    laidOutTall_ = tall;
    // The board takes the room beside the tools (or above them when tall), its squares as
    // large as that room allows for its size, centred in it.
    const Vec2 room = tall ? boardRoomTall : boardRoom;
    const float step = std::min({room.x / static_cast<float>(w), room.y / static_cast<float>(h),
                                 kLargestStep});
    const float size = step * 0.94f;
    const Vec2 origin{boardOrigin.x + (room.x - step * static_cast<float>(w)) * 0.5f,
                      boardOrigin.y + (room.y - step * static_cast<float>(h)) * 0.5f};
    const float scale = step / 106.0f;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            Square& sq = squares[static_cast<size_t>(x + kSide * y)];
            if (sq.object == nullptr) continue;
            if (auto* rect = sq.object->GetComponent<RectTransform>()) {
                rect->anchoredPosition = {origin.x + step * static_cast<float>(x),
                                          origin.y + step * static_cast<float>(y)};
                rect->sizeDelta = {size, size};
            }
            if (sq.glyph != nullptr) {
                sq.glyph->fontSize = 72.0f * scale;
                if (auto* r = sq.glyph->gameObject().GetComponent<RectTransform>())
                    r->sizeDelta = {size, size};
            }
            if (sq.mark != nullptr) {
                sq.mark->fontSize = 28.0f * scale;
                if (auto* r = sq.mark->gameObject().GetComponent<RectTransform>())
                    r->sizeDelta = {size * 0.9f, size * 0.36f};
            }
        }
}

void LevelEditorView::Refresh() {
    dirty_ = false;
    if (editor == nullptr) return;
    const EditableLevel& level = editor->Level();
    const auto selected = editor->SelectedTrigger();
    const EditTrigger* trigger = selected ? level.TriggerAt(*selected) : nullptr;
    const LevelCheck::Outcome* outcome = editor->Outcome();
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            Square& sq = squares[static_cast<size_t>(x + kSide * y)];
            if (sq.object == nullptr) continue;
            const EditSquare s{x, y};
            const bool inside = level.Inside(s);
            sq.object->SetActive(inside);
            if (!inside) continue;
            const char cell = level.At(s);
            const EditTrigger* t = level.TriggerAt(s);
            ColorRGBA fill = (x + y) % 2 == 0 ? kPlain : kPlainDark;
            if (cell == EditableLevel::HOLE) fill = kHole;
            if (cell == EditableLevel::GOAL) fill = kGoal;
            if (t != nullptr) fill = kTrigger;
            if (outcome != nullptr && outcome->square == s) fill = {0.86f, 0.36f, 0.36f, 1.0f};
            if (sq.fill) sq.fill->color = fill;
            if (sq.glyph) {
                sq.glyph->SetText(cell == EditableLevel::GOAL ? "\u25CE" : PieceGlyph(cell));
                sq.glyph->color = kPieceInk;
            }
            std::string mark;
            if (t != nullptr) {
                mark = KindText(t->kind);
                if (!t->blocks.empty())
                    mark += ArrowGlyph(static_cast<int>(t->blocks[0].direction)) +
                            std::to_string(t->blocks[0].steps);
            } else if (trigger != nullptr && !trigger->blocks.empty() &&
                       std::find(trigger->blocks[0].tiles.begin(), trigger->blocks[0].tiles.end(),
                                 s) != trigger->blocks[0].tiles.end()) {
                mark = "\u25A0";  // a tile of the selected trigger's block
            }
            if (sq.mark) {
                sq.mark->SetText(mark);
                sq.mark->color = t != nullptr && s == selected ? Theme::ink : kBlockInk;
            }
        }
    }
    for (size_t i = 0; i < tools.size(); ++i)
        if (tools[i])
            tools[i]->color = static_cast<int>(i) == static_cast<int>(editor->CurrentTool())
                                  ? Theme::gold
                                  : Theme::row;
    if (triggerKind) triggerKind->SetText(KindText(editor->TriggerKind()));
    if (triggerDirection)
        triggerDirection->SetText(ArrowGlyph(static_cast<int>(editor->TriggerDirection())));
    if (triggerSteps) triggerSteps->SetText(std::to_string(editor->TriggerSteps()));
    if (size)
        size->SetText(std::to_string(level.Width()) + " \u00D7 " + std::to_string(level.Height()));
    if (status) status->SetText(EditorText(editor->StatusKey(), editor->StatusArgs()));
}
