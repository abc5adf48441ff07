#pragma once
#include <giomm/file.h>
#include <giomm/filemonitor.h>
#include <sigc++/sigc++.h>

#include <chrono>
#include <functional>

#include "widgets/SnapshotEntry.hpp"

namespace quor {

// Stands in for the desktop's widget host, which Linux does not have: asks the provider for a
// timeline when the widget starts, when the snapshot file in the support folder changes (an
// atomic replacement included), and when the last timeline's reload date has come, and hands
// each entry to the view. Changes are gathered for `settleTime` first, so a burst of writes
// costs one read. A preview shows the sample once and watches nothing.
class TimelineHost : public sigc::trackable {
 public:
  using Deliver = std::function<void(const SnapshotEntry& entry)>;

  static constexpr std::chrono::milliseconds settleTime{200};

  TimelineHost(bool isPreview, Deliver deliver);
  ~TimelineHost();
  TimelineHost(const TimelineHost&) = delete;
  TimelineHost& operator=(const TimelineHost&) = delete;

  // Reads a new timeline now.
  void reload();

 private:
  void watch();
  void onFolderEvent(const Glib::RefPtr<Gio::File>& file, const Glib::RefPtr<Gio::File>& other,
                     Gio::FileMonitor::Event event);
  void settle();

  Deliver deliver_;
  Glib::RefPtr<Gio::File> folder_;
  Glib::RefPtr<Gio::FileMonitor> monitor_;
  sigc::connection settling_;
  sigc::connection nextTimeline_;
};

}  // namespace quor
