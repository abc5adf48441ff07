#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "QuorUI/app/HomeItem.hpp"
#include "QuorUI/design/PillLabel.hpp"
#include "QuorUI/design/ThemeFollower.hpp"
#include "QuorUI/illustrations/IllustrationView.hpp"

namespace quor {

// The ways out of an empty home page; the home page carries them out on the model.
enum class EmptyStateAction { addProject, cloneRepository, chooseFolder, clearFilters };

// What an empty state shows, decided without a window.
struct EmptyStateContent {
  struct Button {
    std::string title;
    PillStyle style;
    EmptyStateAction action;
  };
  IllustrationKind illustration;
  std::string title;
  std::string message;
  std::vector<Button> buttons;

  static EmptyStateContent of(EmptyStateKind kind, const std::filesystem::path& projectsFolder);
};

// Fills the home page's project area when there is nothing to list: an illustration, a title,
// one line of explanation and the pills that lead out.
class EmptyStateView : public Gtk::Box {
 public:
  EmptyStateView(EmptyStateKind kind, const std::filesystem::path& projectsFolder,
                 std::function<void(EmptyStateAction)> perform);

  // The folder is shown as it stands; a change shows at once.
  void setProjectsFolder(const std::filesystem::path& projectsFolder);

 private:
  EmptyStateKind kind_;
  std::function<void(EmptyStateAction)> perform_;
  IllustrationView illustration_;
  Gtk::Label title_;
  Gtk::Label message_;
  Gtk::Box buttons_;
  ThemeFollower theme_;
};

}  // namespace quor
