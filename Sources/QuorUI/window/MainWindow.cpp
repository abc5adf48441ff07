#include "QuorUI/window/MainWindow.hpp"

#include <adwaita.h>

#include <gtkmm/label.h>

#include "QuorUI/ai/AIPage.hpp"
#include "QuorUI/ai/ProjectAIPanel.hpp"
#include "QuorUI/browser/CollectionView.hpp"
#include "QuorUI/browser/ProjectDetailView.hpp"
#include "QuorUI/browser/RunPill.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/WindowStyler.hpp"
#include "QuorUI/devices/FlutterDevicePicker.hpp"
#include "QuorUI/git/GitPanelView.hpp"
#include "QuorUI/onboarding/Sheets.hpp"
#include "QuorUI/settings/SettingsPage.hpp"
#include "QuorUI/tasks/ProjectTasksTab.hpp"
#include "QuorUI/tasks/TasksPage.hpp"
#include "QuorUI/terminal/TerminalPanel.hpp"
#include "QuorUI/window/HomeView.hpp"
#include "QuorUI/window/PageKey.hpp"
#include "QuorUI/window/ChromedPage.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor {
namespace {

constexpr const char* mainWindowCss = R"css(
.quor-detail { background-color: @quor_canvas; }
)css";

}  // namespace

MainWindow::MainWindow(AppModel& model, ThemeRoot& themeRoot)
    : model_(model),
      themeRoot_(themeRoot),
      sidebar_(model),
      pageSync_([this] { syncPage(); }),
      modalSync_([this] { syncModal(); }) {
  ViewStyle::install(mainWindowCss);
  ProjectDetailView::panels().terminal = [](AppModel& model, const std::filesystem::path& folder) -> Gtk::Widget* {
    return Gtk::make_managed<TerminalPanel>(model.terminals(), folder);
  };
  ProjectDetailView::panels().ai = [](AppModel& model, const Project& project) -> Gtk::Widget* {
    return Gtk::make_managed<ProjectAIPanel>(model, project);
  };
  ProjectDetailView::panels().tasks = [](AppModel& model, const Project& project) -> Gtk::Widget* {
    return Gtk::make_managed<ProjectTasksTab>(model, project);
  };
  ProjectDetailView::panels().git = [](AppModel& model, const std::filesystem::path& root,
                                       const std::string& title) -> Gtk::Widget* {
    return Gtk::make_managed<GitPanelView>(model, root, title);
  };
  RunPill::devicePicker() = [](AppModel& model, const Project& project, std::function<void()> dismiss) -> Gtk::Widget* {
    return Gtk::make_managed<FlutterDevicePicker>(model, project, std::move(dismiss));
  };
  set_title("Brantic");
  set_default_size(1280, 820);
  set_size_request(960, 640);
  add_css_class("quor-window");
  context_ = &WindowContext::attach(*this, themeRoot_);
  WindowStyler::style(*this, *context_);
  pages_.set_hexpand(true);
  pages_.add_css_class("quor-detail");
  split_.append(sidebar_);
  split_.append(pages_);
  cover_ = std::make_unique<OnboardingCover>(model_, split_);
  modals_ = std::make_unique<ModalPresenter>(*cover_);
  // Messages the current page has no place for (an address no browser would open) rise as a
  // toast over everything.
  toasts_ = adw_toast_overlay_new();
  adw_toast_overlay_set_child(ADW_TOAST_OVERLAY(toasts_), GTK_WIDGET(modals_->gobj()));
  set_child(*Gtk::manage(Glib::wrap(toasts_)));
  model_.statusMessage.signalChanged().connect(sigc::mem_fun(*this, &MainWindow::toastStatus));

  for (auto* signal : {&model_.page.signalChanged(), &model_.filter.signalChanged(),
                       &model_.showOnlyUncommitted.signalChanged(), &model_.projects.signalChanged(),
                       &model_.departedProjects.signalChanged(), &model_.tree.signalChanged()})
    signal->connect(sigc::track_object([this] { pageSync_.request(); }, *this));
  for (auto* signal : {&model_.setup.signalChanged(), &model_.sheet.signalChanged(), &model_.modal.signalChanged()})
    signal->connect(sigc::track_object([this] { modalSync_.request(); }, *this));
  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &MainWindow::applyTheme));
  applyTheme();
  syncNow();
}

