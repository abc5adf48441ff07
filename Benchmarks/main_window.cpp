// The main window's first frame over a projects folder of 500 projects, beside a bare window
// in the same run: the time from "start" (before the model exists) to the first painted frame,
// and to the grid filled after the scan, with their ratios to the bare window's first frame.
// Then the idle cost: the window open on the home page with five quiet services running should
// use no CPU beyond its animations (QUOR_IDLE_SECONDS, default 25), and none at all once the
// user has left it long enough for the motions to rest. Needs a display: run under
// xvfb-run.
// GTK picks its renderer once per process, so every figure is taken twice, each time in a
// process of its own: with the renderer as Brantic picks it when the user set none (GTK's
// choice, or cairo where GL is software-only) and with cairo forced. QUOR_BENCH_RENDERERS
// names others to add (`gl` forces GTK's GL renderer whatever the GL is).
#include <benchmark/benchmark.h>
#include <adwaita.h>
#include <gtkmm.h>
#include <gtkmm/init.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <unistd.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GtkSetup.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorKit/Task.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/RendererChoice.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/design/WindowContext.hpp"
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

// GTK as Brantic sets it up, its renderer choice included.
void setUpGtk() {
  quor::bench::setUpGtk();
  static const bool chosen = [] {
    quor::RendererChoice::preferCairoWhereGLIsSoftware();
    return true;
  }();
  (void)chosen;
}

// Which renderer draws the window, said once per process.
void sayRenderer(Gtk::Window& window) {
  static bool said = false;
  if (said) return;
  said = true;
  GskRenderer* renderer = gtk_native_get_renderer(GTK_NATIVE(window.gobj()));
  std::fprintf(stderr, "renderer: %s\n", renderer ? G_OBJECT_TYPE_NAME(renderer) : "none");
}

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

// The time from "start" to the first painted frame of a window with one label, as GTK alone
// draws it: the floor the main window's first frame is measured against.
double bareWindowFirstFrame() {
  const auto start = Clock::now();
  Gtk::Window window;
  Gtk::Label label("Brantic");
  window.set_child(label);
  window.set_default_size(1280, 820);
  window.present();
  waitFrame(window);
  const double firstFrame = seconds(start);
  window.unset_child();
  window.hide();
  return firstFrame;
}

struct MainWindowStart {
  double firstFrame = 0;
  double gridFilled = 0;
};

