/*
 * Turns an edited level into a single Outcome by asking the cheapest questions first: the editor's
 * own checks, the level validator, then the solver. Run does this on the calling thread, while
 * Start copies the level into a Job and gives the same steps to a worker, or to a sliced task when
 * there are no threads. The task and the LevelCheck share just that Job: its cancel flag goes in,
 * its outcome and done flag come out. Collect then takes the outcome and frees the Job, which also
 * makes room for the next Start.
 */
#include "editor/LevelCheck.h"

#include <algorithm>
#include <map>
#include <regex>

#include "rules/BoardSim.h"
#include "rules/HintSearch.h"
#include "rules/LevelValidator.h"
#include "rules/PackedSim.h"
#include "rules/SolveInSlices.h"

namespace {

using Outcome = LevelCheck::Outcome;

Outcome Fault(std::string key, std::optional<EditSquare> square = std::nullopt,
              std::string detail = "") {
    Outcome out;
    out.kind = Outcome::Kind::Fault;
    out.key = std::move(key);
    out.square = square;
    out.detail = std::move(detail);
    return out;
}

}  // namespace

std::optional<EditSquare> LevelCheck::FaultSquare(const std::string& line) {
    // Matches one digit on each side, so "(3, 1)" gives a square and "(12, 3)" gives none. Static,
    // because building a regex costs far more than searching a short line.
    static const std::regex square(R"(\((\d), (\d)\))");
    std::smatch m;
    if (!std::regex_search(line, m, square)) return std::nullopt;
    return EditSquare{std::stoi(m[1].str()), std::stoi(m[2].str())};
}

std::string Outcome::ToLine() const {
    switch (kind) {
        case Kind::Solvable:
            return "solvable " + std::to_string(fewestMoves) + " moves " +
                   std::to_string(positions) + " positions";
        case Kind::Unsolvable:
            return "unsolvable " + std::to_string(positions) + " positions";
        case Kind::TooLarge:
            return "unknown " + std::to_string(positions) + " positions";
        case Kind::Fault:
            break;
    }
    std::string line = "fault " + key;
    if (square) line += " " + SquareText(*square);
    if (!detail.empty()) line += " " + detail;
    return line;
}

std::vector<std::string> Outcome::Args() const {
    if (kind == Kind::Solvable) return {std::to_string(fewestMoves), std::to_string(positions)};
    // An absent square still takes its place as an empty string, so that detail stays argument
    // {1}: "editor_fault_level" uses {1} alone.
    if (kind == Kind::Fault) return {square ? SquareText(*square) : std::string(), detail};
    return {std::to_string(positions)};
}

