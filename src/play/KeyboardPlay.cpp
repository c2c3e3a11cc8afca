/*
 * Turns keys and pad buttons into the clicks, undos and restarts that the mouse reaches by other
 * ways. Update reads the input in a fixed order (pointer, Tab, board keys, arrows, press, Start)
 * and only then draws the cursor and the numbers, so a frame shows what its own input changed. An
 * arrow or Enter goes to the focused control if there is one, else to the board cursor. The
 * cursor, the numbering and the number marks each remember the address of the board they were made
 * for and start over when another one appears.
 */
#include "play/KeyboardPlay.h"

#include <algorithm>

#include "engine/input/InputUtils.h"
#include "board/Piece.h"
#include "board/Tile.h"
#include "board/TileShortcuts.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineSet.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingleInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/RectTransform.h"
#include "level/Board.h"
#include "play/ControlFocus.h"
#include "play/BoardInputGate.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"

namespace {

// Sprite names, one for each number. UpdateNumbers creates the marks in this order, so index 0 has
// to stay "1".
const char* const kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8"};

// Asked before anything touches the board. Moving and pressing the focus on controls is not held
// back by it, so a panel over the board can still be worked by keys.
bool Playable() {
    return BoardInputGate::IsOpen();
}

// The key of the main row or of the keypad that gave the number key index this frame.
Key NumberKeyDown(const Input& input, int index) {
    // If the main-row key is not down, the keypad key is returned without a check. Call this only
    // with an index from GetNumericInput that is not negative, as the cast would turn -1 into a
    // huge one.
    const auto i = static_cast<size_t>(index);
    return input.GetKeyDown(InputUtils::keyboardNumbers[i]) ? InputUtils::keyboardNumbers[i]
                                                            : InputUtils::numpadNumbers[i];
}

}  // namespace

// A second instance leaves here without a line set. DrawCursor uses cursorLines_ unchecked, and
// the Instance test at the top of Update keeps such an instance from getting there.
void KeyboardPlay::Awake() {
    if (!BecomeSingleInstance(Instance, *this)) return;
    SceneObject& cursor = gameObject().CreateChild("KeyboardCursor");
    cursorLines_ = cursor.AddComponent<LineSet>();
    cursorLines_->width = 4.0f;
}

// A duplicate that goes away must not clear the pointer to the live instance.
void KeyboardPlay::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void KeyboardPlay::FollowBoard() {
    const BoardManager* board = boardManager.Get();
    const void* current = board != nullptr ? board->board.get() : nullptr;
    // The address is only compared, never followed, so it does no harm if that board has since
    // been freed.
    if (current == numberingBoard_) return;
    numberingBoard_ = current;
    numbering_.clear();
    // A board comes in at its first turn; one met later numbers its pieces from there.
    for (Tile* tile : NumberedTiles()) numbering_.emplace_back(tile->CurrentPiece());
}

// Goes from each remembered piece up to its parent object and takes the Tile there, so the list
// follows the pieces and not the squares they started on. This needs a piece's object to be a
// direct child of its tile's object.
std::vector<Tile*> KeyboardPlay::Numbered() {
    FollowBoard();
    std::vector<Tile*> out;
    for (const ObjectRef<Piece>& ref : numbering_) {
        const Piece* piece = ref.Get();
        SceneObject* parent = piece != nullptr ? piece->gameObject().Parent() : nullptr;
        Tile* tile = parent != nullptr ? parent->GetComponent<Tile>() : nullptr;
        // Parent and tile must agree: a piece that still hangs under a tile but is no longer its
        // current piece gives no entry.
        if (tile != nullptr && tile->CurrentPiece() == piece) out.push_back(tile);
    }
    return out;
}

// Goes through the tiles in the board's own order, passing over empty ones and the king ("k"), and
// stops once there are as many as there are number keys.
std::vector<Tile*> KeyboardPlay::NumberedTiles() const {
    std::vector<Tile*> out;
    const BoardManager* board = boardManager.Get();
    if (board == nullptr) return out;
    for (Tile* tile : board->tiles) {
        const Piece* piece = tile->CurrentPiece();
        if (piece == nullptr || piece->Code() == "k") continue;
        out.push_back(tile);
        if (out.size() == InputUtils::keyboardNumbers.size()) break;
    }
    return out;
}

