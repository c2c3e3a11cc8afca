#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editor/EditableLevel.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

class Image;
class Label;
class LevelEditor;
class LocalizedLabel;
class MyLevelRow;
class RectTransform;
class SceneObject;

// Draws the editor's state on its screen: the squares (tile, hole, goal, piece glyph, the
// trigger's kind and slide, the selected trigger's block), the tool in use, the trigger
// settings, the size and the message of the last thing done, in the player's language.
class LevelEditorView : public Behaviour {
public:
    static constexpr int kSide = 8;
    struct Square {
        SceneObject* object = nullptr;
        Image* fill = nullptr;
        Label* glyph = nullptr;
        Label* mark = nullptr;  // trigger kind and slide, or the block tile dot
    };

    LevelEditor* editor = nullptr;
    RectTransform* card = nullptr;  // scaled to fit the screen
    RectTransform* side = nullptr;  // the tools: beside the board, or below it when tall
    Vec2 designSize{1800.0f, 1000.0f};  // the tools 820 wide beside the board, 40 from the edge
    Vec2 tallSize{900.0f, 1900.0f};
    Vec2 sideBelow{-900.0f, 880.0f};  // where the tools go on a tall screen
    // Where the board's squares may go on the card: from its top left corner, so large.
    Vec2 boardOrigin{40.0f, 130.0f};
    Vec2 boardRoom{860.0f, 840.0f};
    Vec2 boardRoomTall{820.0f, 740.0f};
    static constexpr float kLargestStep = 210.0f;  // a 1 x 1 board is not a wall
    std::array<Square, kSide * kSide> squares;
    std::vector<Image*> tools;  // in LevelEditor::Tool order
    Label* title = nullptr;
    Label* status = nullptr;
    Label* triggerKind = nullptr;
    Label* triggerDirection = nullptr;
    Label* triggerSteps = nullptr;
    Label* size = nullptr;

    void Start() override;
    void Update() override;

    // The glyph of a piece code, and of a direction's arrow.
    static std::string PieceGlyph(char code);
    static std::string ArrowGlyph(int direction);

private:
    void Refresh();
    void LayoutSquares(bool tall);
    bool dirty_ = true;
    std::string language_;
    EditSquare laidOut_{0, 0};
    bool laidOutTall_ = false;
};

// The My levels list: one row per level with its name and stars, rebuilt when the levels
// change. Only the rows a player can reach next are built and switched on, so a long list costs per
// frame what a short one does: those in view and two on either side, the first and the
// last, and the row holding the keyboard's focus with its neighbours. Tab, Shift+Tab, the
// arrows and the pad therefore always find the next row as a stop, and focusing it scrolls
// it into view, which switches on the rows beyond it.
class MyLevelsView : public Behaviour {
public:
    LevelEditor* editor = nullptr;
    RectTransform* card = nullptr;
    Vec2 designSize{1400.0f, 960.0f};
    SceneObject* list = nullptr;  // the rows' parent
    RectTransform* listRect = nullptr;
    Template rowTemplate;    // builds a row with a MyLevelRow on it
    Label* empty = nullptr;  // shown when there are none
    Label* status = nullptr;  // the message of the last thing done here
    float rowHeight = 120.0f;
    Vec2 tallDesign{1000.0f, 1600.0f};  // the card on a tall screen, rows in two lines
    RectTransform* newButton = nullptr;  // New and Paste go under the title on a tall screen
    RectTransform* pasteButton = nullptr;
    RectTransform* closeButton = nullptr;
    RectTransform* viewport = nullptr;
    float tallRowHeight = 200.0f;
    // The control the keyboard's focus is on, if any (set by the game's composer).
    std::function<const SceneObject*()> focusedControl;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

    // One line per row, top first: "shown <name>" when it lies in the view, "off <name>"
    // when scrolled away.
    std::vector<std::string> RowLines() const;
    // One line per row: its name, then its best and par line (empty when neither is known).
    std::vector<std::string> ScoreLines() const;
    // How many rows are switched on now.
    std::size_t RowsOn() const { return on_.size(); }

private:
    void Rebuild();
    void Disarm();
    void TwoLines(SceneObject& row, MyLevelRow& r);
    // Switches on the rows that are wanted now and off the others (at the end of a frame,
    // once scrolling and focus have moved).
    void Cull();
    std::vector<std::size_t> WantedRows() const;
    SceneObject* BuildRow(std::size_t index);
    void BuildAll();
    std::vector<SceneObject*> rows_;  // every row, top first; null until first wanted
    std::vector<std::size_t> on_;     // the rows switched on, in order
    Subscription endOfFrame_;
    bool dirty_ = true;
    bool tall_ = false;
    int armedDelete_ = 0;  // the level whose delete was pressed once
    SceneObject* armedButton_ = nullptr;
    ObjectRef<LocalizedLabel> armedCaption_;
    ObjectRef<LocalizedLabel> copiedCaption_;  // the code button that says "Copied"
};

// One row of the My levels list, filled by MyLevelsView.
class MyLevelRow : public Behaviour {
public:
    std::size_t index = 0;  // its place in the list, top first
    Label* name = nullptr;
    Label* stars = nullptr;
    Label* best = nullptr;  // "Best 5" once won
    SceneObject* play = nullptr;
    SceneObject* edit = nullptr;
    SceneObject* rename = nullptr;
    SceneObject* remove = nullptr;
    SceneObject* code = nullptr;
};
