#include "editor/LevelCheck.h"

#include <regex>

#include "rules/LevelValidator.h"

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

// The first square a level check names, "(3, 1)" in its line.
std::optional<EditSquare> FirstSquare(const std::string& line) {
    static const std::regex square(R"(\((\d), (\d)\))");
    std::smatch m;
    if (!std::regex_search(line, m, square)) return std::nullopt;
    return EditSquare{std::stoi(m[1].str()), std::stoi(m[2].str())};
}

}  // namespace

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

Outcome LevelCheck::Run(const EditableLevel& level, const std::atomic<bool>* cancel,
                        std::size_t maxStates) {
    if (!level.Find('k')) return Fault("editor_fault_no_king");
    if (!level.Find(EditableLevel::GOAL)) return Fault("editor_fault_no_goal");
    for (const EditTrigger& t : level.Triggers())
        for (const EditBlock& b : t.blocks)
            if (b.tiles.empty()) return Fault("editor_fault_empty_block", t.at);

    const LevelModel model = level.ToLevel(1);
    LevelValidator::Options checks;
    checks.exploreStates = 100'000;
    checks.cancel = cancel;
    for (const auto& finding : LevelValidator::ValidateLevel(model, checks)) {
        if (finding.warning) continue;
        // The level check's words are English; the square it names is shown on the board.
        const auto square = FirstSquare(finding.message);
        return Fault(square ? "editor_fault_level_at" : "editor_fault_level", square,
                     finding.message);
    }

    LevelSolver::Options options;
    options.maxStates = maxStates;
    options.cancel = cancel;
    LevelSolver::Result result;
    try {
        result = LevelSolver::Solve(model, options);
    } catch (const std::exception& e) {
        return Fault("editor_fault_level", std::nullopt, e.what());
    }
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

LevelCheck::~LevelCheck() {
    Cancel();
}

void LevelCheck::Cancel() {
    if (job_ == nullptr) return;
    job_->cancel.store(true);
    if (worker_.joinable()) worker_.join();
    job_.reset();
}

void LevelCheck::Start(const EditableLevel& level) {
    Cancel();
    job_ = std::make_unique<Job>();
    job_->level = level;
    Job* job = job_.get();
    worker_ = std::thread([job] {
        job->outcome = Run(job->level, &job->cancel);
        job->done.store(true, std::memory_order_release);
    });
}

std::optional<LevelCheck::Outcome> LevelCheck::Collect(bool wait) {
    if (job_ == nullptr) return std::nullopt;
    if (!wait && !job_->done.load(std::memory_order_acquire)) return std::nullopt;
    worker_.join();
    checked_ = job_->level;
    Outcome out = std::move(job_->outcome);
    job_.reset();
    return out;
}
