// The Git tab over a large repository, in a window under a display: 20,000 tracked files of
// which 5,000 are changed, and 5,000 untracked ones. Measured: from making the tab to its list
// of 10,000 changes on screen, then choosing ten changes one after another (each until its
// diff shows), then scrolling the list from top to bottom for two seconds; once as the first
// view of the process and once more, as a tab opened again. Then the diff of a 50 MB minified
// file on one line (cut as the git layer cuts diffs) and of a 3 MB one (under that cap, so the
// whole line arrives), each shown, its shown part wrapped, and scrolled down for two seconds.
//
// A 5 ms heartbeat on the main context gives the longest wait between its beats (*GapMs) and
// the most main-thread CPU time spent within one wait (*BusiestMs): on a loaded machine a wait
// also holds time the thread sat ready but not running, which the CPU figure leaves out.
// Aim: nothing holds the main loop for 50 ms. Run under xvfb-run; QUOR_BENCH_VERBOSE=1 prints
// every wait that spent more than 30 ms of CPU.
#include <adwaita.h>
#include <benchmark/benchmark.h>
#include <gtkmm.h>
#include <gtkmm/init.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "GtkSetup.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "ProcessMeasures.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/git/ChangesList.hpp"
#include "QuorUI/git/GitPanelView.hpp"
#include "QuorUI/git/RepoView.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using quor::bench::threadCpuMilliseconds;

constexpr int folders = 200, filesPerFolder = 100, changedEvery = 4;

double milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

struct Fixture {
  fs::path base;
  fs::path repo;
  Fixture() {
    std::string pattern = (fs::temp_directory_path() / "quor-bench-git-panel-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    base = pattern;
    repo = base / "repo";
    fs::create_directories(repo);
    fs::create_directories(base / "support");
    writeFile(base / "gitconfig", "[user]\n\tname = Bench\n\temail = bench@example.com\n");
    setenv("GIT_CONFIG_GLOBAL", (base / "gitconfig").c_str(), 1);
    setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
    setenv("QuorSupportDir", (base / "support").c_str(), 1);
    for (int folder = 0; folder < folders; ++folder) {
      const auto dir = repo / ("module-" + std::to_string(folder));
      fs::create_directory(dir);
      for (int file = 0; file < filesPerFolder; ++file)
        writeFile(dir / ("file-" + std::to_string(file) + ".ts"), "export const value = " + std::to_string(file) + ";\n");
    }
    git("init -q -b main");
    git("add -A");
    git("commit -q -m initial");
    for (int folder = 0; folder < folders; ++folder) {
      const auto dir = repo / ("module-" + std::to_string(folder));
      for (int file = 0; file < filesPerFolder; file += changedEvery) {
        writeFile(dir / ("file-" + std::to_string(file) + ".ts"), "export const value = 'changed';\n");
        writeFile(dir / ("new-" + std::to_string(file) + ".ts"), "export const fresh = true;\n");
      }
    }
    git("status >/dev/null");
  }
  ~Fixture() { fs::remove_all(base); }
  void git(const std::string& arguments) const {
    const auto line = "cd " + quor::CommandBuilder::quote(repo.string()) + " && git " + arguments + " >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0) std::abort();
  }
  // A file of `bytes` minified code on one line, untracked.
  fs::path minified(const std::string& name, std::size_t bytes) const {
    const std::string unit = "function a(b){return b.map(c=>c*2).filter(Boolean)};var x=[1,2,3];";
    std::ofstream out(repo / name);
    for (std::size_t written = 0; written < bytes; written += unit.size()) out << unit;
    return repo / name;
  }
};

Fixture& fixture() {
  static Fixture shared;
  return shared;
}

// The longest wait between beats of a 5 ms timer on the main context since the last reset,
// and the most main-thread CPU time spent within one such wait.
class Heartbeat {
 public:
  Heartbeat() {
    connection_ = Glib::signal_timeout().connect(
        [this] {
          const auto now = Clock::now();
          const double cpu = threadCpuMilliseconds();
          longest_ = std::max(longest_, now - last_);
          busiest_ = std::max(busiest_, cpu - lastCpu_);
          if (verbose_ && cpu - lastCpu_ > 30) std::fprintf(stderr, "  busy %.0f ms (wall %.0f)\n", cpu - lastCpu_, milliseconds(now - last_));
          last_ = now;
          lastCpu_ = cpu;
          return true;
        },
        5, Glib::PRIORITY_HIGH);
  }
  ~Heartbeat() { connection_.disconnect(); }
  void reset() {
    last_ = Clock::now();
    lastCpu_ = threadCpuMilliseconds();
    longest_ = {};
    busiest_ = 0;
  }
  double longestMs() const { return milliseconds(longest_); }
  double busiestMs() const { return busiest_; }

