#pragma once
#include <gtkmm.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorCore/settings/AppSettings.hpp"
#include "QuorUI/design/ProfileAvatar.hpp"
#include "QuorUI/design/ThemeFollower.hpp"
#include "QuorUI/illustrations/IllustrationView.hpp"
#include "QuorUI/shell/QuickPanelFocus.hpp"
#include "QuorUI/shell/QuickPanelSections.hpp"
#include "QuorUI/shell/QuickRowState.hpp"

namespace quor {

// What the quick panel reads of the application and asks of it.
struct QuickPanelSource {
  std::function<const AppSettings&()> settings;  // the avatar
  std::function<std::string()> greeting;
  std::function<int()> runningCount;
  std::function<QuickPanelSections()> sections;
  std::function<QuickRowState(const Project&)> rowState;
  std::function<void(const std::string& address)> openInBrowser;
  std::function<void(const Project&)> run;
  std::function<void(const Project&)> stop;
  std::function<void(const ProjectTask&)> markDone;
  std::function<void()> openMainWindow;
  std::function<void()> openTasks;
  std::function<void()> quit;
  // Each time the panel is shown (a panel opened before the first scan starts one).
  std::function<void()> shown;
  // Signals after which the panel reads everything again.
  std::vector<sigc::signal<void()>*> changed;
  // The message the application raised last (a failure of what the panel asked for: an address
  // no browser could open), and the signal that raises one.
  std::function<std::optional<std::string>()> message;
  sigc::signal<void()>* messageRaised = nullptr;
};

// The quick panel's content, 360 px wide: a greeting with the running count; the running and
// pinned projects and the newest open tasks, or an empty state; "Open Brantic" and "Quit".
// Every line is read from the source again after a change (once per main-loop turn), and the
// list is rebuilt only when what it lists changed, the focus staying at its place there
// (`QuickPanelFocus`). The rows never close the panel. Each time it opens, the panel starts on
// its first control, which says how many services run; a project stopped from it is said
// stopped where the focus is once it has stopped, and a message raised while the panel is the
// window in use (what it asked for failed) is said there at once.
class QuickPanelView : public Gtk::Box {
 public:
  static constexpr int width = 360;

  explicit QuickPanelView(QuickPanelSource source);

  // For tests: the list area's height, or 0 while the empty state shows.
  int listHeight() const;
  Gtk::ScrolledWindow& listArea() { return scroller_; }
  bool showsEmptyState() const { return empty_.get_visible(); }

 private:
  void scheduleSync();
  void sync();
  void startOnFirstControl();
  void sayWhenStopped(const QuickPanelSections& sections);
  void sayMessage();
  void rebuildList(const QuickPanelSections& sections);
  int fittedListHeight(const QuickPanelSections& sections) const;
  int wholeRowsHeight() const;
  void addSectionTitle(const std::string& title);
  void addProjectRow(const Project& project, const QuickRowState& state);
  void addTaskRow(const ProjectTask& task);
  void addMoreTasksLine(int more);
  Gtk::Button* link(const std::string& label, const char* kind, std::function<void()> action);

  QuickPanelSource source_;
  ProfileAvatar avatar_;
  Gtk::Label greeting_;
  Gtk::Label count_;
  Gtk::ScrolledWindow scroller_;
  Gtk::Box list_{Gtk::Orientation::VERTICAL, 4};
  Gtk::Box empty_{Gtk::Orientation::VERTICAL, 8};
  IllustrationView emptyPicture_{IllustrationKind::pin};
  ThemeFollower theme_;
  std::string listed_;
  bool syncQueued_ = false;
  std::unique_ptr<QuickPanelFocus> focus_;
  // The project last stopped from the panel, until it has stopped.
  std::optional<Project> stopping_;
};

}  // namespace quor
