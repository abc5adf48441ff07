#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/scrolledwindow.h>

#include <map>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/ProfileAvatar.hpp"
#include "QuorUI/window/SidebarHighlight.hpp"

namespace quor {

// The window's left column: the name, the five project filters with live counts, the Tasks and
// AI pages, and the profile row that opens the settings. Every highlight and count follows the
// model; every click writes navigation on it.
class SidebarView : public Gtk::Box {
 public:
  explicit SidebarView(AppModel& model);

  // Whether a row is highlighted, for the model's current navigation.
  static bool isSelected(const AppModel& model, ProjectFilter filter);
  static bool isSelected(const AppModel& model, const AppPage& page);

  Gtk::Button& filterRow(ProjectFilter filter) { return filterRows_.at(filter).button; }
  Gtk::Label& filterCount(ProjectFilter filter) { return *filterRows_.at(filter).count; }
  Gtk::Button& tasksRow() { return tasks_.button; }
  Gtk::Label& tasksCount() { return *tasks_.count; }
  Gtk::Button& aiRow() { return ai_.button; }
  Gtk::Button& profileRow() { return profile_; }
  Gtk::Label& profileName() { return name_; }
  SidebarHighlight& highlight() { return highlight_; }

 private:
  struct Row {
    Gtk::Button button;
    Gtk::Label* count = nullptr;
    std::string title;
  };

  void buildRow(Row& row, const std::string& title, const std::string& symbol);
  void buildProfile();
  void showCount(Row& row, int count);
  void sync();
  void syncProfile();
  Gtk::Widget* selectedRow();

  AppModel& model_;
  Gtk::ScrolledWindow scroller_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 4};
  SidebarHighlight highlight_{column_};
  std::map<ProjectFilter, Row> filterRows_;
  Row tasks_;
  Row ai_;
  Gtk::Button profile_;
  ProfileAvatar avatar_;
  Gtk::Label name_;
};

}  // namespace quor
