// A service flooding an open log panel under a display: 10,000 lines per second for 10 s, one
// 2 MB line and one 50 MB line, lines full of NUL bytes, and 4,000 lines a second each redrawn
// 20 times with carriage returns. For each: the longest gap between frame-clock ticks (how long
// the main loop was ever blocked) and the resident memory once the log is full against at the
// end; for the chatty service also how far the shown lines ever fell behind the log. Run under
// xvfb-run; QUOR_BENCH_VERBOSE=1 prints each long gap and where the frame's time went.
#include <benchmark/benchmark.h>
#include <gtkmm.h>
#include <gtkmm/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <algorithm>
#include <time.h>
#include <unistd.h>

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "EmptyHome.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "ProcessMeasures.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorKit/Task.hpp"
#include "QuorProcess/ProcessManager.hpp"
#include "QuorUI/browser/LogPanel.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using quor::bench::residentMegabytes;
using quor::bench::threadCpuMilliseconds;

// 100 lines every 10 ms, paced against the clock so the rate holds however the writes go.
constexpr const char* chattyService =
    "python3 -u -c 'import time\n"
    "start = time.monotonic()\n"
    "n = 0\n"
    "while n < 100000:\n"
    "    for _ in range(100):\n"
    "        print(f\"\\033[32mGET\\033[0m /api/items/{n} 200 in 3ms\")\n"
    "        n += 1\n"
    "    time.sleep(max(0, start + n / 10000 - time.monotonic()))\n'";

// One line of 2 MB, then one of 50 MB (the log keeps them as 64 KiB pieces).
constexpr const char* longLines =
    "python3 -u -c 'import sys\n"
    "sys.stdout.write(\"x\" * 2_000_000 + \"\\n\")\n"
    "sys.stdout.write(\"y\" * 50_000_000 + \"\\n\")\n'";

// 2,000 lines a second for 5 s, each with NUL bytes in it.
constexpr const char* nulFlood =
    "python3 -u -c 'import time\n"
    "start = time.monotonic()\n"
    "for n in range(10000):\n"
    "    print(f\"row {n}\\0with\\0nul\\0bytes\")\n"
    "    if n % 100 == 99: time.sleep(max(0, start + n / 2000 - time.monotonic()))\n'";

// 4,000 progress lines a second for 10 s, each drawn over itself 20 times.
constexpr const char* carriageReturnFlood =
    "python3 -u -c 'import time\n"
    "start = time.monotonic()\n"
    "for n in range(40000):\n"
    "    print(\"\".join(f\"\\r{n} at {p * 5}%\" for p in range(21)))\n"
    "    if n % 100 == 99: time.sleep(max(0, start + n / 4000 - time.monotonic()))\n'";

double milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

// Where a long frame's time went: before each frame-clock signal, the wall and main-thread CPU
// milliseconds since the signal before it (the first figure after a frame is the time between
// frames), printed for frames that end more than 50 ms after the previous one.
class FramePhases {
 public:
  explicit FramePhases(const Glib::RefPtr<Gdk::FrameClock>& clock) : clock_(clock) {
    for (const char* name : {"flush-events", "before-paint", "update", "layout", "paint", "after-paint"}) {
      marks_.push_back({this, name});
      handlers_.push_back(g_signal_connect(
          clock->gobj(), name, G_CALLBACK(+[](GdkFrameClock*, Mark* mark) { mark->phases->reached(mark->name); }),
          &marks_.back()));
    }
  }
  ~FramePhases() {
    for (const gulong handler : handlers_) g_signal_handler_disconnect(clock_->gobj(), handler);
  }
  FramePhases(const FramePhases&) = delete;
  FramePhases& operator=(const FramePhases&) = delete;

 private:
  struct Mark {
    FramePhases* phases;
    const char* name;
  };

  void reached(const char* name) {
    const Clock::time_point now = Clock::now();
    const double cpu = threadCpuMilliseconds();
    text_ += " " + std::string(name) + " " + std::to_string(static_cast<int>(milliseconds(now - last_))) + "/" +
             std::to_string(static_cast<int>(cpu - lastCpu_));
    last_ = now;
    lastCpu_ = cpu;
    if (std::string_view(name) != "after-paint") return;
    if (milliseconds(now - frameEnd_) > 50) std::fprintf(stderr, "  frame %.0f ms:%s\n", milliseconds(now - frameEnd_), text_.c_str());
    frameEnd_ = now;
    text_.clear();
  }

  Glib::RefPtr<Gdk::FrameClock> clock_;
  std::list<Mark> marks_;
  std::vector<gulong> handlers_;
  std::string text_;
  Clock::time_point last_ = Clock::now(), frameEnd_ = Clock::now();
  double lastCpu_ = threadCpuMilliseconds();
};

