/*
 * Produces time-stamped entries, from a fixed sample for previews and from the application's
 * snapshot otherwise, singly or wrapped in a timeline.
 */
#include "widgets/SnapshotProvider.hpp"

#include "QuorCore/widgets/SharedContainer.hpp"

namespace quor::SnapshotProvider {
namespace {

using Clock = std::chrono::system_clock;

SnapshotEntry readEntry() {
  // Taken before the read, so the entry's date is not later than the data it stands for.
  const auto date = Clock::now();
  return {date, SharedContainer::readForWidgets(directory())};
}

}  // namespace

std::filesystem::path directory() { return SharedContainer::defaultDirectory(); }

WidgetSnapshot placeholderSample() {
  // The open count is a figure of its own, not derived from the list, which holds one open task
  // here.
  return WidgetSnapshot{
      .running = {{"Mirelo", ServiceKind::frontend, 5173}, {"Mirelo", ServiceKind::backend, 8000}},
      .pinned = {{"a", "Mirelo"}, {"b", "Tovesk"}, {"c", "KRTW"}},
      .tasks = {{"Fix login on Safari", "Mirelo", true}, {"Add dark mode", "Tovesk", false}},
      .openTaskCount = 3,
  };
}

SnapshotEntry placeholder() { return {Clock::now(), placeholderSample()}; }

SnapshotEntry snapshot(bool isPreview) { return isPreview ? placeholder() : readEntry(); }

Timeline timeline() {
  auto entry = readEntry();
  return {{std::move(entry)}, Clock::now() + reloadInterval};
}

}  // namespace quor::SnapshotProvider
