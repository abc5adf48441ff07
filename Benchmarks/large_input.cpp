// Large but plausible input against the real views under a display: a run card expanded over
// steps of many kilobytes, a Tasks page (and a project's Tasks tab) over 100,000 tasks opened and
// one of them ticked, a start with a display name of a megabyte, task text of hundreds of
// kilobytes, the folders view over 20,000 folders, and stores another program filled. Each case gives the main loop's longest
// gap (how long the window did not answer) with the most main-thread CPU time spent in one gap
// (our own work, whatever else the machine runs), the time from the action until the loop stays
// answering, and the resident memory before, at its peak and after. A case that blocks past
// QUOR_BENCH_GIVE_UP_SECONDS (default 180) or grows past QUOR_BENCH_RSS_CAP_MB (default 3000) is
// stopped there, and the program says so: the figures are then "at least". Run under xvfb-run;
// pick cases with --benchmark_filter.
#include <benchmark/benchmark.h>
#include <glibmm/main.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "EmptyHome.hpp"
#include "GtkSetup.hpp"
#include "ProcessMeasures.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorKit/Task.hpp"
#include "QuorKit/Uuid.hpp"
#include "QuorCore/projects/OverrideStore.hpp"
#include "QuorCore/tasks/TaskStore.hpp"
#include "QuorUI/ai/AIPage.hpp"
#include "QuorUI/ai/AgentRunCard.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/FolderOutlineView.hpp"
#include "QuorUI/git/ChangesList.hpp"
#include "QuorUI/git/CommitBox.hpp"
#include "QuorUI/git/RepoView.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/tasks/TaskComposer.hpp"
#include "QuorUI/tasks/TaskRow.hpp"
#include "QuorUI/tasks/TasksPage.hpp"
#include "QuorUI/window/HomeView.hpp"
#include "QuorUI/window/MainWindow.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using quor::bench::residentMegabytes;
using quor::bench::threadCpuMilliseconds;

double milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

double setting(const char* name, double fallback) {
  const char* value = std::getenv(name);
  return value ? std::atof(value) : fallback;
}

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// How the main loop answers from an action on: a timer pings it every 5 ms and the gaps
// between pings are the time it did not answer; a watcher thread samples the resident memory
// and stops the program when a case runs away.
class LoopWatch {
 public:
  struct Figures {
    double firstAnswerMs = 0;  // from the action to the loop's first answer after it
    double longestGapMs = 0;
    double longestBusyMs = 0;  // the most main-thread CPU time between two answers
    double settleMs = 0;  // until the loop stays answering and the case is done
    double rssBeforeMB = 0;
    double rssPeakMB = 0;
    double rssAfterMB = 0;
    bool done = false;
  };

  explicit LoopWatch(std::string name) : name_(std::move(name)) {}

  // Runs `action` from the main loop, then the loop until `done()` holds and no gap over 50 ms
  // came for a second.
  Figures measure(const std::function<void()>& action, const std::function<bool()>& done) {
    Figures figures;
    figures.rssBeforeMB = residentMegabytes();
    peak_ = figures.rssBeforeMB;
    const auto start = Clock::now();
    lastPing_ = start.time_since_epoch().count();
    running_ = true;
    std::thread watcher([this, start] { watch(start); });

    bool acted = false, answered = false;
    Clock::time_point previous = start, busyEnd = start;
    double previousCpu = threadCpuMilliseconds();
    std::optional<Clock::time_point> doneAt;
    auto ping = Glib::signal_timeout().connect(
        [&] {
          const auto now = Clock::now();
          lastPing_ = now.time_since_epoch().count();
          if (acted && !answered) {
            answered = true;
            figures.firstAnswerMs = milliseconds(now - start);
          }
          const double gap = milliseconds(now - previous);
          const double cpu = threadCpuMilliseconds();
          if (acted) {
            figures.longestGapMs = std::max(figures.longestGapMs, gap);
            figures.longestBusyMs = std::max(figures.longestBusyMs, cpu - previousCpu);
            if (gap > 50) busyEnd = now;
          }
          previous = now;
          previousCpu = cpu;
          return true;
        },
        5);
    Glib::signal_idle().connect_once(
        [&] {
          previous = Clock::now();
          previousCpu = threadCpuMilliseconds();
          action();
          acted = true;
        },
        Glib::PRIORITY_DEFAULT);
    const double giveUp = setting("QUOR_BENCH_GIVE_UP_SECONDS", 180) * 1000;
    quor::MainThread::iterateUntil(
        [&] {
          const auto now = Clock::now();
          if (acted && !doneAt && done()) doneAt = now;
          return doneAt && milliseconds(now - std::max(busyEnd, *doneAt)) > 1000;
        },
        static_cast<int>(giveUp));
    ping.disconnect();
    running_ = false;
    watcher.join();
    figures.done = doneAt.has_value();
    figures.settleMs = doneAt ? milliseconds(std::max(busyEnd, *doneAt) - start) : milliseconds(Clock::now() - start);
    figures.rssPeakMB = peak_;
    figures.rssAfterMB = residentMegabytes();
    return figures;
  }

