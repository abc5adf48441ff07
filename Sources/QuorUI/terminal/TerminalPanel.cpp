/*
 * Shows the open terminals as a row of chips above an area that holds the selected terminal, its
 * text reader or an invitation to open one. Chips, keys and buttons do not change the list of
 * terminals here but call TerminalTabs, whose signals come back through syncTabs or syncSelection,
 * both ending in syncShown. The chips, their titles and their names run parallel by index. Only
 * the shown session has a host and a menu, and the menu has to go before its host. The focus is
 * moved along with whatever replaces the widget that had it.
 */
#include "QuorUI/terminal/TerminalPanel.hpp"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/root.h>
#include <vte/vte.h>

#include <algorithm>

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/terminal/TerminalColours.hpp"
#include "QuorUI/terminal/TerminalPanelRules.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor {
namespace {

constexpr const char* terminalPanelCss = R"css(
.quor-terminal-tab {
  border-radius: 999px;
  padding: 2px 2px 2px 10px;
  font-size: 11px;
  background-color: @quor_surface;
  color: @quor_fg2;
  box-shadow: inset 0 0 0 1px @quor_line;
}
.quor-terminal-tab label { font-weight: 500; }
.quor-terminal-tab image { -gtk-icon-size: 11px; }
.quor-terminal-tab.selected { background-color: @quor_accent; color: @quor_on_accent; box-shadow: none; }
/* A close button the pointer finds easily, within the capsule's height. */
.quor-terminal-tab button {
  background: none; border: none; box-shadow: none; border-radius: 999px;
  padding: 0; min-width: 24px; min-height: 24px; color: inherit;
}
.quor-terminal-tab button:hover { background-color: alpha(currentColor, 0.14); }
.quor-terminal-tab button:active { background-color: alpha(currentColor, 0.22); }
.quor-terminal-tab button image { -gtk-icon-size: 10px; }
/* The terminal draws its own background, the theme's surface: the edge is the host's, as a
   card's is. */
.quor-terminal-host { border-radius: 14px; border: 1px solid @quor_line; }
/* Room inside the rounded corner, so it never clips the first character. */
.quor-terminal-host vte-terminal { padding: 10px 12px; }
.quor-terminal-heading { font-size: 20px; font-weight: 700; color: @quor_fg; }
.quor-terminal-invitation { color: @quor_fg2; }
/* The text to read shows where the keys go, as a text field does. */
.quor-terminal-reader .quor-log-view:focus-within { box-shadow: inset 0 0 0 2px alpha(@quor_accent, 0.5); }
)css";

// The terminal fills the page's height below its tabs. The smallest window leaves it about 300:
// no less than this, its frame ends above the window's edge there, with the page's inset below
// it, as the other tabs' content does.
constexpr int hostLeastHeight = 240;

// Keeps the sessions' order, so an index found among the ids also fits the sessions.
std::vector<std::string> sessionIDs(const TerminalTabs::SessionList& sessions) {
  std::vector<std::string> ids;
  for (const auto& session : sessions) ids.push_back(session->id());
  return ids;
}

}  // namespace

TerminalPanel::TerminalPanel(TerminalTabs& tabs, std::filesystem::path directory)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 12),
      tabs_(tabs),
      directory_(std::move(directory)),
      openButton_("Open terminal", PillStyle::prominent, std::nullopt, [this] { openTerminal(); }),
      reader_([this] { leaveReader(); }),
      theme_(*this, [this](const Theme& theme) { followTheme(theme); }) {
  ViewStyle::install(terminalPanelCss);
  add_css_class("quor-terminal-panel");
  buildTabRow();
  buildEmptyState();
  area_.set_vexpand(true);
  // Ahead of the terminal, which would give every key to its shell.
  auto keys = Gtk::EventControllerKey::create();
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  // Connected with false, the handler runs before the default ones, so its answer decides whether
  // a key goes further.
  keys->signal_key_pressed().connect(sigc::mem_fun(*this, &TerminalPanel::terminalKey), false);
  area_.add_controller(keys);
  reader_.set_visible(false);
  area_.append(reader_);
  append(row_);
  append(area_);
  tabs_.signalSessionsChanged().connect(sigc::mem_fun(*this, &TerminalPanel::syncTabs));
  tabs_.signalSelectedIDChanged().connect(sigc::mem_fun(*this, &TerminalPanel::syncSelection));
  // Terminals may be open already, so the first sync is run by hand, once the row and the area are
  // in place.
  syncTabs();
}

