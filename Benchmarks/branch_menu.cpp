// The Git tab's branch menu over a repository of many local branches (2,000 and 50,000), in a
// window under a display. Measured, with the branches already read: from asking the menu to
// open to its first rows drawn (menuShownMs; aim: under 500 ms for 50,000), then a filter typed
// until the one branch it finds is drawn (filterShownMs), and a reload of the repository, whose
// branch list the menu takes in (reloadBusiestMs: the most main-thread CPU time spent within one
// wait of a 5 ms heartbeat while it runs; the git work itself runs on workers). Run under
// xvfb-run.
#include <benchmark/benchmark.h>
#include <gtkmm.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "GtkSetup.hpp"
#include "ProcessMeasures.hpp"
#include "QuorCore/projects/CommandBuilder.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorKit/Task.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/git/GitPanelView.hpp"
#include "QuorUI/git/RepoView.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration span) { return std::chrono::duration<double, std::milli>(span).count(); }

// A repository with one commit and `count` more local branches, packed as git packs a
// repository's references over time.
struct ManyBranches {
  fs::path base;
  fs::path repo;
  explicit ManyBranches(int count) {
    std::string pattern = (fs::temp_directory_path() / "quor-bench-branches-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    base = pattern;
    repo = base / "repo";
    fs::create_directories(repo);
    fs::create_directories(base / "support");
    std::ofstream(base / "gitconfig") << "[user]\n\tname = Bench\n\temail = bench@example.com\n";
    setenv("GIT_CONFIG_GLOBAL", (base / "gitconfig").c_str(), 1);
    setenv("GIT_CONFIG_NOSYSTEM", "1", 1);
    setenv("QuorSupportDir", (base / "support").c_str(), 1);
    std::ofstream(repo / "README.md") << "branches\n";
    git("init -q -b main && git add -A && git commit -q -m first");
    {
      std::ofstream refs(base / "refs.txt");
      for (int number = 0; number < count; ++number) refs << "create refs/heads/feature/topic-" << number << " HEAD\n";
    }
    git("update-ref --stdin < " + quor::CommandBuilder::quote((base / "refs.txt").string()) + " && git pack-refs --all");
  }
  ~ManyBranches() { fs::remove_all(base); }
  void git(const std::string& arguments) const {
    const auto line = "cd " + quor::CommandBuilder::quote(repo.string()) + " && git " + arguments + " >/dev/null 2>&1";
    if (std::system(line.c_str()) != 0) std::abort();
  }
};

// The most main-thread CPU time spent between two beats of a 5 ms timer since the last reset.
class Heartbeat {
 public:
  Heartbeat() {
    connection_ = Glib::signal_timeout().connect(
        [this] {
          const double cpu = quor::bench::threadCpuMilliseconds();
          busiest_ = std::max(busiest_, cpu - lastCpu_);
          lastCpu_ = cpu;
          return true;
        },
        5, Glib::PRIORITY_HIGH);
  }
  ~Heartbeat() { connection_.disconnect(); }
  void reset() {
    lastCpu_ = quor::bench::threadCpuMilliseconds();
    busiest_ = 0;
  }
  double busiestMs() const { return busiest_; }

 private:
  sigc::connection connection_;
  double lastCpu_ = quor::bench::threadCpuMilliseconds();
  double busiest_ = 0;
};

// Until `shown` holds and a frame has been drawn after it.
bool drawnOnceShown(Gtk::Widget& widget, const std::function<bool()>& shown) {
  if (!quor::MainThread::iterateUntil(shown, 60000)) return false;
  bool drawn = false;
  widget.add_tick_callback([&](const Glib::RefPtr<Gdk::FrameClock>&) {
    drawn = true;
    return false;
  });
  return quor::MainThread::iterateUntil([&] { return drawn; }, 10000);
}

void BranchMenuOpens(benchmark::State& state) {
  quor::bench::setUpGtk();
  const int count = static_cast<int>(state.range(0));
  ManyBranches fixture(count);
  for (auto _ : state) {
    quor::ThemeRoot themeRoot;
    Gtk::Window window;
    themeRoot.apply(quor::ThemeID::ember, quor::AppearanceMode::light);
    quor::WindowContext::attach(window, themeRoot);
    window.set_default_size(1280, 860);
    auto model = std::make_unique<quor::AppModel>(quor::GitService());
    auto* panel = Gtk::make_managed<quor::GitPanelView>(*model, fixture.repo, "bench");
    window.set_child(*panel);
    window.present();
    const auto branchesRead = [&] {
      auto* view = panel->repoView();
      return view && !view->git().isBusy.get() &&
             view->git().branches.get().size() == static_cast<std::size_t>(count) + 1;
    };
    if (!quor::MainThread::iterateUntil(branchesRead, 120000)) state.SkipWithError("branches never read");
    quor::MainThread::iterateUntil([] { return false; }, 500);
    auto& toolbar = panel->repoView()->toolbar();
    auto& menu = toolbar.branches();

    Heartbeat heartbeat;
    const auto opening = Clock::now();
    toolbar.branchMenu().popup();
    if (!drawnOnceShown(menu, [&] { return menu.get_mapped() && menu.rowOf("feature/topic-0") != nullptr; }))
      state.SkipWithError("menu never shown");
    state.counters["menuShownMs"] = milliseconds(Clock::now() - opening);
    state.counters["menuBusiestMs"] = heartbeat.busiestMs();

    const std::string wanted = "feature/topic-" + std::to_string(count - 1);
    const auto filtering = Clock::now();
    menu.filterField().set_text("topic-" + std::to_string(count - 1));
    if (!drawnOnceShown(menu, [&] { return menu.rowOf(wanted) != nullptr; })) state.SkipWithError("filter never shown");
    state.counters["filterShownMs"] = milliseconds(Clock::now() - filtering);
    toolbar.branchMenu().popdown();

    heartbeat.reset();
    auto reloading = panel->repoView()->git().reload();
    quor::blockOn(std::move(reloading));
    state.counters["reloadBusiestMs"] = heartbeat.busiestMs();
    window.unset_child();
    window.hide();
  }
}
BENCHMARK(BranchMenuOpens)->ArgName("branches")->Arg(2000)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
