/*
 * Shows a LevelEditor's state on screen: one view paints the board, the tool settings and the
 * status line, the other lists the saved levels with their buttons. Neither view changes a level
 * itself; a click on a list row calls back into the editor by level id. The editor's change
 * callbacks set a dirty flag, and the next Update does the repainting or rebuilding, so several
 * changes in one frame cost one pass. The list is virtual: Rebuild sizes it for all levels, and
 * Cull builds rows as they are wanted and switches them on and off at the frame's end. Both
 * Updates also compare the canvas's shape with the last one and move to a tall or a wide layout.
 */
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
// Ink for the small marks, apart from the mark on the selected trigger's own square.
constexpr ColorRGBA kBlockInk{0.75f, 0.22f, 0.30f, 1.0f};

// Looks up the key and fills in the arguments. Without a Localization the key itself comes back,
// and a pattern that cannot be formatted is shown as it stands rather than throwing into the
// frame.
std::string Text(const std::string& key, const std::vector<std::string>& args) {
    if (Localization::Instance == nullptr || key.empty()) return key;
    const std::string pattern = Localization::Instance->GetText(key);
    try {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        for (const std::string& a : args) store.push_back(a);
        // Pads to two arguments, because fmt throws on a placeholder with no argument. "{0} of
        // {1}" given just "5" becomes "5 of " instead of falling back to the raw pattern.
        for (size_t i = args.size(); i < 2; ++i) store.push_back(std::string());
        return fmt::vformat(pattern, store);
    } catch (const fmt::format_error&) {
        return pattern;
    }
}

// Shrinks the card evenly to fit the canvas and never enlarges it. A 1000 x 800 design on a 1280 x
// 720 canvas gives 1.232 across and 0.55 down, so the scale is 0.55.
void FitToScreen(RectTransform* card, Vec2 design) {
    Canvas* canvas = card != nullptr ? card->GetCanvas() : nullptr;
    if (canvas == nullptr) return;
    const Vec2 screen = canvas->Size();
    // Clear of the HUD's top row and of the banner under the board.
    const float scale =
        std::min({1.0f, (screen.x - 48.0f) / design.x, (screen.y - 280.0f) / design.y});
    // This runs every frame, so it writes just when the scale differs. Comparing x is enough
    // because x and y are set to the same value here.
    if (card->gameObject().LocalScale().x != scale)
        card->gameObject().SetLocalScale({scale, scale, 1.0f});
}

// The name cut with an ellipsis where it would run past `width` at the label's size.
std::string CutToWidth(const std::string& text, const Label& label, float width) {
    const TextMeasurer& measure = TextMeasurer::Current();
    if (measure.Width(text, label.fontSize, label.bold) <= width) return text;
    // Cuts by UTF-8 character, not by byte, so a multi-byte letter is never split.
    const auto chars = Utf8::Characters(text);
    std::string cut;
    // Each trial is measured with the ellipsis already on it, so the finished text fits too. If
    // not even the first character fits, the ellipsis alone is returned.
    for (const std::string& c : chars) {
        if (measure.Width(cut + c + "\u2026", label.fontSize, label.bold) > width) break;
        cut += c;
    }
    return cut + "\u2026";
}

// Any is answered before the table is used; another kind indexes Pieces by its enum value, and the
// first character of that entry picks the glyph.
std::string KindText(PieceType::PieceList kind) {
    if (kind == PieceType::PieceList::Any) return "\u2731";  // heavy asterisk: every kind
    return LevelEditorView::PieceGlyph(PieceType::Pieces[static_cast<size_t>(kind)][0]);
}

}  // namespace

// Expects lower-case codes. Any other cell gives an empty string, which is how Refresh clears the
// glyph of a square without a piece.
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

