#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "level/CalendarDay.h"
#include "level/LevelModel.h"
#include "rules/PuzzleGenerator.h"
#include "ui/PanelStack.h"

class BoardManager;
class CanvasGroup;
class DataManager;
class GameManager;
class Label;
class RectTransform;
class SceneObject;
struct LevelCollection;

// Fresh puzzles and the puzzle of the day: made by the core's generator on a worker (the
// frame goes on, a progress line shows when it takes a moment), then played as any level
// from outside the catalogue, with hints, undo, stars and a best of their own. A won
// puzzle opens its card: moves against par, for the day's the streak and a line to share,
// another puzzle, saving to My levels and copying the code. Every effect is announced as a
// "puzzle" line (the headless trace writes them).
class PuzzleMode : public Behaviour {
public:
    static inline PuzzleMode* Instance = nullptr;
    // The ids puzzles are played under, apart from the shipped levels' and the player's own:
    // one for fresh puzzles (a new board starts with no best), one per day for the day's.
    static constexpr int NEW_PUZZLE_ID = 200000;
    static constexpr int DAILY_ID_BASE = 300000;
    static int DailyId(const CalendarDay& day) {
        return DAILY_ID_BASE + static_cast<int>(day.Number());
    }

    // Handed in by the composer.
    std::function<CalendarDay()> today;  // the player's local calendar day
    std::uint64_t seedBase = 1;          // fresh puzzles differ from player to player
    bool waitForPuzzle = false;          // headless: a puzzle is made in the frame asking
    const LevelCollection* shipped = nullptr;  // what no puzzle may copy
    // Saves a level code to My levels; none: there is no store to save to.
    std::function<void(const std::string& code)> saveCode;
    // The board puzzles are played on, the turns that load them, and the progress to go
    // back to.
    ObjectRef<BoardManager> boardManager;
    ObjectRef<GameManager> gameManager;
    const DataManager* data = nullptr;
    CanvasGroup* chooserGroup = nullptr;
    RectTransform* chooserCard = nullptr;
    Label* dailyLabel = nullptr;     // the day's status on the chooser
    Label* progressLabel = nullptr;  // "Making a puzzle…"
    CanvasGroup* cardGroup = nullptr;
    RectTransform* cardCard = nullptr;
    Label* cardTitle = nullptr;
    Label* cardMoves = nullptr;
    Label* cardStreak = nullptr;
    Label* cardShare = nullptr;
    SceneObject* anotherButton = nullptr;     // fresh puzzles only
    SceneObject* copyResultButton = nullptr;  // the day's only

    Event<const std::string&> OnPuzzleLine;

    PuzzleMode();
    ~PuzzleMode() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OpenChooser();
    void CloseChooser();
    bool ChooserOpen() const;
    bool CardOpen() const;
    void New(PuzzleGenerator::Difficulty difficulty);
    void Daily();
    void Another();
    void SaveToMine();
    void CopyCode();
    void CopyResult();
    void CloseCard();
    bool Generating() const { return static_cast<bool>(job_); }

    // The day the game goes by: the one set for tests ("puzzle date"), else the clock's.
    CalendarDay Today() const;
    void SetDate(std::optional<CalendarDay> day) { dateOverride_ = day; }

    // One script line after "puzzle"; an unknown or malformed line throws std::runtime_error.
    void RunScript(const std::string& line);

    // The share line of the day's puzzle once solved: "Kingsway daily 2027-01-04: 14 moves,
    // par 12, ★★" in the language shown.
    static std::string ResultText(const CalendarDay& day, int moves, int par, int stars);
    // Every language key the puzzles show, some of them put together from a difficulty's
    // name, for the language files' check.
    static const std::vector<std::string>& TextKeys();

private:
    struct Current {
        LevelModel level;
        std::string code;
        int par = 0;
        PuzzleGenerator::Difficulty difficulty = PuzzleGenerator::Difficulty::Easy;
        bool daily = false;
        CalendarDay day;
        std::uint64_t seed = 0;
    };
    struct Job;
    void Start(std::uint64_t seed, PuzzleGenerator::Difficulty difficulty, bool daily,
               CalendarDay day);
    void Finish();
    void Play(const Current& puzzle);
    void OnOwnLevelEnded(int id, int moves);
    void ShowProgress();
    void KeepAwake();
    void RefreshChooser();
    void Line(const std::string& line);
    std::string Title(const Current& puzzle) const;

    std::unique_ptr<Job> job_;
    std::shared_ptr<const PuzzleGenerator::KnownLevels> known_;
    std::optional<Current> current_;
    std::optional<CalendarDay> dateOverride_;
    std::string resultLine_;
    double jobStarted_ = 0;
    bool won_ = false;  // the puzzle on the board was won
    PanelStack::Panel chooserPanel_, cardPanel_;
    Subscription ownEnd_;
};
