/*
 * Builds the game's objects in the scene and connects them. The constructor works in a fixed
 * order: settings and texts, then sound, camera, board, turns and screens, then the flow between
 * boards, the event links, the playing aids and the pointer. Each step may use what the steps
 * before it stored in members. Board and turns reach each other through subscriptions kept in
 * subs_, which the destructor drops first. The remaining methods find the tile, pixel or control
 * that a position, square or id stands for.
 */
#include "app/GameScene.h"

#include <algorithm>
#include <stdexcept>

#include "aids/ColorFreeMarks.h"
#include "aids/HintController.h"
#include "aids/MoveDots.h"
#include "aids/TeachingLine.h"
#include "aids/MoveDots3d.h"
#include "aids/SelectionMarker.h"
#include "aids/TeachingLine.h"
#include "aids/TriggerPreview.h"
#include "app/Board3dLooks.h"
#include "app/BoardFraming.h"
#include "app/BoardPointer.h"
#include "app/BoardTemplates.h"
#include "ui/ControlIds.h"
#include "app/PublisherServices.h"
#include "app/PuzzleWiring.h"
#include "app/Screens.h"
#include "screens/editor/LevelEditorView.h"
#include "screens/editor/controller/LevelEditor.h"
#include "screens/hud/AidsHud.h"
#include "audio/SoundManager.h"
#include "engine/render/MaterialExtensions.h"
#include "board/Piece.h"
#include "board/Tile.h"
#include "app/LevelFlow.h"
#include "data/DataManager.h"
#include "data/FeatureSettings.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OrbitCamera.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ControlId.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIEventSystem.h"
#include "play/BoardInputGate.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "play/KeyboardPlay.h"
#include "play/PlayTestKeys.h"
#include "play/PuzzleMode.h"
#include "screens/settings/BoardCover.h"
#include "ui/ButtonLabelDim.h"
#include "app/CameraManager.h"
#include "ui/FitCardToScreen.h"
#include "ui/PanelStack.h"
#include "screens/hud/HudButtonsState.h"
#include "screens/loading/Loading.h"
#include "screens/hud/SolvedMoment.h"
#include "screens/hud/UIManager.h"

namespace {

// Board picking runs after the UI, which takes presses over its panels first.
constexpr int kBoardPointerPriority = 10;

}  // namespace

