// How fast a widget follows the application: from the snapshot file being replaced (as
// Brantic writes it) to the Tasks widget showing the new open count, through the folder watch
// and its gathering of changes. Aim: within a second. Then the cost of one reload of a medium
// widget of each kind (0 Running Services, 1 Quick Launch, 2 Tasks) over a full snapshot (read,
// decode, rebuild the rows). Needs a display: run under xvfb-run.
#include <benchmark/benchmark.h>
#include <gtkmm.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "GtkSetup.hpp"
#include "QuorCore/widgets/SharedContainer.hpp"
#include "QuorKit/MainThread.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "widgets/WidgetWindow.hpp"

namespace {

namespace fs = std::filesystem;

fs::path supportFolder() {
  static const fs::path folder = [] {
    char pattern[] = "/tmp/quor-bench-widgets-XXXXXX";
    fs::path made = mkdtemp(pattern);
    setenv("QuorSupportDir", made.c_str(), 1);
    return made;
  }();
  return folder;
}

using quor::bench::setUpGtk;

bool shows(Gtk::Widget& root, const std::string& text) {
  if (auto* label = dynamic_cast<Gtk::Label*>(&root); label && label->get_text().raw() == text) return true;
  for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
    if (shows(*child, text)) return true;
  return false;
}

quor::WidgetSnapshot fullSnapshot(std::int64_t openCount) {
  quor::WidgetSnapshot snapshot;
  for (int i = 0; i < 40; ++i) snapshot.running.push_back({"Project " + std::to_string(i), quor::ServiceKind::frontend, 3000 + i});
  for (int i = 0; i < 40; ++i) snapshot.pinned.push_back({"/p/" + std::to_string(i), "Pin " + std::to_string(i)});
  for (int i = 0; i < 10; ++i) snapshot.tasks.push_back({"Task " + std::to_string(i), "Shop", i < 5});
  snapshot.openTaskCount = openCount;
  return snapshot;
}

void BM_EditToShown(benchmark::State& state) {
  setUpGtk();
  const auto folder = supportFolder();
  quor::SharedContainer::write(fullSnapshot(0), folder);
  quor::ThemeRoot themeRoot;
  quor::WidgetWindow window({quor::WidgetKind::tasks, quor::WidgetFamily::systemLarge, false}, themeRoot);
  window.present();
  quor::MainThread::iterateUntil([&] { return window.get_mapped(); }, 5000);
  std::int64_t count = 0;
  bool allShown = true;
  for (auto _ : state) {
    ++count;
    quor::SharedContainer::write(fullSnapshot(count), folder);
    allShown = quor::MainThread::iterateUntil([&] { return shows(window.view(), std::to_string(count)); }, 5000) &&
               allShown;
  }
  state.counters["shown"] = allShown ? 1 : 0;
  window.hide();
}
BENCHMARK(BM_EditToShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_ReloadMediumWidget(benchmark::State& state) {
  setUpGtk();
  const auto folder = supportFolder();
  quor::SharedContainer::write(fullSnapshot(3), folder);
  quor::ThemeRoot themeRoot;
  const auto kind = static_cast<quor::WidgetKind>(state.range(0));
  quor::WidgetWindow window({kind, quor::WidgetFamily::systemMedium, false}, themeRoot);
  window.present();
  quor::MainThread::iterateUntil([&] { return window.get_mapped(); }, 5000);
  const auto entry = quor::SnapshotEntry{std::chrono::system_clock::now(), quor::SharedContainer::read(folder)};
  for (auto _ : state) {
    auto read = quor::SharedContainer::read(folder);
    benchmark::DoNotOptimize(read);
    window.view().show(entry);
  }
  window.hide();
}
BENCHMARK(BM_ReloadMediumWidget)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
