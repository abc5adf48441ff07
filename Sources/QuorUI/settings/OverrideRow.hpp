#pragma once
#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <string>

#include "QuorUI/app/AppModel.hpp"

namespace quor {

// One service's start command and port, as the user would have them. The fields start from the
// stored override, else from what the scan built, and Return in either stores them: a command
// left as detected and an empty or unusable port store nothing, and the projects folder is
// scanned again so the next run uses what was stored. The row keeps what was typed for as long
// as its service stays as it is.
class OverrideRow : public Gtk::Box {
 public:
  OverrideRow(AppModel& model, ServiceTarget target, std::string projectName);

  void save();

  const ServiceTarget& target() const { return target_; }
  Gtk::Label& heading() { return heading_; }
  Gtk::Entry& commandField() { return command_; }
  Gtk::Entry& portField() { return port_; }

  // The identity of a row: the service as the scan built it, and its project's name.
  static std::string key(const ServiceTarget& target, const std::string& projectName);

 private:
  void load();

  AppModel& model_;
  ServiceTarget target_;
  std::string overrideKey_;
  Gtk::Label heading_;
  Gtk::Entry command_;
  Gtk::Entry port_;
};

}  // namespace quor
