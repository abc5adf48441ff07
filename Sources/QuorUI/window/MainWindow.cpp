#include "QuorUI/window/MainWindow.hpp"

#include <adwaita.h>

#include <glibmm/main.h>
#include <gtkmm/label.h>
#include <gtkmm/settings.h>
#include <gtkmm/shortcutcontroller.h>

#include <algorithm>
#include <cmath>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/ai/AIPage.hpp"
#include "QuorUI/ai/ProjectAIPanel.hpp"
#include "QuorUI/app/Breadcrumbs.hpp"
#include "QuorUI/browser/CollectionView.hpp"
#include "QuorUI/browser/LogPanel.hpp"
#include "QuorUI/browser/ProjectDetailView.hpp"
#include "QuorUI/browser/RunPill.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/FocusRing.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/WindowStyler.hpp"
#include "QuorUI/design/WrappingText.hpp"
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
#include "QuorUI/window/PageHeader.hpp"
#include "QuorUI/window/PageHeading.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor {
namespace {

constexpr const char* mainWindowCss = R"css(
.quor-detail { background-color: @quor_canvas; }
windowcontrols.quor-window-buttons button { min-width: 24px; min-height: 24px; }
/* A toast is the page's colours turned round, solid: the platform's is translucent, and its text
   fades into whatever lies under it. */
toast { background-color: @quor_fg; color: @quor_canvas; box-shadow: 0 6px 18px rgba(0,0,0,0.25); }
)css";

// The widget whose width the toasts keep clear of, set on their overlay.
constexpr const char* toastsClearOfKey = "quor-toasts-clear-of";

void closeOpenMenus(GtkWidget* widget) {
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
    if (GTK_IS_POPOVER(child) && gtk_widget_get_visible(child)) gtk_popover_popdown(GTK_POPOVER(child));
    closeOpenMenus(child);
  }
}

// libadwaita 1.2 gives a toast's close button only an icon: a screen reader, and Tab, would
// meet a bare "button". Its action button reads its title twice over ("Show logs Show logs"):
// it is named once. Returns the close button.
GtkWidget* nameButtons(GtkWidget* toast) {
  GtkWidget* close = nullptr;
  for (GtkWidget* part = gtk_widget_get_first_child(toast); part; part = gtk_widget_get_next_sibling(part)) {
    if (!GTK_IS_BUTTON(part)) continue;
    if (const char* title = gtk_button_get_label(GTK_BUTTON(part))) {
      AccessibleName::set(*Glib::wrap(part), title);
    } else if (g_strcmp0(gtk_button_get_icon_name(GTK_BUTTON(part)), "window-close-symbolic") == 0) {
      gtk_widget_set_tooltip_text(part, "Dismiss");
      AccessibleName::set(*Glib::wrap(part), MainWindow::dismissToastName);
      close = part;
    }
  }
  return close;
}

// A toast rises over the content column: centred on the whole window, it would lie over the
// sidebar's footer (the avatar, the name and the settings button).
void keepClearOfSidebar(GtkWidget* toast, GtkWidget* overlay) {
  auto* sidebar = static_cast<GtkWidget*>(g_object_get_data(G_OBJECT(overlay), toastsClearOfKey));
  graphene_rect_t bounds{};
  if (sidebar && gtk_widget_compute_bounds(sidebar, overlay, &bounds))
    gtk_widget_set_margin_start(toast, static_cast<int>(std::lround(bounds.origin.x + bounds.size.width)));
}

