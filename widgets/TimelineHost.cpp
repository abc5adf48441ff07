#include "widgets/TimelineHost.hpp"

#include <giomm/file.h>
#include <glibmm/main.h>

#include <algorithm>
#include <iostream>

#include "QuorCore/widgets/SharedContainer.hpp"
#include "widgets/SnapshotProvider.hpp"

namespace quor {
namespace {

bool isSnapshotFile(const Glib::RefPtr<Gio::File>& file) {
  return file && file->get_basename() == std::string(SharedContainer::fileName);
}

}  // namespace

TimelineHost::TimelineHost(bool isPreview, Deliver deliver) : deliver_(std::move(deliver)) {
  if (isPreview) {
    deliver_(SnapshotProvider::snapshot(true));
    return;
  }
  watch();
  reload();
}

TimelineHost::~TimelineHost() {
  settling_.disconnect();
  nextTimeline_.disconnect();
  if (monitor_) monitor_->cancel();
}

void TimelineHost::watch() {
  // The folder, not the file: an atomic write replaces the file, and a watch on the old one
  // would go with it. A folder that does not exist yet is watched for its creation.
  try {
    folder_ = Gio::File::create_for_path(SnapshotProvider::directory().string());
    monitor_ = folder_->monitor_directory(Gio::FileMonitorFlags::WATCH_MOVES);
    monitor_->signal_changed().connect(sigc::mem_fun(*this, &TimelineHost::onFolderEvent));
  } catch (const Glib::Error& error) {
    std::cerr << "brantic-widgets: cannot watch the support folder (" << error.what()
              << "); the widget reloads every " << SnapshotProvider::reloadInterval.count() << " s\n";
  }
}

void TimelineHost::onFolderEvent(const Glib::RefPtr<Gio::File>& file, const Glib::RefPtr<Gio::File>& other,
                                 Gio::FileMonitor::Event) {
  // Events on the folder itself: it was created (with the file, perhaps) or removed.
  const bool folderChanged = file && file->equal(folder_);
  if (!folderChanged && !isSnapshotFile(file) && !isSnapshotFile(other)) return;
  // The first change starts the clock; later ones within it are read by the same reload.
  if (settling_.connected()) return;
  settling_ = Glib::signal_timeout().connect(sigc::track_object(
      [this] {
        settle();
        return false;
      },
      *this),
      static_cast<unsigned>(settleTime.count()));
}

void TimelineHost::settle() {
  settling_.disconnect();
  reload();
}

void TimelineHost::reload() {
  const Timeline timeline = SnapshotProvider::timeline();
  for (const auto& entry : timeline.entries) deliver_(entry);
  nextTimeline_.disconnect();
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(timeline.reloadAfter -
                                                                          std::chrono::system_clock::now());
  nextTimeline_ = Glib::signal_timeout().connect(sigc::track_object(
      [this] {
        reload();
        return false;
      },
      *this),
      static_cast<unsigned>(std::max<long long>(wait.count(), 0)));
}

}  // namespace quor