// From before the model exists to the main window's first painted frame, and to the grid
// filled after the scan.
MainWindowStart mainWindowStart(quor::ThemeRoot& themeRoot, bool firstLaunch) {
  MainWindowStart times;
  const auto start = Clock::now();
  auto model = makeModel(firstLaunch);
  auto scan = model->refresh();
  quor::MainWindow window(*model, themeRoot);
  window.present();
  waitFrame(window);
  times.firstFrame = seconds(start);
  sayRenderer(window);
  quor::blockOn(std::move(scan));
  quor::MainThread::iterateUntil(
      [&] {
        auto* home = dynamic_cast<quor::HomeView*>(window.page());
        // All 500 cells are listed and the rows on screen have made their cards.
        return home && home->rows().cellCount() == 500 && home->rows().cardsMade() > 0;
      },
      60000);
  waitFrame(window);
  times.gridFilled = seconds(start);
  window.hide();
  return times;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each round opens a bare window, the main window as every launch after the first opens it,
// and the main window of a first launch, which opens the walkthrough over it: side by side, so
// each round's ratios hold whatever the machine's pace. A first round of all three, in which
// GTK itself and the views' types, style sheets and icons are set up once for the process, is
// left out: kept, the main window's would be the slowest of every run and move the median of
// the few rounds up by a place. Aims: the main window within 1.5 times the bare window, a first
// launch within 5 times. Figures and ratios are medians over the rounds; the time reported is
// the main window's first frame.
void BM_FirstFrameBesideBareWindow(benchmark::State& state) {
  setUpGtk();
  fixture();
  quor::ThemeRoot themeRoot;
  bareWindowFirstFrame();
  mainWindowStart(themeRoot, false);
  mainWindowStart(themeRoot, true);
  std::vector<double> bare, main, firstLaunch, grid, firstLaunchGrid, mainRatios, firstLaunchRatios;
  for (auto _ : state) {
    bare.push_back(bareWindowFirstFrame());
    const auto returning = mainWindowStart(themeRoot, false);
    const auto first = mainWindowStart(themeRoot, true);
    mainRatios.push_back(returning.firstFrame / bare.back());
    firstLaunchRatios.push_back(first.firstFrame / bare.back());
    main.push_back(returning.firstFrame);
    grid.push_back(returning.gridFilled);
    firstLaunch.push_back(first.firstFrame);
    firstLaunchGrid.push_back(first.gridFilled);
    state.SetIterationTime(returning.firstFrame);
  }
  const auto milliseconds = [](const std::vector<double>& times) { return benchmark::Counter(median(times) * 1000); };
  state.counters["bare_ms"] = milliseconds(bare);
  state.counters["main_ms"] = milliseconds(main);
  state.counters["first_launch_ms"] = milliseconds(firstLaunch);
  state.counters["grid_filled_ms"] = milliseconds(grid);
  state.counters["first_launch_grid_filled_ms"] = milliseconds(firstLaunchGrid);
  state.counters["main_ratio"] = benchmark::Counter(median(mainRatios));
  state.counters["first_launch_ratio"] = benchmark::Counter(median(firstLaunchRatios));
}
BENCHMARK(BM_FirstFrameBesideBareWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto toSeconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return toSeconds(usage.ru_utime) + toSeconds(usage.ru_stime);
}

struct IdleCost {
  double cpuPercent = 0;
  double framesPerSecond = 0;
  double wakeupsPerSecond = 0;  // turns of the main loop that waited for something
};

// The main loop's waits: each one that ends is a wake-up of the process, which costs it more
// than most of what it then does.
int loopWaits = 0;
gint countingPoll(GPollFD* fds, guint count, gint timeout) {
  if (timeout != 0) ++loopWaits;
  return g_poll(fds, count, timeout);
}

// What the window costs over `seconds` of a plain loop with one timer (the tests' waiting
// helper wakes every 10 ms by itself).
IdleCost idleCost(Gtk::Window& window, int seconds) {
  int frames = 0;
  sigc::connection counting;
  if (auto clock = window.get_frame_clock()) counting = clock->signal_paint().connect([&frames] { ++frames; });
  GMainContext* context = g_main_context_default();
  const GPollFunc plainPoll = g_main_context_get_poll_func(context);
  loopWaits = 0;
  g_main_context_set_poll_func(context, countingPoll);
  const double before = cpuSeconds();
  auto loop = Glib::MainLoop::create();
  Glib::signal_timeout().connect_seconds_once([loop] { loop->quit(); }, seconds);
  loop->run();
  const double cpu = cpuSeconds() - before;
  g_main_context_set_poll_func(context, plainPoll);
  counting.disconnect();
  return {cpu * 100 / seconds, double(frames) / seconds, double(loopWaits) / seconds};
}

// Five services that print once and then wait, the window open on the unfiltered home page:
// first while the user is with the window (`cpu_percent`), then once they have been away long
// enough for the motions to rest (`away_cpu_percent`).
void BM_IdleWithFiveQuietServices(benchmark::State& state) {
  setUpGtk();
  fixture();
  const char* configured = std::getenv("QUOR_IDLE_SECONDS");
  // Shorter than the quiet time after which motions rest, so the first figure is all awake.
  const int idleSeconds = configured ? std::atoi(configured) : quor::WindowAttention::restAfterSeconds - 5;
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
  auto& attention = quor::WindowContext::of(window)->attention();
  for (auto _ : state) {
    attention.noticeUser();
    const auto withUser = idleCost(window, idleSeconds);
    state.counters["cpu_percent"] = benchmark::Counter(withUser.cpuPercent);
    state.counters["frames_per_second"] = benchmark::Counter(withUser.framesPerSecond);
    state.counters["wakeups_per_second"] = benchmark::Counter(withUser.wakeupsPerSecond);
    quor::MainThread::iterateUntil([&] { return attention.resting.get(); }, 60000);
    const auto away = idleCost(window, idleSeconds);
    state.counters["away_cpu_percent"] = benchmark::Counter(away.cpuPercent);
    state.counters["away_frames_per_second"] = benchmark::Counter(away.framesPerSecond);
    state.counters["away_wakeups_per_second"] = benchmark::Counter(away.wakeupsPerSecond);
  }
  quor::blockOn(model->stopAllServices());
  window.hide();
}
BENCHMARK(BM_IdleWithFiveQuietServices)->ArgName("view")->Arg(2)->Arg(1)->Arg(0)->Unit(benchmark::kSecond)->Iterations(1);

constexpr const char* rendererVariable = "QUOR_BENCH_RENDERER";

std::vector<std::string> renderersToCompare() {
  std::vector<std::string> renderers{"picked", "cairo"};
  if (const char* more = std::getenv("QUOR_BENCH_RENDERERS")) {
    std::istringstream words(more);
    for (std::string word; words >> word;) renderers.push_back(word);
  }
  return renderers;
}

// Runs this program again once per renderer and waits for each; the first failure's status.
int compareRenderers(char** argv) {
  int status = 0;
  for (const auto& renderer : renderersToCompare()) {
    std::printf("== renderer %s\n", renderer == "picked" ? "as Brantic picks it" : renderer.c_str());
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
      setenv(rendererVariable, renderer.c_str(), 1);
      if (renderer == "picked") unsetenv("GSK_RENDERER");
      else setenv("GSK_RENDERER", renderer.c_str(), 1);
      execv("/proc/self/exe", argv);
      _exit(127);
    }
    int childStatus = 0;
    if (child < 0 || waitpid(child, &childStatus, 0) < 0 || !WIFEXITED(childStatus) || WEXITSTATUS(childStatus) != 0)
      status = 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv(rendererVariable)) return compareRenderers(argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