// The order is up, down, left, right, then up-left, up-right, down-left, down-right. Callers pass
// a direction enum cast to int, so the table must keep the enum's order; a number outside 0 to 7
// shows as "?".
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
    // Without a canvas the wide layout is used.
    const Vec2 design = tall ? tallSize : designSize;
    if (card != nullptr && !(card->sizeDelta == design)) card->sizeDelta = design;
    if (side != nullptr) {
        const Vec2 at = tall ? sideBelow : Vec2{};
        if (!(side->anchoredPosition == at)) side->anchoredPosition = at;
    }
    FitToScreen(card, design);
    LayoutSquares(tall);
    // The status text is written as finished text, so a change of language must be noticed here
    // and the line written again.
    const std::string language =
        Localization::Instance != nullptr ? Localization::Instance->CurrentLanguage() : "";
    if (language != language_) {
        language_ = language;
        dirty_ = true;
    }
    if (dirty_) Refresh();
}

// Places and sizes the squares for the level's current size and the canvas's shape. Colours and
// glyphs are left to Refresh, which also hides the squares outside the level.
void LevelEditorView::LayoutSquares(bool tall) {
    if (editor == nullptr) return;
    const int w = editor->Level().Width(), h = editor->Level().Height();
    // Called every frame, so it stops here unless the width, the height or the layout has changed
    // since the last pass.
    if (w == laidOut_.x && h == laidOut_.y && tall == laidOutTall_) return;
    laidOut_ = {w, h};
    laidOutTall_ = tall;
    // The board takes the room beside the tools (or above them when tall), its squares as
    // large as that room allows for its size, centred in it.
    const Vec2 room = tall ? boardRoomTall : boardRoom;
    // The tighter direction decides. In a room of 800 x 800 an 8 x 5 level could have steps of 100
    // across or 160 down; it gets 100, or kLargestStep if that is smaller.
    const float step = std::min({room.x / static_cast<float>(w), room.y / static_cast<float>(h),
                                 kLargestStep});
    // The square fills 94% of its step, and the rest is the gap to its neighbour.
    const float size = step * 0.94f;
    // Half of the unused room goes before the board. With 800 x 800 and a step of 100, an 8 x 5
    // level uses 500 of the height, so it is shifted by 150.
    const Vec2 origin{boardOrigin.x + (room.x - step * static_cast<float>(w)) * 0.5f,
                      boardOrigin.y + (room.y - step * static_cast<float>(h)) * 0.5f};
    // The font sizes below are meant for a step of 106. At a step of 53 the scale is 0.5, giving
    // 36 for the glyph and 14 for the mark.
    const float scale = step / 106.0f;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The index uses kSide and not the level's width, so a square keeps its object when
            // the level is resized. Refresh must use the same formula.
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

// Repaints everything from the editor's current state, keeping nothing from the last pass, so it
// may run at any time after a change.
void LevelEditorView::Refresh() {
    dirty_ = false;
    if (editor == nullptr) return;
    const EditableLevel& level = editor->Level();
    const auto selected = editor->SelectedTrigger();
    // Null when nothing is selected or when the selected square holds no trigger, so each use
    // below tests it.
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
            // Later tests override earlier ones: checkerboard, hole, goal, trigger, and last the
            // square named by the check's outcome. A trigger square named by the outcome is
            // therefore red, not blue.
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
            // A trigger's mark is its kind, followed by the arrow and steps of its first block.
            // For direction 3 and 2 steps the kind's glyph is followed by a right arrow and "2";
            // without blocks the kind stands alone.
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
                // With nothing selected the optional is empty and compares unequal to every
                // square, so no mark gets the selected ink.
                sq.mark->color = t != nullptr && s == selected ? Theme::ink : kBlockInk;
            }
        }
    }
    // A tool's place in the list must equal its enum value, or the wrong one is lit in gold.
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
    if (editor == nullptr) return;
    // Just a flag: rebuilding here would destroy the rows at once, perhaps including the one whose
    // button handler is still running.
    editor->onMineChanged = [this] { dirty_ = true; };
    // The trace's lines name every row: the ones not built yet are built for them.
    editor->describeRows = [this] {
        BuildAll();
        return RowLines();
    };
    editor->describeScores = [this] {
        BuildAll();
        return ScoreLines();
    };
}

