#pragma once
#include <gtkmm.h>

#include <memory>
#include <string>
#include <vector>

#include "QuorProcess/ProcessManager.hpp"
#include "QuorTerminal/TerminalTabs.hpp"
#include "QuorUI/shell/QuitGuard.hpp"
#include "QuorUI/shell/StatusBarController.hpp"

namespace quor {

// The application: one instance per session (a second launch hands its links to the first),
// alive without windows while the tray icon is there, and the owner of everything that lives
// outside the main window: the tray with its quick panel and hot key, the quit guard, the
// responses to notifications and the `brantic://` run links.
class BranticApp : public Gtk::Application {
 public:
  static constexpr const char* applicationID = "dev.brantic.Brantic";
  // The actions a notification carries (`app.` + name, a string parameter each).
  static constexpr const char* openBrowserAction = "brantic.open-browser";
  static constexpr const char* openProjectAction = "brantic.open-project";

  static Glib::RefPtr<BranticApp> create();
  ~BranticApp() override;

  // Brings a main window to the front, making one when none is open.
  void showMainWindow();
  StatusBarController* statusBar() { return statusBar_.get(); }
  QuitGuard* quitGuard() { return quitGuard_.get(); }

 protected:
  BranticApp();
  void on_startup() override;
  void on_activate() override;
  void on_open(const type_vec_files& files, const Glib::ustring& hint) override;

 private:
  void installActions();
  void startShell();
  void openInBrowser(const Glib::VariantBase& parameter);
  void openFromNotification(const Glib::VariantBase& parameter);
  void handleLink(const std::string& uri);
  void closeAllWindows();
  Gtk::Window* activeWindow();
  void onSessionEnding();

  ProcessManager processes_{std::chrono::seconds(3)};
  TerminalTabs terminals_;
  std::unique_ptr<QuitGuard> quitGuard_;
  std::unique_ptr<StatusBarController> statusBar_;
  std::vector<std::unique_ptr<Gtk::Window>> windows_;
};

}  // namespace quor