GameScene::GameScene(Scene& scene, const GameOptions& options) : scene_(scene), options_(options) {
    const auto assets = options_.assetsDir;
    // An empty sceneFile means scene.json in the data folder. A given path is used as it stands
    // and is not joined to that folder; the level file below follows the same rule.
    data_ =
        SceneData::Load(options_.sceneFile.empty() ? assets / "scene.json" : options_.sceneFile);
    // The command line overrides the scene data.
    if (options_.playTestMode) data_.playTestMode = options_.playTestMode;
    // The command line can switch the 3D board on but has no option that switches it off; without
    // the option, the scene data decides.
    if (options_.enable3dMode) data_.enable3dMode = options_.enable3dMode;
    if (options_.testLevel) data_.testLevel = options_.testLevel;
    // Flat when neither source says otherwise. Settled before anything is built, because the
    // camera, the board, the selection marks and the pointer all branch on it.
    enable3dMode_ = data_.enable3dMode.value_or(false);

    // Settings and catalogues come first: everything else reads them when it wakes.
    scene_.Build([&] {
        SceneObject& object = scene_.CreateObject("DataManager");
        auto* data = object.AddComponent<DataManager>();
        const auto levels =
            options_.levelsFile.empty() ? assets / "levels.json" : options_.levelsFile;
        data->levelFile = TextAsset::FromFile(levels.string());
        data->pieceStyles = data_.pieceStyles;
        data->sounds = data_.audioFiles;
        data->systemLanguage = options_.systemLanguage;
    });
    // Construction stops here because later steps count on both: LevelFlow is given
    // *DataManager::Instance without another check.
    if (DataManager::Instance == nullptr || !DataManager::Instance->levelCollection)
        throw std::runtime_error("the level catalogue could not be set up");

    localization_ = std::make_unique<Localization>(assets / "lang");
    // The language selector applies the stored or the system language on its first frame.
    Localization::Instance = localization_.get();

    // The callback looks the store up again each time it runs instead of keeping the pointer, so
    // an instance cleared in the meantime is skipped.
    if (PrefsStore::Instance != nullptr)
        subs_.push_back(scene_.EndOfFrame().Subscribe([] {
            if (PrefsStore::Instance != nullptr) PrefsStore::Instance->Flush();
        }));

    scene_.Build([&] {
        SceneObject& object = scene_.CreateObject("SoundManager");
        auto* sounds = object.AddComponent<SoundManager>();
        sounds->sounds = data_.sounds;
        ObjectRef<SoundManager> soundRef(sounds);
        // This function is copied into the board and into its tiles and pieces. It goes through
        // the reference on each call and plays nothing when that gives null.
        const PlaySound play = [soundRef](AudioTypes type) {
            if (SoundManager* s = soundRef.Get()) s->Play(type);
        };
        scene_.CreateObject("CameraManager").AddComponent<CameraManager>();
        // The camera comes before the board: BuildBoard reads camera_ without a null check, to
        // hand it over and to look for its orbit rig.
        BuildCamera();
        BoardManager* board = BuildBoard(play);
        board->data = DataManager::Instance;
        // Kept, like turns_ below, before BuildScreens runs: that method and BuildAids hand both
        // on to the puzzles and the aids.
        board_ = board;
        // The selection feedback of the look: made before the turns it follows, which are
        // handed to it once they exist.
        SelectionMarker* marker = nullptr;
        // Only one look's parts are made. The other look's pointers stay null, and the checks
        // after the GameManager is made skip them.
        MoveDots* dots = nullptr;
        MoveDots3d* dots3d = nullptr;
        if (!enable3dMode_) {
            marker = scene_.CreateObject("SelectionMarker").AddComponent<SelectionMarker>();
            dots = scene_.CreateObject("MoveDots").AddComponent<MoveDots>();
            dots->boardManager = board;
        } else {
            dots3d = scene_.CreateObject("MoveDots3d").AddComponent<MoveDots3d>();
            // The same constant places the top face of the 3D tile colliders, so the dots are
            // given the height at which the squares end.
            dots3d->tileTop = Board3dLooks::kTileTop;
            dots3d->boardManager = board;
        }
        SceneObject& game = scene_.CreateObject("GameManager");
        auto* turns = game.AddComponent<GameManager>();
        SetIfGiven(data_.playTestMode, turns->playTestMode);
        SetIfGiven(data_.testLevel, turns->testLevel);
        turns->boardManager = board;
        turns->data = DataManager::Instance;
        turns_ = turns;
        if (marker != nullptr) marker->gameManager = turns;
        if (dots != nullptr) dots->gameManager = turns;
        if (dots3d != nullptr) dots3d->gameManager = turns;
        BuildScreens();
        // Must follow BuildScreens, which fills screens_; it is dereferenced here.
        BuildPublisherServices(scene_, *screens_, assets, options_.settingsFolder);
    });
    // The flow between boards calls screens: it is made here, above both, once the
    // controllers are awake and before the first frame.
    if (GameManager* turns = GameManager::Instance;
        turns != nullptr && BoardManager::Instance != nullptr && screens_->uiManager != nullptr) {
        // LevelFlow takes references, so it is made only when the turns, the board and the UI
        // manager are all there. Without one of them the game is still built, but with no flow
        // between boards.
        levelFlow_ = std::make_unique<LevelFlow>(*turns, *BoardManager::Instance,
                                                 *DataManager::Instance, *screens_->uiManager);
    }
    // The board sets the gameplay flag and drops a selection through the game flow
    // controller; it never reaches for it.
    if (GameManager* turns = GameManager::Instance; turns != nullptr && BoardManager::Instance) {
        BoardManager& board = *BoardManager::Instance;
        // The callbacks below hold references of this kind instead of plain pointers and test them
        // on every event, so an event that comes when the other side is gone does nothing.
        ObjectRef<GameManager> game(turns);
        subs_.push_back(board.OnGameplayChange.Subscribe([game](bool on) {
            if (GameManager* g = game.Get()) g->gameplayEnabled = on;
        }));
        subs_.push_back(board.OnSelectionVoid.Subscribe([game] {
            if (GameManager* g = game.Get()) g->DropSelection();
        }));
        // Every legal move goes to the board.
        ObjectRef<BoardManager> boardRef(&board);
        subs_.push_back(turns->OnMoveChosen.Subscribe(
            [boardRef](Tile* source, Tile* target, const std::vector<Vec2>& path) {
                if (BoardManager* b = boardRef.Get()) b->OnEndTurn(source, target, path);
            }));
        // Looks the data manager up on each call; the board gets null when there is none.
        board.pieceStyles = [](const std::string& code) {
            return DataManager::Instance != nullptr ? DataManager::Instance->GetPieceStyle(code)
                                                    : nullptr;
        };
        if (auto* keys = board.gameObject().GetComponent<PlayTestKeys>()) {
            keys->data = DataManager::Instance;
            // Asked afresh on each call rather than copied, so the keys follow playTestMode if it
            // changes during the run.
            keys->on = [game] {
                const GameManager* g = game.Get();
                return g != nullptr && g->playTestMode;
            };
        }
    }
    // The board is covered by whatever panel or overlay the stack has over it.
    BoardInputGate::CoverFrom(
        [] { return PanelStack::Instance != nullptr && PanelStack::Instance->BoardCovered(); });
    // Must come before WireHud: it sets hintButton_, which WireHud hands to HudButtonsState.
    BuildAids();
    WireHud();

    // Made before the two subscriptions below, whose callbacks use it without a null check.
    boardPointer_ = std::make_unique<BoardPointer>([this](Vec2 pixel) { return TileUnder(pixel); },
                                                   enable3dMode_);
    subs_.push_back(scene_.AddPointerHandler(kBoardPointerPriority, [this](const PointerEvent& e) {
        // Nothing reaches the board while the gate is shut (a panel over it, a walk, ...).
        if (BoardInputGate::Covered()) {
            // Forgets the press now down and sends a carried piece home. If a panel opens under a
            // held finger, the later release finds no pressed square and clicks nothing. Returning
            // false leaves the event unclaimed.
            boardPointer_->Reset();
            return false;
        }
        return boardPointer_->Handle(e);
    }));
    // A piece being dragged follows the pointer, after the frame's updates and tweens.
    subs_.push_back(scene_.EndOfFrame().Subscribe([this] {
        Camera* camera = Camera::main;
        if (camera == nullptr) return;
        // The gate's state is passed in instead of being tested before the call: Follow has to run
        // with the gate shut too, since that is when it puts a carried piece back.
        boardPointer_->Follow(
            scene_.GetInput().PointerPosition(),
            [this, camera](Vec2 pixel) { return camera->ScreenPointToRay(pixel, scene_.ScreenSize()); },
            BoardInputGate::IsOpen());
    }));
}