void MyLevelsView::OnEnable() {
    // Scrolling, the focus and fades have all moved by the frame's end.
    endOfFrame_ = scene().EndOfFrame().Subscribe([this] { Cull(); });
}

void MyLevelsView::OnDisable() {
    // Ends the subscription, so Cull no longer runs at the frame's end while the view is disabled.
    endOfFrame_.Reset();
}

// Collects the indices of the rows that should be on: the two ends, those in view and those around
// the focus. The result is sorted and without duplicates, as the binary searches on it require.
std::vector<std::size_t> MyLevelsView::WantedRows() const {
    std::vector<std::size_t> want;
    const std::size_t n = rows_.size();
    const auto* group = gameObject().GetComponent<CanvasGroup>();
    // The empty test also protects n - 1 below, which would wrap around for an unsigned zero.
    if (n == 0 || (group != nullptr && group->alpha <= 0.0f)) return want;  // not on screen
    const auto last = static_cast<double>(n - 1);
    auto add = [&](double from, double to) {
        // Converting a NaN or an infinity to an index would be undefined, so such a range is
        // dropped.
        if (!std::isfinite(from) || !std::isfinite(to)) return;
        const auto a = static_cast<std::size_t>(std::clamp(from, 0.0, last));
        const auto b = static_cast<std::size_t>(std::clamp(to, 0.0, last));
        // Clamping alone would turn a range wholly outside the list into its nearest end. With 10
        // rows, -5 to -1 clamps to 0 to 0, and the test on the unclamped values keeps row 0 from
        // being added.
        for (std::size_t i = a; i <= b && to >= 0.0 && from <= last; ++i) want.push_back(i);
    };
    // The first and the last: where Tab and Shift+Tab come into the list from outside it.
    add(0.0, 0.0);
    add(last, last);
    // The rows in view, and two either side so a step of scrolling never shows a gap.
    constexpr double kSpare = 2.0;
    const auto* first = rows_[0] != nullptr ? rows_[0]->GetComponent<RectTransform>() : nullptr;
    if (first != nullptr && viewport != nullptr) {
        const Rect top = first->ScreenRect();
        const Rect view = viewport->ScreenRect();
        // The distance between rows is measured on screen, so it includes the gap and the card's
        // scale. A lone row has no neighbour to measure against, and its height serves instead.
        float step = top.height;
        if (n > 1 && rows_[1] != nullptr)
            if (const auto* second = rows_[1]->GetComponent<RectTransform>())
                step = second->ScreenRect().y - top.y;
        // Say the step is 100, the row height 84, the first row's top at -450 and the view runs
        // from 0 to 600. The first term is floor(3.66) - 2 = 1 and the second ceil(10.5) + 2 = 13,
        // so rows 1 to 13 are wanted.
        if (step > 0.0f)
            add(std::floor((view.y - top.y - top.height) / step) - kSpare,
                std::ceil((view.y + view.height - top.y) / step) + kSpare);
    }
    // The row the keyboard is on, and the rows its next step may land on.
    if (const SceneObject* focused = focusedControl ? focusedControl() : nullptr)
        for (const SceneObject* o = focused; o != nullptr; o = o->Parent())
            if (o->Parent() == list) {
                // The focus is usually on a button inside a row, so the loop climbs to the list's
                // direct child. A row being destroyed is passed over, since its index belongs to
                // the list before the rebuild.
                if (const auto* r = o->GetComponent<MyLevelRow>(); r != nullptr && !o->IsBeingDestroyed())
                    add(static_cast<double>(r->index) - 1.0, static_cast<double>(r->index) + 1.0);
                break;
            }
    std::sort(want.begin(), want.end());
    want.erase(std::unique(want.begin(), want.end()), want.end());
    return want;
}

