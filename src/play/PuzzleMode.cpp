/*
 * Makes puzzles in the background, plays them as levels outside the catalogue and shows a card
 * when one is won. New and Daily both end in Start, which launches a job; Update watches it,
 * Finish turns the result into the current puzzle and Play loads it. The end of the level comes
 * back through an event and is matched by id, and closing the card returns to the catalogue. One
 * job runs at a time. The board is disabled for the chooser, the card and a running job, so each
 * way out of these has to enable it again.
 */
#include "play/PuzzleMode.h"

#include <fmt/format.h>

#include <sstream>
#include <stdexcept>

#include "engine/ui/CanvasGroupExtensions.h"
#include "data/DailyStreak.h"
#include "data/DataManager.h"
#include "data/LevelResults.h"
#include "editor/EditableLevel.h"
#include "editor/LevelCode.h"
#include "engine/core/BackgroundTask.h"
#include "engine/core/Clipboard.h"
#include "engine/i18n/Localization.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "play/BoardManager.h"
#include "play/GameManager.h"
#include "rules/SeededRandom.h"

namespace {

constexpr float kFadeTime = 0.2f;
// A puzzle made in less than this shows no progress line.
constexpr double kProgressAfter = 0.25;
constexpr float kPollEvery = 0.1f;  // how often a frame looks at the worker
const char* const kStar = "\xE2\x98\x85";

// With no Localization, the key itself is shown.
std::string Words(const std::string& key) {
    return Localization::Instance != nullptr ? Localization::Instance->GetText(key) : key;
}

template <class... Args>
std::string Format(const std::string& key, const Args&... args) {
    const std::string format = Words(key);
    try {
        // The pattern comes from the translation, so it cannot be checked at compile time. One
        // that asks for {3} when three arguments are given throws here.
        return fmt::format(fmt::runtime(format), args...);
    } catch (const fmt::format_error&) {
        return format;  // a broken translation still shows something
    }
}

// A label the scene does not have is skipped, so callers need no test of their own.
void SetLabel(Label* label, const std::string& key, const std::string& text) {
    if (label == nullptr) return;
    label->textKey = key;
    label->SetText(text);
}

}  // namespace

// Shared between the frame and the worker. The worker fills known and puzzle and sets done last,
// and the frame reads those two only after it has seen done. The worker holds a plain pointer to
// the job, so the job has to outlive the work.
struct PuzzleMode::Job {
    BackgroundTask thread;  // a worker thread, or a turn in a frame where there are none
    std::atomic<bool> done{false};
    std::atomic<bool> cancel{false};
    std::atomic<int> progress{0};
    std::shared_ptr<const PuzzleGenerator::KnownLevels> known;
    PuzzleGenerator::Puzzle puzzle;
    bool daily = false;
    CalendarDay day;
};

// Defined here, where Job is a complete type: the unique_ptr that owns it cannot delete an
// incomplete one.
PuzzleMode::PuzzleMode() = default;

// Covers an end without OnDestroy; after OnDestroy, job_ is already null and nothing happens.
PuzzleMode::~PuzzleMode() {
    if (job_) {
        job_->cancel = true;
        job_->thread.Abandon();
    }
}

void PuzzleMode::Awake() {
    Instance = this;
    // The panel callbacks hold this reference and not a bare pointer, so one that is called after
    // the object has gone finds null and does nothing.
    ObjectRef<PuzzleMode> self(this);
    chooserPanel_.name = "Puzzles";
    chooserPanel_.contains = [self](Vec2 at) {
        PuzzleMode* p = self.Get();
        // With no card to measure against, every point counts as inside.
        return p == nullptr || p->chooserCard == nullptr || p->chooserCard->Contains(at);
    };
    chooserPanel_.dismiss = [self] {
        if (PuzzleMode* p = self.Get()) p->CloseChooser();
    };
    cardPanel_.name = "PuzzleSolved";
    cardPanel_.contains = [self](Vec2 at) {
        PuzzleMode* p = self.Get();
        return p == nullptr || p->cardCard == nullptr || p->cardCard->Contains(at);
    };
    cardPanel_.dismiss = [self] {
        if (PuzzleMode* p = self.Get()) p->CloseCard();
    };
    // This handler captures the bare pointer, so the subscription has to end with the object;
    // OnDestroy resets it.
    ownEnd_ = BoardManager::OnOwnLevelEnded.Subscribe(
        [this](int id, int moves) { OnOwnLevelEnded(id, moves); });
}