void TerminalPanel::buildTabRow() {
  // External lets the chips overflow and scroll sideways without a scroll bar and without forcing
  // the panel to their full width.
  scroller_.set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::NEVER);
  scroller_.set_hexpand(true);
  scroller_.set_child(chipBox_);
  plus_ = std::make_unique<IconButton>(
      "plus", TerminalPanelRules::newTerminalHelp(TerminalPanelRules::folderName(directory_)), [this] { openTerminal(); });
  plus_->set_valign(Gtk::Align::CENTER);
  row_.append(scroller_);
  row_.append(*plus_);
}

void TerminalPanel::buildEmptyState() {
  empty_.set_size_request(-1, 300);
  empty_.set_hexpand(true);
  empty_.set_vexpand(true);
  empty_.set_valign(Gtk::Align::CENTER);
  illustration_.set_size_request(150, 150);
  illustration_.set_halign(Gtk::Align::CENTER);
  heading_.set_text("Run things by hand");
  heading_.add_css_class("quor-terminal-heading");
  invitation_.set_text(TerminalPanelRules::invitation(TerminalPanelRules::folderName(directory_)));
  invitation_.add_css_class("quor-terminal-invitation");
  invitation_.set_wrap(true);
  invitation_.set_justify(Gtk::Justification::CENTER);
  openButton_.set_halign(Gtk::Align::CENTER);
  empty_.append(illustration_);
  empty_.append(heading_);
  empty_.append(invitation_);
  empty_.append(openButton_);
}

void TerminalPanel::openTerminal() { tabs_.open(directory_); }

void TerminalPanel::followTheme(const Theme& theme) {
  illustration_.setPalette(theme.palette);
  // Only the shown terminal is recoloured; another gets its colours in syncShown when its turn
  // comes.
  if (host_) TerminalColours::of(theme).applyTo(host_->session()->view());
}

// True consumes the key, false lets it go on to the shell.
bool TerminalPanel::terminalKey(guint keyval, guint, Gdk::ModifierType state) {
  // Keys pressed in the reader, which shares the area, pass through untouched, as do all while no
  // terminal is shown.
  if (!host_ || !FocusSuccession::holds(*host_)) return false;
  switch (TerminalPanelRules::terminalKey(keyval, state)) {
    case TerminalPanelRules::TerminalKey::shell: return false;
    case TerminalPanelRules::TerminalKey::focusNext: return moveFocus(GTK_DIR_TAB_FORWARD);
    case TerminalPanelRules::TerminalKey::focusPrevious: return moveFocus(GTK_DIR_TAB_BACKWARD);
    case TerminalPanelRules::TerminalKey::close: tabs_.close(host_->session()->id()); return true;
    case TerminalPanelRules::TerminalKey::read: showReader(); return true;
    case TerminalPanelRules::TerminalKey::copy: host_->session()->copySelection(); return true;
    case TerminalPanelRules::TerminalKey::paste: host_->session()->paste(); return true;
    case TerminalPanelRules::TerminalKey::menu: menu_->openAtMiddle(); return true;
  }
  return false;
}

// The text takes the terminal's place, and the keys with it.
void TerminalPanel::showReader() {
  const auto& session = host_->session();
  reader_.read(session, terminalName(*session));
  reader_.set_visible(true);
  // The reader is made visible before this and the host hidden after it: a hidden widget cannot
  // take the focus, and hiding a host that has it would lose it.
  FocusSuccession::handOver(*host_, reader_.text());
  host_->set_visible(false);
}