// The title asks for the width of its widest line (`toastTitle`), and the overlay asks the
// window for the toast's whole width: at the narrowest window, with the desktop's text larger or
// beside the toast's button, that would widen the window past its minimum, and it would stay so.
// The widest line gives way until the toast fits the overlay of the narrowest window; the title
// wraps sooner.
void fitNarrowestWindow(GtkWidget* toast, GtkWidget* title, GtkWidget* overlay) {
  GtkWidget* window = GTK_WIDGET(gtk_widget_get_root(overlay));
  GdkSurface* surface = gtk_native_get_surface(GTK_NATIVE(window));
  int least = 0;
  gtk_widget_get_size_request(window, &least, nullptr);
  // The window's least width holds its frame (the decorations' border and shadow) too.
  const int beside = surface ? gdk_surface_get_width(surface) - gtk_widget_get_width(overlay) : 0;
  const int room = least - std::max(0, beside);
  if (room <= 0 || gtk_widget_get_width(overlay) <= 0) return;
  for (int chars = gtk_label_get_width_chars(GTK_LABEL(title)); chars > 1;) {
    int toastLeast = 0, titleLeast = 0;
    gtk_widget_measure(toast, GTK_ORIENTATION_HORIZONTAL, -1, &toastLeast, nullptr, nullptr, nullptr);
    if (toastLeast <= room) return;
    gtk_widget_measure(title, GTK_ORIENTATION_HORIZONTAL, -1, &titleLeast, nullptr, nullptr, nullptr);
    if (titleLeast <= 0) return;
    const int fitting = chars * std::max(0, titleLeast - (toastLeast - room)) / titleLeast;
    chars = std::clamp(fitting, 1, chars - 1);
    // Its widest line too: libadwaita gives the toast the height the title takes at that width.
    gtk_label_set_width_chars(GTK_LABEL(title), chars);
    gtk_label_set_max_width_chars(GTK_LABEL(title), chars);
  }
}

// Whether the keyboard is in `widget`'s window: what is said there reaches the user. A message
// that comes while another window is in use (the quick panel) is said there, never later, on
// whichever control this window's focus was left on.
bool inWindowInUse(GtkWidget* widget) {
  GtkRoot* root = gtk_widget_get_root(widget);
  return root && GTK_IS_WINDOW(root) && gtk_window_is_active(GTK_WINDOW(root));
}

// A toast is heard where a screen reader reads, once, as it comes on screen: a toast waiting
// behind another comes when that one is dismissed. Its toast widget is made by the overlay as
// it shows the toast.
void toastShown(GtkWidget* title, gpointer overlay) {
  constexpr const char* saidKey = "quor-toast-said";
  GtkWidget* toast = gtk_widget_get_parent(title);
  while (toast && std::string_view(G_OBJECT_TYPE_NAME(toast)) != "AdwToastWidget") toast = gtk_widget_get_parent(toast);
  if (toast) {
    keepClearOfSidebar(toast, GTK_WIDGET(overlay));
    fitNarrowestWindow(toast, title, GTK_WIDGET(overlay));
  }
  GtkWidget* close = toast ? nameButtons(toast) : nullptr;
  if (!close || g_object_get_data(G_OBJECT(title), saidKey)) return;
  g_object_set_data(G_OBJECT(title), saidKey, GINT_TO_POINTER(1));
  if (!inWindowInUse(title)) return;
  // What the focus already says (a run's failure, said by its run control) is not said twice.
  const char* text = gtk_label_get_text(GTK_LABEL(title));
  if (!Spoken::stillSays(*Glib::wrap(close), text)) Spoken::say(*Glib::wrap(close), text);
}

// The toast's title as a notification of its own, which assistive technologies present as one.
// libadwaita 1.2 would cut a title at the window's width, and a message may end with what
// matters most (where a file was set aside): it wraps instead, within a bound, for without one
// the toast takes the whole line's width and pushes its close button out. libadwaita gives a
// toast the height its widest line takes, and then never less width than that line: the bound
// keeps a toast with its button inside the content column of the narrowest window, narrowed
// further where the desktop's text is larger (`fitNarrowestWindow`). Short of the
// bound, the title asks for its whole width, else libadwaita would wrap it early with room beside
// it ("seed-db stopped: Exited / with code 0: done").
GtkWidget* toastTitle(const std::string& text, GtkWidget* overlay) {
  constexpr long widestLine = 54;  // characters
  const int textChars = static_cast<int>(std::min(g_utf8_strlen(text.c_str(), -1), widestLine));
  auto* title = GTK_WIDGET(g_object_new(GTK_TYPE_LABEL, "accessible-role", GTK_ACCESSIBLE_ROLE_ALERT, "label",
                                        text.c_str(), "wrap", TRUE, "wrap-mode", PANGO_WRAP_WORD_CHAR, "width-chars",
                                        textChars, "max-width-chars", static_cast<int>(widestLine), "xalign", 0.0F,
                                        "hexpand", TRUE, nullptr));
  gtk_widget_add_css_class(title, "heading");
  WrappingText::breakWithoutHyphens(*Glib::wrap(GTK_LABEL(title)));
  g_signal_connect_object(title, "map", G_CALLBACK(toastShown), overlay, G_CONNECT_AFTER);
  return title;
}