 private:
  sigc::connection connection_;
  Clock::time_point last_ = Clock::now();
  double lastCpu_ = threadCpuMilliseconds();
  Clock::duration longest_{};
  double busiest_ = 0;
  bool verbose_ = std::getenv("QUOR_BENCH_VERBOSE") != nullptr;
};

// The longest gap between frames while `step` runs on every frame for `seconds`.
double longestFrameGapWhile(Gtk::Widget& widget, double seconds, const std::function<void(double)>& step) {
  Clock::time_point last{}, start = Clock::now();
  Clock::duration longest{};
  bool done = false;
  const auto id = widget.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
    const auto now = Clock::now();
    if (last != Clock::time_point{}) longest = std::max(longest, now - last);
    last = now;
    const double elapsed = std::chrono::duration<double>(now - start).count();
    step(std::min(1.0, elapsed / seconds));
    done = elapsed >= seconds;
    return !done;
  });
  quor::MainThread::iterateUntil([&] { return done; }, static_cast<int>(seconds * 1000) + 10000);
  if (!done) widget.remove_tick_callback(id);
  return milliseconds(longest);
}

struct Shown {
  quor::ThemeRoot themeRoot;
  Gtk::Window window;
  std::unique_ptr<quor::AppModel> model = std::make_unique<quor::AppModel>(quor::GitService());
  quor::GitPanelView* panel = nullptr;
  Shown() {
    themeRoot.apply(quor::ThemeID::ember, quor::AppearanceMode::light);
    quor::WindowContext::attach(window, themeRoot);
    window.set_default_size(1280, 860);
    window.present();
    quor::MainThread::iterateUntil([&] { return window.get_mapped(); }, 5000);
    // The window's own first frames (its renderer setting itself up) are not the panel's.
    quor::MainThread::iterateUntil([] { return false; }, 500);
  }
  ~Shown() {
    window.unset_child();
    window.hide();
  }
  void open() {
    panel = Gtk::make_managed<quor::GitPanelView>(*model, fixture().repo, "bench");
    window.set_child(*panel);
  }
  quor::RepoView* view() { return panel ? panel->repoView() : nullptr; }
  quor::ChangesList& changes() { return view()->changes(); }
  bool listShown() {
    return view() && changes().rowCount() == 10000 && changes().fileList().get_first_child() != nullptr;
  }
  // Chooses the change at `position` and waits until its diff shows.
  bool choose(guint position) {
    changes().selection().set_selected(position);
    const auto path = changes().selection().get_selected() == position
                          ? std::optional<std::string>(quor::ValueListModel<quor::FileChange>::valueOf(
                                                           changes().selection().get_selected_item())
                                                           .path)
                          : std::nullopt;
    return path && quor::MainThread::iterateUntil(
                       [&] {
                         auto& git = view()->git();
                         return git.selectedFile.get() && git.selectedFile.get()->path == *path &&
                                !git.diffText.get().empty() && changes().diffView().text() == git.diffText.get();
                       },
                       30000);
  }
};