void PuzzleMode::Start() {
    // A collection set beforehand wins over the one from data. It is what the generator is told to
    // avoid.
    if (shipped == nullptr && data != nullptr) shipped = data->levelCollection.get();
    if (chooserGroup != nullptr) {
        chooserPanel_.root = &chooserGroup->gameObject();
        CanvasGroupExtensions::Hide(*chooserGroup);
    }
    if (cardGroup != nullptr) {
        cardPanel_.root = &cardGroup->gameObject();
        CanvasGroupExtensions::Hide(*cardGroup);
    }
    if (progressLabel != nullptr) progressLabel->gameObject().SetActive(false);
}

// Awake takes Instance without asking, so a newer object may hold it by now; it is cleared only if
// it is still this one.
void PuzzleMode::OnDestroy() {
    ownEnd_.Reset();
    if (job_) {
        job_->cancel = true;
        job_->thread.Abandon();
        job_.reset();
    }
    if (Instance == this) Instance = nullptr;
}

// A date set by hand comes before the clock that was handed in; with neither, the day is a default
// one.
CalendarDay PuzzleMode::Today() const {
    if (dateOverride_) return *dateOverride_;
    return today ? today() : CalendarDay{};
}

// The panel stack decides if there is one. Without it the alpha does, so a chooser that is still
// fading out counts as open.
bool PuzzleMode::ChooserOpen() const {
    return PanelStack::Instance != nullptr ? PanelStack::Instance->IsOpen(chooserPanel_)
                                           : chooserGroup != nullptr && chooserGroup->alpha > 0.0f;
}

bool PuzzleMode::CardOpen() const {
    return PanelStack::Instance != nullptr ? PanelStack::Instance->IsOpen(cardPanel_)
                                           : cardGroup != nullptr && cardGroup->alpha > 0.0f;
}

void PuzzleMode::Line(const std::string& line) { OnPuzzleLine.Raise(line); }

void PuzzleMode::RefreshChooser() {
    const CalendarDay day = Today();
    const PrefsStore* prefs = PrefsStore::Instance;
    // Without a preference store the day counts as unsolved and the streak as 0.
    const bool solved = prefs != nullptr && DailyStreak::Solved(*prefs, day);
    const int streak = prefs != nullptr ? DailyStreak::Streak(*prefs, day) : 0;
    if (solved)
        SetLabel(dailyLabel, "puzzle_daily_solved",
                 Format("puzzle_daily_solved", day.ToText(), streak));
    else
        SetLabel(dailyLabel, "puzzle_daily_open",
                 Format("puzzle_daily_open", day.ToText(),
                        Words(std::string("puzzle_") +
                              PuzzleGenerator::ToText(PuzzleGenerator::DailyDifficulty(day))),
                        streak));
}

void PuzzleMode::OpenChooser() {
    if (ChooserOpen()) return;
    // If the stack turns the panel down, the board must stay usable, so it is disabled only after
    // this.
    if (!PanelStack::OpenPanel(chooserPanel_)) return;
    if (BoardManager* board = boardManager.Get()) board->Disable();
    RefreshChooser();
    if (chooserGroup != nullptr) CanvasGroupExtensions::FadeIn(*chooserGroup, kFadeTime);
    Line("chooser " + Today().ToText());
}

void PuzzleMode::CloseChooser() {
    if (!ChooserOpen()) return;
    PanelStack::ClosePanel(chooserPanel_);
    if (chooserGroup != nullptr) CanvasGroupExtensions::FadeOut(*chooserGroup, kFadeTime);
    // While a job runs the board stays disabled; Finish or Play enables it when the job is over.
    if (BoardManager* board = boardManager.Get(); !job_ && board != nullptr) board->Enable();
}

void PuzzleMode::New(PuzzleGenerator::Difficulty difficulty) {
    // Each fresh puzzle takes the next number of the player's own sequence.
    int next = 0;
    // With 4 stored, this puzzle takes 4 and 5 is written back at once, so the number is used up
    // even if no puzzle comes of it. Without a store the number is 0 each time.
    if (PrefsStore* prefs = PrefsStore::Instance) {
        next = prefs->GetInt("Puzzle.Next", 0);
        prefs->SetInt("Puzzle.Next", next + 1);
    }
    Start(SeededRandom::Mix(seedBase, static_cast<std::uint64_t>(next)), difficulty, false, {});
}