GameScene::~GameScene() {
    // First, because the callbacks use members of this object, boardPointer_ among them, and must
    // not run while those are being destroyed.
    subs_.clear();
    // The gate is reached through static calls and does not belong to this object, so the test
    // given to it in the constructor is taken back here.
    BoardInputGate::CoverFrom(nullptr);
    // Cleared only while it still points at this object's texts; if another Localization has taken
    // the place, it stays.
    if (Localization::Instance == localization_.get()) Localization::Instance = nullptr;
}

void GameScene::BuildCamera() {
    SceneObject& object = scene_.CreateObject("Main Camera");
    camera_ = object.AddComponent<Camera>();
    camera_->clearColor = data_.background;
    if (enable3dMode_) {
        camera_->orthographic = false;
        // A narrow lens from farther away: tall pieces stand over their own squares
        // instead of leaning over the ones behind.
        SetIfGiven(data_.fieldOfView3d, camera_->fieldOfView);
        // What lies nearer than 1 unit or farther than 200 is not drawn, so the distance of the
        // rig has to keep the board between the two.
        camera_->nearClipPlane = 1.0f;
        camera_->farClipPlane = 200.0f;
        auto* orbit = object.AddComponent<OrbitCamera>();
        orbit->camera = ObjectRef<Camera>(camera_);
        orbit->pitch = 55.0f;
        SetIfGiven(data_.pitch3d, orbit->pitch);
        // Copied after the scene data has been applied. Taken any earlier, the home angle would be
        // 55 even when the data sets another starting angle.
        orbit->homePitch = orbit->pitch;
        // Aimed a little in front of the board's centre, so the board sits a little high,
        // clear of the HUD's buttons below it.
        orbit->target = {0.0f, 0.0f, -0.2f};
        // The player turns the board only while it takes input.
        orbit->inputAllowed = [] { return BoardInputGate::IsOpen(); };
    } else {
        // No OrbitCamera is added in this look, so the board's cameraController is null and
        // BuildBoard skips the rig's distances.
        camera_->orthographic = true;
        // The board stands one unit above the origin; the HUD sits below it.
        object.SetLocalPosition({0.0f, 0.5f, -10.0f});
    }
}