std::string Outcome::Describe() const {
    static const std::map<std::string, std::string> english = {
        {"editor_fault_no_king", "The level has no king."},
        {"editor_fault_no_goal", "The level has no goal."},
        {"editor_fault_empty_block",
         "The trigger at {0} moves no tiles: add some with the Block tool."},
        {"editor_fault_level_at", "A fault at {0}: {1}"},
        {"editor_fault_level", "The level has a fault: {1}"},
        {"editor_check_solvable", "Solvable in {0} moves ({1} positions searched)"},
        {"editor_check_solvable_one", "Solvable in 1 move ({1} positions searched)"},
        {"editor_check_unsolvable",
         "No way to win: the king never reaches the goal ({0} positions searched)."},
        {"editor_check_too_large",
         "Too many positions to prove ({0} searched): make the level smaller."},
    };
    const auto it = english.find(key);
    // A key that is not in the table is shown as it is, rather than as an empty message.
    std::string text = it != english.end() ? it->second : key;
    const std::vector<std::string> args = Args();
    for (size_t i = 0; i < 2; ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        const std::string value = i < args.size() ? args[i] : std::string();
        // The search goes on behind the inserted value, so a value that itself contains the mark
        // cannot loop forever. An argument the outcome lacks replaces its mark with nothing.
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

std::optional<Outcome> LevelCheck::Precheck(const EditableLevel& level,
                                            const std::atomic<bool>* cancel, std::size_t maxStates,
                                            LevelModel& model, LevelSolver::Options& options) {
    if (!level.Find('k')) return Fault("editor_fault_no_king");
    if (!level.Find(EditableLevel::GOAL)) return Fault("editor_fault_no_goal");
    for (const EditTrigger& t : level.Triggers())
        for (const EditBlock& b : t.blocks)
            if (b.tiles.empty()) return Fault("editor_fault_empty_block", t.at);

    model = level.ToLevel(1);
    LevelValidator::Options checks;
    checks.exploreStates = 100'000;
    checks.cancel = cancel;
    for (const auto& finding : LevelValidator::ValidateLevel(model, checks)) {
        // Warnings do not stop a level; the first finding that is not a warning ends the check,
        // and later ones are not reported.
        if (finding.warning) continue;
        // The level check's words are English; the square it names is shown on the board.
        const auto square = FaultSquare(finding.message);
        return Fault(square ? "editor_fault_level_at" : "editor_fault_level", square,
                     finding.message);
    }

    // At most about HintSearch::MAX_BYTES of positions, however many the limit allows.
    const auto tiles = static_cast<std::size_t>(std::count_if(
        model.board.begin(), model.board.end(), [](char c) { return c != '\n' && c != 'x'; }));
    options = {};
    // The smaller limit wins: if the memory allowance came to 400,000 states, a maxStates of
    // 1,000,000 would be cut to 400,000.
    options.maxStates = std::min(maxStates, HintSearch::StatesWithin(tiles, HintSearch::MAX_BYTES));
    options.cancel = cancel;
    return std::nullopt;
}

// Solvable is tested first, so a solution counts whatever the limit flag says. Unsolvable is
// claimed only when the search neither won nor hit its limit; a search cut short proves nothing
// and becomes TooLarge. The move count stays -1 unless there is a solution.
Outcome LevelCheck::Conclude(const LevelSolver::Result& result) {
    Outcome out;
    out.positions = result.statesExplored;
    if (result.solvable) {
        out.kind = Outcome::Kind::Solvable;
        out.key = result.fewestMoves == 1 ? "editor_check_solvable_one" : "editor_check_solvable";
        out.fewestMoves = result.fewestMoves;
        out.solution = result.solution;
    } else if (result.limitReached) {
        out.kind = Outcome::Kind::TooLarge;
        out.key = "editor_check_too_large";
    } else {
        out.kind = Outcome::Kind::Unsolvable;
        out.key = "editor_check_unsolvable";
    }
    return out;
}

Outcome LevelCheck::Run(const EditableLevel& level, const std::atomic<bool>* cancel,
                        std::size_t maxStates) {
    LevelModel model;
    LevelSolver::Options options;
    if (auto fault = Precheck(level, cancel, maxStates, model, options)) return *fault;
    try {
        return Conclude(LevelSolver::Solve(model, options));
    } catch (const std::exception& e) {
        // A solver that throws is reported as a fault of the level without a square, its text
        // becoming argument {1}.
        return Fault("editor_fault_level", std::nullopt, e.what());
    }
}

LevelCheck::~LevelCheck() {
    Cancel();
}

void LevelCheck::Cancel() {
    if (job_ == nullptr) return;
    // The order matters: the flag tells the task to stop, Abandon lets go of it, and the Job is
    // freed last because the task holds a plain pointer to it.
    job_->cancel.store(true);
    worker_.Abandon();
    job_.reset();
}

void LevelCheck::Start(const EditableLevel& level) {
    Cancel();
    job_ = std::make_unique<Job>();
    // The task works on this copy, so the editor can go on changing its own level meanwhile.
    job_->level = level;
    Job* job = job_.get();
    if constexpr (!BackgroundTask::kThreaded) {
        // No thread to give it: the checks in one frame, then the search a few moves
        // deeper each frame, the frames drawn between.
        struct Sliced {
            // The search is given the sim and a plain pointer to the packed form, so it is
            // declared last and destroyed first.
            LevelModel model;
            std::unique_ptr<BoardSim> sim;
            std::shared_ptr<const PackedSim> packed;
            std::unique_ptr<SolveInSlices> search;
        };
        auto sliced = std::make_shared<Sliced>();
        worker_.StartSliced([job, sliced] {
            try {
                // No search yet means this is the first call: it runs the checks and either ends
                // with their fault or builds the search and returns false to be called again.
                // Later calls find the search and advance it.
                if (!sliced->search) {
                    LevelSolver::Options options;
                    if (auto fault = Precheck(job->level, &job->cancel, MAX_STATES,
                                              sliced->model, options)) {
                        job->outcome = std::move(*fault);
                    } else {
                        sliced->sim = std::make_unique<BoardSim>(sliced->model);
                        sliced->packed = PackedSim::Build(*sliced->sim, &job->cancel);
                        sliced->search = std::make_unique<SolveInSlices>(
                            *sliced->sim, sliced->packed.get(), sliced->sim->Start(), options);
                        return false;
                    }
                } else {
                    if (!sliced->search->Advance()) return false;
                    job->outcome = Conclude(sliced->search->Result());
                }
            } catch (const std::exception& e) {
                job->outcome = Fault("editor_fault_level", std::nullopt, e.what());
            }
            // Set after the outcome is written, with release order to pair with the acquire in
            // Collect: whoever sees done also sees the whole outcome. A fault and an exception
            // come through here too, so they also finish the job.
            job->done.store(true, std::memory_order_release);
            return true;
        });
        return;
    }
    worker_.Start([job] {
        job->outcome = Run(job->level, &job->cancel);
        job->done.store(true, std::memory_order_release);
    });
}

std::optional<LevelCheck::Outcome> LevelCheck::Collect(bool wait) {
    if (job_ == nullptr) return std::nullopt;
    worker_.Poll();
    if (!wait && !job_->done.load(std::memory_order_acquire)) return std::nullopt;
    // Needed even when done is already set, since the task may still be returning; with `wait`,
    // this is where the waiting happens.
    worker_.Join();
    checked_ = job_->level;
    Outcome out = std::move(job_->outcome);
    // From here Running() is false, and a second Collect returns nothing until the next Start.
    job_.reset();
    return out;
}
