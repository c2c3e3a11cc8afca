/*
 * Builds the level editor's screens in code and wires them to one LevelEditor, which
 * BuildEditorScreens creates first because the other builders read it from the EditorScreens they
 * fill. The views receive pointers to the labels, fills and rects made here, and the editor
 * receives the groups and cards it works with. Button presses travel the other way, mostly through
 * OnClick, which calls a method of the editor. Rows and cells for saved levels are not built here
 * but handed on as functions, to be called when a level needs one.
 */
#include "screens/editor/EditorScreens.h"

#include <array>
#include <string>
#include <vector>

#include "screens/levels/LevelSelectorPanel.h"
#include "ui/PanelKit.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "ui/ClickAction.h"
#include "screens/editor/controller/LevelEditor.h"
#include "screens/editor/LevelEditorView.h"
#include "screens/levels/LevelSelector.h"
#include "ui/LocalizedLabel.h"
#include "screens/editor/MyLevelsSection.h"
#include "screens/editor/NameEntry.h"

using namespace panel;

// Control ids: "editor.square.<x>.<y>", "editor.tool.<name>", "editor.<action>",
// "mylevels.<play|edit|rename|code|delete>.<id>", "name.ok", "name.cancel", "mylevels.new",
// "mylevels.paste", "mylevels.close", "levels.mine", "levels.new", "levels.own.<id>",
// "editor.leave.<keep|discard|save>" and "editor.back".
namespace {

// Serves as anchor and pivot at once, so that a position is the distance of the object's top-left
// corner from its parent's, with y growing downward.
constexpr Vec2 kTopLeft{0.0f, 0.0f};
constexpr float kSquare = 100.0f;
// Leaves a gap of 6 between squares: n of them in a row take 106n - 6 units.
constexpr float kSquareStep = 106.0f;
constexpr float kRight = 940.0f;      // where the tools start on the editor's card
// 940 + 820 = 1760, which leaves on the right of the 1800 wide card the same margin of 40 that the
// board has on the left.
constexpr float kSideWidth = 820.0f;  // the tools' room, beside the board or below it

// Plain pointers to the parts of a finished button, for the caller to wire or recolour. The struct
// owns nothing and can be dropped after that.
struct Pill {
    Button* button = nullptr;
    Image* fill = nullptr;
    Label* text = nullptr;
};

// A rounded button placed by its top-left corner, with a caption from a key or a glyph.
Pill MakePill(SceneObject& parent, const std::string& id, Vec2 at, Vec2 size,
              const std::string& key, const std::string& glyph = "", ColorRGBA fill = Theme::row,
              float font = 34.0f) {
    Pill p;
    // The id is used twice, as the object's name here and as its ControlId below.
    SceneObject& o = parent.CreateChild(id);
    AddRect(o, {kTopLeft, kTopLeft, at, size});
    p.fill = &AddImage(o, fill, 22.0f);
    p.button = o.AddComponent<Button>();
    o.AddComponent<ControlId>(id);
    p.text = &AddText(o, "Text", {kCenter, kCenter, {}, {size.x - 12.0f, size.y - 8.0f}}, font,
                      Theme::ink, true, key);
    // Captions of two words may take two lines in the longer languages.
    p.text->wrap = !key.empty();
    // Comes after AddText so that the glyph is what stays on the button. Callers give a key or a
    // glyph, not both; a glyph alone also leaves wrapping off.
    if (!glyph.empty()) p.text->SetText(glyph);
    return p;
}

// Runs `act` on the editor when the button is pressed. The binding holds an ObjectRef instead of
// the raw pointer, so a press that comes after the editor is gone does nothing. `act` is copied
// into the binding and outlives the builder, so it must capture by value: a reference to a loop
// variable would dangle by the time of the press.
template <class F>
void OnClick(Button* button, LevelEditor* editor, F act) {
    if (button == nullptr) return;
    ObjectRef<LevelEditor> self(editor);
    ClickAction::Bind(*button, [self, act] {
        if (LevelEditor* e = self.Get()) act(*e);
    });
}

Label& Caption(SceneObject& parent, const std::string& name, Vec2 at, Vec2 size,
               const std::string& key) {
    Label& l = AddText(parent, name, {kTopLeft, kTopLeft, at, size}, Theme::captionFont,
                       Theme::muted, false, key);
    l.alignment = TextAnchor::MiddleLeft;
    // A long translation stays on its one line instead of breaking into the row below.
    l.wrap = false;
    return l;
}

// Needs out.editor to be set, and sets out.editorGroup, under which the leave prompt is built
// afterwards. The title and the squares are children of the card itself, while the tools,
// settings, actions and status go under `side`.
void BuildEditor(SceneObject& canvas, EditorScreens& out) {
    LevelEditor* editor = out.editor;
    SceneObject& root = Stretched(canvas, "LevelEditor");
    AddImage(root, Theme::veil);  // the editor hides the board it replaces
    out.editorGroup = root.AddComponent<CanvasGroup>();
    SceneObject& card = root.CreateChild("Card");
    RectTransform& cardRect = AddRect(card, {kCenter, kCenter, {}, {1800.0f, 1000.0f}});
    AddImage(card, Theme::card, Theme::cardRadius);
    auto* view = root.AddComponent<LevelEditorView>();
    view->editor = editor;
    view->card = &cardRect;

    view->title = &AddText(card, "Title", {kTopLeft, kTopLeft, {40.0f, 28.0f}, {840.0f, 80.0f}},
                           Theme::titleFont, Theme::ink, true, "editor_title");
    view->title->alignment = TextAnchor::MiddleLeft;
    view->title->wrap = false;

    // The tools beside the board on a wide screen, below it on a tall one.
    SceneObject& side = card.CreateChild("Side");
    // Starts at the card's corner with the card's own size, so positions inside it read as card
    // positions (kRight, kActionsRow). Moving this one rect carries the tools, the settings, the
    // actions and the status line along.
    view->side = &AddRect(side, {kTopLeft, kTopLeft, {}, {1800.0f, 1000.0f}});

    for (int y = 0; y < LevelEditorView::kSide; ++y) {
        for (int x = 0; x < LevelEditorView::kSide; ++x) {
            const std::string id = "editor.square." + std::to_string(x) + "." + std::to_string(y);
            SceneObject& o = card.CreateChild(id);
            // The square at x 3, y 2 lies at 40 + 3 * 106 = 358 across and 130 + 2 * 106 = 342
            // down.
            AddRect(o, {kTopLeft,
                        kTopLeft,
                        {40.0f + kSquareStep * static_cast<float>(x),
                         130.0f + kSquareStep * static_cast<float>(y)},
                        {kSquare, kSquare}});
            // Row by row: x runs fastest, so the square at x 3, y 2 is entry 3 + 2 * kSide. Code
            // that reads the array has to use the same formula.
            LevelEditorView::Square& sq =
                view->squares[static_cast<size_t>(x + LevelEditorView::kSide * y)];
            sq.object = &o;
            sq.fill = &AddImage(o, Theme::row, 10.0f);
            auto* button = o.AddComponent<Button>();
            button->highlightedColor = {0.92f, 0.92f, 0.92f, 1.0f};
            o.AddComponent<ControlId>(id);
            sq.glyph = &AddText(o, "Glyph", {kCenter, kCenter, {0.0f, 4.0f}, {kSquare, kSquare}},
                                72.0f, Theme::backdrop, false, "");
            sq.glyph->wrap = false;
            sq.mark =
                &AddText(o, "Mark", {{1.0f, 0.0f}, {1.0f, 0.0f}, {-4.0f, 2.0f}, {90.0f, 36.0f}},
                         28.0f, Theme::ink, true, "");
            sq.mark->alignment = TextAnchor::UpperRight;
            sq.mark->wrap = false;
            // x and y are captured by value, since the loop has moved on long before a press.
            OnClick(button, editor, [x, y](LevelEditor& e) { e.PressSquare({x, y}); });
        }
    }

    // One row per tool button. Exactly one of `key` and `glyph` is filled, and that choice also
    // decides the row and the width the button gets.
    struct ToolSpec {
        LevelEditor::Tool tool;
        const char* name;
        const char* key;
        const char* glyph;
    };
    const ToolSpec tools[] = {
        {LevelEditor::Tool::Plain, "tile", "editor_tool_tile", ""},
        {LevelEditor::Tool::Hole, "hole", "editor_tool_hole", ""},
        {LevelEditor::Tool::King, "king", "", "\u2654"},
        {LevelEditor::Tool::Goal, "goal", "editor_tool_goal", ""},
        {LevelEditor::Tool::Bishop, "bishop", "", "\u2657"},
        {LevelEditor::Tool::Knight, "knight", "", "\u2658"},
        {LevelEditor::Tool::Queen, "queen", "", "\u2655"},
        {LevelEditor::Tool::Rook, "rook", "", "\u2656"},
        {LevelEditor::Tool::Pawn, "pawn", "", "\u2659"},
        {LevelEditor::Tool::Trigger, "trigger", "editor_tool_trigger", ""},
        {LevelEditor::Tool::Block, "block", "editor_tool_block", ""},
    };
    // The six pieces on the first row; the tiles' tools, whose names run longer in some
    // languages ("Déclencheur"), three to a row below them.
    int pieces = 0, tiles = 0;
    for (const ToolSpec& t : tools) {
        const bool glyph = t.glyph[0] != '\0';
        // Pieces and tiles are counted apart, so the two sorts may be mixed in the table: goal is
        // its fourth entry but the third tile tool (n = 2).
        const int n = glyph ? pieces++ : tiles++;
        const float step = glyph ? kSideWidth / 6.0f : kSideWidth / 3.0f;
        // Trigger has n = 3 among the tile tools, so it gets column 3 % 3 = 0 and y = 130 + 90 *
        // (1 + 1) = 310. It ends at 390, just above the trigger settings at 410; a seventh tile
        // tool would start a third row and run into them.
        const Vec2 at{kRight + step * static_cast<float>(glyph ? n : n % 3),
                      130.0f + 90.0f * static_cast<float>(glyph ? 0 : 1 + n / 3)};
        Pill p = MakePill(side, std::string("editor.tool.") + t.name, at, {step - 8.0f, 80.0f},
                          t.key, t.glyph, Theme::row, glyph ? 56.0f : 34.0f);
        // Added in the table's order, so an index into view->tools is a place in that table.
        // Reordering the table changes which fill an index means.
        view->tools.push_back(p.fill);
        const LevelEditor::Tool tool = t.tool;
        OnClick(p.button, editor, [tool](LevelEditor& e) { e.SetTool(tool); });
    }

    // The trigger settings: its piece kind, its slide's direction and length.
    constexpr float kTriggerRow = 410.0f, kSizeRow = 500.0f, kActionsRow = 596.0f;
    Caption(side, "TriggerCaption", {kRight, kTriggerRow}, {250.0f, 80.0f}, "editor_trigger");
    // The star is just a first caption. The label goes to the view, so that what it shows can
    // follow the kind the editor has chosen; the direction's arrow below works the same way.
    Pill kind = MakePill(side, "editor.trigger.kind", {kRight + 260.0f, kTriggerRow},
                         {110.0f, 80.0f}, "", "*", Theme::row, 52.0f);
    view->triggerKind = kind.text;
    OnClick(kind.button, editor, [](LevelEditor& e) { e.CycleTriggerKind(); });
    Pill dir = MakePill(side, "editor.trigger.direction", {kRight + 380.0f, kTriggerRow},
                        {110.0f, 80.0f}, "", "\u2192", Theme::row, 52.0f);
    view->triggerDirection = dir.text;
    OnClick(dir.button, editor, [](LevelEditor& e) { e.CycleTriggerDirection(); });
    Pill fewer = MakePill(side, "editor.trigger.fewer", {kRight + 500.0f, kTriggerRow},
                          {80.0f, 80.0f}, "", "\u2212", Theme::row, 48.0f);
    // Sends a change of one, not a new length; this button and its partner know neither the
    // present length nor its limits.
    OnClick(fewer.button, editor, [](LevelEditor& e) { e.ChangeTriggerSteps(-1); });
    view->triggerSteps = &AddText(
        side, "Steps", {kTopLeft, kTopLeft, {kRight + 585.0f, kTriggerRow}, {80.0f, 80.0f}}, 44.0f,
        Theme::ink, true, "");
    Pill more = MakePill(side, "editor.trigger.more", {kRight + 670.0f, kTriggerRow},
                         {80.0f, 80.0f}, "", "+", Theme::row, 48.0f);
    OnClick(more.button, editor, [](LevelEditor& e) { e.ChangeTriggerSteps(1); });

    // The board's size.
    Caption(side, "SizeCaption", {kRight, kSizeRow}, {250.0f, 80.0f}, "editor_size");
    // `dx` and `dy` are the change in columns and rows that a press asks for; `x` is the button's
    // offset from kRight.
    struct Grow {
        const char* id;
        const char* glyph;
        int dx, dy;
        float x;
    };
    for (const Grow& g : {Grow{"editor.narrower", "\u2190", -1, 0, 260.0f},
                          Grow{"editor.wider", "\u2192", 1, 0, 350.0f},
                          Grow{"editor.shorter", "\u2191", 0, -1, 580.0f},
                          Grow{"editor.taller", "\u2193", 0, 1, 670.0f}}) {
        Pill p = MakePill(side, g.id, {kRight + g.x, kSizeRow}, {80.0f, 80.0f}, "", g.glyph,
                          Theme::row, 44.0f);
        // Copies for the binding: `g` refers to an element of a temporary list that ends with the
        // loop.
        const int dx = g.dx, dy = g.dy;
        OnClick(p.button, editor, [dx, dy](LevelEditor& e) { e.Grow(dx, dy); });
    }
    // Sits between the two pairs of arrows: the wider button ends at 350 + 80 = 430 and the
    // shorter one begins at 580, so the label's 435 to 575 is free.
    view->size =
        &AddText(side, "Size", {kTopLeft, kTopLeft, {kRight + 435.0f, kSizeRow}, {140.0f, 80.0f}},
                 40.0f, Theme::ink, true, "");

    // `act` is a plain function pointer, so the lambdas in the list below cannot capture anything;
    // what they need has to come from the editor passed in.
    struct Action {
        const char* id;
        const char* key;
        void (*act)(LevelEditor&);
    };
    std::vector<Action> actions = {
        {"editor.undo", "editor_undo", [](LevelEditor& e) { e.Undo(); }},
        {"editor.redo", "editor_redo", [](LevelEditor& e) { e.Redo(); }},
        {"editor.check", "editor_check", [](LevelEditor& e) { e.Check(); }},
        {"editor.solution", "editor_solution", [](LevelEditor& e) { e.ShowSolution(); }},
        {"editor.play", "editor_play", [](LevelEditor& e) { e.PlayTest(); }},
        {"editor.save", "editor_save", [](LevelEditor& e) { e.AskSaveName(); }},
        {"editor.copy", "editor_copy_code", [](LevelEditor& e) { e.CopyCode(); }},
        {"editor.paste", "editor_paste_code", [](LevelEditor& e) { e.PasteCode(); }},
        {"editor.discard", "editor_discard", [](LevelEditor& e) { e.Discard(); }},
        {"editor.close", "editor_close", [](LevelEditor& e) { e.CloseEditor(); }},
    };
    // Shown only where the platform makes links (the web page).
    const char* linkKey = "editor_copy_link";
    // Position 7 puts the link right after the copy button and before paste. It has to stay behind
    // position 5, because the loop below picks the gold buttons by their place in the list. With
    // the link there are eleven actions, still three rows.
    if (LevelEditor::shareLink)
        actions.insert(actions.begin() + 7,
                       {"editor.link", linkKey, [](LevelEditor& e) { e.CopyLink(); }});
    int i = 0;
    for (const Action& a : actions) {
        // Four to a row, wide enough for the longer words ("Enregistrer") at their size, and
        // far enough apart that the keyboard's focus ring (its bars 4 to 10 units out) shows
        // beside the next button, which is drawn over what it overlaps.
        const float step = kSideWidth / 4.0f;
        // Save is i = 5: column 1 and row 1, so 940 + 205 = 1145 across and 596 + 90 = 686 down.
        // The third row ends at 776 + 80 = 856, and the status text starts at 870, so a thirteenth
        // action would overlap it.
        const Vec2 at{kRight + step * static_cast<float>(i % 4),
                      kActionsRow + 90.0f * static_cast<float>(i / 4)};
        const Vec2 size{step - 8.0f, 80.0f};
        // Places 2 and 5 are check and save. An action inserted before either of them shifts the
        // gold to a neighbour.
        const bool main = i == 2 || i == 5;
        Pill p = MakePill(side, a.id, at, size, a.key, "", main ? Theme::gold : Theme::row);
        if (main) p.text->color = Theme::backdrop;
        auto act = a.act;
        OnClick(p.button, editor, [act](LevelEditor& e) { act(e); });
        ++i;
    }

    view->status =
        &AddText(side, "Status", {kTopLeft, kTopLeft, {kRight, 870.0f}, {kSideWidth, 120.0f}},
                 32.0f, Theme::ink, false, "");
    view->status->alignment = TextAnchor::UpperLeft;
    // Handed over last, when the tree is complete. Both pointers lead to objects under the holder
    // that carries the editor itself.
    editor->editorGroup = out.editorGroup;
    editor->editorCard = &cardRect;
}

// One row of My levels: the name, the stars, and play, edit, copy code and delete.
SceneObject& MakeRow(SceneObject& parent) {
    SceneObject& o = parent.CreateChild("MyLevel");
    AddRect(o, {{0.5f, 0.0f}, {0.5f, 0.0f}, {}, {1280.0f, 104.0f}});
    AddImage(o, Theme::row, Theme::rowRadius, false);
    // Collects pointers to the row's parts for whoever fills it in. The buttons get neither a
    // ControlId nor a click here, because the row does not know its level yet; the caller has to
    // supply both.
    auto* row = o.AddComponent<MyLevelRow>();
    // The name, cut with an ellipsis before the stars; the best moves under it once won.
    row->name = &AddText(o, "Name", {{0.0f, 0.5f}, {0.0f, 0.5f}, {30.0f, -18.0f}, {380.0f, 52.0f}},
                         Theme::captionFont, Theme::ink, true, "");
    row->name->alignment = TextAnchor::MiddleLeft;
    row->name->wrap = false;
    row->best = &AddText(o, "Best", {{0.0f, 0.5f}, {0.0f, 0.5f}, {30.0f, 30.0f}, {380.0f, 36.0f}},
                         26.0f, Theme::muted, false, "");
    row->best->alignment = TextAnchor::MiddleLeft;
    row->best->wrap = false;
    row->stars = &AddText(o, "Stars", {{0.0f, 0.5f}, {0.0f, 0.5f}, {420.0f, 0.0f}, {150.0f, 90.0f}},
                          40.0f, Theme::gold, false, "");
    row->stars->wrap = false;
    // The rows come and go with the levels; their captions are these.
    const std::array<const char*, 5> rowKeys = {"editor_play", "editor_edit", "editor_rename",
                                                "editor_copy_code", "editor_delete"};
    // Matched with rowKeys by index, so the two lists must keep the same order and length.
    // Otherwise a button lands in the wrong field, such as delete's in `code`.
    SceneObject** slots[] = {&row->play, &row->edit, &row->rename, &row->code, &row->remove};
    for (size_t i = 0; i < rowKeys.size(); ++i) {
        // Gathers what button i needs. The x values run 580, 718, 856, 994 and 1132; the last
        // button ends at 1262 of the row's 1280, so a sixth would not fit. The first starts 10
        // units after the stars' box, which ends at 570.
        struct {
            SceneObject** slot;
            const char* key;
            float x;
        } b{slots[i], rowKeys[i], 580.0f + 138.0f * static_cast<float>(i)};
        SceneObject& button = o.CreateChild(b.key);
        AddRect(button, {{0.0f, 0.5f}, {0.0f, 0.5f}, {b.x, 0.0f}, {130.0f, 76.0f}});
        AddImage(button, i == 0 ? Theme::gold : Theme::section, 20.0f);
        button.AddComponent<Button>();
        AddText(button, "Text", {kCenter, kCenter, {}, {120.0f, 70.0f}}, 28.0f,
                i == 0 ? Theme::backdrop : Theme::ink, true, b.key);
        *b.slot = &button;
    }
    return o;
}

// Needs out.editor to be set, and fills out.mineGroup and out.mineView. It lays the screen out for
// a card of 1400 by 960, and gives the view the rects it needs to arrange it otherwise.
void BuildMine(SceneObject& canvas, EditorScreens& out) {
    LevelEditor* editor = out.editor;
    SceneObject& root = Stretched(canvas, "MyLevels");
    AddImage(root, Theme::cover);  // a screen of its own: nothing beneath reads through
    out.mineGroup = root.AddComponent<CanvasGroup>();
    SceneObject& card = root.CreateChild("Card");
    RectTransform& cardRect = AddRect(card, {kCenter, kCenter, {}, {1400.0f, 960.0f}});
    AddImage(card, Theme::card, Theme::cardRadius);
    auto* view = root.AddComponent<MyLevelsView>();
    out.mineView = view;
    view->editor = editor;
    view->card = &cardRect;

    Label& title = AddText(card, "Title", {kTop, kTop, {0.0f, 30.0f}, {600.0f, 90.0f}},
                           Theme::titleFont, Theme::ink, true, "editor_my_levels");
    title.wrap = false;
    Pill add = MakePill(card, "mylevels.new", {40.0f, 36.0f}, {230.0f, 80.0f}, "editor_new_level");
    OnClick(add.button, editor, [](LevelEditor& e) { e.OpenNew(); });
    Pill paste =
        MakePill(card, "mylevels.paste", {1000.0f, 36.0f}, {230.0f, 80.0f}, "editor_paste_code");
    OnClick(paste.button, editor, [](LevelEditor& e) { e.PasteCode(); });
    Pill close = MakePill(card, "mylevels.close", {1270.0f, 30.0f}, {100.0f, 100.0f}, "",
                          Theme::iconClose, Theme::row, 40.0f);
    OnClick(close.button, editor, [](LevelEditor& e) { e.CloseMine(); });

    // The three header buttons sit at fixed places from the card's left edge, and close ends at
    // 1270 + 100 = 1370. They would stick out of a narrower card, so the view gets their rects to
    // move them.
    view->newButton = add.button->gameObject().GetComponent<RectTransform>();
    view->pasteButton = paste.button->gameObject().GetComponent<RectTransform>();
    view->closeButton = close.button->gameObject().GetComponent<RectTransform>();
    SceneObject& viewport = card.CreateChild("Viewport");
    auto* viewRect = viewport.AddComponent<RectTransform>();
    view->viewport = viewRect;
    // Stretched to the card less 80 in width and 270 in height, which is 1320 by 690 here. The
    // shift of 35 downward turns even margins of 135 into 170 above, for the title and buttons,
    // and 100 below, where the status line takes 84 + 12 = 96.
    viewRect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    viewRect->sizeDelta = {-80.0f, -270.0f};  // under the title, over the message line
    viewRect->anchoredPosition = {0.0f, 35.0f};
    AddImage(viewport, Theme::clear);
    auto* scroll = viewport.AddComponent<ScrollView>();
    scroll->scrollSensitivity = 120.0f;
    SceneObject& list = viewport.CreateChild("List");
    // The height of 120 is a starting value for an empty list; the view holds this rect and the
    // scroll view uses the same one as its content, so a new height set on it counts for both.
    view->listRect = &AddRect(list, {kTop, kTop, {}, {1280.0f, 120.0f}});
    scroll->content = ObjectRef<RectTransform>(view->listRect);
    view->list = &list;
    // A function, not a hidden object to copy: calling it builds a fresh row under the parent it
    // is given.
    view->rowTemplate = MakeRow;
    // Under the list, as wide as the card (MyLevelsView narrows it on a tall screen): a long
    // message (a file's own words) takes a second line rather than running off the card.
    view->status =
        &AddText(card, "Status", {{0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -12.0f}, {1300.0f, 84.0f}},
                 32.0f, Theme::ink, false, "");
    // The box of 84 has room for two lines at size 32. A longer message may shrink, but not below
    // 20.
    view->status->wrap = true;
    view->status->minFontSize = 20.0f;
    view->empty = &AddText(card, "Empty", {kCenter, kCenter, {0.0f, 60.0f}, {1100.0f, 300.0f}},
                           Theme::textFont, Theme::muted, false, "editor_mine_empty");
    editor->mineGroup = out.mineGroup;
    editor->mineCard = &cardRect;
}

// The heading of the player's own levels in the level selector's grid: one cell wide, its
// text running on over the empty cells beside it.
SceneObject& MakeOwnHeading(SceneObject& parent) {
    SceneObject& o = parent.CreateChild("MyLevelsHeading");
    AddRect(o, {kTopLeft, kTopLeft, {}, {200.0f, 200.0f}});
    Label& l = AddText(o, "Text", {{0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {1160.0f, 120.0f}},
                       Theme::titleFont, Theme::ink, true, "editor_my_levels");
    l.alignment = TextAnchor::MiddleLeft;
    l.wrap = false;
    return o;
}

// One of the player's own levels in the level selector: its name and its stars.
SceneObject& MakeOwnCell(SceneObject& parent) {
    SceneObject& o = parent.CreateChild("MyLevelButton");
    AddRect(o, {kTopLeft, kTopLeft, {}, {200.0f, 200.0f}});
    // The fill itself is white; the cell's colours come from the button's states set below.
    AddImage(o, ColorRGBA::White(), 40.0f);
    auto* button = o.AddComponent<Button>();
    button->normalColor = Theme::levelNormal;
    button->highlightedColor = Theme::levelHighlighted;
    button->pressedColor = Theme::levelPressed;
    // The same component as a row of My levels, with fewer parts: `play` is the cell itself, and
    // best, edit, rename, code and remove are not set. Code that handles both kinds has to allow
    // for that.
    auto* row = o.AddComponent<MyLevelRow>();
    row->play = &o;
    row->name = &AddText(o, "Name", {kCenter, kCenter, {0.0f, -20.0f}, {180.0f, 120.0f}}, 34.0f,
                         ColorRGBA::White(), true, "");
    row->stars = &AddText(o, "Stars", {kCenter, kCenter, {0.0f, 60.0f}, {180.0f, 50.0f}}, 36.0f,
                          Theme::gold, false, "");
    row->stars->wrap = false;
    return o;
}

// The name field, over both screens: a veil that takes every press, and a small card.
void BuildNameEntry(SceneObject& canvas, EditorScreens& out) {
    // Needs out.editor, which receives the finished entry. The component sits on the root beside
    // the group, so it is not part of the card it controls.
    SceneObject& root = Stretched(canvas, "NameEntry");
    AddImage(root, Theme::dim);
    auto* group = root.AddComponent<CanvasGroup>();
    auto* entry = root.AddComponent<NameEntry>();
    entry->group = group;
    SceneObject& card = root.CreateChild("Card");
    AddRect(card, {kCenter, kCenter, {}, {900.0f, 420.0f}});
    AddImage(card, Theme::card, Theme::cardRadius);
    Label& title = AddText(card, "Title", {kTop, kTop, {0.0f, 24.0f}, {820.0f, 80.0f}},
                           Theme::titleFont, Theme::ink, true, "editor_name_title");
    title.wrap = false;
    // The title and the message are kept as LocalizedLabels, because their words come from keys.
    // The field is kept as a plain Label, because it shows what the player types.
    entry->title = title.gameObject().GetComponent<LocalizedLabel>();
    SceneObject& box = card.CreateChild("Field");
    AddRect(box, {kTop, kTop, {0.0f, 120.0f}, {820.0f, 100.0f}});
    entry->box = &AddImage(box, Theme::row, 16.0f);
    entry->field = &AddText(box, "Text", {kCenter, kCenter, {}, {790.0f, 90.0f}}, 44.0f, Theme::ink,
                            false, "");
    entry->field->alignment = TextAnchor::MiddleLeft;
    entry->field->wrap = false;
    Label& message = AddText(card, "Message", {kTop, kTop, {0.0f, 226.0f}, {820.0f, 60.0f}},
                             Theme::captionFont, Theme::muted, false, "editor_name_empty");
    entry->message = message.gameObject().GetComponent<LocalizedLabel>();
    // Its text is in place already, and the object is switched off, so the card does not open with
    // a complaint about an empty name.
    message.gameObject().SetActive(false);
    // Confirm stands to the right of cancel. Together they span 180 to 720 on a card 900 wide,
    // which centres the pair with 60 between them.
    Pill ok = MakePill(card, "name.ok", {480.0f, 300.0f}, {240.0f, 90.0f}, "editor_name_ok", "",
                       Theme::gold);
    ok.text->color = Theme::backdrop;
    Pill cancel =
        MakePill(card, "name.cancel", {180.0f, 300.0f}, {240.0f, 90.0f}, "editor_name_cancel");
    // OnClick works on a LevelEditor, so the same guarded binding is written out here for the
    // NameEntry.
    ObjectRef<NameEntry> self(entry);
    ClickAction::Bind(*ok.button, [self] {
        if (NameEntry* e = self.Get()) e->Confirm();
    });
    ClickAction::Bind(*cancel.button, [self] {
        if (NameEntry* e = self.Get()) e->Cancel();
    });
    out.editor->nameEntry = entry;
    out.nameGroup = group;
}

}  // namespace

// "Leave the editor?" over the editor when its level is unsaved: Keep editing, Discard,
// Save. Inside the editor's own objects, so the keyboard's focus reaches its buttons.
void BuildLeavePrompt(SceneObject& editorRoot, LevelEditor* editor) {
    SceneObject& root = Stretched(editorRoot, "LeavePrompt");
    AddImage(root, Theme::dim);  // takes every press: the editor beneath waits
    auto* group = root.AddComponent<CanvasGroup>();
    SceneObject& card = root.CreateChild("Card");
    AddRect(card, {kCenter, kCenter, {}, {1000.0f, 360.0f}});
    AddImage(card, Theme::card, Theme::cardRadius);
    Label& title = AddText(card, "Title", {kTop, kTop, {0.0f, 30.0f}, {920.0f, 150.0f}},
                           Theme::textFont, Theme::ink, true, "editor_leave_title");
    title.wrap = true;
    // `answer` is the word given to AnswerLeave, so a change to it must be made there as well;
    // `id` and `key` just name the button and its caption.
    struct Answer {
        const char* id;
        const char* key;
        const char* answer;
        float x;
    };
    // Three buttons of 280 at 40, 360 and 680 leave 40 between them and at both edges of the
    // card's 1000.
    for (const Answer& a :
         {Answer{"editor.leave.keep", "editor_leave_keep", "keep", 40.0f},
          Answer{"editor.leave.discard", "editor_leave_discard", "discard", 360.0f},
          Answer{"editor.leave.save", "editor_leave_save", "save", 680.0f}}) {
        // The std::string makes this a comparison of text; two char pointers would compare
        // addresses.
        const bool main = std::string(a.answer) == "save";
        Pill p = MakePill(card, a.id, {a.x, 230.0f}, {280.0f, 90.0f}, a.key, "",
                          main ? Theme::gold : Theme::row);
        if (main) p.text->color = Theme::backdrop;
        const std::string answer = a.answer;
        OnClick(p.button, editor, [answer](LevelEditor& e) { e.AnswerLeave(answer); });
    }
    editor->leaveGroup = group;
}

// Call it once the level selector's panel is built, since it adds to that panel. A selector
// without `content` gets no section of the player's own levels, and one without `card` gets no My
// levels and New buttons; the editor itself is built in either case.
EditorScreens BuildEditorScreens(SceneObject& menuCanvas, SceneObject& hudCanvas,
                                 const LevelSelectorPanel& selector) {
    EditorScreens out;
    SceneObject& holder = menuCanvas.CreateChild("Editor");
    holder.AddComponent<RectTransform>()->Stretch();
    out.editor = holder.AddComponent<LevelEditor>();
    // Built from back to front, because siblings made later are drawn over earlier ones: the
    // editor covers My levels, and the name field covers both.
    BuildMine(holder, out);
    BuildEditor(holder, out);
    // Has to follow BuildEditor, which sets the group. The group sits on the editor's root, so the
    // prompt becomes a sibling after the editor's card and is drawn over it.
    if (out.editorGroup != nullptr) BuildLeavePrompt(out.editorGroup->gameObject(), out.editor);
    BuildNameEntry(holder, out);

    SceneObject& back = hudCanvas.CreateChild("EditorBack");
    AddRect(back, {kTopLeft, kTopLeft, {32.0f, 180.0f}, {380.0f, 90.0f}});
    // The back button lives on the HUD's canvas with a group of its own, so it can be shown while
    // the editor's screens are hidden.
    out.backGroup = back.AddComponent<CanvasGroup>();
    Pill backPill =
        MakePill(back, "editor.back", {}, {380.0f, 90.0f}, "editor_back", "", Theme::gold);
    backPill.text->color = Theme::backdrop;
    OnClick(backPill.button, out.editor, [](LevelEditor& e) { e.BackToEditor(); });
    out.editor->backGroup = out.backGroup;

    if (selector.content != nullptr) {
        // Attached to the selector's own grid. It receives the selector, the editor and two
        // functions that build its heading and cells, both 200 by 200.
        auto* own = selector.content->gameObject().AddComponent<MyLevelsSection>();
        own->selector = selector.selector;
        own->editor = out.editor;
        own->headingTemplate = MakeOwnHeading;
        own->levelTemplate = MakeOwnCell;
    }

    // The level selector's two ways in, left and right of its title.
    if (selector.card != nullptr) {
        SceneObject& card = selector.card->gameObject();
        Pill mine =
            MakePill(card, "levels.mine", {40.0f, 40.0f}, {230.0f, 80.0f}, "editor_my_levels");
        // The position given here does not last: the lines below hang the button from the card's
        // top-right corner, with its right edge 150 in from the card's, so it keeps its distance
        // at whatever width the card has.
        Pill fresh = MakePill(card, "levels.new", {0.0f, 40.0f}, {230.0f, 80.0f},
                              "editor_new_level", "", Theme::gold);
        fresh.text->color = Theme::backdrop;
        auto* rect = fresh.button->gameObject().GetComponent<RectTransform>();
        rect->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
        rect->pivot = {1.0f, 0.0f};
        rect->anchoredPosition = {-150.0f, 40.0f};
        ObjectRef<LevelSelector> levels(selector.selector);
        // Closes the selector if it is open. The check on isOpen matters because the call is a
        // toggle: on a closed selector it would open it. The selector is held by an ObjectRef, as
        // it may be gone by the time of a press, and both buttons below get their own copy of this
        // lambda.
        auto leave = [levels] {
            if (LevelSelector* s = levels.Get(); s != nullptr && s->isOpen)
                s->ToggleLevelSelector();
        };
        // The selector closes first, so that it is not left open together with the screen the
        // editor brings up.
        OnClick(mine.button, out.editor, [leave](LevelEditor& e) {
            leave();
            e.OpenMine();
        });
        OnClick(fresh.button, out.editor, [leave](LevelEditor& e) {
            leave();
            e.OpenNew();
        });
    }
    return out;
}