BoardManager* GameScene::BuildBoard(const PlaySound& sound) {
    SceneObject& object = scene_.CreateObject("BoardManager");
    auto* board = object.AddComponent<BoardManager>();
    board->sound = sound;
    // Right after the board, so the keys are read where the board read them before.
    object.AddComponent<PlayTestKeys>()->board = ObjectRef<BoardManager>(board);
    SceneObject& container = scene_.CreateObject("Tiles");
    // Kept as a member as well: SquareToPixel places squares through this object, and
    // TilesOnScreen asks it whether the board is showing.
    tilesContainer_ = &container;
    board->tilesContainer = &container;
    board->mainCamera = camera_;
    board->cameraController = camera_->gameObject().GetComponent<OrbitCamera>();
    SetIfGiven(data_.maxBoardHeight, board->maxBoardHeight);
    SetIfGiven(data_.minSize, board->minSize);
    SetIfGiven(data_.maxSize, board->maxSize);
    // Applied after the common sizes, so in 3D these replace them where the data gives both.
    if (enable3dMode_) {
        SetIfGiven(data_.minSize3d, board->minSize);
        SetIfGiven(data_.maxSize3d, board->maxSize);
    }
    SetIfGiven(data_.kingStepDelay, board->kingStepDelay);
    SetIfGiven(data_.movableTime, board->movableTime);
    SetIfGiven(data_.endLevelStartDelay, board->endLevelStartDelay);
    SetIfGiven(data_.endLevelCompleteDelay, board->endLevelCompleteDelay);
    // Has to follow the size settings above, because the distance is the sum of the final minSize
    // and maxSize: sizes of 5 and 12, say, would put the rig 17 units away.
    if (board->cameraController != nullptr) {
        // Before the first board, the rig stands where the largest board would put it.
        board->cameraController->maxDistance = board->minSize + board->maxSize;
        board->cameraController->distance = board->cameraController->maxDistance;
    }

    // Sets the templates that tiles and pieces are made from, so it has to run before a level is
    // laid out. The look it returns is the one the board itself holds; BuildAids shares it with
    // the hints, marks and keyboard play, so they agree on where things lie.
    space_ = DressBoard(*board, data_, options_.assetsDir / "models", enable3dMode_, sound);
    return board;
}

// Null before BuildScreens has run, and also after it when the screens came without a puzzle mode.
PuzzleMode* GameScene::Puzzles() const {
    return screens_ != nullptr ? screens_->puzzles.mode : nullptr;
}

// Casts the camera's ray through the pixel, then climbs from the collider it hit to the nearest
// parent with a Tile, so a hit on a piece counts as its square. BoardPointer switches off a
// carried piece for this reason: otherwise a drag could find the square it came from. Null without
// a camera, a hit or a Tile.
Tile* GameScene::TileUnder(Vec2 pixel) const {
    Camera* camera = Camera::main;
    if (camera == nullptr) return nullptr;
    auto hit = Physics::Raycast(scene_, camera->ScreenPointToRay(pixel, scene_.ScreenSize()));
    if (!hit) return nullptr;
    for (SceneObject* object = &hit->collider->gameObject(); object != nullptr;
         object = object->Parent())
        if (Tile* tile = object->GetComponent<Tile>()) return tile;
    return nullptr;
}