void TerminalPanel::leaveReader() {
  if (!host_) return closeReader();
  host_->set_visible(true);
  // The host is visible again by now and the reader not hidden yet, so the focus can still be
  // found in the reader and passed on. If it is elsewhere, it stays there.
  if (FocusSuccession::holds(reader_)) gtk_widget_grab_focus(GTK_WIDGET(host_->session()->view()));
  closeReader();
}

// Leaves the focus alone, so that it also serves when the session being read is closed or another
// is selected.
void TerminalPanel::closeReader() {
  reader_.stop();
  reader_.set_visible(false);
  if (host_) host_->set_visible(true);
}

// The names are worked out over all folders together, then those of ended sessions take their
// ended form. The name at an index belongs to the chip at the same index.
std::vector<std::string> TerminalPanel::terminalNames() const {
  std::vector<std::filesystem::path> folders;
  for (const auto& chip : chips_) folders.push_back(chip->session()->directory());
  auto names = TerminalPanelRules::terminalNames(folders);
  for (std::size_t index = 0; index < chips_.size(); ++index)
    if (chips_[index]->session()->hasEnded()) names[index] = TerminalPanelRules::endedName(names[index]);
  return names;
}

// Looks for the very same session object; the second of three chips gives the name at index 1, and
// a session without a chip gives an empty name.
std::string TerminalPanel::terminalName(const TerminalSession& session) const {
  const auto found = std::ranges::find_if(chips_, [&](const auto& chip) { return chip->session().get() == &session; });
  return found == chips_.end() ? "" : terminalNames()[static_cast<std::size_t>(found - chips_.begin())];
}

// As Tab moves it in a window, from the terminal on.
bool TerminalPanel::moveFocus(GtkDirectionType direction) {
  // The key counts as handled even without a root, so it never reaches the shell.
  if (auto* root = get_root()) g_signal_emit_by_name(root->gobj(), "move-focus", direction);
  return true;
}

// Takes the chip out of chips_ and closes the gap, so once syncTabs has asked for every session,
// the chips left over are those of closed ones.
std::unique_ptr<TerminalTabChip> TerminalPanel::takeChip(const std::string& id) {
  const auto found = std::ranges::find_if(chips_, [&](const auto& chip) { return chip->session()->id() == id; });
  if (found == chips_.end()) return nullptr;
  auto chip = std::move(*found);
  chips_.erase(found);
  return chip;
}

// Matches chips to sessions by id and keeps those that still fit. With chips A, B, C and sessions
// C, A, D, the chips C and A are taken over, D is made and B is retired.
void TerminalPanel::syncTabs() {
  std::vector<std::unique_ptr<TerminalTabChip>> ordered;
  for (const auto& session : tabs_.sessions()) {
    auto chip = takeChip(session->id());
    if (!chip) {
      const std::string id = session->id();
      chip = std::make_unique<TerminalTabChip>(
          session, [this, id] { tabs_.setSelectedID(id); }, [this, id] { tabs_.close(id); });
      // Tied to the chip, so the handler goes with it even if the session lives on.
      session->signalTitleChanged().connect(sigc::track_object([this] { syncTitles(); }, *chip));
      session->signalEndedChanged().connect(sigc::track_object(
          [this] {
            syncTitles();
            syncDescription();
          },
          *chip));
    }
    ordered.push_back(std::move(chip));
  }
  // A chip's own close button can lead here through tabs_.close, so a chip is taken off the row
  // but not destroyed yet: its callback may still be running.
  for (auto& gone : chips_) {
    chipBox_.remove(*gone);
    retired_.push_back(std::move(gone));
  }
  chips_ = std::move(ordered);
  // Without tabs the row's scroll pane would take the focus itself, as a box with no name.
  scroller_.set_can_focus(!chips_.empty());
  // Taking each chip out and appending it again leaves the box in the sessions' order. The chips
  // are owned by chips_, so they survive the moment without a parent.
  for (auto& chip : chips_) {
    if (chip->get_parent()) chipBox_.remove(*chip);
    chipBox_.append(*chip);
  }
  // One idle call clears all chips retired until it runs. It returns false to end itself, so a
  // later sync can schedule another, and tracking the panel cancels it if the panel goes first.
  if (!retired_.empty() && !retire_.connected())
    retire_ = Glib::signal_idle().connect(sigc::track_object(
        [this] {
          retired_.clear();
          return false;
        },
        *this));
  syncTitles();
  syncSelection();
}