// Compares the wanted rows with on_, the sorted indices switched on last time, and touches just
// the differences. A row that leaves the view is switched off but kept, so scrolling back does not
// build it again.
void MyLevelsView::Cull() {
    if (dirty_) return;  // the levels changed: rebuilt at the next update
    std::vector<std::size_t> want = WantedRows();
    for (const std::size_t i : on_)
        if (!std::binary_search(want.begin(), want.end(), i) && rows_[i] != nullptr)
            rows_[i]->SetActive(false);
    for (const std::size_t i : want) {
        // Rows already on are left alone, so their captions are not set again every frame.
        if (std::binary_search(on_.begin(), on_.end(), i)) continue;
        if (rows_[i] == nullptr && BuildRow(i) == nullptr) continue;
        rows_[i]->SetActive(true);
        // Its captions now rather than at its first frame: it may be in view already.
        for (LocalizedLabel* caption : rows_[i]->GetComponentsInChildren<LocalizedLabel>())
            caption->SetKey(caption->key);
    }
    on_ = std::move(want);
}

void MyLevelsView::Update() {
    // A tall screen takes the rows in two lines, name and stars over the buttons, on a
    // narrower card: the same text stays readable on a phone held upright.
    Canvas* canvas = card != nullptr ? card->GetCanvas() : nullptr;
    const bool isTall = canvas != nullptr && canvas->Size().y > canvas->Size().x;
    if (isTall != tall_) {
        tall_ = isTall;
        // A row's geometry is fixed when it is built, so a change of shape needs new rows.
        dirty_ = true;
        // The header's buttons and the list make room for each other on the narrow card.
        if (newButton != nullptr) newButton->anchoredPosition = tall_ ? Vec2{40.0f, 130.0f}
                                                                      : Vec2{40.0f, 36.0f};
        if (pasteButton != nullptr) pasteButton->anchoredPosition = tall_ ? Vec2{300.0f, 130.0f}
                                                                          : Vec2{1000.0f, 36.0f};
        if (closeButton != nullptr) closeButton->anchoredPosition = tall_ ? Vec2{870.0f, 30.0f}
                                                                          : Vec2{1270.0f, 30.0f};
        // The narrow card's message line takes three lines where the wide one takes two.
        if (status != nullptr)
            if (auto* rt = status->gameObject().GetComponent<RectTransform>()) {
                rt->sizeDelta = tall_ ? Vec2{tallDesign.x - 100.0f, 140.0f}
                                      : Vec2{designSize.x - 100.0f, 84.0f};
                rt->anchoredPosition = {0.0f, tall_ ? -6.0f : -12.0f};
            }
        if (viewport != nullptr) {
            viewport->sizeDelta = tall_ ? Vec2{-80.0f, -400.0f} : Vec2{-80.0f, -270.0f};
            viewport->anchoredPosition = tall_ ? Vec2{0.0f, 50.0f} : Vec2{0.0f, 35.0f};
        }
    }
    const Vec2 design = tall_ ? tallDesign : designSize;
    if (card != nullptr && !(card->sizeDelta == design)) card->sizeDelta = design;
    FitToScreen(card, design);
    // Delete's second press counts only straight after the first: a press anywhere else,
    // another key or a closed list disarms it.
    if (armedDelete_ != 0 && editor != nullptr) {
        const Input* input = Input::Instance;
        // Closing the list also disarms, so reopening it never finds a Delete waiting for its
        // second press.
        bool disarm = !editor->MineOpen();
        if (input != nullptr) {
            const RectTransform* rect =
                armedButton_ != nullptr ? armedButton_->GetComponent<RectTransform>() : nullptr;
            // A press on the armed button itself is let through, as it may be the confirming
            // click. If that button is unknown, any press disarms.
            if (input->PointerPressedThisFrame() &&
                (rect == nullptr || !rect->Contains(input->PointerPosition())))
                disarm = true;
            // Return and Space are spared because they can be the confirming press; the pad's A is
            // likewise absent from the list below.
            if (input->AnyKeyDown() && !input->GetKeyDown(Key::Return) &&
                !input->GetKeyDown(Key::Space))
                disarm = true;
            for (PadButton b : {PadButton::B, PadButton::X, PadButton::Y, PadButton::DpadUp,
                                PadButton::DpadDown, PadButton::DpadLeft, PadButton::DpadRight})
                if (input->GetPadDown(b)) disarm = true;
        }
        if (disarm) Disarm();
    }
    if (status != nullptr && editor != nullptr) {
        // The message belongs to the list just while the list is open and the editor is not;
        // otherwise the line is blank.
        const std::string text = editor->MineOpen() && !editor->EditorOpen()
                                     ? Text(editor->StatusKey(), editor->StatusArgs())
                                     : std::string();
        if (status->Text() != text) status->SetText(text);
    }
    // Rebuild leaves its rows switched off, so Cull follows at once to bring up the wanted ones in
    // this same update.
    if (dirty_) {
        Rebuild();
        Cull();
    }
}