// Gives one upright rectangle per tile, in the order of board->tiles: the smallest that holds the
// tile's projected corners and, in 3D, the head of its piece. The list is empty while the board is
// not showing. The settings card's cover calls this to learn what it lies over.
std::vector<Rect> GameScene::TilesOnScreen() const {
    std::vector<Rect> rects;
    const BoardManager* board = BoardManager::Instance;
    Camera* camera = Camera::main;
    if (board == nullptr || camera == nullptr || tilesContainer_ == nullptr ||
        !tilesContainer_->ActiveInHierarchy())
        return rects;
    const float top = enable3dMode_ ? Board3dLooks::kTileTop : 0.0f;
    // In 3D a piece stands up from its square: its head is part of what shows of the board
    // (the king, the tallest model, is about 1.35 of his own units high).
    constexpr float kTallestPiece = 1.4f;
    for (const Tile* tile : board->tiles) {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool first = true;
        // The first point sets all four edges and later ones only widen them. Without `first`, the
        // starting zeros would count as a point: corners at x 300 and 360 would give a box from 0
        // to 360.
        auto take = [&](Vec3 world) {
            const Vec2 p = camera->WorldToScreenPoint(world, scene_.ScreenSize());
            minX = first ? p.x : std::min(minX, p.x);
            maxX = first ? p.x : std::max(maxX, p.x);
            minY = first ? p.y : std::min(minY, p.y);
            maxY = first ? p.y : std::max(maxY, p.y);
            first = false;
        };
        const Piece* piece = tile->CurrentPiece();
        for (const float dx : {-0.5f, 0.5f})
            for (const float dy : {-0.5f, 0.5f}) {
                // A tile is one unit wide around its own centre. In 3D it lies along x and z, so
                // dx -0.5 and dy 0.5 give (-0.5, top, 0.5); flat, it lies along x and y and the
                // same pair gives (-0.5, 0.5, 0).
                const Vec3 corner = enable3dMode_ ? Vec3{dx, top, dy} : Vec3{dx, dy, 0.0f};
                take(tile->gameObject().TransformPoint(corner));
                // Four points 0.35 from the piece's axis (0.5 * 0.7), at head height. They are
                // taken in the piece's own space, so while a piece is dragged its tile's rectangle
                // stretches to where it is drawn.
                if (enable3dMode_ && piece != nullptr)
                    take(piece->gameObject().TransformPoint({dx * 0.7f, kTallestPiece, dy * 0.7f}));
            }
        rects.emplace_back(minX, minY, maxX - minX, maxY - minY);
    }
    return rects;
}

// Rows count against the axis, hence the minus sign: square (2, 3) lies at (2, -3, 0) in the flat
// container and at (2, kTileTop, -3) in the 3D one. TransformPoint then adds the container's own
// placing. Neither whether the board has such a square nor whether it is showing is checked, so a
// result does not prove that a tile is there.
std::optional<Vec2> GameScene::SquareToPixel(Vec2 square) const {
    Camera* camera = Camera::main;
    if (camera == nullptr || tilesContainer_ == nullptr) return std::nullopt;
    const Vec3 local = enable3dMode_ ? Vec3{square.x, Board3dLooks::kTileTop, -square.y}
                                     : Vec3{square.x, -square.y, 0.0f};
    return camera->WorldToScreenPoint(tilesContainer_->TransformPoint(local), scene_.ScreenSize());
}

// No value means that no control has this id.
std::optional<Vec2> GameScene::ControlToPixel(const std::string& id) const {
    ControlId* control = ControlId::Find(scene_, id);
    if (control == nullptr) return std::nullopt;
    return control->ScreenCenter();
}

// The Slider must sit on the same object as the ControlId. False means that the id or the slider
// was not found and nothing changed. The value is passed on as given, with no range check here.
bool GameScene::Slide(const std::string& id, float value) {
    ControlId* control = ControlId::Find(scene_, id);
    if (control == nullptr) return false;
    Slider* slider = control->gameObject().GetComponent<Slider>();
    if (slider == nullptr) return false;
    slider->SetValue(value);
    return true;
}