void TerminalPanel::syncTitles() {
  std::vector<std::string> titles;
  for (const auto& chip : chips_) titles.push_back(chip->session()->title());
  const auto shown = TerminalPanelRules::tabTitles(titles);
  const auto names = terminalNames();
  for (std::size_t index = 0; index < chips_.size(); ++index) {
    chips_[index]->setTitle(shown[index]);
    // The name goes on the terminal's view, not on its chip, and is set for the terminals not
    // shown as well.
    AccessibleName::set(*Glib::wrap(GTK_WIDGET(chips_[index]->session()->view())), names[index]);
  }
}

// Covers only the shown terminal; syncShown calls this again for each new host, so one that ended
// while out of sight is described correctly once shown.
void TerminalPanel::syncDescription() {
  if (!host_) return;
  const auto& session = host_->session();
  gtk_accessible_update_property(GTK_ACCESSIBLE(session->view()), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION,
                                 TerminalPanelRules::keysHelp(session->hasEnded()).c_str(), -1);
}

void TerminalPanel::syncSelection() {
  for (auto& chip : chips_) chip->setSelected(tabs_.selectedID() == chip->session()->id());
  syncShown();
}

void TerminalPanel::syncShown() {
  const auto& sessions = tabs_.sessions();
  const auto index = TerminalPanelRules::shownIndex(sessionIDs(sessions), tabs_.selectedID());
  // The text of a terminal no longer shown goes with it.
  if (reader_.session() && (!index || reader_.session() != sessions[*index])) closeReader();
  if (!index) {
    // The invitation joins the area before the focus is handed over, as a button outside the
    // window could not take it.
    if (!empty_.get_parent()) area_.append(empty_);
    if (host_) {
      // The last terminal closed from the keyboard: the keys go on where a new one opens.
      FocusSuccession::handOver(*host_, openButton_);
      // The menu's destructor still uses the host, so the menu goes first, here and when changing
      // hosts below.
      menu_.reset();
      area_.remove(*host_);
      host_.reset();
    }
    return;
  }
  if (empty_.get_parent()) area_.remove(empty_);
  const auto& session = sessions[*index];
  // Each change of tabs or selection ends up here. An unchanged session keeps its host, so its
  // focus, an open menu and the reader in its place are left as they are.
  if (host_ && host_->session() == session) return;
  // A different session gets a host of its own, so the keys go to the terminal now shown.
  menu_.reset();
  if (host_) area_.remove(*host_);
  host_ = std::make_unique<TerminalHostView>(session);
  menu_ = std::make_unique<TerminalMenu>(*host_, session);
  // A terminal shown elsewhere before may have drawn under another theme.
  TerminalColours::of(WindowContext::themeOf(*this)).applyTo(session->view());
  host_->add_css_class("quor-terminal-host");
  host_->set_overflow(Gtk::Overflow::HIDDEN);
  // The width of -1 sets no minimum; only the height has one.
  host_->set_size_request(-1, hostLeastHeight);
  host_->set_vexpand(true);
  area_.append(*host_);
  syncDescription();
  // Comes last, because the view can take the focus only once its host is in the area.
  gtk_widget_grab_focus(GTK_WIDGET(session->view()));
}

}  // namespace quor
