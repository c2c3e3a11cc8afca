#include "play/KeyboardPlay.h"

#include <algorithm>

#include "board/InputUtils.h"
#include "board/Piece.h"
#include "board/Tile.h"
#include "board/TileShortcuts.h"
#include "engine/input/Input.h"
#include "engine/render/LineSet.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SingleInstance.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "level/Board.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "aids/HintController.h"
#include "ui/FeatureSettings.h"

namespace {

constexpr float kRingWidth = 6.0f;
constexpr float kRingOutset = 10.0f;
const char* const kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8"};

bool Playable() {
    const GameManager* game = GameManager::Instance;
    const BoardManager* board = BoardManager::Instance;
    return game != nullptr && board != nullptr && game->gameplayEnabled && board->boardLoaded;
}

void CollectControls(const SceneObject& object, std::vector<ControlId*>& out) {
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) return;
    for (auto& b : object.Behaviours())
        if (auto* c = dynamic_cast<ControlId*>(b.get()); c != nullptr && c->IsActiveAndEnabled())
            out.push_back(c);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectControls(object.Child(i), out);
}

// Whether a player could press the control now: it reacts, it is visible, and nothing
// covers its centre.
bool Reachable(const ControlId& control) {
    const SceneObject& object = control.gameObject();
    const Button* button = object.GetComponent<Button>();
    const auto* rect = object.GetComponent<RectTransform>();
    if (button == nullptr || rect == nullptr || !button->IsInteractable()) return false;
    const CanvasGroup::State group = CanvasGroup::Combined(object);
    if (group.alpha < 0.05f || !group.interactable || !group.blocksRaycasts) return false;
    const Rect r = rect->ScreenRect();
    if (r.width <= 0.0f || r.height <= 0.0f) return false;
    if (UIEventSystem::Instance == nullptr) return true;
    for (const Graphic* hit = UIEventSystem::Instance->Raycast(r.Center()); hit != nullptr;) {
        for (const SceneObject* o = &hit->gameObject(); o != nullptr; o = o->Parent())
            if (o == &object) return true;
        return false;
    }
    return false;
}

SceneObject& Bar(SceneObject& ring, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 size,
                 ColorRGBA color) {
    SceneObject& bar = ring.CreateChild("Bar");
    auto* rt = bar.AddComponent<RectTransform>();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->pivot = pivot;
    rt->sizeDelta = size;
    auto* image = bar.AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;
    return bar;
}

// The key of the main row or of the keypad that gave the number key index this frame.
Key NumberKeyDown(const Input& input, int index) {
    const auto i = static_cast<size_t>(index);
    return input.GetKeyDown(InputUtils::keyboardNumbers[i]) ? InputUtils::keyboardNumbers[i]
                                                            : InputUtils::numpadNumbers[i];
}

}  // namespace

void KeyboardPlay::Awake() {
    if (!BecomeSingleInstance(Instance, *this)) return;
    SceneObject& cursor = gameObject().CreateChild("KeyboardCursor");
    cursorLines_ = cursor.AddComponent<LineSet>();
    cursorLines_->width = 4.0f;
}

void KeyboardPlay::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::vector<Tile*> KeyboardPlay::NumberedTiles() {
    std::vector<Tile*> out;
    const BoardManager* board = BoardManager::Instance;
    if (board == nullptr) return out;
    for (Tile* tile : board->tiles) {
        const Piece* piece = tile->CurrentPiece();
        if (piece == nullptr || piece->Code() == "k") continue;
        out.push_back(tile);
        if (out.size() == InputUtils::keyboardNumbers.size()) break;
    }
    return out;
}

std::vector<ControlId*> KeyboardPlay::FocusableControls() const {
    std::vector<ControlId*> all;
    const Scene& s = const_cast<KeyboardPlay*>(this)->scene();
    for (size_t i = 0; i < s.RootCount(); ++i) CollectControls(s.Root(i), all);
    std::vector<ControlId*> out;
    for (ControlId* c : all)
        if (Reachable(*c)) out.push_back(c);
    // Reading order: rows top to bottom (within half a control's height), then left to right.
    std::stable_sort(out.begin(), out.end(), [](ControlId* a, ControlId* b) {
        const Rect ra = a->gameObject().GetComponent<RectTransform>()->ScreenRect();
        const Rect rb = b->gameObject().GetComponent<RectTransform>()->ScreenRect();
        const float rowTolerance = std::min(ra.height, rb.height) * 0.5f;
        if (std::abs(ra.Center().y - rb.Center().y) > rowTolerance)
            return ra.Center().y < rb.Center().y;
        return ra.Center().x < rb.Center().x;
    });
    return out;
}