// Rearranges a freshly built row for the tall card. BuildRow calls it before cutting the name,
// because the cut reads the width set here.
void MyLevelsView::TwoLines(SceneObject& row, MyLevelRow& r) {
    const float width = tallDesign.x - 80.0f;
    // Rows are tallRowHeight apart, so taking 16 off the height leaves the gap between them.
    if (auto* rt = row.GetComponent<RectTransform>()) rt->sizeDelta = {width, tallRowHeight - 16.0f};
    auto place = [](SceneObject* o, Vec2 at, Vec2 size) {
        if (o == nullptr) return;
        if (auto* rt = o->GetComponent<RectTransform>()) {
            rt->anchoredPosition = at;
            rt->sizeDelta = size;
        }
    };
    // The name over its best and par line, neither running into the other.
    if (r.name != nullptr) place(&r.name->gameObject(), {30.0f, -56.0f}, {width - 280.0f, 56.0f});
    if (r.best != nullptr) place(&r.best->gameObject(), {30.0f, -12.0f}, {width - 280.0f, 30.0f});
    if (r.stars != nullptr) place(&r.stars->gameObject(), {width - 220.0f, -40.0f}, {190.0f, 70.0f});
    SceneObject* buttons[] = {r.play, r.edit, r.rename, r.code, r.remove};
    // Five equal buttons with four gaps and a margin of 30 at each side. A width of 1000 gives
    // (1000 - 60 - 40) / 5 = 180, so they start at 30, 220, 410, 600 and 790, and the last ends at
    // 970.
    const float gap = 10.0f, each = (width - 60.0f - 4.0f * gap) / 5.0f;
    for (int i = 0; i < 5; ++i) {
        place(buttons[i], {30.0f + (each + gap) * static_cast<float>(i), 48.0f}, {each, 84.0f});
        if (buttons[i] != nullptr)
            if (Label* text = buttons[i]->GetComponentInChildren<Label>()) {
                text->fontSize = 34.0f;
                if (auto* rt = text->gameObject().GetComponent<RectTransform>())
                    rt->sizeDelta = {each - 8.0f, 80.0f};
            }
    }
}

// Restores the caption if its label still exists, then forgets the armed row. An id of 0 means
// that nothing is armed, so calling this twice does no harm.
void MyLevelsView::Disarm() {
    if (LocalizedLabel* c = armedCaption_.Get()) c->SetKey("editor_delete");
    armedDelete_ = 0;
    armedButton_ = nullptr;
    armedCaption_ = {};
}

