#include "rules/HintSearch.h"

HintSearch::HintSearch(const LevelModel& level, std::size_t maxStates)
    : levelId_(level.id), sim_(level), maxStates_(maxStates) {}

HintSearch::~HintSearch() {
    cancel_.store(true);
    if (worker_.joinable()) worker_.join();
}

std::optional<HintSearch::Answer> HintSearch::Known(const BoardSim::State& state) const {
    const auto it = known_.find(sim_.Key(state));
    if (it == known_.end()) return std::nullopt;
    return it->second;
}

bool HintSearch::Searching() const {
    return job_ != nullptr;
}

void HintSearch::Request(const BoardSim::State& state) {
    if (job_ != nullptr || Known(state)) return;
    job_ = std::make_unique<Job>();
    job_->from = state;
    Job* job = job_.get();
    LevelSolver::Options options;
    options.maxStates = maxStates_;
    options.cancel = &cancel_;
    // The sim is only read while the worker runs: nothing here touches it until Collect.
    worker_ = std::thread([this, job, options] {
        job->result = LevelSolver::Solve(sim_, job->from, options);
        job->done.store(true, std::memory_order_release);
    });
}

bool HintSearch::Collect(bool wait) {
    if (job_ == nullptr) return false;
    if (!wait && !job_->done.load(std::memory_order_acquire)) return false;
    worker_.join();
    Learn(job_->from, job_->result);
    job_.reset();
    return true;
}

void HintSearch::Learn(const BoardSim::State& from, const LevelSolver::Result& result) {
    if (!result.solvable) {
        Answer answer;
        answer.proven = !result.limitReached;
        known_[sim_.Key(from)] = answer;
        return;
    }
    // Every position along a shortest solution has the rest of it as its own.
    BoardSim::State state = from;
    const int count = static_cast<int>(result.solution.size());
    for (int i = 0; i < count; ++i) {
        const LevelSolver::Step& step = result.solution[static_cast<size_t>(i)];
        Answer answer;
        answer.winnable = true;
        answer.step = step;
        answer.movesLeft = count - i;
        known_.emplace(sim_.Key(state), answer);
        const BoardSim::Move move{sim_.TileAt(state, step.from), sim_.TileAt(state, step.to)};
        if (!sim_.IsLegal(state, move)) break;  // cannot happen for the solver's own moves
        sim_.Apply(state, move);
    }
}
