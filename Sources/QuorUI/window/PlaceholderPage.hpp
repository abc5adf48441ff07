#pragma once
#include <gtkmm/box.h>
#include <gtkmm/scrolledwindow.h>

#include <filesystem>
#include <optional>

#include "QuorUI/app/AppModel.hpp"

namespace quor {

// The page of a part of the application that has not landed yet: the page header with its
// breadcrumbs and back button, and the page's title. A project or folder page also shows the
// terminal panel of its folder.
class PlaceholderPage : public Gtk::Box {
 public:
  PlaceholderPage(AppModel& model, const AppPage& page, const std::string& title,
                  std::optional<std::filesystem::path> folder = std::nullopt);

 private:
  Gtk::ScrolledWindow scroller_;
  Gtk::Box content_{Gtk::Orientation::VERTICAL, 24};
};

}  // namespace quor
