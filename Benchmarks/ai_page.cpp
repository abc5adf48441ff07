// A fake claude streaming into an open AI page under a display, through the real run path:
// 2,000 steps a second for 10 s (text and tool steps, and a 64 KiB tool result every 200
// steps), and 100,000 assistant steps of 1 KB as fast as the pipe takes them (100 MB of stream,
// whose reading must never stall the window for 100 ms). For each, the longest gap between
// frame-clock ticks (how long the main loop was ever blocked), the most main-thread CPU time
// between two ticks (the blocking that is our own work, whatever else the machine runs), the
// frame rate, and the resident memory before the run and at its end, with the steps the run
// kept. Run under xvfb-run; QUOR_BENCH_VERBOSE=1 prints each gap over 50 ms.
#include <benchmark/benchmark.h>
#include <adwaita.h>
#include <gtkmm.h>
#include <gtkmm/init.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <time.h>
#include <unistd.h>

#include "EmptyHome.hpp"
#include "ProcessMeasures.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorUI/ai/AIPage.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/design/WindowContext.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using quor::bench::residentMegabytes;
using quor::bench::threadCpuMilliseconds;

// A fake claude that answers for its version and opens a session, then streams its `body`, then
// ends the session with a result.
std::string fakeClaude(const std::string& body) {
  return R"py(#!/usr/bin/env python3
import json, sys, time
if sys.argv[1:] == ["--version"]:
    print("2.1.0 (Claude Code)"); sys.exit(0)
out = sys.stdout
def line(value): out.write(json.dumps(value) + "\n")
line({"type": "system", "subtype": "init", "session_id": "bench"})
)py" + body +
         R"py(line({"type": "result", "subtype": "success", "result": "Done", "total_cost_usd": 1.5, "session_id": "bench"})
)py";
}

// 20 steps every 10 ms, paced against the clock.
const std::string chattyClaude = fakeClaude(R"py(start = time.monotonic()
n = 0
while n < 20000:
    for _ in range(20):
        if n % 2:
            line({"type": "assistant", "session_id": "bench", "message": {"content": [
                {"type": "tool_use", "name": "Bash", "input": {"command": "npm test -- case %d" % n}}]}})
        else:
            line({"type": "assistant", "session_id": "bench", "message": {"content": [
                {"type": "text", "text": "Step %d: looked at the next file and found nothing to change." % n}]}})
        if n % 200 == 0:
            line({"type": "user", "session_id": "bench", "message": {"content": [
                {"type": "tool_result", "content": "x" * 65536}]}})
        n += 1
    out.flush()
    time.sleep(max(0, start + n / 2000 - time.monotonic()))
)py");

// 100,000 assistant steps of about 1 KB each, written as fast as the pipe takes them.
const std::string floodingClaude = fakeClaude(R"py(for n in range(100000):
    line({"type": "assistant", "session_id": "bench", "message": {"content": [
        {"type": "text", "text": ("Step %d: read the next file. " % n).ljust(900, "x")}]}})
)py");

// The longest stall of our own work the flood may cause.
constexpr double floodBusyLimitMs = 100;

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

struct Fixture {
  fs::path base;
  explicit Fixture(const std::string& claude) {
    char pattern[] = "/tmp/quor-bench-ai-XXXXXX";
    base = mkdtemp(pattern);
    write(base / "projects/shop/package.json", R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14"}})");
    fs::create_directories(base / "support");
    setenv("QuorSupportDir", (base / "support").c_str(), 1);
    const fs::path bin = base / "bin";
    write(bin / "claude", claude);
    fs::permissions(bin / "claude", fs::perms::owner_all, fs::perm_options::add);
    // In front of the search path, also for the login shell, whose profile may reset it.
    const std::string path = bin.string() + ":" + getenv("PATH");
    setenv("PATH", path.c_str(), 1);
    write(fs::path(getenv("HOME")) / ".profile", "PATH='" + bin.string() + "':\"$PATH\"; export PATH\n");
  }
  ~Fixture() { fs::remove_all(base); }
};