void PuzzleMode::Daily() {
    const CalendarDay day = Today();
    // Seed and difficulty depend on the day alone. The day travels with the job, so a puzzle
    // solved after midnight is still recorded for the day it was asked for.
    Start(PuzzleGenerator::DailySeed(day), PuzzleGenerator::DailyDifficulty(day), true, day);
}

// Repeats the difficulty of a fresh puzzle; after a daily one, or with none, it takes Medium.
void PuzzleMode::Another() {
    const auto difficulty =
        current_ && !current_->daily ? current_->difficulty : PuzzleGenerator::Difficulty::Medium;
    // Has to come before New: CloseCard enables the board, which would undo the disabling done for
    // the new job.
    CloseCard();
    New(difficulty);
}

void PuzzleMode::Start(std::uint64_t seed, PuzzleGenerator::Difficulty difficulty, bool daily,
                       CalendarDay day) {
    // A second request does not replace the running job; it is only answered with "busy".
    if (job_) {
        Line("busy");
        return;
    }
    job_ = std::make_unique<Job>();
    job_->daily = daily;
    job_->day = day;
    // The list of known levels from an earlier job, if there was one, so that it is built only
    // once.
    job_->known = known_;
    jobStarted_ = scene().Time();
    Line(std::string("making ") + (daily ? "daily " + day.ToText() + " " : "new ") +
         PuzzleGenerator::ToText(difficulty) + " seed=" + std::to_string(seed));
    Job* job = job_.get();
    const LevelCollection* avoid = shipped;
    // Captures the job and plain values but not this, so the worker never touches the component.
    // The collection behind avoid is read from the worker and must stay alive and unchanged
    // meanwhile.
    auto work = [job, avoid, seed, difficulty] {
        if (!job->known && avoid != nullptr)
            job->known = std::make_shared<const PuzzleGenerator::KnownLevels>(*avoid);
        PuzzleGenerator::Options options;
        options.avoid = job->known.get();
        options.cancel = &job->cancel;
        options.progress = &job->progress;
        job->puzzle = PuzzleGenerator::Generate(seed, difficulty, options);
        // Must stay the last step: as soon as the frame sees it, it takes the puzzle.
        job->done = true;
    };
    // Here the puzzle is made inside the call and loaded before it returns, so neither the
    // progress line nor the timer is needed.
    if (waitForPuzzle) {
        work();
        Finish();
        return;
    }
    job_->thread.Start(work);
    if (BoardManager* board = boardManager.Get()) board->Disable();
    KeepAwake();
}

void PuzzleMode::KeepAwake() {
    // A game at rest sleeps until input or a timer: while the worker makes the puzzle, a
    // timer brings a frame now and then, to show the progress and to take the puzzle once
    // it is made, with no input needed.
    if (!job_) return;
    // Each call sets up the next one, and the chain ends at the first call that finds no job. At
    // 0.1 between calls, a puzzle that takes 0.35 is noticed at about the fourth.
    scene().Tweens().DelayedCall(&gameObject(), kPollEvery, [this] { KeepAwake(); });
}

void PuzzleMode::Update() {
    if (!job_) return;
    // Comes before the test of done: where there are no threads the work itself advances here, and
    // a puzzle completed by this turn is taken in the same frame.
    job_->thread.Poll();
    if (job_->done) {
        Finish();
        return;
    }
    ShowProgress();
}

void PuzzleMode::ShowProgress() {
    if (progressLabel == nullptr || !job_) return;
    if (scene().Time() - jobStarted_ < kProgressAfter) return;
    progressLabel->gameObject().SetActive(true);
    // Relaxed order is enough, since the number is only shown and no other data is read on the
    // strength of it.
    SetLabel(progressLabel, "puzzle_making",
             Format("puzzle_making", job_->progress.load(std::memory_order_relaxed)));
}