void KeyboardPlay::Update() {
    if (Instance != this) return;
    const Input* input = Input::Instance;
    if (input == nullptr) return;
    BoardManager* board = BoardManager::Instance;
    const GameManager* game = GameManager::Instance;
    const bool playTest = game != nullptr && game->playTestMode;
    // Each key is read with the modifiers its own event carried.
    auto plain = [&](Key k) {
        return input->GetKeyDown(k) && !input->ModifiersOf(k).ctrl && !input->ModifiersOf(k).alt;
    };

    if (focused_.Get() != nullptr && !Reachable(*focused_.Get())) SetFocus(nullptr);
    if (input->PointerPressedThisFrame()) {
        // The mouse is back: the keyboard's marks step aside.
        SetFocus(nullptr);
        cursor_.reset();
    }

    if (input->GetKeyDown(Key::Tab)) MoveFocus(input->ModifiersOf(Key::Tab).shift ? -1 : 1);

    if (board != nullptr && Playable()) {
        // Play-test mode reads Z and X itself (undo and redo there), whatever is held.
        const bool playTestKey =
            playTest && (input->GetKeyDown(Key::Z) || input->GetKeyDown(Key::X));
        const KeyModifiers z = input->ModifiersOf(Key::Z);
        const bool ctrlZ = !playTestKey && input->GetKeyDown(Key::Z) && z.ctrl && !z.alt;
        const bool ctrlY =
            !playTestKey && (input->GetChordDown(Key::Y, {.ctrl = true}) ||
                             input->GetChordDown(Key::Y, {.ctrl = true, .shift = true}));
        if (ctrlZ && !z.shift) {
            if (board->CanUndo()) board->Undo();
        } else if (ctrlY || (ctrlZ && z.shift)) {
            if (board->CanRedo()) board->Redo();
        }
        if (plain(Key::R) && board->CanRestart()) board->RestartLevel();
        if (plain(Key::H) && HintController::Instance != nullptr)
            HintController::Instance->ShowHint();
        const int number = InputUtils::GetNumericInput(*input);
        if (number >= 0) {
            const Key digit = NumberKeyDown(*input, number);
            const auto numbered = NumberedTiles();
            if (plain(digit) && static_cast<size_t>(number) < numbered.size()) {
                Tile* tile = numbered[static_cast<size_t>(number)];
                cursor_ = tile->Coordinates();
                cursorBoard_ = board->board.get();
                tile->OnMouseDown();
            }
        }
        if (plain(Key::Left)) MoveCursor(-1, 0);
        if (plain(Key::Right)) MoveCursor(1, 0);
        if (plain(Key::Up)) MoveCursor(0, -1);
        if (plain(Key::Down)) MoveCursor(0, 1);
    }
    if (plain(Key::Return) || plain(Key::Space)) {
        if (focused_.Get() != nullptr)
            PressFocused();
        else if (Playable())
            ClickCursor();
    }
    DrawCursor();
    UpdateNumbers();
}

void KeyboardPlay::MoveCursor(int dx, int dy) {
    BoardManager* board = BoardManager::Instance;
    if (board == nullptr || board->board == nullptr) return;
    SetFocus(nullptr);
    if (!cursor_ || cursorBoard_ != board->board.get()) {
        // Start on the picked-up piece, else on the first piece the player can move.
        const GameManager* game = GameManager::Instance;
        Tile* start = game != nullptr ? game->selectedTile.Get() : nullptr;
        if (start == nullptr) {
            const auto numbered = NumberedTiles();
            if (!numbered.empty()) start = numbered.front();
        }
        cursor_ = start != nullptr ? start->Coordinates() : Vec2{0.0f, 0.0f};
        cursorBoard_ = board->board.get();
        return;
    }
    const int w = static_cast<int>(board->board->size.x);
    const int h = static_cast<int>(board->board->size.y);
    const int x = std::clamp(static_cast<int>(cursor_->x) + dx, 0, std::max(w - 1, 0));
    const int y = std::clamp(static_cast<int>(cursor_->y) + dy, 0, std::max(h - 1, 0));
    cursor_ = Vec2{static_cast<float>(x), static_cast<float>(y)};
}

void KeyboardPlay::ClickCursor() {
    BoardManager* board = BoardManager::Instance;
    if (!cursor_ || board == nullptr || cursorBoard_ != board->board.get()) {
        MoveCursor(0, 0);  // the first press shows where the cursor is
        return;
    }
    if (Tile* tile = board->GetTileAt(*cursor_)) tile->OnMouseDown();
}

