#include "QuorUI/shell/BranticApp.hpp"

#include <adwaita.h>

#include <cstdio>

#include "QuorKit/ProcessMark.hpp"
#include "QuorKit/ShellEnvironment.hpp"
#include "QuorKit/UserDefaults.hpp"
#include "QuorCore/settings/AppSettings.hpp"
#include "QuorUI/app/ProjectTarget.hpp"
#include "QuorUI/app/SystemNotifier.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/FocusTold.hpp"
#include "QuorUI/design/MenuTooltips.hpp"
#include "QuorUI/design/ProjectSubtitle.hpp"
#include "QuorUI/design/RendererChoice.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/settings/DesktopAbilities.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"
#include "QuorUI/shell/DisplayLoss.hpp"
#include "QuorUI/shell/NotificationResponse.hpp"
#include "QuorUI/shell/PortalShortcut.hpp"
#include "QuorUI/shell/ShellStyleSheet.hpp"
#include "QuorUI/shell/StartPage.hpp"
#include "QuorUI/window/MainWindow.hpp"
#include "QuorUI/window/RunningPorts.hpp"

namespace quor {
namespace {

std::string stringOf(const Glib::VariantBase& parameter) {
  if (!parameter.gobj() || !parameter.is_of_type(Glib::VARIANT_TYPE_STRING)) return {};
  return Glib::VariantBase::cast_dynamic<Glib::Variant<Glib::ustring>>(parameter).get();
}

Glib::ustring applicationActionName(std::string_view name) { return Glib::ustring(std::string(name)); }


}  // namespace

Glib::RefPtr<BranticApp> BranticApp::create(AppModel::Parts parts, const char* id) {
  return Glib::make_refptr_for_instance(new BranticApp(std::move(parts), id));
}

BranticApp::BranticApp(AppModel::Parts parts, const char* id)
    : Gtk::Application(id, Gio::Application::Flags::HANDLES_OPEN), parts_(std::move(parts)) {
  Glib::set_application_name("Brantic");
  // Lets the session ask before it ends, so services are stopped at logout too.
  property_register_session() = true;
  add_main_option_entry(Gio::Application::OptionType::BOOL, quickPanelOption, '\0',
                        "Open the quick panel of the running Brantic, starting it first if it is not running");
  signal_handle_local_options().connect(sigc::mem_fun(*this, &BranticApp::onLocalOptions), false);
}

// Runs in the process started, before it knows whether it is the first Brantic of the session.
int BranticApp::onLocalOptions(const Glib::RefPtr<Glib::VariantDict>& options) {
  if (!options->contains(quickPanelOption)) return -1;
  try {
    register_application();
  } catch (const Glib::Error& error) {
    g_printerr("Brantic could not start: %s\n", error.what());
    return 1;
  }
  // Another Brantic runs in the session: it opens its panel, and this process is done.
  if (is_remote()) {
    activate_action(quickPanelOption);
    return 0;
  }
  // This is the first: it starts as usual, but shows its quick panel rather than its window.
  panelOnActivation_ = true;
  return -1;
}

BranticApp::~BranticApp() {
  *alive_ = false;
  // The views over the model go before it.
  windows_.clear();
  statusBar_.reset();
  quitGuard_.reset();
}

void BranticApp::on_startup() {
  Gtk::Application::on_startup();
  // Launches that keep their state in another folder (another installation, a test) leave
  // each other's services alone.
  ProcessMark::setScope(AppSettings::supportDirectory().string());
  RendererChoice::preferCairoWhereGLIsSoftware();
  adw_init();
  AccessibleName::followInsensitiveContainers();
  FocusTold::realizeWhatTakesTheFocus();
  MenuTooltips::quietWhileOpen();
  // The tray keeps the application alive: closing the last window must not end it.
  hold();
  // Only the first instance gets here: a second launch hands over its links and ends.
  // Services, agents and tools start from the user's shell environment once it is read.
  ShellEnvironment::startResolving();
  model_ = std::make_unique<AppModel>(GitService(), std::move(parts_));
  model_->openMainWindowAction.set([this] { openMainWindow(); });
  themeRoot_ = std::make_unique<ThemeRoot>();
  followTheme();
  ShellStyleSheet::install();
  installActions();
  startQuitGuard();
  DisplayLoss::watch(std::chrono::duration_cast<std::chrono::milliseconds>(model_->processes().killTimeout()));
  startStatusBar();
  signal_query_end().connect(sigc::mem_fun(*this, &BranticApp::onSessionEnding));
  auto status = model_->refreshNotificationStatus();
  status.detach();
  // Said in the main window, which the activation that follows opens.
  model_->endStrays().detach();
}

void BranticApp::installActions() {
  add_action("quit", [this] { quitGuard_->request(QuitGuard::Path::user); });
  add_action("settings", [this] {
    model_->page.set(AppPage::settings(SettingsSection::general));
    model_->showMainWindow();
  });
  add_action(quickPanelOption, [this] { statusBar_->togglePanel(); });
  add_action_with_parameter(applicationActionName(SystemNotifier::openBrowserAction), Glib::VARIANT_TYPE_STRING,
                            sigc::mem_fun(*this, &BranticApp::openInBrowser));
  add_action_with_parameter(applicationActionName(SystemNotifier::openProjectAction), Glib::VARIANT_TYPE_STRING,
                            sigc::mem_fun(*this, &BranticApp::openFromNotification));
  set_accel_for_action("app.quit", "<Control>q");
  set_accel_for_action("app.settings", "<Control>comma");
}

void BranticApp::followTheme() {
  auto apply = [this] {
    const auto& settings = model_->currentSettings();
    themeRoot_->apply(settings.theme, settings.appearance);
  };
  apply();
  model_->settings().settings().signalChanged().connect(sigc::track_object(apply, *this));
}

void BranticApp::startQuitGuard() {
  QuitGuard::Work work;
  work.processes = &model_->processes();
  work.terminals = &model_->terminals();
  work.workingAgents = [this] { return model_->runningAgentCount(); };
  work.stopAllAgents = [this] { return model_->stopAllAgents(); };
  work.publishSnapshot = [this] { model_->publishSnapshot(); };
  work.quit = [this] { quit(); };
  work.closeWindows = [this] { closeAllWindows(); };
  work.dialogParent = [this] { return windowToAskOver(); };
  work.trayShown = [this] { return model_->quickPanelReach.get().tray; };
  quitGuard_ = std::make_unique<QuitGuard>(work);
  quitGuard_->watchSignals();
}

void BranticApp::startStatusBar() {
  model_->processes().signalStatesChanged().connect(sigc::track_object([this] { trayChanged_.emit(); }, *this));
  model_->signalDerivedChanged().connect(sigc::track_object([this] { trayChanged_.emit(); }, *this));

  StatusBarController::Source source;
  source.runningCount = [this] { return model_->processes().runningCount(); };
  source.changed = &trayChanged_;
  source.pinnedLines = [this] { return model_->pinnedEntries(); };
  source.toggleProject = [this](const std::string& id) {
    // A line of a menu shown before a rescan may name a project that is gone.
    if (auto project = model_->project(id)) model_->toggleRun(*project).detach();
  };
  source.quit = [this] { quitGuard_->request(QuitGuard::Path::user); };
  source.makePanelContent = [this] {
    auto* view = Gtk::make_managed<QuickPanelView>(quickPanelSource());
    return view;
  };
  source.keyRefused = [this] { sayQuickPanelKeyRefused(); };
  statusBar_ = std::make_unique<StatusBarController>(source, model_->currentSettings().quickPanelShortcutEnabled);
  WindowContext::attach(statusBar_->panel(), *themeRoot_);
  statusBar_->panel().add_css_class("quor-window");
  model_->applyQuickPanelShortcut.set([this, alive = std::weak_ptr<bool>(alive_)](bool enabled) {
    auto living = alive.lock();
    return living && *living && statusBar_ ? statusBar_->setShortcut(enabled) : false;
  });
  // A key another program holds at start is said as a refusal on switching it on is, in the
  // window the activation that follows opens; the settings page asks for it again.
  if (model_->switchQuickPanelShortcut(model_->currentSettings().quickPanelShortcutEnabled) == false)
    if (auto failure = SettingsTexts::shortcutFailure(statusBar_->keyWay()))
      Glib::signal_idle().connect_once(sigc::track_object(
          [this, text = *failure] { model_->statusMessage.set(StatusMessage::make(text, true)); }, *this));
  followQuickPanelReach();
}

void BranticApp::followQuickPanelReach() {
  const auto tell = [this] {
    model_->quickPanelReach.set({statusBar_->keyWay(), statusBar_->item().hostAvailable()});
  };
  tell();
  statusBar_->item().signalHostAvailabilityChanged().connect(sigc::track_object(tell, *this));
  if (statusBar_->keyWay() != QuickPanelReach::Key::none) return;
  // Where no key can be grabbed (Wayland) the desktop may keep one for Brantic through its portal.
  PortalShortcut::probe(nullptr, [this, tell, alive = std::weak_ptr<bool>(alive_)](bool offered) {
    auto living = alive.lock();
    if (!offered || !living || !*living) return;
    statusBar_->holdKeyBy(QuickPanelReach::Key::portal);
    tell();
    model_->switchQuickPanelShortcut(model_->currentSettings().quickPanelShortcutEnabled);
  });
}

void BranticApp::sayQuickPanelKeyRefused() {
  if (!model_->currentSettings().quickPanelShortcutEnabled) return;
  model_->quickPanelShortcutRefused.set(true);
  if (auto failure = SettingsTexts::shortcutFailure(statusBar_->keyWay()))
    model_->statusMessage.set(StatusMessage::make(*failure, true));
}

QuickPanelSource BranticApp::quickPanelSource() {
  QuickPanelSource source;
  AppModel& model = *model_;
  source.settings = [&model]() -> const AppSettings& { return model.currentSettings(); };
  source.greeting = [&model] { return model.greeting(); };
  source.runningCount = [&model] { return model.processes().runningCount(); };
  source.sections = [&model] {
    return QuickPanelSections(model.runningProjects(), model.pinnedProjects(), model.tasks.get());
  };
  source.rowState = [&model](const Project& project) {
    return QuickRowState::make(project.name, model.isRunning(project), model.openPort(project),
                               ProjectSubtitle::text(project), RunningPorts::crash(model.processes().states(), project.id));
  };
  source.openInBrowser = [&model](const std::string& address) { model.openAddress(address); };
  source.run = [&model](const Project& project) { model.toggleRun(project).detach(); };
  source.stop = [&model](const Project& project) { model.stop(project).detach(); };
  source.markDone = [&model](const ProjectTask& task) { model.setTaskDone(task, true); };
  source.openMainWindow = [&model] { model.showMainWindow(); };
  source.openTasks = [&model] {
    model.page.set(AppPage::tasks());
    model.showMainWindow();
  };
  source.quit = [this] { quitGuard_->request(QuitGuard::Path::user); };
  // Before the first scan the panel fills itself; never a second scan beside a running one.
  source.shown = [&model] {
    if (model.projects.get().empty() && !model.isScanning.get()) model.refresh().detach();
  };
  source.changed = {&model.signalDerivedChanged(), &model.processes().signalStatesChanged(),
                    &model.tasks.signalChanged(), &model.settings().settings().signalChanged()};
  source.message = [&model]() -> std::optional<std::string> {
    const auto& message = model.statusMessage.get();
    return message ? std::optional(message->text) : std::nullopt;
  };
  source.messageRaised = &model.statusMessage.signalChanged();
  return source;
}

void BranticApp::on_activate() {
  if (std::exchange(panelOnActivation_, false))
    statusBar_->togglePanel();
  else
    model_->showMainWindow();
}

void BranticApp::on_open(const type_vec_files& files, const Glib::ustring&) {
  // The model queues a link that comes before the first scan and checks what it names.
  for (const auto& file : files) model_->handle(file->get_uri()).detach();
}

void BranticApp::openInBrowser(const Glib::VariantBase& parameter) {
  // Anything but a local server's address is ignored: any program on the bus may send this.
  if (const auto address = NotificationResponse::browserAddress(stringOf(parameter))) model_->openAddress(*address);
}

void BranticApp::openFromNotification(const Glib::VariantBase& parameter) {
  if (const auto id = ProjectTarget::projectID(parameter); id && !id->empty()) model_->openFromNotification(*id);
  model_->showMainWindow();
}

void BranticApp::openMainWindow() {
  auto window = std::make_unique<MainWindow>(*model_, *themeRoot_);
  auto* shown = window.get();
  // Closed, the window only hides: destroyed by GTK, it would leave its wrapper here without a
  // window, and the hide that lets it go would never be heard.
  shown->set_hide_on_close(true);
  shown->signal_hide().connect(sigc::track_object(
      [this, shown] {
        // A closed window is done with; it goes from the loop, not from inside its own signal.
        Glib::signal_idle().connect_once(sigc::track_object(
            [this, shown] {
              std::erase_if(windows_, [shown](const auto& w) { return w.get() == shown && !w->get_visible(); });
            },
            *this));
      },
      *this));
  add_window(*shown);
  windows_.push_back(std::move(window));
  shown->present();
  firstTaskOfWindow().detach();
}

Task<void> BranticApp::firstTaskOfWindow() {
  auto alive = alive_;
  model_->applyDockIconPolicy();
  StartPage::open(*model_);
  auto scan = model_->refresh();
  co_await scan;
  if (!*alive) co_return;
  // Projects exist only after the scan: a project start page is applied again now.
  if (auto value = UserDefaults::string(StartPage::key); value && StartPage::namesProject(*value))
    StartPage::open(*model_);
}

void BranticApp::closeAllWindows() {
  for (auto* window : get_windows()) window->close();
}

// The quit question stands over the main window, which takes the keyboard back when the
// question is cancelled: the one the user is in, else one shown, else one opened for it (a quit
// from the tray or the quick panel with the window closed). A question without a window under it
// would stand wherever the desktop puts a new window, and leave no window to go back to.
Gtk::Window* BranticApp::windowToAskOver() {
  const auto shown = [this]() -> Gtk::Window* {
    Gtk::Window* found = nullptr;
    for (const auto& window : windows_) {
      if (!window->get_visible()) continue;
      if (window->is_active()) return window.get();
      if (!found) found = window.get();
    }
    return found;
  };
  if (auto* window = shown()) return window;
  model_->showMainWindow();
  return shown();
}

void BranticApp::onSessionEnding() {
  if (quitGuard_->facts().anythingRunning())
    gtk_application_inhibit(gobj(), nullptr, GTK_APPLICATION_INHIBIT_LOGOUT, "Stopping running services");
  quitGuard_->request(QuitGuard::Path::sessionEnd);
}

}  // namespace quor
