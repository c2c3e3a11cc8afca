#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/BoardSpace.h"
#include "engine/core/ColorRGBA.h"
#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "play/ControlFocus.h"

class BoardManager;
class ControlId;
class GameManager;
class LineSet;
class Piece;
class TileShortcuts;
class Tile;

// The whole game without a mouse. Arrows move a square cursor over the board and Enter or
// Space clicks the square under it (while a control has the focus, the arrows move the
// focus to the nearest control that way); the number keys pick the numbered pieces; Ctrl+Z,
// Ctrl+Y (or Ctrl+Shift+Z) and R undo, redo and restart; H asks for a hint; Tab and
// Shift+Tab move a focus ring over the controls on screen and Enter presses the one in
// focus. Every action takes the path a click takes, so the rules and sounds stay the same.
// In play-test mode plain Z and X stay the play-test keys. While the key help is on, the
// numbered pieces carry their numbers. A game controller plays the same way: the d-pad (or
// stick) as the arrows, going on from the board's edge to the controls, A as Enter, X hint,
// Y restart, the shoulders undo and redo, Start the settings button.
class KeyboardPlay : public Behaviour {
public:
    static inline KeyboardPlay* Instance = nullptr;

    // Where the board's squares lie, flat or 3D.
    std::shared_ptr<const BoardSpace> space;
    ColorRGBA cursorColor{1.0f, 1.0f, 1.0f, 0.9f};
    // The control a controller's Start presses (the settings button).
    std::string settingsControl;
    // Handed in by the composer: the board it plays, the turns whose selection it starts
    // from, the hint (H, the pad's X), whether the key help is on,
    // and the panel the focus stays inside while one covers the board (none: the screen).
    std::function<void()> showHint;
    std::function<bool()> keyHelp;
    std::function<const SceneObject*()> focusScope;
    ObjectRef<BoardManager> boardManager;
    ObjectRef<GameManager> gameManager;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The pieces the number keys pick, in tile order (the king is not one): the numbers a
    // board starts with.
    std::vector<Tile*> NumberedTiles() const;
    // The tiles under numbers 1, 2, ... now: each piece keeps the number it started the
    // level with, however it moves, and undo and redo bring back the numbers of their turn.
    std::vector<Tile*> Numbered();
    // The controls that Tab visits now, in reading order.
    std::vector<ControlId*> FocusableControls() const;
    const ControlId* Focused() const { return focus_.Focused(); }
    std::optional<Vec2> Cursor() const { return cursor_; }

private:
    // An arrow or d-pad step: the focus to the nearest control that way while a control has
    // it, else the board cursor.
    void Step(int dx, int dy, bool fromPad);
    ControlId* Toward(Vec2 from, int dx, int dy, const ControlId* except) const;
    std::optional<Vec2> CursorOnScreen() const;
    void ShowCursor();
    void MoveCursor(int dx, int dy);
    void ClickCursor();
    void MoveFocus(int step);
    void DrawCursor();
    void UpdateNumbers();
    // Starts the numbering over when the board is another one.
    void FollowBoard();

    std::optional<Vec2> cursor_;
    const void* cursorBoard_ = nullptr;  // the board the cursor was placed on
    ControlFocus focus_;
    LineSet* cursorLines_ = nullptr;
    // The piece under each number, as the board came in. The board keeps a piece's object
    // for the whole level (moves, slides, undo and redo), so the number goes with it.
    std::vector<ObjectRef<Piece>> numbering_;
    const void* numberingBoard_ = nullptr;
    std::vector<ObjectRef<TileShortcuts>> numbers_;
    std::vector<SceneObject*> numberObjects_;
    const void* numbersBoard_ = nullptr;
    int numbersTurn_ = -1;
};