void PuzzleMode::Finish() {
    // done is set inside the work, so the worker may still be on its way out; the job must not be
    // freed before it has ended.
    job_->thread.Join();
    // Emptied before Play runs: CloseChooser enables the board only when job_ is null, and a new
    // Start would otherwise answer "busy".
    std::unique_ptr<Job> job = std::move(job_);
    if (progressLabel != nullptr) progressLabel->gameObject().SetActive(false);
    // Kept even when no puzzle was found, so the next job need not build the list again.
    if (job->known) known_ = job->known;
    if (!job->puzzle.found) {
        Line("none");
        // Start disabled the board and no Play follows to enable it.
        if (BoardManager* board = boardManager.Get()) board->Enable();
        return;
    }
    Current c;
    c.level = job->puzzle.level;
    // The id is how OnOwnLevelEnded recognises this puzzle. A daily one gets its id from its day,
    // while all the others share a single one.
    c.level.id = job->daily ? DailyId(job->day) : NEW_PUZZLE_ID;
    c.code = LevelCode::Encode(EditableLevel::FromLevel(job->puzzle.level));
    c.par = job->puzzle.result.fewestMoves;
    c.difficulty = job->puzzle.difficulty;
    c.daily = job->daily;
    c.day = job->day;
    c.seed = job->puzzle.seed;
    Play(c);
}

std::string PuzzleMode::Title(const Current& puzzle) const {
    if (puzzle.daily) return Format("puzzle_daily_title", puzzle.day.ToText());
    return Words(std::string("puzzle_title_") + PuzzleGenerator::ToText(puzzle.difficulty));
}

void PuzzleMode::Play(const Current& puzzle) {
    // Set before the level is loaded, as the end of the level is checked against it. Clearing won_
    // keeps CloseCard from leaving a puzzle that is still being played.
    current_ = puzzle;
    won_ = false;
    CloseChooser();
    GameManager* game = gameManager.Get();
    if (game == nullptr) return;
    // CloseChooser does nothing when the chooser is not open, so the board is enabled here in any
    // case.
    if (BoardManager* board = boardManager.Get()) board->Enable();
    game->LoadOwnLevel(puzzle.level, Title(puzzle));
    Line(std::string(puzzle.daily ? "daily " + puzzle.day.ToText() : "new") + " " +
         PuzzleGenerator::ToText(puzzle.difficulty) + " par=" + std::to_string(puzzle.par) +
         " code=" + puzzle.code);
}

// Some keys, such as puzzle_title_hard, are put together from a prefix and a difficulty at run
// time. A new difficulty therefore needs its keys added here by hand.
const std::vector<std::string>& PuzzleMode::TextKeys() {
    static const std::vector<std::string> textKeys = {
        "puzzle_puzzles",      "puzzle_easy",         "puzzle_medium",      "puzzle_hard",
        "puzzle_title_easy",   "puzzle_title_medium", "puzzle_title_hard",  "puzzle_daily_open",
        "puzzle_daily_solved", "puzzle_daily_title",  "puzzle_making",      "puzzle_moves_par",
        "puzzle_solved",       "puzzle_streak",       "puzzle_streak_one",  "puzzle_result_line"};
    return textKeys;
}

// Three stars repeat the sign three times; a count of 0 leaves that part empty.
std::string PuzzleMode::ResultText(const CalendarDay& day, int moves, int par, int stars) {
    std::string starText;
    for (int i = 0; i < stars; ++i) starText += kStar;
    return Format("puzzle_result_line", day.ToText(), moves, par, starText);
}

void PuzzleMode::OnOwnLevelEnded(int id, int moves) {
    // The event also comes for other levels from outside the catalogue, and those must not open
    // this card.
    if (!current_ || id != current_->level.id) return;
    won_ = true;
    const int stars = LevelResults::Stars(moves, current_->par);
    int streak = 0;
    if (current_->daily) {
        if (PrefsStore* prefs = PrefsStore::Instance) {
            // Recorded before the streak is read, so that this win is already counted in it.
            DailyStreak::Record(*prefs, current_->day);
            streak = DailyStreak::Streak(*prefs, Today());
        }
        // Set only for a daily puzzle and kept afterwards; CopyResult treats an empty line as no
        // result yet.
        resultLine_ = ResultText(current_->day, moves, current_->par, stars);
    }
    SetLabel(cardTitle, current_->daily ? "puzzle_daily_title" : "puzzle_solved",
             current_->daily ? Title(*current_) : Words("puzzle_solved"));
    SetLabel(cardMoves, "puzzle_moves_par",
             Format("puzzle_moves_par", moves, current_->par, LevelResults::BestMoves(id)));
    if (cardStreak != nullptr) cardStreak->gameObject().SetActive(current_->daily);
    if (cardShare != nullptr) cardShare->gameObject().SetActive(current_->daily);
    if (current_->daily) {
        // Only a streak of exactly 1 takes the singular text; 0 and 2 take the other.
        const char* key = streak == 1 ? "puzzle_streak_one" : "puzzle_streak";
        SetLabel(cardStreak, key, Format(key, streak));
        SetLabel(cardShare, "", resultLine_);
    }
    // A daily puzzle offers its result to copy, any other one a further puzzle; the two buttons
    // are never on together.
    if (anotherButton != nullptr) anotherButton->SetActive(!current_->daily);
    if (copyResultButton != nullptr) copyResultButton->SetActive(current_->daily);
    // If the panel is turned down the board stays enabled, and the "solved" line below still goes
    // out.
    if (PanelStack::OpenPanel(cardPanel_)) {
        if (BoardManager* board = boardManager.Get()) board->Disable();
        if (cardGroup != nullptr) CanvasGroupExtensions::FadeIn(*cardGroup, kFadeTime);
    }
    Line("solved " +
         (current_->daily ? "daily " + current_->day.ToText() : std::string("new")) +
         " moves=" + std::to_string(moves) + " par=" + std::to_string(current_->par) +
         " stars=" + std::to_string(stars) +
         (current_->daily ? " streak=" + std::to_string(streak) : std::string()));
}