// Starts the fake claude from an open AI page and measures the window until the run ends.
void measureAgentOnPage(benchmark::State& state, const std::string& claude) {
  Fixture fixture(claude);
  quor::ThemeRoot themeRoot;
  quor::AppModel::Parts parts;
  parts.settings = std::make_unique<quor::SettingsStore>(fixture.base / "support/settings.json");
  parts.tasksFile = fixture.base / "support/tasks.json";
  parts.snapshotDirectory = fixture.base / "support";
  quor::AppModel model(quor::GitService(), std::move(parts));
  model.settings().settings().modify([&](quor::AppSettings& settings) { settings.scanRoot = fixture.base / "projects"; });
  quor::blockOn(model.refresh());

  for (auto _ : state) {
    Gtk::Window window;
    quor::WindowContext::attach(window, themeRoot);
    window.set_default_size(1200, 900);
    quor::AIPage page(model);
    window.set_child(page);
    window.present();
    quor::MainThread::iterateUntil([&] { return window.get_mapped(); }, 5000);
    // The window's own first frames (its renderer setting up) are not the page's.
    const gint64 firstFrame = page.get_frame_clock()->get_frame_counter();
    quor::MainThread::iterateUntil([&] { return page.get_frame_clock()->get_frame_counter() >= firstFrame + 30; }, 10000);
    const double rssBefore = residentMegabytes();

    page.composer().editor().setText("Stream a lot of steps");
    g_signal_emit_by_name(page.composer().startPill().button().gobj(), "clicked");
    if (model.agentRuns.get().empty()) {
      state.SkipWithError("the run did not start");
      break;
    }
    const auto run = model.agentRuns.get().front();

    double longestGapMs = 0, longestBusyMs = 0;
    long ticks = 0, gapsOver50 = 0;
    // From the start of the run: a stream read in one go stalls the window before any step shows,
    // even before the first frame.
    Clock::time_point lastTick = Clock::now(), started{};
    double lastCpu = threadCpuMilliseconds();
    const auto gapUntil = [&](Clock::time_point now) {
      const double gap = std::chrono::duration<double, std::milli>(now - lastTick).count();
      longestBusyMs = std::max(longestBusyMs, threadCpuMilliseconds() - lastCpu);
      if (gap > 50) {
        ++gapsOver50;
        // The main thread's own CPU time in the gap tells our work from the machine's load.
        if (std::getenv("QUOR_BENCH_VERBOSE"))
          std::fprintf(stderr, "gap %.0f ms (main thread busy %.0f ms) at monotonic %.3f s, %zu steps\n", gap,
                       threadCpuMilliseconds() - lastCpu, std::chrono::duration<double>(now.time_since_epoch()).count(),
                       run->appendedEvents());
      }
      longestGapMs = std::max(longestGapMs, gap);
    };
    const guint tick = page.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
      const Clock::time_point now = Clock::now();
      if (run->appendedEvents() > 0 && ticks++ == 0) started = now;  // frames from the first step on
      gapUntil(now);
      lastTick = now;
      lastCpu = threadCpuMilliseconds();
      return true;
    });
    quor::MainThread::iterateUntil([&] { return !run->isRunning(); }, 300000);
    gapUntil(Clock::now());  // the run may have ended in a stall no frame came after
    const double seconds = std::chrono::duration<double>(lastTick - started).count();
    page.remove_tick_callback(tick);

    state.counters["steps"] = static_cast<double>(run->appendedEvents());
    state.counters["steps/s"] = static_cast<double>(run->appendedEvents()) / seconds;
    state.counters["stepsKept"] = static_cast<double>(run->events.get().size());
    state.counters["longestTickGapMs"] = longestGapMs;
    state.counters["longestBusyMs"] = longestBusyMs;
    state.counters["gapsOver50ms"] = static_cast<double>(gapsOver50);
    state.counters["fps"] = static_cast<double>(ticks) / seconds;
    state.counters["rssBeforeMB"] = rssBefore;
    state.counters["rssEndMB"] = residentMegabytes();
    state.counters["succeeded"] = run->status.get().kind == quor::AgentRun::Status::Kind::succeeded ? 1 : 0;
    state.counters["rowsShown"] = static_cast<double>(page.runs().card(0).stepRows().size());
    window.unset_child();
    window.hide();
  }
}

void AIPageUnderChattyAgent(benchmark::State& state) { measureAgentOnPage(state, chattyClaude); }

void AIPageUnderAgentFlood(benchmark::State& state) {
  measureAgentOnPage(state, floodingClaude);
  const double busy = state.counters["longestBusyMs"].value, gap = state.counters["longestTickGapMs"].value;
  if (busy > floodBusyLimitMs)
    state.SkipWithError(("reading the stream stalled the window: " + std::to_string(busy) + " ms busy in a gap of " +
                         std::to_string(gap) + " ms")
                            .c_str());
}

BENCHMARK(AIPageUnderChattyAgent)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(AIPageUnderAgentFlood)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  quor::bench::EmptyHome home;
  if (!gtk_init_check()) return 1;
  Gtk::init_gtkmm_internals();
  adw_init();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