// Runs after the camera, board and turns are made, since it hands them on. A screen part may be
// missing, so each pointer is tested before use.
void GameScene::BuildScreens() {
    SceneObject& events = scene_.CreateObject("EventSystem");
    events.AddComponent<UIEventSystem>();
    SceneObject& root = scene_.CreateObject("Screens");
    // The leading :: picks the free function; the plain name would find this method instead.
    screens_ = std::make_unique<Screens>(::BuildScreens(root));
    if (LevelEditor* editor = screens_->editor.editor) {
        editor->settingsFolder = options_.settingsFolder;
        // The same option goes to the HintController in BuildAids, so editor and hints are set
        // alike within a run.
        editor->waitForCheck = options_.waitForSearches;
    }
    if (PuzzleMode* puzzles = screens_->puzzles.mode) {
        WirePuzzles(*puzzles, options_);
        puzzles->boardManager = board_;
        puzzles->gameManager = turns_;
        puzzles->data = DataManager::Instance;
    }
    if (screens_->uiManager != nullptr)
        SetIfGiven(data_.levelTxtKey, screens_->uiManager->levelTxtKey);
    if (camera_ != nullptr) {
        // Placed on the camera's own object, where BuildAids finds it again. The top bar set here
        // is a first choice, replaced there when the HUD has a moves line.
        auto* framing = camera_->gameObject().AddComponent<BoardFraming>();
        framing->camera = camera_;
        if (screens_->hud.levelInfo != nullptr)
            framing->topBar = screens_->hud.levelInfo->rectTransform();
        if (screens_->hud.undoButton != nullptr)
            framing->bottomBar =
                screens_->hud.undoButton->gameObject().GetComponent<RectTransform>();
    }
    if (screens_->loading.loading != nullptr) {
        SetIfGiven(data_.loadingFadeInTime, screens_->loading.loading->FadeInTime);
        SetIfGiven(data_.loadingFadeOutTime, screens_->loading.loading->FadeOutTime);
    }
}

// Undo, redo and restart act only while the board takes input, and only when there is
// something to undo or redo.
void GameScene::WireHud() {
    scene_.Build([this] {
        auto* state = scene_.CreateObject("HudButtonsState").AddComponent<HudButtonsState>();
        state->undo = screens_->hud.undoButton;
        state->redo = screens_->hud.redoButton;
        state->restart = screens_->hud.restartButton;
        state->hint = hintButton_;
    });
    // Connects one button to one board action. The functions are copied into the subscription, as
    // the parameters end with this call. Board and turns are looked up at each click, and the
    // conditions are tested then too, whatever state the button shows. `allowed` comes last
    // because it needs a board that is not null.
    auto wire = [this](Button* button, std::function<void(BoardManager&)> act,
                       std::function<bool(const BoardManager&)> allowed) {
        if (button == nullptr) return;
        subs_.push_back(button->OnClick.Subscribe([act, allowed] {
            BoardManager* board = BoardManager::Instance;
            GameManager* game = GameManager::Instance;
            if (board == nullptr || game == nullptr || !BoardInputGate::IsOpen() ||
                !allowed(*board))
                return;
            act(*board);
        }));
    };
    wire(
        screens_->hud.undoButton, [](BoardManager& b) { b.Undo(); },
        [](const BoardManager& b) { return b.CanUndo(); });
    wire(
        screens_->hud.redoButton, [](BoardManager& b) { b.Redo(); },
        [](const BoardManager& b) { return b.CanRedo(); });
    // Restart has a condition of its own, CanRestart, and does not depend on there being a move to
    // undo.
    wire(
        screens_->hud.restartButton, [](BoardManager& b) { b.RestartLevel(); },
        [](const BoardManager& b) { return b.CanRestart(); });
}