// The order of this list matters: MoveFocus steps through it by index, and a pad on an open panel
// starts at its front. With no focusScope set, the scope is null.
std::vector<ControlId*> KeyboardPlay::FocusableControls() const {
    // Under a panel that covers the board, the focus stays inside that panel.
    return ControlFocus::Controls(const_cast<KeyboardPlay*>(this)->scene(),
                                  focusScope ? focusScope() : nullptr);
}

void KeyboardPlay::Update() {
    if (Instance != this) return;
    const Input* input = Input::Instance;
    if (input == nullptr) return;
    BoardManager* board = boardManager.Get();
    const GameManager* game = gameManager.Get();
    const bool playTest = game != nullptr && game->playTestMode;
    // Each key is read with the modifiers its own event carried.
    auto plain = [&](Key k) {
        // With Ctrl or Alt held the press does not count, so Ctrl+R does not restart. Shift is not
        // looked at: Shift+R still does.
        return input->GetKeyDown(k) && !input->ModifiersOf(k).ctrl && !input->ModifiersOf(k).alt;
    };
    auto pad = [&](PadButton b) { return input->GetPadDown(b); };

    // A control may have become unreachable since the last frame. Dropping it before any key is
    // read keeps Enter from pressing it.
    if (focus_.Focused() != nullptr && !ControlFocus::Reachable(*focus_.Focused()))
        focus_.Set(nullptr);
    if (input->PointerPressedThisFrame()) {
        // The mouse is back: the keyboard's marks step aside.
        focus_.Set(nullptr);
        cursor_.reset();
    }

    // Read outside the gate, so Tab also works while a panel covers the board. It comes before
    // Enter, so both in one frame press the newly focused control.
    if (input->GetKeyDown(Key::Tab)) MoveFocus(input->ModifiersOf(Key::Tab).shift ? -1 : 1);

    if (board != nullptr && Playable()) {
        // Play-test mode reads Z and X itself (undo and redo there), whatever is held.
        const bool playTestKey =
            playTest && (input->GetKeyDown(Key::Z) || input->GetKeyDown(Key::X));
        const KeyModifiers z = input->ModifiersOf(Key::Z);
        // PlayTestKeys acts on Z whatever is held. Without the playTestKey test, one Ctrl+Z in
        // play-test mode would undo twice.
        const bool ctrlZ = !playTestKey && input->GetKeyDown(Key::Z) && z.ctrl && !z.alt;
        // Both chords are asked for, so Ctrl+Y redoes with Shift or without.
        const bool ctrlY =
            !playTestKey && (input->GetChordDown(Key::Y, {.ctrl = true}) ||
                             input->GetChordDown(Key::Y, {.ctrl = true, .shift = true}));
        // Undo and redo share one chain, so a frame does one of them at most, and undo wins when
        // both are pressed.
        if ((ctrlZ && !z.shift) || pad(PadButton::LeftShoulder)) {
            if (board->CanUndo()) board->Undo();
        } else if (ctrlY || (ctrlZ && z.shift) || pad(PadButton::RightShoulder)) {
            if (board->CanRedo()) board->Redo();
        }
        if ((plain(Key::R) || pad(PadButton::Y)) && board->CanRestart()) board->RestartLevel();
        if ((plain(Key::H) || pad(PadButton::X)) && showHint) showHint();
        // Counts from 0, and a negative value means no number key went down. Index 2 picks the
        // third tile of Numbered(); an index past the end of that list does nothing.
        const int number = InputUtils::GetNumericInput(*input);
        if (number >= 0) {
            const Key digit = NumberKeyDown(*input, number);
            const auto numbered = Numbered();
            if (plain(digit) && static_cast<size_t>(number) < numbered.size()) {
                Tile* tile = numbered[static_cast<size_t>(number)];
                focus_.Set(nullptr);
                cursor_ = tile->Coordinates();
                // Set together with the cursor: if it still named an earlier board, DrawCursor
                // would draw nothing and the next arrow would place the cursor afresh.
                cursorBoard_ = board->board.get();
                // The same call a mouse press makes, so picking up a piece or moving onto one
                // follows from the current selection.
                tile->OnMouseDown();
            }
        }
    }

    // Arrows and the d-pad: over the controls while one has the focus, else over the board.
    struct Direction {
        Key key;
        PadButton button;
        int dx, dy;
    };
    // y grows downwards: Up takes 1 from it and Down adds 1. Two directions pressed in the same
    // frame make two steps, one after the other.
    for (const Direction d : {Direction{Key::Left, PadButton::DpadLeft, -1, 0},
                              Direction{Key::Right, PadButton::DpadRight, 1, 0},
                              Direction{Key::Up, PadButton::DpadUp, 0, -1},
                              Direction{Key::Down, PadButton::DpadDown, 0, 1}}) {
        const bool byKey = plain(d.key), byPad = pad(d.button);
        // Key and pad together still make a single step, which then counts as a pad step.
        if (byKey || byPad) Step(d.dx, d.dy, byPad);
    }

    // Comes after the arrows, so a press in the same frame acts on the place just reached. A
    // focused control takes the press before the board does.
    if (plain(Key::Return) || plain(Key::Space) || pad(PadButton::A)) {
        if (focus_.Focused() != nullptr)
            focus_.Press();
        else if (Playable())
            ClickCursor();
    }
    // Not tied to the gate, so Start also answers while the board is closed, as long as the
    // settings control can be reached.
    if (pad(PadButton::Start) && !settingsControl.empty()) {
        ControlId* settings = ControlId::Find(scene(), settingsControl);
        if (settings != nullptr && ControlFocus::Reachable(*settings))
            if (Button* button = settings->gameObject().GetComponent<Button>())
                button->OnClick.Raise();
    }
    // Drawing comes last because the code above may have moved or dropped the cursor.
    DrawCursor();
    UpdateNumbers();
    // Run even when no number was asked for, so a new board is numbered from its starting position
    // and not from where the pieces stand at the first number key.
    FollowBoard();
}

