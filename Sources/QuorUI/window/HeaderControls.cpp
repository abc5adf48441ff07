/*
 * Builds the header's glass controls: round buttons, a search field and a two-way view toggle. The
 * search entry and its observable mirror each other: typing writes to the observable, whose change
 * signal leads back through `sync` to the entry. The toggle holds no mode of its own but reads it
 * through one callback and hands clicks to another, so its look follows only when `sync` is
 * called.
 */
#include "QuorUI/window/HeaderControls.hpp"

#include <gtkmm/eventcontrollerkey.h>

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Glass.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/window/ViewStyle.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

// The search text's width, and the least it gives way to.
constexpr int searchWidth = 180;
constexpr int searchNarrowest = 120;

constexpr const char* headerControlsCss = R"css(
.quor-header-circle { min-width: 38px; min-height: 38px; padding: 0; color: @quor_fg; box-shadow: none; }
.quor-header-circle image { -gtk-icon-size: 14px; }
.quor-header-circle.prominent { background-color: @quor_accent; color: @quor_on_accent; }
.quor-header-circle.prominent image { -gtk-icon-size: 16px; }
.quor-header-circle:active { transform: scale(0.95); }
.quor-header-search { min-height: 38px; padding: 0 14px; }
.quor-header-search image { color: @quor_fg2; }
.quor-header-search entry { background: none; border: none; box-shadow: none; outline: none; min-height: 0; padding: 0; color: @quor_fg; }
.quor-header-search button { background: none; border: none; box-shadow: none; min-width: 0; min-height: 0; padding: 0; color: @quor_fg3; }
.quor-header-toggle { padding: 3px; }
.quor-header-toggle button { min-width: 34px; min-height: 32px; padding: 0; border-radius: 999px; border: none; background: none; box-shadow: none; color: @quor_fg2; }
.quor-header-toggle button image { -gtk-icon-size: 13px; }
.quor-header-toggle button.selected { background-color: @quor_accent_soft; color: @quor_accent_text; }
)css";

}  // namespace

HeaderCircleButton::HeaderCircleButton(const std::string& symbol, const std::string& help, bool prominent,
                                       std::function<void()> action)
    : action_(std::move(action)) {
  ViewStyle::install(headerControlsCss);
  styleCircle(*this, symbol, prominent);
  set_icon_name(Symbols::iconName(symbol));
  Tooltip::set(*this, help);
  // Takes the name from the help text, so the tooltip has to be set first.
  AccessibleName::fromTooltip(*this);
  set_valign(Gtk::Align::CENTER);
  // `track_object` ties the handler to this button, so it can't run on one that is already
  // destroyed. An empty action makes the click do nothing.
  signal_clicked().connect(sigc::track_object(
      [this] {
        if (action_) action_();
      },
      *this));
}

// Takes any widget, so one of another class can look like these buttons; it installs the
// stylesheet itself, as such a widget may be made before the first of them.
void HeaderCircleButton::styleCircle(Gtk::Widget& widget, const std::string& symbol, bool prominent) {
  ViewStyle::install(headerControlsCss);
  widget.add_css_class("quor-header-circle");
  Glass::quorGlass(widget, QuorGlassStyle::regular(), GlassShape::circle);
  if (prominent) widget.add_css_class("prominent");
}

HeaderBackButton::HeaderBackButton(std::function<void()> action)
    : HeaderCircleButton("chevron.left", "Back to projects", false, std::move(action)) {}