// Gives one line per built row, "shown" when the row's centre lies inside the list's parent and
// "off" otherwise. Unbuilt rows are left out, which is why the callback in Start runs BuildAll
// first.
std::vector<std::string> MyLevelsView::RowLines() const {
    std::vector<std::string> out;
    if (list == nullptr) return out;
    const auto* view = list->Parent() != nullptr ? list->Parent()->GetComponent<RectTransform>()
                                                 : nullptr;
    for (const SceneObject* built : rows_) {
        if (built == nullptr) continue;
        const SceneObject& row = *built;
        const auto* r = row.GetComponent<MyLevelRow>();
        const auto* rect = row.GetComponent<RectTransform>();
        if (r == nullptr || rect == nullptr || row.IsDestroyed()) continue;
        const bool shown = view != nullptr && view->ScreenRect().Contains(rect->ScreenRect().Center());
        out.push_back(std::string(shown ? "shown " : "off ") +
                      (r->name != nullptr ? r->name->Text() : std::string()));
    }
    return out;
}

std::vector<std::string> MyLevelsView::ScoreLines() const {
    std::vector<std::string> out;
    if (list == nullptr) return out;
    for (const SceneObject* built : rows_) {
        if (built == nullptr) continue;
        const SceneObject& row = *built;
        const auto* r = row.GetComponent<MyLevelRow>();
        if (r == nullptr || row.IsDestroyed()) continue;
        out.push_back((r->name != nullptr ? r->name->Text() : std::string()) + ": " +
                      (r->best != nullptr ? r->best->Text() : std::string()));
    }
    return out;
}

// Drops all rows and prepares an empty slot per level. Everything that refers to the old rows by
// pointer or index must be cleared here with them.
void MyLevelsView::Rebuild() {
    dirty_ = false;
    if (editor == nullptr || list == nullptr || !rowTemplate) return;
    list->DestroyChildren();
    rows_.clear();
    on_.clear();
    armedDelete_ = 0;
    armedButton_ = nullptr;
    const auto& levels = editor->Mine().Levels();
    if (empty != nullptr) empty->gameObject().SetActive(levels.empty());
    const float step = tall_ ? tallRowHeight : rowHeight;
    // The list gets its full height before its rows exist, so scrolling covers all levels from the
    // start. With a step of 100, 12 levels give 1200, and an empty list still keeps one step.
    if (listRect != nullptr)
        listRect->sizeDelta = {tall_ ? tallDesign.x - 80.0f : designSize.x - 120.0f,
                               std::max(step, step * static_cast<float>(levels.size()))};
    // A row is built when it is first wanted (Cull); the first two now, which tell where
    // every other one lies.
    rows_.assign(levels.size(), nullptr);
    // WantedRows measures these two to find the row distance; without them it could not tell which
    // rows are in view.
    for (std::size_t i = 0; i < std::min<std::size_t>(2, rows_.size()); ++i)
        if (SceneObject* row = BuildRow(i)) row->SetActive(false);  // on when wanted
}

// Builds the missing rows without changing what is on screen: a new row is switched off unless on_
// lists it. A pending rebuild goes first, so the rows match the current levels.
void MyLevelsView::BuildAll() {
    if (dirty_) Rebuild();
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == nullptr && BuildRow(i) != nullptr &&
            !std::binary_search(on_.begin(), on_.end(), i))
            rows_[i]->SetActive(false);
}

