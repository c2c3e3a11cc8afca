#include "screens/editor/LevelEditorView.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <algorithm>

#include "data/LevelResults.h"
#include "engine/i18n/Localization.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "ui/ClickAction.h"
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

std::string Text(const std::string& key, const std::vector<std::string>& args) {
    if (Localization::Instance == nullptr || key.empty()) return key;
    const std::string pattern = Localization::Instance->GetText(key);
    try {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        for (const std::string& a : args) store.push_back(a);
        for (size_t i = args.size(); i < 2; ++i) store.push_back(std::string());
        return fmt::vformat(pattern, store);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}

void FitToScreen(RectTransform* card, Vec2 design) {
    Canvas* canvas = card != nullptr ? card->GetCanvas() : nullptr;
    if (canvas == nullptr) return;
    const Vec2 screen = canvas->Size();
    // Clear of the HUD's top row and of the banner under the board.
    const float scale =
        std::min({1.0f, (screen.x - 48.0f) / design.x, (screen.y - 280.0f) / design.y});
    if (card->gameObject().LocalScale().x != scale)
        card->gameObject().SetLocalScale({scale, scale, 1.0f});
}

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
    FitToScreen(card, design);
    const std::string language =
        Localization::Instance != nullptr ? Localization::Instance->CurrentLanguage() : "";
    if (language != language_) {
        language_ = language;
        dirty_ = true;
    }
    if (dirty_) Refresh();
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
    if (status) status->SetText(Text(editor->StatusKey(), editor->StatusArgs()));
}

// ---- My levels ----

void MyLevelsView::Start() {
    if (editor != nullptr)
        editor->onMineChanged = [this] {
            dirty_ = true;
            armedDelete_ = 0;
        };
}

void MyLevelsView::Update() {
    FitToScreen(card, designSize);
    if (dirty_) Rebuild();
}

void MyLevelsView::Rebuild() {
    dirty_ = false;
    if (editor == nullptr || list == nullptr || !rowTemplate) return;
    list->DestroyChildren();
    const auto& levels = editor->Mine().Levels();
    if (empty != nullptr) empty->gameObject().SetActive(levels.empty());
    if (listRect != nullptr)
        listRect->sizeDelta = {listRect->sizeDelta.x,
                               std::max(rowHeight, rowHeight * static_cast<float>(levels.size()))};
    ObjectRef<LevelEditor> self(editor);
    for (size_t i = 0; i < levels.size(); ++i) {
        const MyLevels::Entry& entry = levels[i];
        const int id = entry.id;
        SceneObject& row = scene().Instantiate(rowTemplate, *list);
        if (auto* rt = row.GetComponent<RectTransform>())
            rt->anchoredPosition = {0.0f, -rowHeight * static_cast<float>(i)};
        auto* r = row.GetComponent<MyLevelRow>();
        if (r == nullptr) continue;
        if (r->name) r->name->SetText(entry.name);
        if (r->stars) {
            const int stars = LevelResults::BestStars(MyLevels::GameId(id));
            std::string text;
            for (int s = 0; s < 3; ++s) text += s < stars ? "\u2605" : "\u2606";
            r->stars->SetText(text);
        }
        auto wire = [&](SceneObject* button, const std::string& what,
                        std::function<void(LevelEditor&)> act) {
            if (button == nullptr) return;
            button->AddComponent<ControlId>("mylevels." + what + "." + std::to_string(id));
            if (auto* b = button->GetComponent<Button>())
                ClickAction::Bind(*b, [self, act] {
                    if (LevelEditor* e = self.Get()) act(*e);
                });
        };
        wire(r->play, "play", [id](LevelEditor& e) { e.PlaySaved(id); });
        wire(r->edit, "edit", [id](LevelEditor& e) { e.OpenSaved(id); });
        wire(r->rename, "rename", [id](LevelEditor& e) { e.AskRename(id); });
        // Deleting takes a second press on the same button, which then asks "Sure?".
        LocalizedLabel* caption =
            r->remove != nullptr ? r->remove->GetComponentInChildren<LocalizedLabel>() : nullptr;
        wire(r->remove, "delete", [this, id](LevelEditor& e) {
            if (armedDelete_ == id) {
                armedDelete_ = 0;
                e.Delete(id);
                return;
            }
            armedDelete_ = id;
            dirty_ = true;
        });
        if (caption != nullptr && armedDelete_ == id) caption->SetKey("editor_delete_sure");
        wire(r->code, "code", [id](LevelEditor& e) { e.CopySavedCode(id); });
    }
}