HeaderSearchField::HeaderSearchField(Observable<std::string>& text)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 6), text_(text), entryWidth_(entry_, searchWidth) {
  ViewStyle::install(headerControlsCss);
  add_css_class("quor-header-search");
  Glass::quorGlass(*this, QuorGlassStyle::regular(), GlassShape::capsule);
  set_valign(Gtk::Align::CENTER);
  symbol_.set_from_icon_name(Symbols::iconName("magnifyingglass"));
  AccessibleName::decorative(symbol_);
  entry_.set_placeholder_text("Search projects");
  // 180 wide; at the window's narrowest, rather than cut the page title, it gives some up.
  entry_.set_size_request(searchNarrowest, -1);
  entry_.set_hexpand(false);
  entry_.set_valign(Gtk::Align::CENTER);
  clear_.set_icon_name(Symbols::iconName("xmark.circle.fill"));
  Tooltip::set(clear_, "Clear");
  AccessibleName::set(clear_, "Clear search");
  AccessibleName::set(entry_, "Search projects");
  clear_.set_valign(Gtk::Align::CENTER);
  append(symbol_);
  append(entryWidth_);
  append(clear_);
  // The observable's signal comes back to `sync`, which finds both texts equal and leaves the
  // entry alone.
  entry_.signal_changed().connect(sigc::track_object([this] { text_.set(entry_.get_text()); }, *this));
  // Clearing goes through the observable too, and `sync` then empties the entry and hides this
  // button.
  clear_.signal_clicked().connect(sigc::track_object([this] { text_.set(""); }, *this));
  // Escape in a field with text clears it, as search fields on this desktop do; an empty field
  // leaves Escape to the window.
  auto keys = Gtk::EventControllerKey::create();
  // Catches the key on its way down, before the text widget inside the entry gets it.
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  keys->signal_key_pressed().connect(sigc::track_object(
                                         [this](guint key, guint, Gdk::ModifierType) {
                                           if (key != GDK_KEY_Escape || text_.get().empty()) return false;
                                           text_.set("");
                                           // Only the Escape path announces the clearing; the
                                           // clear button sets the same empty text without a word.
                                           Spoken::say(entry_, "Search cleared.");
                                           return true;
                                         },
                                         *this),
                                     false);
  entry_.add_controller(keys);
  // `mem_fun` alone is enough here: the field is trackable through its Gtk base, so the connection
  // ends with it.
  text_.signalChanged().connect(sigc::mem_fun(*this, &HeaderSearchField::sync));
  // Takes over a text the observable already holds, and hides the clear button when there is none.
  sync();
}

void HeaderSearchField::sync() {
  // Replacing the text while the user types would move the cursor and emit `changed` again, so the
  // entry is written only when it differs.
  if (entry_.get_text().raw() != text_.get()) entry_.set_text(text_.get());
  clear_.set_visible(!text_.get().empty());
}

HeaderViewModeToggle::HeaderViewModeToggle(std::function<ViewMode()> mode, std::function<void(ViewMode)> setMode)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 2), mode_(std::move(mode)), setMode_(std::move(setMode)) {
  ViewStyle::install(headerControlsCss);
  add_css_class("quor-header-toggle");
  Glass::quorGlass(*this, QuorGlassStyle::regular(), GlassShape::capsule);
  set_valign(Gtk::Align::CENTER);
  // Sets up either button the same way, in the order they are to stand. `mode` is the button's own
  // value here and hides the constructor's parameter, which has already been moved from.
  const auto segment = [this](Gtk::Button& button, ViewMode mode, const char* symbol, const char* help) {
    button.set_icon_name(Symbols::iconName(symbol));
    Tooltip::set(button, help);
    AccessibleName::fromTooltip(button);
    AccessibleName::makeOption(button);
    // The current mode isn't tested, so a click on the selected button hands over the same mode
    // again.
    button.signal_clicked().connect(sigc::track_object([this, mode] { setMode_(mode); }, *this));
    append(button);
  };
  segment(cards_, ViewMode::cards, "square.grid.2x2", "Cards");
  segment(folders_, ViewMode::folders, "list.bullet.indent", "Folders");
  sync();
}

// Reads the mode once for both buttons, so exactly one is marked when it is cards or folders. A
// click doesn't call this itself; it only goes to `setMode_`.
void HeaderViewModeToggle::sync() {
  const auto mode = mode_();
  // In folders mode `cards_` loses the class and `folders_` gains it. Adding a class that is there
  // or removing one that isn't changes nothing, so repeated calls do no harm.
  for (auto [button, own] : {std::pair{&cards_, ViewMode::cards}, std::pair{&folders_, ViewMode::folders}}) {
    if (mode == own) button->add_css_class("selected");
    else button->remove_css_class("selected");
    // The class changes only the look; this gives assistive technology the same state, so the two
    // have to be set together.
    AccessibleName::setChosen(*button, mode == own);
  }
}

}  // namespace quor