void KeyboardPlay::Step(int dx, int dy, bool fromPad) {
    if (ControlId* focused = focus_.Focused()) {
        // The search starts at the centre of the focused control's screen rectangle, so a control
        // that takes the focus needs a RectTransform.
        const Rect from = focused->gameObject().GetComponent<RectTransform>()->ScreenRect();
        // The focused control is passed as the exception, or it could be found as its own nearest
        // neighbour. With nothing that way and the board closed, the focus stays where it is.
        if (ControlId* next = Toward(from.Center(), dx, dy, focused)) {
            focus_.Set(next);
        } else if (Playable()) {
            // Nothing further that way: back to the board.
            focus_.Set(nullptr);
            ShowCursor();
        }
        return;
    }
    if (Playable()) {
        // A pad has no Tab: past the board's edge its cursor goes on to the controls.
        const BoardManager* board = boardManager.Get();
        // The cursor must belong to this board. If it does not, the step falls through to
        // MoveCursor, which places it first.
        if (fromPad && cursor_ && board != nullptr && board->board != nullptr &&
            cursorBoard_ == board->board.get()) {
            const int x = static_cast<int>(cursor_->x) + dx, y = static_cast<int>(cursor_->y) + dy;
            // On a board 8 squares wide, a cursor at x = 7 going right gives 8, which is off. If
            // no control lies that way, MoveCursor clamps the step and the cursor stays at 7.
            const bool off = x < 0 || y < 0 || x >= static_cast<int>(board->board->size.x) ||
                             y >= static_cast<int>(board->board->size.y);
            if (off) {
                if (auto at = CursorOnScreen())
                    if (ControlId* next = Toward(*at, dx, dy, nullptr)) {
                        // The cursor keeps its edge square, so coming back from the controls finds
                        // it there.
                        focus_.Set(next);
                        return;
                    }
            }
        }
        MoveCursor(dx, dy);
        return;
    }
    // A panel is up: a pad, which has no Tab, starts on its first control (keys start
    // with Tab).
    if (!fromPad) return;
    const auto controls = FocusableControls();
    if (!controls.empty()) focus_.Set(controls.front());
}

ControlId* KeyboardPlay::Toward(Vec2 from, int dx, int dy, const ControlId* except) const {
    return ControlFocus::Toward(FocusableControls(), from, dx, dy, except);
}

// The square goes through the board space into the container's own space, from there to the world
// and then to the screen. If a link is missing there is no point, and Step then treats the edge as
// a plain stop.
std::optional<Vec2> KeyboardPlay::CursorOnScreen() const {
    const BoardManager* board = boardManager.Get();
    if (!cursor_ || board == nullptr || board->tilesContainer == nullptr ||
        Camera::main == nullptr || space == nullptr)
        return std::nullopt;
    return Camera::main->WorldToScreenPoint(board->tilesContainer->TransformPoint(space->At(*cursor_)),
                                            const_cast<KeyboardPlay*>(this)->scene().ScreenSize());
}

