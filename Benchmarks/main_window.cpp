// The main window's first frame over a projects folder of 500 projects, beside a bare window
// in the same run: the time from "start" (before the model exists) to the first painted frame,
// and to the grid filled after the scan. Aim: within twice the bare window to the first frame.
// Then the idle cost: the window open on the home page with five quiet services running should
// use no CPU beyond its animations (QUOR_IDLE_SECONDS, default 60). Needs a display: run under
// xvfb-run.
#include <benchmark/benchmark.h>
#include <adwaita.h>
#include <gtkmm.h>
#include <gtkmm/init.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "GtkSetup.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorKit/Task.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/window/HomeView.hpp"
#include "QuorUI/window/MainWindow.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

struct Fixture {
  fs::path root;
  fs::path support;

  Fixture() {
    char pattern[] = "/tmp/quor-bench-window-XXXXXX";
    const fs::path base = mkdtemp(pattern);
    root = base / "projects";
    support = base / "support";
    fs::create_directories(support);
    setenv("QuorSupportDir", support.c_str(), 1);
    for (int index = 0; index < 500; ++index) {
      const auto folder = root / ("project-" + std::to_string(index));
      if (index % 2 == 0) {
        write(folder / "package.json", R"({"scripts":{"dev":"next dev"},"dependencies":{"next":"14"}})");
        write(folder / "node_modules/.keep", "");
      } else {
        write(folder / "requirements.txt", "fastapi\nuvicorn\n");
        write(folder / "main.py", "");
      }
    }
  }
  ~Fixture() { fs::remove_all(root.parent_path()); }
};

Fixture& fixture() {
  static Fixture shared;
  return shared;
}

using quor::bench::setUpGtk;

bool waitFrame(Gtk::Widget& widget) {
  bool painted = false;
  const auto id = widget.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
    painted = true;
    return false;
  });
  const bool ok = quor::MainThread::iterateUntil([&] { return painted; }, 30000);
  if (!painted) widget.remove_tick_callback(id);
  return ok;
}

// Every launch after the first opens on the home page; the very first opens the walkthrough
// over it.
std::unique_ptr<quor::AppModel> makeModel(bool firstLaunch = false) {
  quor::AppModel::Parts parts;
  parts.settings = std::make_unique<quor::SettingsStore>(fixture().support / "settings.json");
  auto model = std::make_unique<quor::AppModel>(quor::GitService(), std::move(parts));
  model->settings().settings().modify([firstLaunch](quor::AppSettings& settings) {
    settings.scanRoot = fixture().root;
    settings.onboardingCompleted = !firstLaunch;
  });
  return model;
}

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

void BM_BareWindowFirstFrame(benchmark::State& state) {
  setUpGtk();
  for (auto _ : state) {
    const auto start = Clock::now();
    Gtk::Window window;
    Gtk::Label label("Brantic");
    window.set_child(label);
    window.set_default_size(1280, 820);
    window.present();
    waitFrame(window);
    state.SetIterationTime(seconds(start));
    window.unset_child();
    window.hide();
  }
}
BENCHMARK(BM_BareWindowFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_MainWindowFirstFrameAndGrid(benchmark::State& state) {
  setUpGtk();
  fixture();
  quor::ThemeRoot themeRoot;
  double gridFilled = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    auto model = makeModel(state.range(0) == 1);
    auto scan = model->refresh();
    quor::MainWindow window(*model, themeRoot);
    window.present();
    waitFrame(window);
    state.SetIterationTime(seconds(start));
    quor::blockOn(std::move(scan));
    quor::MainThread::iterateUntil(
        [&] {
          auto* home = dynamic_cast<quor::HomeView*>(window.page());
          // All 500 cells are listed and the rows on screen have made their cards.
          return home && home->rows().cellCount() == 500 && home->rows().cardsMade() > 0;
        },
        60000);
    waitFrame(window);
    gridFilled += seconds(start);
    window.hide();
  }
  state.counters["grid_filled_ms"] = benchmark::Counter(gridFilled * 1000 / state.iterations());
}
BENCHMARK(BM_MainWindowFirstFrameAndGrid)
    ->ArgName("first_launch")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto toSeconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
}

// Five services that print once and then wait, the window open on the unfiltered home page.
void BM_IdleWithFiveQuietServices(benchmark::State& state) {
  setUpGtk();
  fixture();
  const char* configured = std::getenv("QUOR_IDLE_SECONDS");
  const int idleSeconds = configured ? std::atoi(configured) : 60;
  quor::ThemeRoot themeRoot;
  auto model = makeModel();
  // Runs: 2, the home page as it opens; 1, without call-to-action cards, whose drawings float
  // for ever by design, to tell their cost from the rest; 0, the window closed (tray only).
  if (state.range(0) < 2)
    model->settings().settings().modify([](quor::AppSettings& settings) {
      for (const auto& [id, raw] : quor::RawValues<quor::CTAID>::table) settings.dismissedCTAs.insert(std::string(raw));
    });
  quor::blockOn(model->refresh());
  quor::MainWindow window(*model, themeRoot);
  window.present();
  waitFrame(window);
  for (int index = 0; index < 5; ++index) {
    const auto& project = model->projects.get()[index * 2];
    auto target = project.targets.front();
    target.command = "echo 'ready on http://localhost:" + std::to_string(41000 + index) + "/'; exec sleep 600";
    model->processes().start(target, project.id);
  }
  quor::MainThread::iterateUntil([&] { return false; }, 3000);
  if (state.range(0) == 0) window.hide();
  // Frames the window draws while idle: what its animations cost beyond their wake-ups.
  int frames = 0;
  sigc::connection counting;
  if (auto clock = window.get_frame_clock()) counting = clock->signal_paint().connect([&frames] { ++frames; });
  for (auto _ : state) {
    frames = 0;
    const double before = cpuSeconds();
    // A plain loop with one timer: the tests' waiting helper wakes every 10 ms by itself.
    auto loop = Glib::MainLoop::create();
    Glib::signal_timeout().connect_seconds_once([loop] { loop->quit(); }, idleSeconds);
    loop->run();
    state.counters["cpu_percent"] = benchmark::Counter((cpuSeconds() - before) * 100 / idleSeconds);
    state.counters["frames_per_second"] = benchmark::Counter(double(frames) / idleSeconds);
  }
  counting.disconnect();
  quor::blockOn(model->stopAllServices());
  window.hide();
}
BENCHMARK(BM_IdleWithFiveQuietServices)->ArgName("view")->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
