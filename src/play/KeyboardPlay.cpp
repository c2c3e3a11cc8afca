#include "play/KeyboardPlay.h"

#include <algorithm>
#include <unordered_map>

#include "aids/HintController.h"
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
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIEventSystem.h"
#include "level/Board.h"
#include "play/BoardInputGate.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "data/FeatureSettings.h"
#include "ui/PanelStack.h"

namespace {

constexpr float kRingWidth = 6.0f;
constexpr float kRingOutset = 10.0f;
const char* const kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8"};

bool Playable() {
    return BoardInputGate::IsOpen();
}

void CollectControls(const SceneObject& object, std::vector<ControlId*>& out) {
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) return;
    for (auto& b : object.Behaviours())
        if (auto* c = dynamic_cast<ControlId*>(b.get()); c != nullptr && c->IsActiveAndEnabled())
            out.push_back(c);
    for (size_t i = 0; i < object.ChildCount(); ++i) CollectControls(object.Child(i), out);
}

ScrollView* EnclosingScroll(const SceneObject& object) {
    for (const SceneObject* o = object.Parent(); o != nullptr; o = o->Parent())
        if (auto* view = o->GetComponent<ScrollView>(); view != nullptr && view->enabled())
            return view;
    return nullptr;
}

bool HitsInside(Vec2 point, const SceneObject& object) {
    const Graphic* hit = UIEventSystem::Instance->Raycast(point);
    for (const SceneObject* o = hit != nullptr ? &hit->gameObject() : nullptr; o != nullptr;
         o = o->Parent())
        if (o == &object) return true;
    return false;
}

// Whether a player could press the control now: it reacts, it is visible, and nothing
// covers its centre. A control of a scrolling list that is scrolled out of view counts
// while the list itself is in reach: focusing it scrolls it in.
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
    if (const ScrollView* scroll = EnclosingScroll(object)) {
        const auto* viewRect = scroll->gameObject().GetComponent<RectTransform>();
        const Rect view = viewRect != nullptr ? viewRect->ScreenRect() : r;
        if (!view.Contains(r.Center())) return HitsInside(view.Center(), scroll->gameObject());
    }
    return HitsInside(r.Center(), object);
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

void KeyboardPlay::FollowBoard() {
    const BoardManager* board = BoardManager::Instance;
    const void* current = board != nullptr ? board->board.get() : nullptr;
    if (current == numberingBoard_) return;
    numberingBoard_ = current;
    numbering_.clear();
    // A board comes in at its first turn; one met later numbers its pieces from there.
    for (Tile* tile : NumberedTiles()) numbering_.emplace_back(tile->CurrentPiece());
}