// Places a cursor only if this board has none yet; one that is already there keeps its square.
void KeyboardPlay::ShowCursor() {
    const BoardManager* board = boardManager.Get();
    if (board == nullptr || board->board == nullptr) return;
    if (!cursor_ || cursorBoard_ != board->board.get()) MoveCursor(0, 0);
}

// The first call on a board only places the cursor and ignores dx and dy: the first Right shows it
// on a piece, the second moves it. Taking the cursor always drops the focus, so the next arrow
// goes to the board.
void KeyboardPlay::MoveCursor(int dx, int dy) {
    BoardManager* board = boardManager.Get();
    if (board == nullptr || board->board == nullptr) return;
    focus_.Set(nullptr);
    if (!cursor_ || cursorBoard_ != board->board.get()) {
        // Start on the picked-up piece, else on the first piece the player can move.
        const GameManager* game = gameManager.Get();
        Tile* start = game != nullptr ? game->selectedTile.Get() : nullptr;
        if (start == nullptr) {
            const auto numbered = Numbered();
            if (!numbered.empty()) start = numbered.front();
        }
        // With nothing selected and no numbered piece, the cursor starts on square (0, 0).
        cursor_ = start != nullptr ? start->Coordinates() : Vec2{0.0f, 0.0f};
        cursorBoard_ = board->board.get();
        return;
    }
    const int w = static_cast<int>(board->board->size.x);
    const int h = static_cast<int>(board->board->size.y);
    // With w = 8 the range is 0 to 7. The max keeps the upper bound at 0 for a board without
    // squares, because std::clamp must not get an upper bound below the lower one.
    const int x = std::clamp(static_cast<int>(cursor_->x) + dx, 0, std::max(w - 1, 0));
    const int y = std::clamp(static_cast<int>(cursor_->y) + dy, 0, std::max(h - 1, 0));
    cursor_ = Vec2{static_cast<float>(x), static_cast<float>(y)};
}

void KeyboardPlay::ClickCursor() {
    BoardManager* board = boardManager.Get();
    // A cursor left from an earlier board counts as none; its square might not exist on this one.
    if (!cursor_ || board == nullptr || cursorBoard_ != board->board.get()) {
        MoveCursor(0, 0);  // the first press shows where the cursor is
        return;
    }
    // A square without a tile takes no click.
    if (Tile* tile = board->GetTileAt(*cursor_)) tile->OnMouseDown();
}

void KeyboardPlay::DrawCursor() {
    // Cleared before the tests, so a cursor that may not be shown also loses the lines of the last
    // frame.
    cursorLines_->Clear();
    const BoardManager* board = boardManager.Get();
    if (!cursor_ || board == nullptr || board->tilesContainer == nullptr ||
        cursorBoard_ != board->board.get() || !Playable() || space == nullptr)
        return;
    const SceneObject& container = *board->tilesContainer;
    const float x = cursor_->x, y = cursor_->y;
    // Half the side in squares: the frame is 0.96 wide and stays 0.02 inside each edge of its
    // square.
    const float r = 0.48f;
    // Each corner goes through the board space by itself, so the frame lies on the board whether
    // that is flat or 3D.
    auto at = [&](float dx, float dy) {
        return container.TransformPoint(space->At({x + dx, y + dy}, BoardSpace::Layer::Cursor));
    };
    const Vec3 a = at(-r, -r), b = at(r, -r), c = at(r, r), d = at(-r, r);
    cursorLines_->Add(a, b, cursorColor);
    cursorLines_->Add(b, c, cursorColor);
    cursorLines_->Add(c, d, cursorColor);
    cursorLines_->Add(d, a, cursorColor);
}

void KeyboardPlay::MoveFocus(int step) {
    const auto controls = FocusableControls();
    // With nothing to visit, Tab still brings up the board cursor.
    if (controls.empty()) {
        focus_.Set(nullptr);
        if (Playable()) ShowCursor();
        return;
    }
    // Past either end the focus goes back to the board.
    const auto it = std::find(controls.begin(), controls.end(), focus_.Focused());
    // With no focus, the index starts just outside the list so that one step lands on an end. With
    // three controls, Tab goes from -1 to 0 and Shift+Tab from 3 to 2; Tab on the last goes from 2
    // to 3 and leaves the list.
    int index = it == controls.end() ? (step > 0 ? -1 : static_cast<int>(controls.size()))
                                     : static_cast<int>(it - controls.begin());
    index += step;
    if (index < 0 || index >= static_cast<int>(controls.size())) {
        focus_.Set(nullptr);
        if (Playable()) ShowCursor();  // the board's stop shows where it is
    } else
        focus_.Set(controls[static_cast<size_t>(index)]);
}

