// A service that prints one million lines as fast as it can: lines per second from the spawn
// to the handled exit through the process manager, beside a plain read of the same output from
// the same spawn, and the peak memory while the log stays bounded.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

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

void ServiceThroughManager(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path();
  std::size_t logLines = 0;
  for (auto _ : state) {
    quor::ProcessManager manager(std::chrono::seconds(3));
    const quor::ServiceTarget target{quor::ServiceKind::backend, folder, std::nullopt, command, std::nullopt};
    const auto id = quor::ProcessManager::id(target, "bench");
    manager.start(target, "bench");
    quor::MainThread::iterateUntil([&] { return !manager.states().at(id).isActive(); });
    logLines = manager.logs().at(id).size();
    if (manager.states().at(id) != quor::ServiceState::stopped()) state.SkipWithError("service did not stop cleanly");
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lineCount) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
  state.counters["logLines"] = static_cast<double>(logLines);
  state.counters["peakMiB"] = peakMemoryMiB();
}

void PlainPipeRead(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path();
  std::size_t lines = 0;
  for (auto _ : state) {
    auto process = quor::ProcessSpawner::spawn(command, folder);
    static char buffer[128 * 1024];  // what cat reads at a time
    lines = 0;
    for (;;) {
      const ssize_t count = read(process.fd, buffer, sizeof buffer);
      if (count <= 0) break;
      lines += static_cast<std::size_t>(std::count(buffer, buffer + count, '\n'));
    }
    close(process.fd);
    waitpid(process.pid, nullptr, 0);
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(lines) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}

BENCHMARK(ServiceThroughManager)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(PlainPipeRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  // The login shell reads the user's profile; an empty home keeps that out of the figures.
  char home[] = "/tmp/bench-service-output-XXXXXX";
  if (mkdtemp(home) != nullptr) setenv("HOME", home, 1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (home[0] != '\0') std::filesystem::remove_all(home);
  return 0;
}
