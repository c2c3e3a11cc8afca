#include "rules/HintSearch.h"

#include <algorithm>
#include <memory>

#include "rules/SolveInSlices.h"

HintSearch::HintSearch(const LevelModel& level, std::size_t maxStates)
    : HintSearch(level, std::make_unique<HintSearchWorker>(), nullptr, maxStates) {}

HintSearch::HintSearch(const LevelModel& level, HintSearchWorker& worker, std::size_t maxStates)
    : HintSearch(level, nullptr, &worker, maxStates) {}

HintSearch::HintSearch(const LevelModel& level, std::unique_ptr<HintSearchWorker> own,
                       HintSearchWorker* shared, std::size_t maxStates)
    : levelId_(level.id),
      sim_(level),
      packed_(PackedSim::Build(sim_)),
      maxStates_(std::min(maxStates, StatesWithin(sim_.Tiles().size(), MAX_BYTES))),
      ownWorker_(std::move(own)),
      worker_(shared != nullptr ? shared : ownWorker_.get()) {}

std::size_t HintSearch::StatesWithin(std::size_t tiles, std::size_t bytes) {
    const std::size_t perState = 2 * tiles * sizeof(BoardSim::Cell) + 128;
    return std::max<std::size_t>(1, bytes / perState);
}

HintSearch::~HintSearch() {
    cancel_.store(true);
    worker_->Abandon();
}

std::optional<HintSearch::Answer> HintSearch::Known(const BoardSim::State& state) const {
    const auto it = known_.find(sim_.Key(state));
    if (it != known_.end()) return it->second;
    return FromDistances(state);
}

std::optional<HintSearch::Answer> HintSearch::FromDistances(const BoardSim::State& state) const {
    const int left = distances_.MovesToWin(sim_, state);
    if (left == -2) return std::nullopt;  // not measured (or not reachable from the start)
    Answer answer;
    if (left <= 0) return answer;  // a won position asks nothing; -1 cannot be won
    // The first move, in the board's own order, that brings the win one move nearer.
    std::vector<BoardSim::Move> moves;
    sim_.LegalMoves(state, moves);
    for (const BoardSim::Move& move : moves) {
        BoardSim::State child = state;
        sim_.Apply(child, move);
        if (distances_.MovesToWin(sim_, child) != left - 1) continue;
        const auto& from = state.tiles[static_cast<size_t>(move.source)];
        const auto& to = state.tiles[static_cast<size_t>(move.target)];
        answer.winnable = true;
        answer.movesLeft = left;
        answer.step = {BoardSim::SquareOf(from), BoardSim::SquareOf(to), from.piece};
        return answer;
    }
    return std::nullopt;  // cannot happen: a measured distance has its move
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
    if constexpr (!BackgroundTask::kThreaded) {
        // No thread to give it: a few moves deeper each frame, the frames drawn between.
        auto search = std::make_shared<SolveInSlices>(sim_, packed_.get(), job->from, options);
        worker_->StartSliced([job, search] {
            if (!search->Advance()) return false;
            job->result = search->TakeResult();
            job->done.store(true, std::memory_order_release);
            return true;
        });
        return;
    }
    Start([this, job, options] {
        job->result = LevelSolver::Solve(sim_, packed_.get(), job->from, options);
    });
}

void HintSearch::Start(std::function<void()> work) {
    Job* job = job_.get();
    // The worker reads the sim; the main thread meanwhile only asks it for moves and keys,
    // which keep no state between calls.
    worker_->Start([job, work = std::move(work)] {
        work();
        job->done.store(true, std::memory_order_release);
    });
}

bool HintSearch::Collect(bool wait) {
    if (job_ == nullptr) return false;
    worker_->Poll();
    if (!wait && !job_->done.load(std::memory_order_acquire)) return false;
    worker_->Join();
    if (job_->distances)
        distances_ = std::move(job_->table);
    else
        Learn(job_->from, job_->result);
    job_.reset();
    // Without threads the whole-level measure would hold up a frame for as long as it
    // takes (it has no slices): each hint is then a search of its own, in slices.
    if (!distancesAsked_ && BackgroundTask::kThreaded) {
        // The first answer is in: now the whole level, for every later hint.
        distancesAsked_ = true;
        job_ = std::make_unique<Job>();
        job_->distances = true;
        Job* job = job_.get();
        LevelSolver::Options options;
        options.maxStates = maxStates_;
        options.cancel = &cancel_;
        Start([this, job, options] {
            job->table = LevelSolver::DistancesToWin(sim_, packed_, options);
        });
    }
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