void KeyboardPlay::DrawCursor() {
    cursorLines_->Clear();
    const BoardManager* board = BoardManager::Instance;
    if (!cursor_ || board == nullptr || board->tilesContainer == nullptr ||
        cursorBoard_ != board->board.get() || !Playable())
        return;
    const SceneObject& container = *board->tilesContainer;
    const float x = cursor_->x, y = cursor_->y;
    const float r = 0.48f;
    auto at = [&](float dx, float dy) {
        return enable3dMode ? container.TransformPoint({x + dx, 0.02f, -(y + dy)})
                            : container.TransformPoint({x + dx, -(y + dy), -0.04f});
    };
    const Vec3 a = at(-r, -r), b = at(r, -r), c = at(r, r), d = at(-r, r);
    cursorLines_->Add(a, b, cursorColor);
    cursorLines_->Add(b, c, cursorColor);
    cursorLines_->Add(c, d, cursorColor);
    cursorLines_->Add(d, a, cursorColor);
}

void KeyboardPlay::MoveFocus(int step) {
    const auto controls = FocusableControls();
    if (controls.empty()) {
        SetFocus(nullptr);
        return;
    }
    // Past either end the focus goes back to the board.
    const auto it = std::find(controls.begin(), controls.end(), focused_.Get());
    int index = it == controls.end() ? (step > 0 ? -1 : static_cast<int>(controls.size()))
                                     : static_cast<int>(it - controls.begin());
    index += step;
    if (index < 0 || index >= static_cast<int>(controls.size()))
        SetFocus(nullptr);
    else
        SetFocus(controls[static_cast<size_t>(index)]);
}

void KeyboardPlay::PressFocused() {
    ControlId* control = focused_.Get();
    if (control == nullptr || !Reachable(*control)) return;
    if (Button* button = control->gameObject().GetComponent<Button>()) button->OnClick.Raise();
}

void KeyboardPlay::SetFocus(ControlId* control) {
    if (control == focused_.Get()) return;
    if (ring_ != nullptr) {
        ring_->Destroy();
        ring_ = nullptr;
    }
    focused_ = ObjectRef<ControlId>(control);
    if (control == nullptr) return;
    // The ring rides on the control, so it follows its layout and fades with it.
    SceneObject& ring = control->gameObject().CreateChild("FocusRing");
    auto* rt = ring.AddComponent<RectTransform>();
    rt->Stretch();
    rt->sizeDelta = {2.0f * kRingOutset, 2.0f * kRingOutset};
    const float w = kRingWidth;
    Bar(ring, {0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, w}, focusColor);
    Bar(ring, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, w}, focusColor);
    Bar(ring, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {w, 0.0f}, focusColor);
    Bar(ring, {1.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {w, 0.0f}, focusColor);
    ring_ = &ring;
}

void KeyboardPlay::UpdateNumbers() {
    const BoardManager* board = BoardManager::Instance;
    const bool show = FeatureSettings::KeyHelp() && board != nullptr && Playable();
    const void* current = board != nullptr ? board->board.get() : nullptr;
    const int turn = board != nullptr ? board->currentTurn : -1;
    if (!show) {
        for (SceneObject* o : numberObjects_) o->SetActive(false);
        numbersBoard_ = nullptr;
        return;
    }
    if (numbersBoard_ == current && numbersTurn_ == turn) return;
    numbersBoard_ = current;
    numbersTurn_ = turn;
    const auto numbered = NumberedTiles();
    while (numberObjects_.size() < numbered.size()) {
        // One marker object per number, each with its digit among its shortcuts.
        SceneObject& holder = gameObject().CreateChild("Shortcut");
        auto* shortcuts = holder.AddComponent<TileShortcuts>();
        for (const char* digit : kDigits) {
            SceneObject& mark = holder.CreateChild(std::string("Number") + digit);
            auto* sprite = mark.AddComponent<SpriteRenderer>();
            sprite->sprite = digit;
            sprite->color = {1.0f, 1.0f, 1.0f, 0.95f};
            sprite->size = {0.3f, 0.3f};
            sprite->sortingOrder = 3;  // over the pieces
            shortcuts->shortcuts.push_back(&mark);
        }
        shortcuts->HideAll();
        numbers_.emplace_back(shortcuts);
        numberObjects_.push_back(&holder);
    }
    for (size_t i = 0; i < numberObjects_.size(); ++i) {
        SceneObject* holder = numberObjects_[i];
        if (i >= numbered.size()) {
            holder->SetActive(false);
            continue;
        }
        holder->SetActive(true);
        const SceneObject& tile = numbered[i]->gameObject();
        holder->SetLocalPosition(enable3dMode ? tile.TransformPoint({-0.33f, 0.05f, 0.33f})
                                              : tile.TransformPoint({-0.33f, 0.33f, -0.06f}));
        holder->SetLocalEulerAngles(enable3dMode ? Vec3{90.0f, 0.0f, 0.0f} : Vec3{});
        if (TileShortcuts* shortcuts = numbers_[i].Get()) {
            shortcuts->HideAll();
            shortcuts->Show(static_cast<int>(i));
        }
    }
}