// A toast that offers to act stays longer: the user has to reach its button.
AdwToast* toastSaying(const std::string& text, GtkWidget* overlay, const char* action = nullptr) {
  return ADW_TOAST(g_object_new(ADW_TYPE_TOAST, "custom-title", toastTitle(shownText(text), overlay), "timeout",
                                action ? 12 : 6, "button-label", action, nullptr));
}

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
  set_default_size(1280, 820);
  set_size_request(960, 640);
  FocusRing::keepWhileTyping(*this);
  add_css_class("quor-window");
  context_ = &WindowContext::attach(*this, themeRoot_);
  WindowStyler::style(*this, *context_);
  pages_.set_hexpand(true);
  pages_.add_css_class("quor-detail");
  split_.append(sidebar_);
  split_.append(pages_);
  cover_ = std::make_unique<OnboardingCover>(model_, split_);
  // A dialog whose opener went with the page it opened on (Create opens the new project's
  // page) gives the focus to the new page's title.
  modals_ = std::make_unique<ModalPresenter>(*cover_,
                                             [this] { return page_ ? &PageHeading::entrance(*page_) : nullptr; });
  // Messages the current page has no place for (an address no browser would open) rise as a
  // toast over everything; every message is heard at the focus, a toast's as it shows.
  toasts_ = adw_toast_overlay_new();
  adw_toast_overlay_set_child(ADW_TOAST_OVERLAY(toasts_), GTK_WIDGET(modals_->gobj()));
  g_object_set_data(G_OBJECT(toasts_), toastsClearOfKey, sidebar_.gobj());
  chrome_.set_child(*Gtk::manage(Glib::wrap(toasts_)));
  // Above the dialogs and the walkthrough, as a title bar's buttons are: a long install in a
  // sheet never keeps the window from being minimised or closed.
  windowControls_.add_css_class("quor-window-buttons");
  windowControls_.set_halign(Gtk::Align::END);
  windowControls_.set_valign(Gtk::Align::START);
  chrome_.add_overlay(windowControls_);
  set_child(chrome_);
  context_->windowIsFullScreen.signalChanged().connect(sigc::mem_fun(*this, &MainWindow::syncWindowControls));
  windowControls_.property_empty().signal_changed().connect(sigc::mem_fun(*this, &MainWindow::syncWindowControls));
  windowControls_.signal_map().connect(sigc::mem_fun(*this, &MainWindow::syncWindowControls));
  Gtk::Settings::get_default()->property_gtk_decoration_layout().signal_changed().connect(sigc::track_object(
      [this] { Glib::signal_idle().connect_once(sigc::track_object([this] { syncWindowControls(); }, *this)); },
      *this));
  model_.statusMessage.signalChanged().connect(sigc::mem_fun(*this, &MainWindow::toastStatus));
  model_.signalServiceEnded().connect(sigc::mem_fun(*this, &MainWindow::toastEnding));

  for (auto* signal : {&model_.page.signalChanged(), &model_.filter.signalChanged(),
                       &model_.showOnlyUncommitted.signalChanged(), &model_.projects.signalChanged(),
                       &model_.departedProjects.signalChanged(), &model_.tree.signalChanged()})
    signal->connect(sigc::track_object([this] { pageSync_.request(); }, *this));
  for (auto* signal : {&model_.setup.signalChanged(), &model_.sheet.signalChanged(), &model_.modal.signalChanged()})
    signal->connect(sigc::track_object([this] { modalSync_.request(); }, *this));
  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &MainWindow::applyTheme));
  signal_close_request().connect(sigc::mem_fun(*this, &MainWindow::letGoBeforeClosing), false);
  addKeys();
  applyTheme();
  syncNow();
  // What the model said as it was made (a store's file it could not read) rises in the first
  // window, which was not there to hear it; a window opened later does not say it again.
  if (const auto fromStart = model_.takeMessageFromStart()) toastMessage(*fromStart);
}

