#pragma once
#include <gtkmm/box.h>

#include <cstddef>
#include <string>

#include "widgets/WidgetView.hpp"

namespace quor {

// Running Services: how many development services are live, and the first few as
// pills with their project and service and their port (or their kind while they start), on
// the warm gradient, with how many more there are; "All quiet" when nothing runs. The illustration beside them is always drawn in the dark ember palette.
class RunningServicesView : public WidgetView {
 public:
  explicit RunningServicesView(WidgetFamily family);

  void show(const SnapshotEntry& entry) override;

  static std::size_t limit(WidgetFamily family);
  // ":5173", or the kind's raw value ("backend") while there is no port.
  static std::string addressText(const WidgetSnapshot::Running& running);
  // The project's name, and which of its services this is where it runs several of a kind.
  static std::string nameText(const WidgetSnapshot::Running& running);
  // A row as a screen reader reads it, the port as the address it is: "shop, localhost:5173".
  static std::string spokenText(const WidgetSnapshot::Running& running);
  // "+2 more" beside the count while rows are left out (past the family's limit, or for want of
  // height); empty when every service has its row.
  static std::string moreText(std::size_t count, std::size_t shownRows);

 private:
  Gtk::Widget* serviceRow(const WidgetSnapshot::Running& running);
  Gtk::Widget* countLine(std::size_t count);

  Gtk::Box column_{Gtk::Orientation::VERTICAL, 7};
  Gtk::Label* more_ = nullptr;
};

}  // namespace quor