std::vector<Tile*> KeyboardPlay::Numbered() {
    FollowBoard();
    std::vector<Tile*> out;
    for (const ObjectRef<Piece>& ref : numbering_) {
        const Piece* piece = ref.Get();
        SceneObject* parent = piece != nullptr ? piece->gameObject().Parent() : nullptr;
        Tile* tile = parent != nullptr ? parent->GetComponent<Tile>() : nullptr;
        if (tile != nullptr && tile->CurrentPiece() == piece) out.push_back(tile);
    }
    return out;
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
    // Under a panel that covers the board, the focus stays inside that panel.
    const PanelStack::Panel* top = PanelStack::Instance ? PanelStack::Instance->Top() : nullptr;
    const SceneObject* within = top != nullptr && top->coversBoard ? top->root : nullptr;
    std::vector<ControlId*> out;
    for (ControlId* c : all)
        if (Reachable(*c) && (within == nullptr || (&c->gameObject() == within ||
                                                    c->gameObject().IsDescendantOf(*within))))
            out.push_back(c);
    // Reading order: rows top to bottom (within half a control's height), then left to right.
    // A control in a scroll view stands, against those outside it, where the view is: rows
    // scrolled above the view still come after the controls over it, so the order of the
    // stops does not change as the list scrolls.
    struct Place {
        Rect rect;
        float y = 0.0f;  // the height it takes its turn at
    };
    std::unordered_map<const ControlId*, Place> places;
    for (ControlId* c : out) {
        Place p;
        p.rect = c->gameObject().GetComponent<RectTransform>()->ScreenRect();
        p.y = p.rect.Center().y;
        if (const ScrollView* scroll = EnclosingScroll(c->gameObject()))
            if (const auto* viewRect = scroll->gameObject().GetComponent<RectTransform>()) {
                const Rect view = viewRect->ScreenRect();
                p.y = std::clamp(p.y, view.y, view.y + view.height);
            }
        places[c] = p;
    }
    std::stable_sort(out.begin(), out.end(), [&places](ControlId* a, ControlId* b) {
        const Place& pa = places.at(a);
        const Place& pb = places.at(b);
        const float rowTolerance = std::min(pa.rect.height, pb.rect.height) * 0.5f;
        if (std::abs(pa.y - pb.y) > rowTolerance) return pa.y < pb.y;
        if (std::abs(pa.rect.Center().y - pb.rect.Center().y) > rowTolerance)
            return pa.rect.Center().y < pb.rect.Center().y;
        return pa.rect.Center().x < pb.rect.Center().x;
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
    auto pad = [&](PadButton b) { return input->GetPadDown(b); };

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
        if ((ctrlZ && !z.shift) || pad(PadButton::LeftShoulder)) {
            if (board->CanUndo()) board->Undo();
        } else if (ctrlY || (ctrlZ && z.shift) || pad(PadButton::RightShoulder)) {
            if (board->CanRedo()) board->Redo();
        }
        if ((plain(Key::R) || pad(PadButton::Y)) && board->CanRestart()) board->RestartLevel();
        if ((plain(Key::H) || pad(PadButton::X)) && HintController::Instance != nullptr)
            HintController::Instance->ShowHint();
        const int number = InputUtils::GetNumericInput(*input);
        if (number >= 0) {
            const Key digit = NumberKeyDown(*input, number);
            const auto numbered = Numbered();
            if (plain(digit) && static_cast<size_t>(number) < numbered.size()) {
                Tile* tile = numbered[static_cast<size_t>(number)];
                SetFocus(nullptr);
                cursor_ = tile->Coordinates();
                cursorBoard_ = board->board.get();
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
    for (const Direction d : {Direction{Key::Left, PadButton::DpadLeft, -1, 0},
                              Direction{Key::Right, PadButton::DpadRight, 1, 0},
                              Direction{Key::Up, PadButton::DpadUp, 0, -1},
                              Direction{Key::Down, PadButton::DpadDown, 0, 1}}) {
        const bool byKey = plain(d.key), byPad = pad(d.button);
        if (byKey || byPad) Step(d.dx, d.dy, byPad);
    }

    if (plain(Key::Return) || plain(Key::Space) || pad(PadButton::A)) {
        if (focused_.Get() != nullptr)
            PressFocused();
        else if (Playable())
            ClickCursor();
    }
    if (pad(PadButton::Start) && !settingsControl.empty()) {
        ControlId* settings = ControlId::Find(scene(), settingsControl);
        if (settings != nullptr && Reachable(*settings))
            if (Button* button = settings->gameObject().GetComponent<Button>())
                button->OnClick.Raise();
    }
    DrawCursor();
    UpdateNumbers();
    FollowBoard();
}

void KeyboardPlay::Step(int dx, int dy, bool fromPad) {
    if (focused_.Get() != nullptr) {
        const Rect from = focused_->gameObject().GetComponent<RectTransform>()->ScreenRect();
        if (ControlId* next = Toward(from.Center(), dx, dy, focused_.Get())) {
            SetFocus(next);
        } else if (Playable()) {
            // Nothing further that way: back to the board.
            SetFocus(nullptr);
            ShowCursor();
        }
        return;
    }
    if (Playable()) {
        // A pad has no Tab: past the board's edge its cursor goes on to the controls.
        const BoardManager* board = BoardManager::Instance;
        if (fromPad && cursor_ && board != nullptr && board->board != nullptr &&
            cursorBoard_ == board->board.get()) {
            const int x = static_cast<int>(cursor_->x) + dx, y = static_cast<int>(cursor_->y) + dy;
            const bool off = x < 0 || y < 0 || x >= static_cast<int>(board->board->size.x) ||
                             y >= static_cast<int>(board->board->size.y);
            if (off) {
                if (auto at = CursorOnScreen())
                    if (ControlId* next = Toward(*at, dx, dy, nullptr)) {
                        SetFocus(next);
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
    if (!controls.empty()) SetFocus(controls.front());
}

ControlId* KeyboardPlay::Toward(Vec2 from, int dx, int dy, const ControlId* except) const {
    ControlId* best = nullptr;
    float bestScore = 0.0f;
    for (ControlId* c : FocusableControls()) {
        if (c == except) continue;
        const Vec2 d = c->gameObject().GetComponent<RectTransform>()->ScreenRect().Center() - from;
        const float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
        const float across = std::abs(dx != 0 ? d.y : d.x);
        if (along < 1.0f) continue;
        // Straight ahead first: a step aside costs twice a step forward.
        const float score = along + 2.0f * across;
        if (best == nullptr || score < bestScore) best = c, bestScore = score;
    }
    return best;
}

std::optional<Vec2> KeyboardPlay::CursorOnScreen() const {
    const BoardManager* board = BoardManager::Instance;
    if (!cursor_ || board == nullptr || board->tilesContainer == nullptr || Camera::main == nullptr)
        return std::nullopt;
    const Vec3 local =
        enable3dMode ? Vec3{cursor_->x, 0.0f, -cursor_->y} : Vec3{cursor_->x, -cursor_->y, 0.0f};
    return Camera::main->WorldToScreenPoint(board->tilesContainer->TransformPoint(local),
                                            const_cast<KeyboardPlay*>(this)->scene().ScreenSize());
}

void KeyboardPlay::ShowCursor() {
    const BoardManager* board = BoardManager::Instance;
    if (board == nullptr || board->board == nullptr) return;
    if (!cursor_ || cursorBoard_ != board->board.get()) MoveCursor(0, 0);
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
            const auto numbered = Numbered();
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
        if (Playable()) ShowCursor();
        return;
    }
    // Past either end the focus goes back to the board.
    const auto it = std::find(controls.begin(), controls.end(), focused_.Get());
    int index = it == controls.end() ? (step > 0 ? -1 : static_cast<int>(controls.size()))
                                     : static_cast<int>(it - controls.begin());
    index += step;
    if (index < 0 || index >= static_cast<int>(controls.size())) {
        SetFocus(nullptr);
        if (Playable()) ShowCursor();  // the board's stop shows where it is
    } else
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
    if (ScrollView* scroll = EnclosingScroll(control->gameObject()))
        scroll->ScrollIntoView(*control->gameObject().GetComponent<RectTransform>(),
                               kRingOutset * 2.0f);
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
    // On the 3D board the numbers stand upright facing the camera, however it turns.
    if (enable3dMode && Camera::main != nullptr) {
        const Vec3 facing = Camera::main->gameObject().LocalEulerAngles();
        for (SceneObject* o : numberObjects_) {
            const Vec3 now = o->LocalEulerAngles();
            if (now.x != facing.x || now.y != facing.y || now.z != facing.z)
                o->SetLocalEulerAngles(facing);
        }
    }
    if (numbersBoard_ == current && numbersTurn_ == turn) return;
    numbersBoard_ = current;
    numbersTurn_ = turn;
    const auto numbered = Numbered();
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
        if (i >= numbered.size()) {
            holder->SetActive(false);
            continue;
        }
        holder->SetActive(true);
        const SceneObject& tile = numbered[i]->gameObject();
        // In 3D at the square's near corner, in front of its piece.
        holder->SetLocalPosition(enable3dMode ? tile.TransformPoint({-0.33f, 0.22f, -0.33f})
                                              : tile.TransformPoint({-0.33f, 0.33f, -0.06f}));
        if (!enable3dMode) holder->SetLocalEulerAngles(Vec3{});
        else if (Camera::main != nullptr)
            holder->SetLocalEulerAngles(Camera::main->gameObject().LocalEulerAngles());
        if (TileShortcuts* shortcuts = numbers_[i].Get()) {
            shortcuts->HideAll();
            shortcuts->Show(static_cast<int>(i));
        }
    }
}