// What the window holds goes while the window is whole: a page or a dialog that goes may write
// to the model (a view closes its own dialog), and the window follows the model.
MainWindow::~MainWindow() {
  unset_child();
  modals_.reset();
  cover_.reset();
  pages_.clear();
}

// GTK 4.8 on X11 keeps the grab of a menu still open when its window hides, so the next window
// would take neither a click nor a close; and a text field that had the focus goes on blinking
// in a hidden window, warning that it never saw the focus leave. Both go before the window.
bool MainWindow::letGoBeforeClosing() {
  closeOpenMenus(GTK_WIDGET(gobj()));
  unset_focus();
  return false;
}

void MainWindow::syncNow() {
  syncPage();
  syncModal();
}

// In full screen the window has no buttons; otherwise they sit centred on the page header's
// bar at its end inset, and the header keeps their room, so they never lie over its controls.
void MainWindow::syncWindowControls() {
  const bool shown = !context_->windowIsFullScreen.get() && !windowControls_.get_empty();
  windowControls_.set_visible(!context_->windowIsFullScreen.get());
  int width = 0;
  if (shown) {
    int minimum = 0, height = 0, ignored = 0;
    windowControls_.set_margin(0);
    windowControls_.measure(Gtk::Orientation::VERTICAL, -1, minimum, height, ignored, ignored);
    windowControls_.measure(Gtk::Orientation::HORIZONTAL, -1, minimum, width, ignored, ignored);
    windowControls_.set_margin_top(std::max(0, (PageHeader::barHeight - height) / 2));
    windowControls_.set_margin_end(PageHeader::barInset);
  }
  context_->windowControlsWidth.set(width);
}

// A page that shows messages in place shows one raised while it is shown (`MessageInPlace`);
// any other rises as a toast, and is done once the toast goes.
void MainWindow::toastStatus() {
  const auto& message = model_.statusMessage.get();
  if (!message) return;
  // The settings rail changes the section shown without changing the model's page: what the
  // page shows decides whether the message is already said there.
  AppPage shown = model_.page.get();
  if (auto* settings = dynamic_cast<SettingsPage*>(page_)) shown = AppPage::settings(settings->selected());
  if (!StatusMessage::isShownInPlace(shown)) return toastMessage(*message);
  if (page_ && inWindowInUse(page_->gobj())) Spoken::say(*page_, message->text);
}

void MainWindow::toastMessage(const StatusMessage& message) {
  adw_toast_overlay_add_toast(ADW_TOAST_OVERLAY(toasts_), toastSaying(message.text, toasts_));
}

// A service that ended by itself leaves no row when its code was 0: the toast says it wherever
// the user is, and takes them to what it printed.
void MainWindow::toastEnding(const ServiceEnding& ending) {
  AdwToast* shown = toastSaying(ending.text, toasts_, showLogsTitle);
  struct Target {
    MainWindow* window;
    std::string projectID;
  };
  g_signal_connect_data(
      shown, "button-clicked",
      G_CALLBACK(+[](AdwToast*, gpointer data) {
        const auto* target = static_cast<Target*>(data);
        target->window->showLogs(target->projectID);
      }),
      new Target{this, ending.id.projectID}, [](gpointer data, GClosure*) { delete static_cast<Target*>(data); },
      GConnectFlags(0));
  adw_toast_overlay_add_toast(ADW_TOAST_OVERLAY(toasts_), shown);
}