// Hints, the move count against the best, the solved card and keyboard play.
void GameScene::BuildAids() {
    scene_.Build([this] {
        // This and the three objects after it need only the board, the turns and the look, so they
        // are made before the HUD is tested for.
        auto* hints = scene_.CreateObject("HintController").AddComponent<HintController>();
        hints->waitForSearch = options_.waitForSearches;
        hints->space = space_;
        hints_ = hints;
        hints->boardManager = board_;
        hints->gameManager = turns_;
        hints->data = DataManager::Instance;
        auto* marks = scene_.CreateObject("ColorFreeMarks").AddComponent<ColorFreeMarks>();
        marks->space = space_;
        marks->boardManager = board_;
        auto* preview = scene_.CreateObject("TriggerPreview").AddComponent<TriggerPreview>();
        preview->space = space_;
        preview->boardManager = board_;
        preview->gameManager = turns_;
        auto* keys = scene_.CreateObject("KeyboardPlay").AddComponent<KeyboardPlay>();
        keys->space = space_;
        keys->boardManager = board_;
        keys->gameManager = turns_;
        keys->settingsControl = ControlIds::kHudSettings;
        keys->showHint = [] {
            if (HintController::Instance != nullptr) HintController::Instance->ShowHint();
        };
        keys->keyHelp = [] { return FeatureSettings::KeyHelp(); };
        // Only the top panel counts, and only when it covers the board. A top panel that leaves
        // the board in view gives null, just as no panel does, even if one further down covers it.
        keys->focusScope = []() -> const SceneObject* {
            const PanelStack::Panel* top =
                PanelStack::Instance != nullptr ? PanelStack::Instance->Top() : nullptr;
            return top != nullptr && top->coversBoard ? top->root : nullptr;
        };
        // My levels keeps the row under the keyboard's focus switched on.
        if (screens_ != nullptr && screens_->editor.mineView != nullptr) {
            // The view may ask when KeyboardPlay is gone or when nothing has the focus; both give
            // null.
            ObjectRef<KeyboardPlay> focus(keys);
            screens_->editor.mineView->focusedControl = [focus]() -> const SceneObject* {
                const KeyboardPlay* k = focus.Get();
                const ControlId* c = k != nullptr ? k->Focused() : nullptr;
                return c != nullptr ? &c->gameObject() : nullptr;
            };
        }
        // Leaves only this Build callback. The objects made above stay in place without a HUD, but
        // hintButton_ is not set and the messages, the framing change and the label dimming are
        // skipped.
        if (screens_ == nullptr || screens_->hud.group == nullptr) return;
        const AidsHud aids = BuildAidsHud(screens_->hud.group->gameObject());
        if (aids.teaching != nullptr) {
            aids.teaching->data = DataManager::Instance;
            aids.teaching->boardManager = board_;
        }
        hints->noWayMessage = aids.noWay;
        hints->unwinnableMessage = aids.unwinnable;
        if (aids.solved != nullptr) aids.solved->covers = screens_->hud.bottomBar;
        // The settings card starts below the moves line, which stays in view; the teaching
        // line in its place goes while the card lies over its words, as the level's name does.
        Label* teachingText =
            aids.teachingRect ? aids.teachingRect->gameObject().GetComponent<Label>() : nullptr;
        if (screens_->settings.fit != nullptr) screens_->settings.fit->ceilings = {aids.moves};
        if (screens_->settings.cover != nullptr) {
            BoardCover& cover = *screens_->settings.cover;
            // Handed over as a function, so the cover gets the squares where they are when it
            // asks, after a new level or a turn of the 3D camera, and not where they were at
            // start-up.
            cover.tileRects = [this] { return TilesOnScreen(); };
            cover.lines = {aids.moves, teachingText};
            // The pair is the label whose words are tested against the card, and a group added to
            // the teaching line here, through which the whole line can go.
            if (teachingText != nullptr && aids.teaching != nullptr)
                cover.underCard.push_back(
                    {teachingText, aids.teaching->gameObject().AddComponent<CanvasGroup>()});
        }
        if (camera_ != nullptr && aids.movesRect != nullptr)
            if (auto* framing = camera_->gameObject().GetComponent<BoardFraming>()) {
                // Takes the place of the level info that BuildScreens set as the top bar, so the
                // board is framed against the moves line. teachingRect may be null when the HUD
                // has no teaching line.
                framing->topBar = aids.movesRect;
                framing->topLine = aids.teachingRect;
            }
        // The button makes the same ShowHint call as the keyboard. Neither tests the gate here, so
        // any condition on showing a hint belongs in HintController, where it holds for both.
        if (aids.hintButton != nullptr) {
            subs_.push_back(aids.hintButton->OnClick.Subscribe([] {
                if (HintController::Instance != nullptr) HintController::Instance->ShowHint();
            }));
        }
        // Stored before the loop below, which reads it along with the other buttons. A missing
        // button is skipped there.
        hintButton_ = aids.hintButton;
        // Greyed HUD buttons dim their words as well.
        for (Button* b : {screens_->hud.undoButton, screens_->hud.redoButton,
                          screens_->hud.restartButton, hintButton_})
            if (b != nullptr) b->gameObject().AddComponent<ButtonLabelDim>();
    });
}