SceneObject* MyLevelsView::BuildRow(std::size_t i) {
    const auto& levels = editor->Mine().Levels();
    // Both sizes are checked because rows_ dates from the last Rebuild, while the levels may have
    // changed since.
    if (i >= levels.size() || i >= rows_.size()) return nullptr;
    const float step = tall_ ? tallRowHeight : rowHeight;
    // The click handlers hold this reference and ask it for the editor at each click, so a click
    // after the editor is gone does nothing.
    ObjectRef<LevelEditor> self(editor);
    const MyLevels::Entry& entry = levels[i];
    // Handlers capture the id by value and not the entry, which is a reference into a list that
    // can change.
    const int id = entry.id;
    SceneObject& row = scene().Instantiate(rowTemplate, *list);
    if (auto* rt = row.GetComponent<RectTransform>())
        rt->anchoredPosition = {0.0f, step * static_cast<float>(i)};  // downwards
    // Recorded before the component test, so a row without a MyLevelRow is still kept, and is not
    // built again by the next Cull.
    rows_[i] = &row;
    auto* r = row.GetComponent<MyLevelRow>();
    if (r == nullptr) return &row;
    r->index = i;
    if (tall_) TwoLines(row, *r);
    if (r->name) {
        const RectTransform* nameRect = r->name->gameObject().GetComponent<RectTransform>();
        const float width = nameRect != nullptr ? nameRect->sizeDelta.x : 380.0f;
        r->name->SetText(CutToWidth(entry.name, *r->name, width));
    }
    if (r->stars) {
        const int stars = LevelResults::BestStars(MyLevels::GameId(id));
        std::string text;
        // Filled stars come first: a best of 2 gives two filled and one hollow.
        for (int s = 0; s < 3; ++s) text += s < stars ? "\u2605" : "\u2606";
        r->stars->SetText(text);
    }
    auto wire = [&](SceneObject* button, const std::string& what,
                    std::function<void(LevelEditor&)> act) {
        if (button == nullptr) return;
        // The control's name is built from the level's id, such as "mylevels.play.7", so it stays
        // the same when the row moves to another place in the list.
        button->AddComponent<ControlId>("mylevels." + what + "." + std::to_string(id));
        if (auto* b = button->GetComponent<Button>())
            ClickAction::Bind(*b, [self, act] {
                if (LevelEditor* e = self.Get()) act(*e);
            });
    };
    wire(r->play, "play", [id](LevelEditor& e) { e.PlaySaved(id); });
    wire(r->edit, "edit", [id](LevelEditor& e) { e.OpenSaved(id); });
    wire(r->rename, "rename", [id](LevelEditor& e) { e.AskRename(id); });
    if (r->best != nullptr) {
        const int moves = LevelResults::BestMoves(MyLevels::GameId(id));
        const char* bestKey = "editor_mine_best";
        const char* parKey = "editor_mine_par";
        // Either half may be missing: no best moves leaves just the par, and a par of 0 leaves
        // just the best. The dot is added when both are there.
        std::string text = moves > 0 ? Text(bestKey, {std::to_string(moves)}) : std::string();
        if (entry.par > 0)
            text += (text.empty() ? "" : " \u00b7 ") + Text(parKey, {std::to_string(entry.par)});
        r->best->SetText(text);
    }
    // Deleting takes a second press on the same button, which then asks "Sure?". The
    // captions change in place: a rebuilt row would lose the keyboard's focus.
    ObjectRef<LocalizedLabel> caption(
        r->remove != nullptr ? r->remove->GetComponentInChildren<LocalizedLabel>() : nullptr);
    SceneObject* removeButton = r->remove;
    // The first press clears whichever row was armed before and arms this one; a second press
    // finds its own id and deletes. Disarm comes before Delete, so the armed state never outlives
    // the level.
    wire(r->remove, "delete", [this, id, caption, removeButton](LevelEditor& e) {
        if (armedDelete_ == id) {
            Disarm();
            e.Delete(id);
            return;
        }
        Disarm();
        armedDelete_ = id;
        armedButton_ = removeButton;
        armedCaption_ = caption;
        if (LocalizedLabel* c = caption.Get()) c->SetKey("editor_delete_sure");
    });
    // Copy code says it has done so on its own caption.
    ObjectRef<LocalizedLabel> codeCaption(
        r->code != nullptr ? r->code->GetComponentInChildren<LocalizedLabel>() : nullptr);
    wire(r->code, "code", [this, id, codeCaption](LevelEditor& e) {
        e.CopySavedCode(id);
        // The previous row's caption is restored before this one is set. The order matters when
        // the same button is pressed twice: reversed, the caption would end as "copy" instead of
        // "copied".
        if (LocalizedLabel* c = copiedCaption_.Get()) c->SetKey("editor_copy_code");
        copiedCaption_ = codeCaption;
        if (LocalizedLabel* c = codeCaption.Get()) c->SetKey("editor_copied");
    });
    return &row;
}