MainWindow::~MainWindow() { unset_child(); }

void MainWindow::syncNow() {
  syncPage();
  syncModal();
}

void MainWindow::toastStatus() {
  const auto& message = model_.statusMessage.get();
  const auto kind = model_.page.get().kind;
  // The AI page and the settings show the message in place.
  if (!message || kind == AppPage::Kind::ai || kind == AppPage::Kind::settings) return;
  gchar* title = g_markup_escape_text(message->text.c_str(), -1);
  AdwToast* toast = adw_toast_new(title);
  g_free(title);
  adw_toast_set_timeout(toast, 6);
  adw_toast_overlay_add_toast(ADW_TOAST_OVERLAY(toasts_), toast);
}

void MainWindow::applyTheme() {
  const auto& settings = model_.currentSettings();
  themeRoot_.apply(settings.theme, settings.appearance);
}

void MainWindow::syncPage() {
  // A project or collection page whose id names nothing shows the home page; the key still
  // names the page the model holds.
  const auto& page = model_.page.get();
  std::string key = PageKey::of(page, model_.filter.get(), model_.showOnlyUncommitted.get());
  const bool missing = (page.kind == AppPage::Kind::project && !model_.project(page.id)) ||
                       (page.kind == AppPage::Kind::collection && !model_.node(page.id));
  if (missing) key += "|missing";
  if (key == pageKey_) return;
  // The settings page switches its section itself: no new page slides in.
  const bool staysOnSettings = page.kind == AppPage::Kind::settings && dynamic_cast<SettingsPage*>(page_);
  pageKey_ = std::move(key);
  if (staysOnSettings) return;
  page_ = makePage();
  pages_.switchTo(*page_);
}

Gtk::Widget* MainWindow::chromed(const AppPage& page, Gtk::Widget& content) {
  return Gtk::make_managed<ChromedPage>(model_, page, content);
}

Gtk::Widget* MainWindow::makePage() {
  const auto& page = model_.page.get();
  switch (page.kind) {
    case AppPage::Kind::project:
      if (const auto project = model_.project(page.id))
        return chromed(page, *Gtk::make_managed<ProjectDetailView>(model_, *project, project->root));
      break;
    case AppPage::Kind::collection:
      if (const auto node = model_.node(page.id)) return chromed(page, *Gtk::make_managed<CollectionView>(model_, *node));
      break;
    case AppPage::Kind::folder:
      return chromed(page, *Gtk::make_managed<ProjectDetailView>(model_, std::nullopt, std::filesystem::path(page.id)));
    case AppPage::Kind::tasks: return Gtk::make_managed<TasksPage>(model_);
    case AppPage::Kind::settings: return Gtk::make_managed<SettingsPage>(model_, page.section);
    case AppPage::Kind::ai: return Gtk::make_managed<AIPage>(model_);
    case AppPage::Kind::home: break;
  }
  return Gtk::make_managed<HomeView>(model_);
}

void MainWindow::syncModal() {
  std::optional<std::string> setupID;
  if (const auto& setup = model_.setup.get()) setupID = setup->project.id;
  std::optional<std::string> modalID;
  if (const auto& modal = model_.modal.get()) modalID = modal->id;
  const auto key = PageKey::modal(setupID, model_.sheet.get(), modalID);
  if (key == modalKey_) return;
  modalKey_ = key;
  if (!key) {
    modals_->dismiss();
    return;
  }
  std::function<void()> onClose;
  if (key->starts_with("modal-")) onClose = [this] { model_.modal.set(std::nullopt); };
  else if (!key->starts_with("setup-"))
    onClose = [this] {
      if (model_.sheet.get()) model_.sheet.set(std::nullopt);
    };
  else onClose = [] {};
  modals_->present(*key, [this, shown = *key] { return makeDialog(shown); }, onClose);
}

Gtk::Widget* MainWindow::makeDialog(const std::string& key) {
  if (key.starts_with("modal-")) {
    const auto& modal = model_.modal.get();
    return modal ? modal->view() : nullptr;
  }
  return Sheets::make(model_, key);
}

}  // namespace quor