// The first run in the process pays once for what any first view pays (fonts, the monospaced
// face, icons, styles); the second is the tab opened again, as in a running application.
void GitTabOverALargeRepository(benchmark::State& state) {
  quor::bench::setUpGtk();
  fixture();
  for (auto _ : state) {
    Shown shown;
    Heartbeat heartbeat;
    const bool verbose = std::getenv("QUOR_BENCH_VERBOSE") != nullptr;
    heartbeat.reset();
    const auto start = Clock::now();
    shown.open();
    if (!quor::MainThread::iterateUntil([&] { return shown.listShown(); }, 60000)) state.SkipWithError("list not shown");
    const double listShownMs = milliseconds(Clock::now() - start);
    const double openGap = heartbeat.longestMs(), openBusy = heartbeat.busiestMs();

    heartbeat.reset();
    const auto clicking = Clock::now();
    for (guint step = 0; step < 10; ++step) {
      if (verbose) std::fprintf(stderr, " choose %u\n", step * 997 % 10000);
      if (!shown.choose(step * 997 % 10000)) state.SkipWithError("diff not shown");
    }
    const double tenDiffsMs = milliseconds(Clock::now() - clicking);
    const double clickGap = heartbeat.longestMs(), clickBusy = heartbeat.busiestMs();

    // A whole-window redraw, for scale: what any view of this size costs to paint here.
    heartbeat.reset();
    for (int i = 0; i < 5; ++i) {
      shown.window.queue_draw();
      quor::MainThread::iterateUntil([] { return false; }, 100);
    }
    state.counters["fullRedrawBusiestMs"] = heartbeat.busiestMs();

    auto adjustment = shown.changes().fileList().get_vadjustment();
    heartbeat.reset();
    const double listScrollFrameGap = longestFrameGapWhile(shown.changes(), 2.0, [&](double progress) {
      adjustment->set_value(progress * (adjustment->get_upper() - adjustment->get_page_size()));
    });
    const double listScrollGap = heartbeat.longestMs(), listScrollBusy = heartbeat.busiestMs();

    state.counters["changes"] = static_cast<double>(shown.changes().rowCount());
    state.counters["listShownMs"] = listShownMs;
    state.counters["openLongestGapMs"] = openGap;
    state.counters["openBusiestMs"] = openBusy;
    state.counters["tenDiffsMs"] = tenDiffsMs;
    state.counters["clickLongestGapMs"] = clickGap;
    state.counters["clickBusiestMs"] = clickBusy;
    state.counters["listScrollFrameGapMs"] = listScrollFrameGap;
    state.counters["listScrollLongestGapMs"] = listScrollGap;
    state.counters["listScrollBusiestMs"] = listScrollBusy;
  }
}
BENCHMARK(GitTabOverALargeRepository)->ArgName("again")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// One minified file's diff: shown, then scrolled down for two seconds.
void MinifiedDiff(benchmark::State& state, const std::string& name, std::size_t bytes) {
  quor::bench::setUpGtk();
  const auto file = fixture().minified(name, bytes);
  for (auto _ : state) {
    Shown shown;
    shown.open();
    if (!quor::MainThread::iterateUntil([&] { return shown.view() && shown.changes().rowCount() == 10001; }, 60000))
      state.SkipWithError("list not shown");
    const auto values = shown.view()->git().status.get()->changes;
    guint position = 0;
    for (; position < values.size(); ++position)
      if (values[position].path == name) break;
    Heartbeat heartbeat;
    heartbeat.reset();
    const auto start = Clock::now();
    if (std::getenv("QUOR_BENCH_VERBOSE")) std::fprintf(stderr, " choose %s\n", name.c_str());
    if (!shown.choose(position)) state.SkipWithError("diff not shown");
    quor::MainThread::iterateUntil([] { return false; }, 100);
    const double shownMs = milliseconds(Clock::now() - start);
    const double showGap = heartbeat.longestMs(), showBusy = heartbeat.busiestMs();
    auto& diff = shown.changes().diffView();
    auto down = diff.scroller().get_vadjustment();
    heartbeat.reset();
    const double downGap = longestFrameGapWhile(diff, 2.0, [&](double progress) {
      down->set_value(progress * (down->get_upper() - down->get_page_size()));
    });
    state.counters["diffBytes"] = static_cast<double>(diff.text().size());
    state.counters["lines"] = static_cast<double>(diff.lineCount());
    state.counters["shownMs"] = shownMs;
    state.counters["showLongestGapMs"] = showGap;
    state.counters["showBusiestMs"] = showBusy;
    state.counters["scrollLongestGapMs"] = heartbeat.longestMs();
    state.counters["scrollBusiestMs"] = heartbeat.busiestMs();
    state.counters["scrollDownFrameGapMs"] = downGap;
    state.counters["heightPx"] = static_cast<double>(down->get_upper());
  }
  fs::remove(file);
}
BENCHMARK_CAPTURE(MinifiedDiff, 50MB, "bundle.min.js", 50u << 20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_CAPTURE(MinifiedDiff, 3MB, "vendor.min.js", 3u << 20)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