 private:
  void watch(Clock::time_point start) {
    const double cap = setting("QUOR_BENCH_RSS_CAP_MB", 3000);
    const double giveUp = setting("QUOR_BENCH_GIVE_UP_SECONDS", 180) * 1000;
    while (running_) {
      const double rss = residentMegabytes();
      peak_ = std::max(peak_.load(), rss);
      const auto now = Clock::now();
      const double silent = milliseconds(now.time_since_epoch() - Clock::duration(lastPing_.load()));
      if (rss > cap || milliseconds(now - start) > giveUp + 5000) {
        std::fprintf(stderr,
                     "%s: stopped after %.1f s: resident %.0f MB (cap %.0f), the main loop has not answered for "
                     "%.1f s\n",
                     name_.c_str(), milliseconds(now - start) / 1000, rss, cap, silent / 1000);
        std::fflush(stderr);
        _exit(3);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }

  std::string name_;
  std::atomic<bool> running_{false};
  std::atomic<double> peak_{0};
  std::atomic<Clock::rep> lastPing_{0};
};

void report(benchmark::State& state, const LoopWatch::Figures& figures) {
  state.counters["firstAnswerMs"] = figures.firstAnswerMs;
  state.counters["longestGapMs"] = figures.longestGapMs;
  state.counters["longestBusyMs"] = figures.longestBusyMs;
  state.counters["settleMs"] = figures.settleMs;
  state.counters["rssBeforeMB"] = figures.rssBeforeMB;
  state.counters["rssPeakMB"] = figures.rssPeakMB;
  state.counters["rssAfterMB"] = figures.rssAfterMB;
  // 0: given up at QUOR_BENCH_GIVE_UP_SECONDS, the figures are "at least".
  state.counters["finished"] = figures.done ? 1 : 0;
}

// A support folder and a projects folder of their own for one case.
struct Place {
  fs::path base;
  Place() {
    char pattern[] = "/tmp/quor-bench-large-XXXXXX";
    base = mkdtemp(pattern);
    fs::create_directories(base / "support");
    fs::create_directories(base / "projects");
    setenv("QuorSupportDir", (base / "support").c_str(), 1);
  }
  ~Place() { fs::remove_all(base); }
  fs::path projects() const { return base / "projects"; }
  fs::path support() const { return base / "support"; }

  void addProject(const std::string& name) const {
    write(projects() / name / "package.json", R"({"scripts":{"dev":"vite"},"dependencies":{"vite":"5"}})");
  }

  std::unique_ptr<quor::AppModel> model(const std::function<void(quor::AppSettings&)>& adjust = {}) const {
    quor::AppModel::Parts parts;
    parts.settings = std::make_unique<quor::SettingsStore>(support() / "settings.json");
    parts.tasksFile = support() / "tasks.json";
    parts.snapshotDirectory = support();
    auto model = std::make_unique<quor::AppModel>(quor::GitService(), std::move(parts));
    model->settings().settings().modify([&](quor::AppSettings& settings) {
      settings.scanRoot = projects();
      settings.onboardingCompleted = true;
      if (adjust) adjust(settings);
    });
    return model;
  }
};

bool waitFrames(Gtk::Widget& widget, int frames) {
  auto clock = widget.get_frame_clock();
  if (!clock) return false;
  const gint64 until = clock->get_frame_counter() + frames;
  return quor::MainThread::iterateUntil([&] { return clock->get_frame_counter() >= until; }, 30000);
}

template <class T>
std::size_t countOf(Gtk::Widget& root) {
  std::size_t count = dynamic_cast<T*>(&root) ? 1 : 0;
  for (auto* child = root.get_first_child(); child; child = child->get_next_sibling()) count += countOf<T>(*child);
  return count;
}

// The first widget of type T under `root`, depth first; none when there is none.
template <class T>
T* firstOf(Gtk::Widget& root) {
  if (auto* found = dynamic_cast<T*>(&root)) return found;
  for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
    if (auto* found = firstOf<T>(*child)) return found;
  return nullptr;
}

// A frame painted after now: the window shows what the last change made.
std::function<bool()> paintedAfter(Gtk::Widget& widget) {
  auto painted = std::make_shared<bool>(false);
  widget.add_tick_callback([painted](const Glib::RefPtr<Gdk::FrameClock>&) {
    *painted = true;
    return false;
  });
  return [painted] { return *painted; };
}

// The figures of `change`, until `widget` has painted a frame after it and `done` holds.
LoopWatch::Figures untilPainted(const char* name, Gtk::Widget& widget, const std::function<void()>& change,
                                const std::function<bool()>& done = [] { return true; }) {
  LoopWatch watch(name);
  std::function<bool()> painted;
  return watch.measure(
      [&] {
        change();
        painted = paintedAfter(widget);
      },
      [&] { return painted() && done(); });
}

// The main window open on the home page over the place's projects.
struct OpenWindow {
  quor::ThemeRoot themeRoot;
  std::unique_ptr<quor::AppModel> model;
  std::unique_ptr<quor::MainWindow> window;

  explicit OpenWindow(const Place& place, const std::function<void(quor::AppSettings&)>& adjust = {}) {
    model = place.model(adjust);
    quor::blockOn(model->refresh());
    window = std::make_unique<quor::MainWindow>(*model, themeRoot);
    window->set_default_size(1280, 820);
    window->present();
    waitFrames(*window, 30);
  }
  ~OpenWindow() {
    window->hide();
    window.reset();
    quor::MainThread::iterateUntil([] { return false; }, 200);
  }

  void go(const quor::AppPage& to) {
    model->page.set(to);
    window->syncNow();
  }

  template <class Page>
  Page* page() {
    return dynamic_cast<Page*>(window->page());
  }
};

// 1. A finished run of a custom agent whose lines are a few kilobytes each: "Show all N steps".
void RunCardExpand(benchmark::State& state) {
  quor::bench::setUpGtk();
  const auto lines = static_cast<std::size_t>(state.range(0));
  const auto kilobytes = static_cast<std::size_t>(state.range(1));
  Place place;
  place.addProject("shop");
  quor::ThemeRoot themeRoot;
  auto model = place.model();
  quor::blockOn(model->refresh());
  const quor::Project project = model->projects.get().front();
  for (auto _ : state) {
    auto run = std::make_shared<quor::AgentRun>(quor::AgentKind::custom, project, "Dump the files",
                                                quor::AgentAutonomy::edit);
    std::vector<std::string> output;
    for (std::size_t line = 0; line < lines; ++line) {
      std::string text = "line " + std::to_string(line) + ": ";
      while (text.size() < kilobytes * 1024) text += "{\"key\": \"value\", \"list\": [1, 2, 3]} ";
      output.push_back(text);
    }
    run->append(output);
    run->endedAt.set(quor::AgentRun::Clock::now());
    run->status.set(quor::AgentRun::Status::succeeded());

    // On the AI page, as a person meets it.
    model->agentRuns.set({run});
    Gtk::Window window;
    quor::WindowContext::attach(window, themeRoot);
    window.set_default_size(1200, 900);
    quor::AIPage page(*model);
    window.set_child(page);
    window.present();
    waitFrames(window, 30);
    auto& card = page.runs().card(0);

    const auto figures = untilPainted(
        "RunCardExpand", card, [&] { g_signal_emit_by_name(card.toggleButton().gobj(), "clicked"); },
        [&] { return card.expanded(); });
    report(state, figures);
    state.counters["stepRowsMade"] = static_cast<double>(countOf<quor::StepRow>(card));
    window.unset_child();
    window.hide();
  }
}
BENCHMARK(RunCardExpand)
    ->ArgNames({"lines", "KB"})
    ->Args({30, 5})
    ->Args({100, 10})
    ->Args({30, 65})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Tasks as another tool might leave them: most in the ten scanned projects, a tenth in a
// thousand projects no longer scanned, a fifth of all done.
void writeTasks(const Place& place, std::size_t count, const std::vector<quor::Project>& projects) {
  nlohmann::ordered_json tasks = nlohmann::ordered_json::array();
  for (std::size_t index = 0; index < count; ++index) {
    nlohmann::ordered_json task;
    const bool scanned = index % 10 != 0;
    task["id"] = quor::Uuid::random();
    if (scanned) {
      const auto& project = projects[(index / 10) % projects.size()];
      task["projectID"] = project.id;
      task["projectName"] = project.name;
    } else {
      task["projectID"] = (place.projects() / ("gone-" + std::to_string(index % 1000))).string();
      task["projectName"] = "gone-" + std::to_string(index % 1000);
    }
    task["title"] = "Task " + std::to_string(index) + ": tidy the settings screen";
    task["notes"] = index % 3 == 0 ? "Check the narrow layout and the dark colours first." : "";
    task["createdAt"] = 700000000.0 + static_cast<double>(index);
    if (index % 5 == 0) task["doneAt"] = 700000000.0 + static_cast<double>(count + index);
    tasks.push_back(task);
  }
  write(place.support() / "tasks.json", tasks.dump(2));
}

// Ten scanned projects and `count` tasks, most of them theirs, some of projects that are gone.
void fillWithTasks(Place& place, std::size_t count) {
  for (int index = 0; index < 10; ++index) place.addProject("project-" + std::to_string(index));
  auto scanner = place.model();
  quor::blockOn(scanner->refresh());
  writeTasks(place, count, scanner->projects.get());
}

// The Tasks page over a thousand and a hundred thousand tasks, and a project's Tasks tab over
// the larger list.
void taskCases(benchmark::internal::Benchmark* cases) {
  cases->ArgNames({"tasks", "tab"})
      ->Args({1000, 0})
      ->Args({100000, 0})
      ->Args({100000, 1})
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime()
      ->Iterations(1);
}

// 2. The Tasks page (range 1 = 0) or a project's Tasks tab (1) over many tasks.
void ManyTasks(benchmark::State& state) {
  quor::bench::setUpGtk();
  const auto count = static_cast<std::size_t>(state.range(0));
  const bool tab = state.range(1) == 1;
  Place place;
  fillWithTasks(place, count);
  for (auto _ : state) {
    OpenWindow open(place);
    const std::string projectID = open.model->projects.get().front().id;
    const auto figures = untilPainted("ManyTasks", *open.window, [&] {
      if (tab) open.model->detailTab.set(quor::DetailTab::tasks);
      open.go(tab ? quor::AppPage::project(projectID) : quor::AppPage::tasks());
    });
    report(state, figures);
  }
}
BENCHMARK(ManyTasks)->Apply(taskCases);

// 2b. One task ticked, unticked, added or deleted (range 2: 0 to 3) on the Tasks page (range 1
// = 0) or a project's Tasks tab (1) over many tasks, through the row's done circle, the model
// (for a done task, far down the page), the composer's Add and the row's Delete: from the
// change until the window has painted it and tasks.json holds it. The main loop's longest gap
// is what a person feels; the file is written on its own thread meanwhile. `storeMs` is the
// main thread's share of the store alone (its change and its save), on a store of its own.
enum class TaskChange { tick, untick, add, remove };

void changeOneTask(TaskChange change, OpenWindow& open, const quor::Project& project) {
  auto* row = firstOf<quor::TaskRow>(*open.window);
  switch (change) {
    case TaskChange::tick:
      if (row) row->doneToggle().set_active(!row->doneToggle().get_active());
      return;
    case TaskChange::untick:
      for (const auto& task : open.model->tasks.get())
        if (task.isDone() && task.projectID == project.id) return open.model->setTaskDone(task, false);
      return;
    case TaskChange::add: {
      auto* composer = firstOf<quor::TaskComposer>(*open.window);
      if (!composer) return;
      composer->titleField().set_text("Look at the settings screen");
      g_signal_emit_by_name(composer->addButton().button().gobj(), "clicked");
      return;
    }
    case TaskChange::remove:
      if (row) row->deleteTask();
      return;
  }
}

void ChangeOneTask(benchmark::State& state) {
  quor::bench::setUpGtk();
  const auto count = static_cast<std::size_t>(state.range(0));
  const bool tab = state.range(1) == 1;
  const auto change = static_cast<TaskChange>(state.range(2));
  Place place;
  fillWithTasks(place, count);
  const fs::path file = place.support() / "tasks.json";
  for (auto _ : state) {
    {
      quor::TaskStore store(file);
      const auto id = store.tasks()[1].id;
      const auto started = Clock::now();
      store.setDone(id, true);
      store.setDone(id, false);
      state.counters["storeMs"] = milliseconds(Clock::now() - started) / 2;
    }
    OpenWindow open(place);
    const quor::Project project = open.model->projects.get().front();
    if (tab) open.model->detailTab.set(quor::DetailTab::tasks);
    open.go(tab ? quor::AppPage::project(project.id) : quor::AppPage::tasks());
    waitFrames(*open.window, 30);
    const std::size_t before = open.model->tasks.get().size();
    std::error_code error;
    const auto writtenBefore = fs::last_write_time(file, error);
    const auto figures = untilPainted(
        "ChangeOneTask", *open.window, [&] { changeOneTask(change, open, project); },
        [&] { return fs::last_write_time(file, error) != writtenBefore; });
    report(state, figures);
    state.counters["tasksAfter"] = static_cast<double>(open.model->tasks.get().size()) - static_cast<double>(before);
  }
}
BENCHMARK(ChangeOneTask)
    ->ArgNames({"tasks", "tab", "change"})
    ->ArgsProduct({{1000, 100000}, {0, 1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// 3. A display name of a megabyte holding line breaks, written by hand: from start (before the
// model exists) to the window answering.
void HugeDisplayName(benchmark::State& state) {
  quor::bench::setUpGtk();
  Place place;
  place.addProject("shop");
  std::string name;
  while (name.size() < static_cast<std::size_t>(state.range(0)) * 1024) name += "Ada Lovelace the Countess\n";
  for (auto _ : state) {
    quor::ThemeRoot themeRoot;
    std::unique_ptr<quor::AppModel> model;
    std::unique_ptr<quor::MainWindow> window;
    LoopWatch watch("HugeDisplayName");
    std::function<bool()> painted;
    const auto figures = watch.measure(
        [&] {
          model = place.model([&](quor::AppSettings& settings) { settings.displayName = name; });
          model->refresh().detach();
          window = std::make_unique<quor::MainWindow>(*model, themeRoot);
          window->set_default_size(1280, 820);
          window->present();
          painted = paintedAfter(*window);
        },
        [&] { return painted() && !model->isScanning.get(); });
    report(state, figures);
    window->hide();
    window.reset();
  }
}
BENCHMARK(HugeDisplayName)
    ->ArgName("KB")
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// 4. Long task text: a title of 64 KB or 1 MB in the store when the Tasks page opens (range 1 =
// 0), or 512 KB pasted into the notes and added (1).
void LongTaskText(benchmark::State& state) {
  quor::bench::setUpGtk();
  const auto kilobytes = static_cast<std::size_t>(state.range(0));
  const bool paste = state.range(1) == 1;
  Place place;
  place.addProject("shop");
  std::string text;
  while (text.size() < kilobytes * 1024) text += "Remember to look at the settings screen again. ";
  if (!paste) {
    auto scanner = place.model();
    quor::blockOn(scanner->refresh());
    scanner->addTask(text, "", scanner->projects.get().front());
  }
  for (auto _ : state) {
    OpenWindow open(place);
    if (paste) {
      open.go(quor::AppPage::tasks());
      waitFrames(*open.window, 30);
    }
    const auto figures = untilPainted("LongTaskText", *open.window, [&] {
      if (!paste) {
        open.go(quor::AppPage::tasks());
        return;
      }
      auto& composer = open.page<quor::TasksPage>()->composer();
      composer.titleField().set_text("Read the notes");
      composer.notesField().get_buffer()->set_text(text);
      g_signal_emit_by_name(composer.addButton().button().gobj(), "clicked");
    });
    report(state, figures);
  }
}
BENCHMARK(LongTaskText)
    ->ArgNames({"KB", "paste"})
    ->Args({64, 0})
    ->Args({1024, 0})
    ->Args({512, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// 5. The folders view over a projects folder of 20,000 folders, then back to the cards: the
// figures of the switch to folders, and the memory once the cards show again.
void ManyFolders(benchmark::State& state) {
  quor::bench::setUpGtk();
  Place place;
  for (int index = 0; index < 20000; ++index) {
    const auto folder = place.projects() / ("folder-" + std::to_string(index));
    fs::create_directories(index % 50 == 0 ? folder / "inner" : folder);
  }
  for (int index = 0; index < 5; ++index) place.addProject("project-" + std::to_string(index));
  for (auto _ : state) {
    OpenWindow open(place);
    LoopWatch watch("ManyFolders");
    std::function<bool()> painted;
    const auto figures = watch.measure(
        [&] {
          open.model->setViewMode(quor::ViewMode::folders);
          open.window->syncNow();
        },
        [&] {
          auto* home = open.page<quor::HomeView>();
          auto* outline = home ? dynamic_cast<quor::FolderOutlineView*>(home->listContent()) : nullptr;
          if (!outline || !outline->loaded()) return false;
          if (!painted) painted = paintedAfter(*open.window);
          return painted();
        });
    report(state, figures);
    const auto returned = untilPainted("ManyFolders back", *open.window, [&] {
      open.model->setViewMode(quor::ViewMode::cards);
      open.window->syncNow();
    });
    state.counters["backLongestGapMs"] = returned.longestGapMs;
    state.counters["backSettleMs"] = returned.settleMs;
    state.counters["rssBackOnCardsMB"] = returned.rssAfterMB;
  }
}
BENCHMARK(ManyFolders)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);


// 6. "Ask AI" on a task whose notes are one line of many kilobytes, pressed on the Tasks page:
// from the press until the AI page has painted with the task in its composer.
void AskAIOneLineNotes(benchmark::State& state) {
  quor::bench::setUpGtk();
  const auto kilobytes = static_cast<std::size_t>(state.range(0));
  Place place;
  place.addProject("shop");
  std::string notes;
  notes.assign(kilobytes * 1024, 'x');
  {
    auto scanner = place.model();
    quor::blockOn(scanner->refresh());
    scanner->addTask("Read the notes", notes, scanner->projects.get().front());
  }
  for (auto _ : state) {
    OpenWindow open(place);
    open.go(quor::AppPage::tasks());
    waitFrames(*open.window, 30);
    auto* row = firstOf<quor::TaskRow>(*open.window);
    if (!row) {
      state.SkipWithError("no task row on the Tasks page");
      break;
    }
    const auto figures = untilPainted(
        "AskAIOneLineNotes", *open.window,
        [&] {
          g_signal_emit_by_name(row->askAIButton().button().gobj(), "clicked");
          open.window->syncNow();
        },
        [&] { return open.page<quor::AIPage>() != nullptr; });
    report(state, figures);
    state.counters["composerBytes"] = static_cast<double>(open.page<quor::AIPage>()->composer().editor().text().size());
  }
}
BENCHMARK(AskAIOneLineNotes)
    ->ArgName("KB")
    ->Arg(16)
    ->Arg(32)
    ->Arg(64)
    ->Arg(130)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);


// 7. One line of many kilobytes, without a space, in each other kind of text the window lays
// out, from the move to the page that shows it until it has painted and settled: a task's title
// and notes on the Tasks page (0); an agent's steps, its answer and its failure on the AI page,
// the run card then expanded (1); a service's log line on its Logs tab and its failure on its
// Overview (2); a commit's message in the Git tab's history, a diff line, and the same line typed
// into the commit box's description (3).
enum class TextKind { task, agent, service, git };

std::string oneWord(std::size_t kilobytes) { return std::string(kilobytes * 1024, 'x'); }

void runGit(const fs::path& folder, const std::string& command) {
  const std::string line = "cd '" + folder.string() + "' && " + command + " >/dev/null 2>&1";
  if (std::system(line.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

// A repository in the project's folder: its one commit's message is the word, and the word is
// a changed line of a file.
void commitTheWord(const Place& place, const std::string& word) {
  const fs::path folder = place.projects() / "shop";
  write(folder / "long.txt", "short\n");
  write(place.base / "message.txt", word + "\n");
  runGit(folder, "git init -q -b main && git add -A && git -c user.name=Bench -c user.email=b@example.com commit -q -F '" +
                     (place.base / "message.txt").string() + "'");
  write(folder / "long.txt", word + "\n");
}

// Each step's longest gap, busiest gap and time to settle, under the step's name.
void reportStep(benchmark::State& state, const std::string& step, const LoopWatch::Figures& figures) {
  state.counters[step + "LongestGapMs"] = figures.longestGapMs;
  state.counters[step + "LongestBusyMs"] = figures.longestBusyMs;
  state.counters[step + "SettleMs"] = figures.settleMs;
}

void showKind(benchmark::State& state, TextKind kind, OpenWindow& open, const std::string& word) {
  const quor::Project project = open.model->projects.get().front();
  switch (kind) {
    case TextKind::task:
      reportStep(state, "page", untilPainted("OneLineText task", *open.window, [&] { open.go(quor::AppPage::tasks()); }));
      return;
    case TextKind::agent: {
      auto run = std::make_shared<quor::AgentRun>(quor::AgentKind::custom, project, word, quor::AgentAutonomy::edit);
      run->append({word, word, word});
      run->endedAt.set(quor::AgentRun::Clock::now());
      run->status.set(quor::AgentRun::Status::failed("Exited with code 1: " + word, 1));
      open.model->agentRuns.set({run});
      reportStep(state, "page", untilPainted("OneLineText agent", *open.window, [&] { open.go(quor::AppPage::ai()); }));
      auto* card = firstOf<quor::AgentRunCard>(*open.window);
      if (!card) return state.SkipWithError("no run card");
      reportStep(state, "expand",
                 untilPainted(
                     "OneLineText agent expanded", *open.window,
                     [&] { g_signal_emit_by_name(card->toggleButton().gobj(), "clicked"); },
                     [&] { return card->expanded(); }));
      return;
    }
    case TextKind::service: {
      auto target = project.targets.front();
      target.command = "python3 -c 'import sys; sys.stdout.write(\"x\" * " + std::to_string(word.size()) +
                       " + \"\\n\"); sys.exit(7)'";
      open.model->processes().start(target, project.id);
      quor::MainThread::iterateUntil(
          [&] {
            return std::ranges::any_of(open.model->processes().states(), [](const auto& entry) {
              return entry.second.phase() == quor::ServiceState::Phase::failed;
            });
          },
          30000);
      open.model->detailTab.set(quor::DetailTab::overview);
      reportStep(state, "page",
                 untilPainted("OneLineText service", *open.window, [&] { open.go(quor::AppPage::project(project.id)); }));
      reportStep(state, "logs", untilPainted("OneLineText service logs", *open.window,
                                             [&] { open.model->detailTab.set(quor::DetailTab::logs); }));
      return;
    }
    case TextKind::git: {
      open.model->detailTab.set(quor::DetailTab::git);
      reportStep(state, "page",
                 untilPainted(
                     "OneLineText git", *open.window, [&] { open.go(quor::AppPage::project(project.id)); },
                     [&] {
                       auto* changes = firstOf<quor::ChangesList>(*open.window);
                       return changes && changes->rowCount() > 0;
                     }));
      auto* changes = firstOf<quor::ChangesList>(*open.window);
      auto* repo = firstOf<quor::RepoView>(*open.window);
      auto* commit = firstOf<quor::CommitBox>(*open.window);
      if (!changes || !repo || !commit) return state.SkipWithError("no changes or commit box");
      reportStep(state, "diff",
                 untilPainted(
                     "OneLineText git diff", *open.window, [&] { changes->selection().set_selected(0); },
                     [&] { return !repo->git().diffText.get().empty() && changes->diffView().lineCount() > 1; }));
      reportStep(state, "description", untilPainted("OneLineText git description", *open.window, [&] {
                   commit->descriptionField().get_buffer()->set_text(word);
                 }));
      return;
    }
  }
}

void OneLineText(benchmark::State& state) {
  quor::bench::setUpGtk();
  const auto kind = static_cast<TextKind>(state.range(0));
  const std::string word = oneWord(static_cast<std::size_t>(state.range(1)));
  Place place;
  place.addProject("shop");
  if (kind == TextKind::task) {
    auto scanner = place.model();
    quor::blockOn(scanner->refresh());
    scanner->addTask(word, word, scanner->projects.get().front());
  }
  if (kind == TextKind::git) commitTheWord(place, word);
  for (auto _ : state) {
    OpenWindow open(place);
    showKind(state, kind, open, word);
    quor::blockOn(open.model->stopAllServices());
  }
}
BENCHMARK(OneLineText)
    ->ArgNames({"kind", "KB"})
    ->Args({0, 130})
    ->Args({1, 130})
    ->Args({2, 130})
    ->Args({3, 130})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// 8. A store another program filled while the window is open, joined at the next save: a
// settings file of about 42 MB (a million dismissed suggestions), at a Run, which saves the run
// into the settings (0); a service-settings file of 300,000 entries, at a port set on one
// service (1). From the action until the window shows what was joined and the file holds it.
// `joinedMs` is the time until the join shows, however long the window answered meanwhile.
void StoreWrittenElsewhere(benchmark::State& state) {
  quor::bench::setUpGtk();
  const bool settings = state.range(0) == 0;
  Place place;
  write(place.projects() / "shop" / "Procfile", "web: sleep 600\n");  // runs without an install
  constexpr std::size_t dismissedCount = 1000000;
  constexpr std::size_t overrideCount = 300000;
  for (auto _ : state) {
    OpenWindow open(place);
    const quor::Project project = open.model->projects.get().front();
    const fs::path file = place.support() / (settings ? "settings.json" : "overrides.json");
    if (settings) {
      auto theirs = nlohmann::json::parse(open.model->currentSettings().encoded());
      auto& dismissed = theirs["dismissedCTAs"] = nlohmann::json::array();
      for (std::size_t index = 0; index < dismissedCount; ++index)
        dismissed.push_back("suggestion-dismissed-elsewhere-" + std::to_string(1000000 + index));
      write(file, theirs.dump());
    } else {
      nlohmann::json theirs = nlohmann::json::object();
      for (std::size_t index = 0; index < overrideCount; ++index)
        theirs[(place.projects() / ("gone-" + std::to_string(index))).string() + "|frontend"] = {{"port", 3000}};
      write(file, theirs.dump());
    }
    std::error_code error;
    state.counters["fileMB"] = static_cast<double>(fs::file_size(file, error)) / (1024 * 1024);
    const auto writtenBefore = fs::last_write_time(file, error);
    std::set<quor::ServiceKind> kinds;
    for (const auto& target : project.targets) kinds.insert(target.kind);
    const std::string key = quor::OverrideStore::key(project.root, quor::ServiceKind::frontend);
    const std::string theirKey = (place.projects() / "gone-0").string() + "|frontend";
    std::optional<Clock::time_point> joinedAt;
    const auto started = Clock::now();
    LoopWatch watch("StoreWrittenElsewhere");
    const auto figures = watch.measure(
        [&] {
          if (settings) open.model->run(project, kinds, std::nullopt).detach();
          else open.model->overrides().set(quor::Override{std::nullopt, std::nullopt, 4000}, key);
        },
        [&] {
          const bool joined = settings ? open.model->currentSettings().dismissedCTAs.size() == dismissedCount
                                       : open.model->overrides().override(theirKey).has_value();
          if (joined && !joinedAt) joinedAt = Clock::now();
          return joined && fs::last_write_time(file, error) != writtenBefore;
        });
    report(state, figures);
    state.counters["joinedMs"] = joinedAt ? milliseconds(*joinedAt - started) : 0;
    quor::blockOn(open.model->stopAllServices());
  }
}
BENCHMARK(StoreWrittenElsewhere)
    ->ArgName("overrides")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  quor::bench::EmptyHome home;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