// The toast's button sits outside the page: the log it opens takes the keyboard from it.
void MainWindow::showLogs(const std::string& projectID) {
  model_.showLogs(projectID);
  syncPage();
  if (LogPanel* logs = page_ ? LogPanel::in(*page_) : nullptr) logs->grab_focus();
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
  const AppPage left = std::exchange(shownPage_, page);
  if (staysOnSettings) return;
  page_ = makePage();
  pages_.switchTo(*page_);
  // Back from a page opened from a card, the keyboard goes on from that card.
  if (cards_ && FocusSuccession::holds(*page_))
    cards_->focusCardOnceShown(Breadcrumbs::cardsLeadingTo(left, model_.breadcrumbs(left)));
  // The window is called after the page it shows, as a screen reader names the window.
  set_title(PageHeading::windowTitle(page_));
  // Opened from the sidebar, whose row keeps the focus, the page is heard there, once it has
  // laid out what it opens with.
  if (FocusSuccession::holds(sidebar_))
    Glib::signal_idle().connect_once(sigc::track_object(
                                         [this] {
                                           if (page_ && FocusSuccession::holds(sidebar_))
                                             Spoken::say(sidebar_, PageHeading::openedLine(*page_));
                                         },
                                         *this),
                                     Glib::PRIORITY_HIGH_IDLE);
}

Gtk::Widget* MainWindow::chromed(const AppPage& page, Gtk::Widget& content,
                                 const Glib::RefPtr<Gtk::Adjustment>& scrolling) {
  return Gtk::make_managed<ChromedPage>(model_, page, content, scrolling);
}

Gtk::Widget* MainWindow::makePage() {
  const auto& page = model_.page.get();
  cards_ = nullptr;
  switch (page.kind) {
    case AppPage::Kind::project:
      if (const auto project = model_.project(page.id)) {
        auto* detail = Gtk::make_managed<ProjectDetailView>(model_, *project, project->root);
        auto* shown = chromed(page, *detail, detail->scroller().get_vadjustment());
        if (auto* heading = PageHeading::of(*shown)) detail->describeOn(*heading);
        return shown;
      }
      break;
    case AppPage::Kind::collection:
      if (const auto node = model_.node(page.id)) {
        auto* collection = Gtk::make_managed<CollectionView>(model_, *node);
        cards_ = &collection->rows();
        return chromed(page, *collection, collection->rows().get_vadjustment());
      }
      break;
    case AppPage::Kind::folder: {
      auto* detail = Gtk::make_managed<ProjectDetailView>(model_, std::nullopt, std::filesystem::path(page.id));
      return chromed(page, *detail, detail->scroller().get_vadjustment());
    }
    case AppPage::Kind::tasks: return Gtk::make_managed<TasksPage>(model_);
    case AppPage::Kind::settings: return Gtk::make_managed<SettingsPage>(model_, page.section);
    case AppPage::Kind::ai: return Gtk::make_managed<AIPage>(model_);
    case AppPage::Kind::home: break;
  }
  auto* home = Gtk::make_managed<HomeView>(model_);
  cards_ = &home->rows();
  return home;
}

// Alt+Left goes back one level, as in the desktop's other applications; Ctrl+F goes to the search
// of the projects, from any page. A terminal keeps both for its shell, and neither reaches past a
// dialog or the walkthrough.
void MainWindow::addKeys() {
  auto keys = Gtk::ShortcutController::create();
  const auto bind = [&](const char* trigger, bool (MainWindow::*act)()) {
    keys->add_shortcut(Gtk::Shortcut::create(
        Gtk::ShortcutTrigger::parse_string(trigger),
        Gtk::CallbackAction::create(sigc::track_object(
            [this, act](Gtk::Widget&, const Glib::VariantBase&) { return takesWindowKeys() && (this->*act)(); },
            *this))));
  };
  bind("<Alt>Left", &MainWindow::goBackOneLevel);
  bind("<Control>f", &MainWindow::focusProjectSearch);
  add_controller(keys);
}

bool MainWindow::goBackOneLevel() {
  model_.goBack();
  return true;
}

bool MainWindow::focusProjectSearch() {
  if (!dynamic_cast<HomeView*>(page_)) {
    model_.page.set(AppPage::home());
    syncPage();
  }
  auto* home = dynamic_cast<HomeView*>(page_);
  return home && home->searchField().entry().grab_focus();
}

bool MainWindow::takesWindowKeys() { return !modalKey_ && !cover_->walkthrough(); }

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
  // A dialog that closes itself gives the focus back at once, before the work its action then
  // starts can take the control that opened it out of use (a toolbar resting while git works).
  if (key->starts_with("modal-"))
    onClose = [this] {
      model_.modal.set(std::nullopt);
      syncModal();
    };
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
