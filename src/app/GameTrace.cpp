/*
 * Turns what happens in the game into lines of a trace, in two ways. The constructor and Follow
 * subscribe lambdas that write a line whenever their event is raised, while Dump and DumpLinks
 * read the current state when they are called. Both ways end in Write, which hands the line to the
 * one TraceWriter. The constructor needs only static events, so it can run before the scene
 * exists; Follow needs objects the scene has made and so comes later. The lambdas capture this,
 * and their subscriptions are kept in subs_.
 */
#include "app/GameTrace.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "board/Piece.h"
#include "board/Tile.h"
#include "data/DataManager.h"
#include "engine/core/Application.h"
#include "engine/core/Clipboard.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/TextMeasurer.h"
#include "level/MovableModel.h"
#include "platform/headless/trace/TraceWriter.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "aids/HintController.h"
#include "play/BoardInputGate.h"
#include "ui/PanelStack.h"
#include "services/QM_GDPR.h"
#include "services/ServiceJournal.h"
#include "screens/language/LanguageButton.h"
#include "play/PuzzleMode.h"
#include "screens/editor/controller/LevelEditor.h"
#include "screens/levels/LevelButton.h"
#include "screens/loading/Loading.h"

GameTrace::GameTrace(TraceWriter& trace) : trace_(trace) {
    Hook("OnBoardLoaded", BoardManager::OnBoardLoaded);
    Hook("OnLevelLoaded", BoardManager::OnLevelLoaded);
    Hook("OnLevelStart", BoardManager::OnLevelStart);
    Hook("PublisherAnalytics", BoardManager::PublisherAnalytics);
    Hook("OnLevelEnd", BoardManager::OnLevelEnd);
    Hook("OnLevelEnded", BoardManager::OnLevelEnded);
    Hook("OnLevelRestart", BoardManager::OnLevelRestart);
    Hook("EndTurn", GameManager::EndTurn);
    Hook("OnMenuView", GameManager::OnMenuView);
    Hook("OnSelect", Tile::OnSelect);
    Hook("OnPlay", Tile::OnPlay);
    Hook("OnLoadingAnimationEnd", Loading::OnLoadingAnimationEnd);
    Hook("OnAccept", Quillmoor::GDPR::QM_GDPR::OnAccept);
    Hook("LanguageButton.OnClick", LanguageButton::OnClick);
    Hook("LevelButton.OnClick", LevelButton::OnClick);
    // Hook writes one text per argument, but this event carries a whole list, so the stops are
    // joined here by single spaces. An empty list still writes a "walk" line, with no details.
    subs_.push_back(BoardManager::OnKingWalk.Subscribe([this](const std::vector<Vec2>& stops) {
        std::string line;
        for (const Vec2& s : stops) {
            if (!line.empty()) line += " ";
            line += text::ToText(s);
        }
        Write("walk", line);
    }));
    // What the local stand-ins of the outside services receive, and the addresses opened.
    subs_.push_back(Quillmoor::ServiceJournal::OnRecord().Subscribe(
        [this](const std::string& kind, const std::string& details) {
            Write(kind.c_str(), details);
        }));
    subs_.push_back(
        Application::OnOpenURL().Subscribe([this](const std::string& url) { Write("url", url); }));
    subs_.push_back(
        LevelEditor::OnEditLine.Subscribe([this](const std::string& line) { Write("edit", line); }));
    subs_.push_back(Clipboard::OnSet().Subscribe(
        [this](const std::string& text) { Write("clipboard", text); }));
}

void GameTrace::Write(const char* kind, const std::string& details) {
    trace_.Write(kind, details);
}

// Each call adds subscriptions and drops none, so following the same objects twice would write
// their lines twice.
void GameTrace::Follow(HintController* hints, PuzzleMode* puzzles) {
    if (hints != nullptr)
        subs_.push_back(hints->OnHint.Subscribe([this](bool found, Vec2 from, Vec2 to) {
            // The squares are written only for a found hint; otherwise from and to are ignored and
            // the line reads "none".
            Write("hint",
                  found ? text::ToText(from) + " " + text::ToText(to) : std::string("none"));
        }));
    if (puzzles != nullptr)
        subs_.push_back(puzzles->OnPuzzleLine.Subscribe(
            [this](const std::string& line) { Write("puzzle", line); }));
}

