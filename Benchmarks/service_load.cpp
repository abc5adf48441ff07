// Twenty services printing as fast as they can through one manager on the main loop: how long
// the loop keeps an idle callback waiting at worst, whether every log ends with exactly the
// last lines its service printed, and how memory grows meanwhile.
#include <benchmark/benchmark.h>
#include <glib.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "EmptyHome.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorProcess/ProcessManager.hpp"
#include "QuorProcess/ProcessSpawner.hpp"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int serviceCount = 20;
constexpr auto floodTime = std::chrono::seconds(5);

double residentMiB() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Posts an idle callback again each time the last one ran and keeps the longest wait.
struct IdleProbe {
  Clock::time_point postedAt = Clock::now();
  Clock::duration worst{};
  bool running = true;

  void post() {
    postedAt = Clock::now();
    g_idle_add(
        [](gpointer data) -> gboolean {
          auto* probe = static_cast<IdleProbe*>(data);
          probe->worst = std::max(probe->worst, Clock::now() - probe->postedAt);
          if (probe->running) probe->post();
          return G_SOURCE_REMOVE;
        },
        this);
  }
};

// Each service counts up as fast as it can and looks for its stop file after every ten
// thousand lines: its last line is then a whole number, a multiple of ten thousand.
const std::string floodCommand =
    "exec awk 'BEGIN { for (i = 1; ; i++) { print i; if (i % 10000 == 0) { if ((getline line < \"stop\") >= 0) "
    "exit; close(\"stop\") } } }'";

// Exactly the last lines printed: as many as the log holds, each one more than the one before,
// the last one where the service stopped.
bool logIsExactTail(const quor::ServiceLog& log) {
  if (log.size() != quor::ServiceLog::maxLines) return false;
  for (std::size_t i = 1; i < log.size(); ++i)
    if (std::stoll(log[i]) != std::stoll(log[i - 1]) + 1) return false;
  return std::stoll(log[log.size() - 1]) % 10000 == 0;
}

void TwentyFloodingServices(benchmark::State& state) {
  const auto root = std::filesystem::temp_directory_path() / ("bench-service-load-" + std::to_string(getpid()));
  for (auto _ : state) {
    quor::ProcessManager manager(std::chrono::seconds(3));
    std::vector<quor::ServiceID> ids;
    for (int i = 0; i < serviceCount; ++i) {
      const auto folder = root / std::to_string(i);
      std::filesystem::create_directories(folder);
      const quor::ServiceTarget target{quor::ServiceKind::backend, folder, std::nullopt, floodCommand, std::nullopt};
      manager.start(target, "bench");
      ids.push_back(quor::ProcessManager::id(target, "bench"));
    }
    IdleProbe probe;
    probe.post();
    double memoryAtOneSecond = 0, peakMemory = 0;
    const auto start = Clock::now();
    quor::MainThread::iterateUntil([&] {
      const auto elapsed = Clock::now() - start;
      if (elapsed > std::chrono::seconds(1) && memoryAtOneSecond == 0) memoryAtOneSecond = residentMiB();
      peakMemory = std::max(peakMemory, residentMiB());
      return elapsed > floodTime;
    });
    probe.running = false;
    for (int i = 0; i < serviceCount; ++i) std::ofstream(root / std::to_string(i) / "stop");
    quor::MainThread::iterateUntil([&] { return manager.runningCount() == 0; }, 20000);
    quor::MainThread::iterateUntil([] { return false; }, 50);

    int exact = 0;
    std::size_t linesShown = 0;
    for (const auto& id : ids) {
      const auto& log = manager.logs().at(id);
      if (logIsExactTail(log)) ++exact;
      if (!log.empty()) linesShown += static_cast<std::size_t>(std::stoll(log[log.size() - 1]));
    }
    state.counters["worstIdleGapMs"] = std::chrono::duration<double, std::milli>(probe.worst).count();
    state.counters["exactLogs"] = exact;
    state.counters["MiBAt1s"] = memoryAtOneSecond;
    state.counters["peakMiB"] = peakMemory;
    state.counters["linesPerSecond"] = static_cast<double>(linesShown) / std::chrono::duration<double>(floodTime).count();
  }
  std::filesystem::remove_all(root);
}

// The same floods read by plain threads that throw the bytes away, beside the same idle
// callbacks: what the loop's answer time is on this machine with no manager in the way.
void TwentyFloodsReadPlainly(benchmark::State& state) {
  const auto root = std::filesystem::temp_directory_path() / ("bench-service-load-plain-" + std::to_string(getpid()));
  for (auto _ : state) {
    std::vector<std::thread> readers;
    std::vector<pid_t> pids;
    for (int i = 0; i < serviceCount; ++i) {
      const auto folder = root / std::to_string(i);
      std::filesystem::create_directories(folder);
      const auto process = quor::ProcessSpawner::spawn(floodCommand, folder);
      pids.push_back(process.pid);
      readers.emplace_back([fd = process.fd] {
        static thread_local char buffer[128 * 1024];
        while (read(fd, buffer, sizeof buffer) > 0) {
        }
        close(fd);
      });
    }
    IdleProbe probe;
    probe.post();
    const auto start = Clock::now();
    quor::MainThread::iterateUntil([&] { return Clock::now() - start > floodTime; });
    probe.running = false;
    for (int i = 0; i < serviceCount; ++i) std::ofstream(root / std::to_string(i) / "stop");
    for (auto& reader : readers) reader.join();
    for (pid_t pid : pids) waitpid(pid, nullptr, 0);
    quor::MainThread::iterateUntil([] { return false; }, 50);
    state.counters["worstIdleGapMs"] = std::chrono::duration<double, std::milli>(probe.worst).count();
  }
  std::filesystem::remove_all(root);
}

BENCHMARK(TwentyFloodingServices)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(TwentyFloodsReadPlainly)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  quor::bench::EmptyHome home;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
