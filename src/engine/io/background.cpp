/*
 * Runs work on other threads and hands the outcome back on the frame loop. `run` queues a job,
 * `deliverJobs` takes the finished ones out and runs their callbacks, and `dropJobs` waits for
 * whatever is left at a reset without running its callbacks. `settle` polls the registered sources
 * until all are idle.
 */
#include "engine/io/background.h"

#include <chrono>
#include <future>

#include "engine/core/world.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using State = BackgroundSource::State;

struct Job final : Operation {
  bool isDone() const override { return isDelivered; }
  bool isReady(Clock::duration wait = 0s) const {
    return result.wait_for(wait) == std::future_status::ready;
  }

  std::future<void> result;
  Action done;
  bool isDelivered = false;
};

std::vector<Ptr<Job>> g_jobs;
std::chrono::duration<double> g_patience = 60s;

std::vector<State (*)()>& sources() {
  static std::vector<State (*)()> all;
  return all;
}

void deliverJobs() {
  if (g_jobs.empty()) return;
  // Unfinished jobs move to the front, which leaves the finished ones at the end in the order they
  // were started.
  const auto ready =
      std::ranges::stable_partition(g_jobs, [](auto& job) { return !job->isReady(); });
  const std::vector<Ptr<Job>> finished(ready.begin(), ready.end());
  // Taken out before any callback runs, since a callback may call `run` and so change `g_jobs`.
  g_jobs.erase(ready.begin(), ready.end());
  for (const Ptr<Job>& job : finished) {
    job->isDelivered = true;
    // `get` rethrows what the work threw; the callback has a guard of its own and runs regardless.
    guarded([&] { job->result.get(); });
    guarded(job->done.take());
  }
}

void dropJobs() {
  for (const Ptr<Job>& job : std::exchange(g_jobs, {})) job->result.wait();
}

// A job waits for no peer, so it counts as moving for as long as it runs.
State awaitJobs() {
  // Stops at the first job that is not ready, so the wait is about 2 ms however many are running.
  const bool allReady = std::ranges::all_of(g_jobs, [](auto& job) { return job->isReady(2ms); });
  return allReady ? State::Idle : State::Moving;
}

const FrameSystem kDeliver(Phase::Poll, &deliverJobs);
const FrameSystem kReset(Phase::Reset, &dropJobs);
const BackgroundSource kJobs(&awaitJobs);

}  // namespace

BackgroundSource::BackgroundSource(State (*advance)()) { sources().push_back(advance); }

Ptr<Operation> Background::run(std::function<void()> work, Action done) {
  const auto job = makePtr<Job>();
  job->result = std::async(std::launch::async, std::move(work));
  job->done = std::move(done);
  g_jobs.push_back(job);
  return job;
}

bool Background::settle() {
  for (Clock::time_point lastMove = Clock::now();;) {
    State busiest = State::Idle;
    // `max` relies on the order of the enum: Idle, Waiting, Moving.
    for (const auto advance : sources()) busiest = std::max(busiest, advance());
    if (busiest == State::Idle) return true;
    if (busiest == State::Moving) {
      lastMove = Clock::now();
    } else if (Clock::now() - lastMove >= g_patience) {
      return false;
    }
  }
}

void Background::setPatience(double seconds) {
  g_patience = std::chrono::duration<double>(seconds);
}

}  // namespace engine