// Turns the marks to the camera every frame, but places them again only when the board or the turn
// has changed.
void KeyboardPlay::UpdateNumbers() {
    const BoardManager* board = boardManager.Get();
    const bool show = keyHelp && keyHelp() && board != nullptr && space != nullptr && Playable();
    const void* current = board != nullptr ? board->board.get() : nullptr;
    const int turn = board != nullptr ? board->currentTurn : -1;
    if (!show) {
        for (SceneObject* o : numberObjects_) o->SetActive(false);
        // Forgetting the board makes the next showing place the marks again. Otherwise the early
        // return below would leave them hidden when the help comes back in the same turn.
        numbersBoard_ = nullptr;
        return;
    }
    // The numbers stand upright to the player (on the 3D board facing the camera, however
    // it turns).
    if (const std::optional<Vec3> upright = space->FacingAngles(Camera::main)) {
        // Done ahead of the early return, because the camera can turn while board and turn stay
        // the same.
        const Vec3 facing = *upright;
        for (SceneObject* o : numberObjects_) {
            const Vec3 now = o->LocalEulerAngles();
            if (now.x != facing.x || now.y != facing.y || now.z != facing.z)
                o->SetLocalEulerAngles(facing);
        }
    }
    // Any new way for a piece to change its square without a change of currentTurn would have to
    // reset numbersBoard_, or its number would stay behind.
    if (numbersBoard_ == current && numbersTurn_ == turn) return;
    numbersBoard_ = current;
    numbersTurn_ = turn;
    const auto numbered = Numbered();
    // The markers are kept and used again: the pool only grows, and the loop below hides the ones
    // left over. numbers_ and numberObjects_ grow together, so one index means the same marker in
    // both.
    while (numberObjects_.size() < numbered.size()) {
        // One marker object per number, each with its digit among its shortcuts.
        SceneObject& holder = gameObject().CreateChild("Shortcut");
        auto* shortcuts = holder.AddComponent<TileShortcuts>();
        // A dark badge under the digit: legible on light and dark squares alike.
        SceneObject& badge = holder.CreateChild("Badge");
        auto* back = badge.AddComponent<SpriteRenderer>();
        back->color = {0.09f, 0.1f, 0.14f, 0.85f};
        back->size = {0.36f, 0.36f};
        back->sortingOrder = 3;
        // The small offset keeps the badge and the digit from lying in one plane.
        badge.SetLocalPosition({0.0f, 0.0f, 0.001f});
        for (const char* digit : kDigits) {
            SceneObject& mark = holder.CreateChild(std::string("Number") + digit);
            auto* sprite = mark.AddComponent<SpriteRenderer>();
            sprite->sprite = digit;
            sprite->color = {1.0f, 1.0f, 1.0f, 0.95f};
            sprite->size = {0.3f, 0.3f};
            sprite->sortingOrder = 4;  // over the pieces and the badge
            shortcuts->shortcuts.push_back(&mark);
        }
        shortcuts->HideAll();
        numbers_.emplace_back(shortcuts);
        numberObjects_.push_back(&holder);
    }
    for (size_t i = 0; i < numberObjects_.size(); ++i) {
        SceneObject* holder = numberObjects_[i];
        // Fewer numbered tiles than markers: the surplus is switched off, ready for a later board.
        if (i >= numbered.size()) {
            holder->SetActive(false);
            continue;
        }
        holder->SetActive(true);
        const SceneObject& tile = numbered[i]->gameObject();
        holder->SetLocalPosition(tile.TransformPoint(space->NumberSpot()));
        // A marker made just now missed the turning loop above, so it gets its angles here.
        if (const std::optional<Vec3> upright = space->FacingAngles(Camera::main))
            holder->SetLocalEulerAngles(*upright);
        if (TileShortcuts* shortcuts = numbers_[i].Get()) {
            shortcuts->HideAll();
            shortcuts->Show(static_cast<int>(i));
        }
    }
}
