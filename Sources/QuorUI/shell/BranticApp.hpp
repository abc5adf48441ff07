#pragma once
#include <gtkmm.h>

#include <memory>
#include <string>
#include <vector>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/ThemeRoot.hpp"
#include "QuorUI/shell/QuickPanelView.hpp"
#include "QuorUI/shell/QuitGuard.hpp"
#include "QuorUI/shell/StatusBarController.hpp"

namespace quor {

// The application: one instance per session (a second launch hands its links to the first, and
// `brantic --quick-panel` has the first open its quick panel), alive without windows while the
// tray icon is there. It creates the one AppModel when it
// starts and keeps it for the life of the process, and owns everything that lives outside the
// main window: the tray with its quick panel and hot key, the quit guard, the responses to
// notifications and the `brantic://` run links.
class BranticApp : public Gtk::Application {
 public:
  static constexpr const char* applicationID = "dev.brantic.Brantic";

  // `parts` for the model and another id (tests, which share a bus); empty: the defaults.
  static Glib::RefPtr<BranticApp> create(AppModel::Parts parts = {}, const char* id = applicationID);
  ~BranticApp() override;

  AppModel* model() { return model_.get(); }
  StatusBarController* statusBar() { return statusBar_.get(); }
  QuitGuard* quitGuard() { return quitGuard_.get(); }

 protected:
  BranticApp(AppModel::Parts parts, const char* id);
  void on_startup() override;
  void on_activate() override;
  void on_open(const type_vec_files& files, const Glib::ustring& hint) override;

 private:
  int onLocalOptions(const Glib::RefPtr<Glib::VariantDict>& options);
  void installActions();
  void startQuitGuard();
  void startStatusBar();
  // Keeps the model's `quickPanelReach` with the tray and the key, asking the desktop's portal
  // where no key can be grabbed.
  void followQuickPanelReach();
  void sayQuickPanelKeyRefused();
  QuickPanelSource quickPanelSource();
  void followTheme();
  void openInBrowser(const Glib::VariantBase& parameter);
  void openFromNotification(const Glib::VariantBase& parameter);
  void openMainWindow();
  Task<void> firstTaskOfWindow();
  void closeAllWindows();
  Gtk::Window* windowToAskOver();
  void onSessionEnding();

  AppModel::Parts parts_;
  std::unique_ptr<AppModel> model_;
  std::unique_ptr<ThemeRoot> themeRoot_;
  std::unique_ptr<QuitGuard> quitGuard_;
  std::unique_ptr<StatusBarController> statusBar_;
  // Fires when anything the tray icon or its menu shows may have changed.
  sigc::signal<void()> trayChanged_;
  std::vector<std::unique_ptr<Gtk::Window>> windows_;
  // Started as `brantic --quick-panel`: the first activation opens the panel, not the window.
  bool panelOnActivation_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quor
