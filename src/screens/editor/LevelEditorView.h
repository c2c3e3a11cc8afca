#pragma once

#include <array>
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
