#include "QuorUI/shell/BranticApp.hpp"

#include <adwaita.h>

#include <cstdio>

#include "QuorKit/MainThread.hpp"
#include "QuorUI/shell/NotificationResponse.hpp"

namespace quor {
namespace {

std::string stringOf(const Glib::VariantBase& parameter) {
  if (!parameter.gobj() || !parameter.is_of_type(Glib::VARIANT_TYPE_STRING)) return {};
  return Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(parameter).get();
}

}  // namespace

Glib::RefPtr<BranticApp> BranticApp::create() { return Glib::make_refptr_for_instance(new BranticApp()); }

BranticApp::BranticApp() : Gtk::Application(applicationID, Gio::Application::Flags::HANDLES_OPEN) {
  Glib::set_application_name("Brantic");
  // Lets the session ask before it ends, so services are stopped at logout too.
  property_register_session() = true;
}

BranticApp::~BranticApp() = default;

void BranticApp::on_startup() {
  Gtk::Application::on_startup();
  adw_init();
  // The tray keeps the application alive: closing the last window must not end it.
  hold();
  installActions();
  startShell();
  signal_query_end().connect(sigc::mem_fun(*this, &BranticApp::onSessionEnding));
}

void BranticApp::installActions() {
  add_action("quit", [this] { quitGuard_->request(QuitGuard::Path::user); });
  add_action("settings", [this] { showMainWindow(); });
  add_action("quick-panel", [this] { statusBar_->togglePanel(); });
  add_action_with_parameter(openBrowserAction, Glib::VARIANT_TYPE_STRING,
                            sigc::mem_fun(*this, &BranticApp::openInBrowser));
  add_action_with_parameter(openProjectAction, Glib::VARIANT_TYPE_STRING,
                            sigc::mem_fun(*this, &BranticApp::openFromNotification));
  set_accel_for_action("app.quit", "<Control>q");
  set_accel_for_action("app.settings", "<Control>comma");
}

void BranticApp::startShell() {
  QuitGuard::Work work;
  work.processes = &processes_;
  work.terminals = &terminals_;
  work.quit = [this] { quit(); };
  work.closeWindows = [this] { closeAllWindows(); };
  work.dialogParent = [this] { return activeWindow(); };
  quitGuard_ = std::make_unique<QuitGuard>(work);
  quitGuard_->watchSignals();

  StatusBarController::Source source;
  source.runningCount = [this] { return processes_.runningCount(); };
  source.changed = &processes_.signalStatesChanged();
  source.quit = [this] { quitGuard_->request(QuitGuard::Path::user); };
  source.makePanelContent = [] { return Gtk::make_managed<Gtk::Label>("Brantic"); };
  statusBar_ = std::make_unique<StatusBarController>(source, true);
}

void BranticApp::on_activate() { showMainWindow(); }

void BranticApp::on_open(const type_vec_files& files, const Glib::ustring&) {
  for (const auto& file : files) handleLink(file->get_uri());
}

void BranticApp::handleLink(const std::string& uri) { std::fprintf(stderr, "Run link not handled yet: %s\n", uri.c_str()); }

void BranticApp::openInBrowser(const Glib::VariantBase& parameter) {
  // Anything but a local server's address is ignored: any program on the bus may send this.
  const auto address = NotificationResponse::browserAddress(stringOf(parameter));
  if (!address) return;
  try {
    Gio::AppInfo::launch_default_for_uri(*address);
  } catch (const Glib::Error& error) {
    std::fprintf(stderr, "Could not open %s: %s\n", address->c_str(), error.what());
  }
}

void BranticApp::openFromNotification(const Glib::VariantBase&) { showMainWindow(); }

void BranticApp::showMainWindow() {
  for (auto* window : get_windows()) {
    if (window->get_visible()) {
      window->unminimize();
      window->present();
      return;
    }
  }
  auto window = std::make_unique<Gtk::ApplicationWindow>();
  window->set_title("Brantic");
  window->set_size_request(960, 640);
  window->set_child(*Gtk::make_managed<Gtk::Label>("Brantic"));
  auto* shown = window.get();
  shown->signal_hide().connect([this, shown] {
    // Hidden windows are done with; they go from the loop, not from inside their own signal.
    MainThread::post([this, shown] {
      std::erase_if(windows_, [shown](const auto& w) { return w.get() == shown && !w->get_visible(); });
    });
  });
  add_window(*shown);
  windows_.push_back(std::move(window));
  shown->present();
}

void BranticApp::closeAllWindows() {
  for (auto* window : get_windows()) window->close();
}

Gtk::Window* BranticApp::activeWindow() {
  for (auto* window : get_windows())
    if (window->is_active()) return window;
  return nullptr;
}

void BranticApp::onSessionEnding() {
  if (quitGuard_->facts().anythingRunning())
    gtk_application_inhibit(gobj(), nullptr, GTK_APPLICATION_INHIBIT_LOGOUT, "Stopping running services");
  quitGuard_->request(QuitGuard::Path::sessionEnd);
}

}  // namespace quor
