// A service that prints one million lines as fast as it can: lines per second from the spawn
// to the handled exit through the process manager, beside a plain read of the same output from
// the same spawn, and the peak memory while the log stays bounded. Then services of endless
// lines: the memory their logs keep stays bounded too.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "EmptyHome.hpp"
#include "ProcessMeasures.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorProcess/ProcessManager.hpp"
#include "QuorProcess/ProcessSpawner.hpp"

namespace {

constexpr int lineCount = 1'000'000;
const std::string command = "seq " + std::to_string(lineCount);

double peakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// One run through a manager on the main loop, to the handled exit; the log's size after it.
std::size_t runThroughManager(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path();
  quor::ProcessManager manager(std::chrono::seconds(3));
  const quor::ServiceTarget target{quor::ServiceKind::backend, folder, std::nullopt, command, std::nullopt};
  const auto id = quor::ProcessManager::id(target, "bench");
  manager.start(target, "bench");
  quor::MainThread::iterateUntil([&] { return !manager.states().at(id).isActive(); });
  if (manager.states().at(id) != quor::ServiceState::stopped()) state.SkipWithError("service did not stop cleanly");
  return manager.logs().at(id).size();
}

// One run of the same command read the way cat reads a pipe; the lines counted.
std::size_t readPlainly() {
  auto process = quor::ProcessSpawner::spawn(command, std::filesystem::temp_directory_path());
  static char buffer[128 * 1024];
  std::size_t lines = 0;
  for (;;) {
    const ssize_t count = read(process.fd, buffer, sizeof buffer);
    if (count <= 0) break;
    lines += static_cast<std::size_t>(std::count(buffer, buffer + count, '\n'));
  }
  close(process.fd);
  waitpid(process.pid, nullptr, 0);
  return lines;
}

void ServiceThroughManager(benchmark::State& state) {
  std::size_t logLines = 0;
  for (auto _ : state) logLines = runThroughManager(state);
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lineCount) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
  state.counters["logLines"] = static_cast<double>(logLines);
  state.counters["peakMiB"] = peakMemoryMiB();
}

void PlainPipeRead(benchmark::State& state) {
  std::size_t lines = 0;
  for (auto _ : state) lines = readPlainly();
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}

// The two runs taken in turns, so a machine whose load changes weighs on both alike: the
// median of the manager's time over the plain read's, pair by pair.
void ManagerOverPlainRead(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> ratios;
  for (auto _ : state) {
    const auto start = Clock::now();
    runThroughManager(state);
    const auto middle = Clock::now();
    readPlainly();
    ratios.push_back(std::chrono::duration<double>(middle - start) / std::chrono::duration<double>(Clock::now() - middle));
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["medianRatio"] = ratios[ratios.size() / 2];
  state.counters["peakMiB"] = peakMemoryMiB();
}

// The bytes a log holds for its lines.
double keptMiB(const quor::ServiceLog& log) {
  std::size_t bytes = 0;
  for (const auto& line : log) bytes += sizeof line + line.capacity();
  return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// What a service's log may keep, however long its lines: tens of megabytes.
constexpr double boundMiBPerService = 48;

// Three services printing lines of 100 KB and one that never prints a line feed, each until
// its log has turned over: what their logs keep and the most resident memory they add, which
// stays near that (unbounded lines once took the program from 130 to 859 MB in ten seconds).
void LongLinesThroughManager(benchmark::State& state) {
  const std::string longLines = "yes \"$(head -c 102400 /dev/zero | tr '\\0' x)\" | head -n 5500";
  const std::string noLineFeed = "head -c 400000000 /dev/zero | tr '\\0' x";
  const std::vector<std::string> commands{longLines, longLines, longLines, noLineFeed};
  const auto root = std::filesystem::temp_directory_path() / ("bench-long-lines-" + std::to_string(getpid()));
  double worstKept = 0, added = 0;
  for (auto _ : state) {
    const double before = quor::bench::residentMegabytes();
    quor::ProcessManager manager(std::chrono::seconds(3));
    std::vector<quor::ServiceID> ids;
    for (std::size_t i = 0; i < commands.size(); ++i) {
      const auto folder = root / std::to_string(i);
      std::filesystem::create_directories(folder);
      const quor::ServiceTarget target{quor::ServiceKind::backend, folder, std::nullopt, commands[i],
                                       std::nullopt};
      manager.start(target, "bench");
      ids.push_back(quor::ProcessManager::id(target, "bench"));
    }
    double peak = before;
    quor::MainThread::iterateUntil([&] {
      peak = std::max(peak, quor::bench::residentMegabytes());
      return manager.runningCount() == 0;
    });
    added = peak - before;
    for (const auto& id : ids) {
      if (manager.logs().at(id).size() != quor::ServiceLog::maxLines) state.SkipWithError("a log did not turn over");
      worstKept = std::max(worstKept, keptMiB(manager.logs().at(id)));
    }
  }
  std::filesystem::remove_all(root);
  state.counters["keptMiBPerService"] = worstKept;
  state.counters["peakAddedMiB"] = added;
  if (worstKept > boundMiBPerService) state.SkipWithError("a log keeps more than its bound");
  if (added > boundMiBPerService * static_cast<double>(commands.size()))
    state.SkipWithError("memory grew past the logs' bound");
}

BENCHMARK(ServiceThroughManager)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(PlainPipeRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(ManagerOverPlainRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(9);
BENCHMARK(LongLinesThroughManager)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  quor::bench::EmptyHome home;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