// Works at any moment of a run: each manager is reached through its static Instance and tested for
// null. The head line keeps all its fields, with "-" or 0 where there is nothing to read, while
// the later sections are left out.
void GameTrace::Dump() {
    BoardManager* board = BoardManager::Instance;
    GameManager* game = GameManager::Instance;
    Tile* selected = game ? game->selectedTile.Get() : nullptr;
    std::string head =
        "level=" + (board && board->model ? std::to_string(board->model->id) : std::string("-"));
    head += " turn=" + std::to_string(board ? board->currentTurn : 0);
    head += " gameplay=" + text::ToText(game && game->gameplayEnabled);
    head += " selected=" + (selected ? text::ToText(selected->Coordinates()) : std::string("-"));
    Write("dump", head);
    // Whether the board takes the player's input, and what lies on top, bottom first.
    Write("dump", std::string("input ") + (BoardInputGate::IsOpen() ? "open" : "shut"));
    std::string names;
    if (PanelStack::Instance != nullptr)
        for (const std::string& name : PanelStack::Instance->OpenNames())
            names += (names.empty() ? "" : " ") + name;
    Write("dump", "panels " + (names.empty() ? std::string("-") : names));
    // The board as the match has it: the scene only shows it.
    if (const Match* match = board ? board->GetMatch() : nullptr) {
        // Tiles are visited by index, so pieces come in tile order. A piece of 0 marks an empty
        // tile. The letter is wrapped in a string because adding a char to a literal would move
        // the pointer instead of appending.
        for (int t = 0; t < match->TileCount(); ++t)
            if (match->PieceOn(t) != 0)
                Write("dump", "piece " + std::string(1, match->PieceOn(t)) + " " +
                                  text::ToText(match->SquareOf(t)));
        for (int t = 0; t < match->TileCount(); ++t) {
            const int movable = match->MovableOf(t);
            // Goal is tested first, so a goal tile that also has a movable is written as "goal". A
            // negative movable means the tile triggers nothing, yet it is still passed to
            // TriggerActive below, which has to accept it.
            const char* role = match->IsGoal(t) ? "goal" : movable >= 0 ? "trigger" : "plain";
            Write("dump", "tile " + text::ToText(match->SquareOf(t)) + " " + role + " " +
                              (match->TriggerActive(movable) ? "Active" : "-"));
        }
    }
    if (DataManager::Instance && DataManager::Instance->levelCollection)
        Write("dump", "progress " + std::to_string(DataManager::Instance->CurrentLevel()));
    // What each sound source plays at: its volume and whether it is muted.
    if (SoundManager::Instance)
        for (const Sound& sound : SoundManager::Instance->sounds)
            if (sound.source)
                Write("dump", "sound " + ToText(sound.audioType) + " " +
                                  text::ToText(sound.source->Volume()) + " " +
                                  (sound.source->Mute() ? "Muted" : "-"));
}

// Walks the tree depth first with its own stack. Roots and children are pushed last to first, so
// they are popped in their natural order and a parent comes before its children.
void GameTrace::DumpLinks(const Scene& scene) {
    std::vector<const SceneObject*> stack;
    for (size_t i = scene.RootCount(); i-- > 0;) stack.push_back(&scene.Root(i));
    while (!stack.empty()) {
        const SceneObject* object = stack.back();
        stack.pop_back();
        // Skipping before the children are pushed drops the whole branch. The label test further
        // down comes after the push, so an object without a visible label still has its children
        // visited.
        if (!object->ActiveInHierarchy()) continue;
        for (size_t i = object->ChildCount(); i-- > 0;) stack.push_back(&object->Child(i));
        const auto* label = object->GetComponent<RichTextLabel>();
        const RectTransform* rect = label != nullptr ? label->rectTransform() : nullptr;
        // A null rect also covers an object with no label, so it must be tested before label is
        // used.
        if (rect == nullptr || !label->IsActiveAndEnabled() ||
            CanvasGroup::Combined(*object).alpha <= 0.0f)
            continue;
        const std::string& shown = label->DisplayText();
        const TextMeasurer& m = TextMeasurer::Current();
        for (const TextLink& link : label->Links()) {
            for (const TextLine& line : label->LocalLines()) {
                // The part of the link lying on this line, as offsets into the displayed text. A
                // link at 20 to 32 on a line at 10 to 25 gives 20 to 25; on a line at 0 to 10 it
                // gives 20 and 10, which is no overlap.
                const size_t from = std::max(line.begin, link.begin);
                const size_t to = std::min(line.end, link.end);
                if (from >= to) continue;
                // Measures from the start of the line up to end, with the label's own size and
                // weight, so the result is an offset from the line's left edge.
                auto width = [&](size_t end) {
                    return m.Width(std::string_view(shown.data() + line.begin, end - line.begin),
                                   label->fontSize, label->bold);
                };
                // The mean of the two offsets is the middle of the stretch: with the line at x 100
                // and widths 40 and 70, that is 155.
                const float x = line.rect.x + (width(from) + width(to)) / 2.0f;
                // The rectangle has no width because x is already the middle; only the height is
                // halved after the conversion. The casts drop the fraction.
                const Rect at = rect->LocalToScreen({x, line.rect.y, 0.0f, line.rect.height});
                Write("link", link.id + " " + std::to_string(static_cast<int>(at.x)) + " " +
                                  std::to_string(static_cast<int>(at.y + at.height / 2.0f)));
                // A link wrapped over several lines is written once, for the first line it
                // touches.
                break;
            }
        }
    }
}