// The number in the newest shown line, "... /api/items/<n> ...".
long newestShownItem(quor::LogPanel& panel) {
  const auto buffer = panel.textView().get_buffer();
  auto start = buffer->end();
  start.set_line_offset(0);
  const std::string line = buffer->get_text(start, buffer->end());
  const std::size_t at = line.find("/items/");
  return at == std::string::npos ? -1 : std::stol(line.substr(at + 7));
}

// A project in a folder of its own whose one service runs `service`.
struct ServiceProject {
  ServiceProject(const char* folderName, const char* service)
      : folder(std::filesystem::temp_directory_path() / folderName),
        target{quor::ServiceKind::backend, folder, std::nullopt,
               "cd " + quor::CommandBuilder::quote(folder.string()) + " && " + service, std::nullopt},
        project{"bench", "bench", folder, {target}},
        id(quor::ProcessManager::id(target, project.id)) {
    std::filesystem::create_directories(folder);
  }
  ~ServiceProject() { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
  quor::ServiceTarget target;
  quor::Project project;
  quor::ServiceID id;
};

// A log panel shown in a window of its own, `QUOR_BENCH_VERBOSE` printing its long frames.
struct ShownPanel {
  ShownPanel(quor::ProcessManager& processes, const quor::Project& project, int width, int height)
      : panel(processes, project) {
    window.set_default_size(width, height);
    window.set_child(panel);
    window.present();
    quor::MainThread::iterateUntil([&] { return window.get_mapped(); }, 5000);
    if (std::getenv("QUOR_BENCH_VERBOSE")) phases.emplace(panel.get_frame_clock());
  }
  ~ShownPanel() {
    phases.reset();
    window.unset_child();
    window.hide();
  }

  Gtk::Window window;
  quor::LogPanel panel;
  std::optional<FramePhases> phases;
};

void LogPanelUnderFlood(benchmark::State& state, const char* service, bool countsItems) {
  const ServiceProject flooding("bench-log-panel", service);
  const auto& [folder, target, project, id] = flooding;
  quor::ProcessManager processes(std::chrono::milliseconds(500));

  for (auto _ : state) {
    ShownPanel shown(processes, project, 900, 700);
    auto& panel = shown.panel;

    // Gaps count from the first line on screen: the login shell's start is not the panel's.
    double longestGapMs = 0, longestGapAtS = 0;
    long ticks = 0, gapsOver50 = 0, mostLinesBehind = 0;
    Clock::time_point lastTick{}, started{};
    panel.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
      const Clock::time_point now = Clock::now();
      if (panel.shownLines() == 0) return true;
      if (countsItems)
        mostLinesBehind = std::max<long>(mostLinesBehind, static_cast<long>(processes.logs().at(id).appended()) - 1 - newestShownItem(panel));
      if (ticks++ > 0) {
        const double gap = std::chrono::duration<double, std::milli>(now - lastTick).count();
        if (gap > 50) {
          ++gapsOver50;
          if (std::getenv("QUOR_BENCH_VERBOSE"))
            std::fprintf(stderr, "gap %.0f ms at %.2f s, %zu lines\n", gap,
                         std::chrono::duration<double>(now - started).count(), panel.shownLines());
        }
        if (gap > longestGapMs) {
          longestGapMs = gap;
          longestGapAtS = std::chrono::duration<double>(now - started).count();
        }
      }
      lastTick = now;
      return true;
    });

    // An open panel: the service starts once the new window has drawn for half a second, as
    // the window's own first frames (its renderer setting itself up) are not the panel's.
    const gint64 firstFrame = panel.get_frame_clock()->get_frame_counter();
    quor::MainThread::iterateUntil([&] { return panel.get_frame_clock()->get_frame_counter() >= firstFrame + 30; }, 5000);

    double fullMegabytes = 0;
    processes.start(target, project.id);
    started = Clock::now();
    quor::MainThread::iterateUntil([&] {
      if (fullMegabytes == 0 && Clock::now() - started > std::chrono::seconds(2)) fullMegabytes = residentMegabytes();
      return !processes.states().at(id).isActive();
    }, 120000);
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();