void PuzzleMode::CloseCard() {
    if (!CardOpen()) return;
    PanelStack::ClosePanel(cardPanel_);
    if (cardGroup != nullptr) CanvasGroupExtensions::FadeOut(*cardGroup, kFadeTime);
    BoardManager* board = boardManager.Get();
    if (board == nullptr) return;
    board->Enable();
    // Back to the shipped level in progress: the won puzzle has nothing left to play.
    GameManager* game = gameManager.Get();
    // Goes back only when the puzzle was won and is still on the board, so a catalogue level
    // loaded meanwhile is not started over.
    if (won_ && board->OwnLevel() && game != nullptr && data != nullptr) {
        // Cleared before the load, so closing the card again cannot load the level a second time.
        won_ = false;
        game->LoadLevel(data->CurrentLevel());
    }
}

void PuzzleMode::SaveToMine() {
    if (!current_) return;
    // The store is handed in from outside; without one the request is only reported.
    if (!saveCode) {
        Line("save refused no store");
        return;
    }
    Line("save " + current_->code);
    saveCode(current_->code);
}

void PuzzleMode::CopyCode() {
    if (!current_) return;
    Clipboard::SetText(current_->code);
    Line("code " + current_->code);
}

void PuzzleMode::CopyResult() {
    if (resultLine_.empty()) return;
    // Two lines on the clipboard: the result, then the code of the current puzzle.
    Clipboard::SetText(resultLine_ + "\n" + (current_ ? current_->code : std::string()));
    Line("result " + resultLine_);
}

// Takes one command with at most one argument and throws on anything else, with a message that
// says what was wrong.
void PuzzleMode::RunScript(const std::string& line) {
    std::istringstream in(line);
    std::string word, arg, extra;
    in >> word;
    in >> arg;
    // "new hard now" ends here, before any command has run.
    if (in >> extra) throw std::runtime_error("unexpected '" + extra + "'");
    if (word == "new") {
        const auto difficulty = PuzzleGenerator::ParseDifficulty(arg);
        if (!difficulty) throw std::runtime_error("expected easy, medium or hard");
        New(*difficulty);
    } else if (word == "date") {
        const auto day = CalendarDay::Parse(arg);
        if (!day) throw std::runtime_error("expected a day as YYYY-MM-DD");
        SetDate(day);
        Line("date " + day->ToText());
    } else if (!arg.empty()) {
        // Only "new" and "date", tested above, take an argument. A new command with one has to be
        // tested before this line; "daily now" is refused here.
        throw std::runtime_error("unexpected '" + arg + "'");
    } else if (word == "daily") {
        Daily();
    } else if (word == "open") {
        OpenChooser();
    } else if (word == "another") {
        Another();
    } else if (word == "save") {
        SaveToMine();
    } else if (word == "copy") {
        CopyCode();
    } else if (word == "result") {
        CopyResult();
    } else if (word == "close") {
        // Each call does nothing if its panel is not open, so "close" works for either panel.
        CloseCard();
        CloseChooser();
    } else {
        throw std::runtime_error("unknown puzzle command '" + word + "'");
    }
}
