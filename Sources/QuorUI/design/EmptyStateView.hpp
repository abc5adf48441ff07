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
// `clearFilters` clears whatever narrows the list, `clearSearch` only the search.
enum class EmptyStateAction { addProject, cloneRepository, chooseFolder, clearFilters, clearSearch };

// What an empty state shows, decided without a window.
struct EmptyStateContent {
  struct Button {
    std::string title;
    PillStyle style;
    EmptyStateAction action;
    bool operator==(const Button&) const = default;
  };
  IllustrationKind illustration;
  std::string title;
  std::string message;
  std::vector<Button> buttons;

  // A page without results names the search that emptied it, and offers to clear just that
  // when the filter panel takes no part.
  static EmptyStateContent of(EmptyStateKind kind, const std::filesystem::path& projectsFolder,
                              const NoResultsCause& cause = {});

  bool operator==(const EmptyStateContent&) const = default;
};

// Fills the home page's project area when there is nothing to list: an illustration, a title,
// one line of explanation and the pills that lead out.
class EmptyStateView : public Gtk::Box {
 public:
  EmptyStateView(EmptyStateKind kind, const std::filesystem::path& projectsFolder,
                 std::function<void(EmptyStateAction)> perform, const NoResultsCause& cause = {});

  // The folder and what narrows the list are shown as they stand; a change shows at once.
  void show(const std::filesystem::path& projectsFolder, const NoResultsCause& cause);
  const EmptyStateContent& content() const { return content_; }
  // The explanation's lines are at most this wide, centred.
  static constexpr int messageMaximumWidth = 420;

 private:
  void showButtons();

  EmptyStateKind kind_;
  std::function<void(EmptyStateAction)> perform_;
  EmptyStateContent content_;
  IllustrationView illustration_;
  Gtk::Label title_;
  // Held by its width cap, which the view owns.
  Gtk::Label* message_;
  Gtk::Box buttons_;
  ThemeFollower theme_;
};

}  // namespace quor