    state.counters["lines"] = static_cast<double>(processes.logs().at(id).appended());
    state.counters["lines/s"] = static_cast<double>(processes.logs().at(id).appended()) / seconds;
    state.counters["shownLines"] = static_cast<double>(panel.shownLines());
    state.counters["longestTickGapMs"] = longestGapMs;
    state.counters["longestGapAtS"] = longestGapAtS;
    state.counters["gapsOver50ms"] = static_cast<double>(gapsOver50);
    state.counters["fps"] = static_cast<double>(ticks) / seconds;
    state.counters["rssFullMB"] = fullMegabytes;
    state.counters["rssEndMB"] = residentMegabytes();
    state.counters["followsEnd"] = panel.followsEnd() ? 1 : 0;
    if (countsItems) {
      // The lines the panel had still to show at worst while the flood ran, and once it settled.
      state.counters["mostLinesBehind"] = static_cast<double>(mostLinesBehind);
      quor::MainThread::iterateUntil([&] { return newestShownItem(panel) == 99999; }, 5000);
      state.counters["settledLast"] = static_cast<double>(newestShownItem(panel));
    } else {
      // Every line of the log shows as one line of the view, whatever it held.
      quor::MainThread::iterateUntil([&] { return panel.shownLines() == processes.logs().at(id).size(); }, 20000);
      state.counters["logLines"] = static_cast<double>(processes.logs().at(id).size());
      state.counters["viewLines"] = static_cast<double>(panel.textView().get_buffer()->get_line_count());
    }
  }
}

// 1,000 lines a second, paced against the clock, for a minute.
constexpr const char* busyService =
    "python3 -u -c 'import time\n"
    "start = time.monotonic()\n"
    "n = 0\n"
    "while n < 60000:\n"
    "    for _ in range(10):\n"
    "        print(f\"\\033[32mGET\\033[0m /api/items/{n} 200 in 3ms from a client that says a good deal\")\n"
    "        n += 1\n"
    "    time.sleep(max(0, start + n / 1000 - time.monotonic()))\n'";

// The window resized every 600 ms, 20 times between 960 and 1440 points wide, as a person dragging
// its edge does, while the panel is full (its 5,000 lines) and the service goes on at 1,000 lines
// a second (`busy`), beside the same with the service quiet and the panel empty, and the busy
// panel left at its size: the longest the main loop was blocked within two seconds after a resize
// (at any time for the one not resized), and the main thread's CPU time.
void LogPanelResized(benchmark::State& state, bool busy, bool resized) {
  const ServiceProject writing("bench-log-panel-resize", busyService);
  quor::ProcessManager processes(std::chrono::milliseconds(500));

  for (auto _ : state) {
    ShownPanel shown(processes, writing.project, 1440, 900);
    auto& panel = shown.panel;
    auto& window = shown.window;

    if (busy) {
      processes.start(writing.target, writing.project.id);
      quor::MainThread::iterateUntil([&] { return panel.shownLines() >= quor::ServiceLog::maxLines; }, 30000);
    }
    const double cpuBefore = threadCpuMilliseconds();

    Clock::time_point lastTick{}, resizedAt{};
    double longestAfterResizeMs = 0, longestMs = 0;
    panel.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
      const Clock::time_point now = Clock::now();
      if (lastTick != Clock::time_point{}) {
        const double gap = milliseconds(now - lastTick);
        longestMs = std::max(longestMs, gap);
        if (!resized || now - resizedAt < std::chrono::seconds(2))
          longestAfterResizeMs = std::max(longestAfterResizeMs, gap);
        if (std::getenv("QUOR_BENCH_VERBOSE") && gap > 50) std::fprintf(stderr, "gap %.0f ms\n", gap);
      }
      lastTick = now;
      return true;
    });
    for (int resize = 0; resize < 20; ++resize) {
      const int width = 960 + (resize % 4) * 160;
      if (resized) window.set_default_size(width, resize % 2 ? 640 : 900);
      resizedAt = Clock::now();
      const auto until = resizedAt + std::chrono::milliseconds(600);
      quor::MainThread::iterateUntil([&] { return Clock::now() >= until; }, 5000);
    }
    state.counters["mainThreadCpuMs"] = threadCpuMilliseconds() - cpuBefore;
    state.counters["longestStallAfterResizeMs"] = longestAfterResizeMs;
    state.counters["longestStallMs"] = longestMs;
    state.counters["shownLines"] = static_cast<double>(panel.shownLines());
    state.counters["followsEnd"] = panel.followsEnd() ? 1 : 0;
    quor::blockOn(processes.stopAll());
  }
}

BENCHMARK_CAPTURE(LogPanelResized, busy, true, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(LogPanelResized, quiet, false, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(LogPanelResized, busyNotResized, true, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(LogPanelUnderFlood, chatty, chattyService, true)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(LogPanelUnderFlood, longLines, longLines, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(LogPanelUnderFlood, nul, nulFlood, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(LogPanelUnderFlood, carriageReturns, carriageReturnFlood, false)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  quor::bench::EmptyHome home;
  if (!gtk_init_check()) return 1;
  Gtk::init_gtkmm_internals();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
