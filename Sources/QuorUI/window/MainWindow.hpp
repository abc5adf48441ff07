#pragma once
#include <gtkmm/box.h>
#include <gtkmm/overlay.h>
#include <gtkmm/window.h>
#include <gtkmm/windowcontrols.h>

#include <memory>
#include <optional>
#include <string>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/CardRows.hpp"
#include "QuorUI/design/accessibility/FocusKeeper.hpp"
#include "QuorUI/design/ModalPresenter.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/onboarding/OnboardingCover.hpp"
#include "QuorUI/window/DeferredSync.hpp"
#include "QuorUI/window/PageTransition.hpp"
#include "QuorUI/window/SidebarView.hpp"

namespace quor {

// The main window: the sidebar beside the current page, the first-run walkthrough over both
// until it is completed, at most one dialog over everything, and over all of them the window's
// own buttons, so it can be minimised and closed whatever is open. It
// reads navigation from the model and writes it back only when a dialog is closed. A change of
// page, sidebar filter or the unsaved switch brings in a fresh page that slides and fades in.
class MainWindow : public Gtk::Window {
 public:
  MainWindow(AppModel& model, ThemeRoot& themeRoot);
  ~MainWindow() override;

  const std::string& pageKey() const { return pageKey_; }
  Gtk::Widget* page() { return page_; }
  PageTransition& pages() { return pages_; }
  SidebarView& sidebar() { return sidebar_; }
  ModalPresenter& modals() { return *modals_; }
  OnboardingCover& onboarding() { return *cover_; }
  WindowContext& context() { return *context_; }
  Gtk::WindowControls& windowControls() { return windowControls_; }
  static constexpr const char* dismissToastName = "Dismiss message";
  // The button of the toast that says a service ended by itself.
  static constexpr const char* showLogsTitle = "Show logs";
  // Runs the page switch and the dialog choice now instead of from the main loop.
  void syncNow();

 private:
  bool letGoBeforeClosing();
  void syncPage();
  void syncModal();
  void applyTheme();
  void toastStatus();
  void toastMessage(const StatusMessage& message);
  void toastEnding(const ServiceEnding& ending);
  void showLogs(const std::string& projectID);
  void syncWindowControls();
  Gtk::Widget* makePage();
  void addKeys();
  bool takesWindowKeys();
  bool goBackOneLevel();
  bool focusProjectSearch();
  Gtk::Widget* chromed(const AppPage& page, Gtk::Widget& content, const Glib::RefPtr<Gtk::Adjustment>& scrolling);
  Gtk::Widget* makeDialog(const std::string& key);

  AppModel& model_;
  ThemeRoot& themeRoot_;
  WindowContext* context_ = nullptr;
  Gtk::Box split_{Gtk::Orientation::HORIZONTAL};
  SidebarView sidebar_;
  PageTransition pages_;
  std::unique_ptr<OnboardingCover> cover_;
  std::unique_ptr<ModalPresenter> modals_;
  GtkWidget* toasts_ = nullptr;
  Gtk::Overlay chrome_;
  Gtk::WindowControls windowControls_{Gtk::PackType::END};
  Gtk::Widget* page_ = nullptr;
  // The page's cards, on a page of cards; the model's page it shows.
  CardRows* cards_ = nullptr;
  AppPage shownPage_;
  std::string pageKey_;
  std::optional<std::string> modalKey_;
  DeferredSync pageSync_;
  DeferredSync modalSync_;
  FocusKeeper focusKeeper_{*this, [this] { return page_; }};
};

}  // namespace quor
