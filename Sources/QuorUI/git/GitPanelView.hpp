#pragma once
#include <gtkmm/box.h>
#include <gtkmm/dropdown.h>
#include <gtkmm/label.h>
#include <gtkmm/stringlist.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "QuorKit/RelativeDate.hpp"
#include "QuorKit/Task.hpp"
#include "QuorUI/app/AppModel.hpp"

namespace quor {

class Placeholder;
class RepoView;

// The Git tab of a project or folder page: finds the repositories in and below its folder (on
// a worker, each time the panel is made), offers a "Repository" picker when there are several,
// and shows the chosen one's repository view. Choosing another repository makes a new view;
// its model is a new one unless the application model still keeps the repository's (an
// operation runs or ended unseen). "No git repository" shows only once the search has ended
// without finding one.
class GitPanelView : public Gtk::Box {
 public:
  GitPanelView(AppModel& model, std::filesystem::path root, std::string title,
               RelativeDate::Clock clock = RelativeDate::systemClock());
  ~GitPanelView() override;

  static constexpr int pickerWidth = 360;

  // Whether the search for repositories has ended.
  bool searched() const { return searched_; }
  const std::vector<std::filesystem::path>& repos() const { return repos_; }
  std::optional<std::filesystem::path> shownRepo() const;
  void choose(std::size_t index);

  Gtk::Box& pickerRow() { return pickerRow_; }
  Gtk::DropDown& picker() { return picker_; }
  Placeholder* emptyState() { return empty_.get(); }
  RepoView* repoView() { return repoView_.get(); }

 private:
  Task<void> findRepositories(std::stop_token stop);
  void sync();

  AppModel& model_;
  std::filesystem::path root_;
  std::string title_;
  RelativeDate::Clock clock_;
  std::vector<std::filesystem::path> repos_;
  std::optional<std::filesystem::path> selectedRepo_;
  bool searched_ = false;
  std::stop_source alive_;

  Gtk::Box pickerRow_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Label pickerLabel_{"Repository"};
  Glib::RefPtr<Gtk::StringList> pickerItems_;
  Gtk::DropDown picker_;
  sigc::connection picked_;
  std::unique_ptr<Placeholder> empty_;
  std::unique_ptr<RepoView> repoView_;
};

}  // namespace quor
