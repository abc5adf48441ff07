#include "QuorUI/git/DiffView.hpp"

#include <gdk/gdkkeysyms.h>
#include <glib.h>
#include <giomm/menu.h>
#include <giomm/simpleactiongroup.h>
#include <gtkmm/eventcontrollerkey.h>
#include <gtkmm/signallistitemfactory.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/WrappingText.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/ListFocus.hpp"
#include "QuorUI/design/accessibility/SecondaryClick.hpp"
#include "QuorUI/git/GitStyle.hpp"
#include "QuorUI/git/GitText.hpp"

namespace quor {
namespace {

const char* tintClass(DiffTint tint) {
  switch (tint) {
    case DiffTint::added: return "added";
    case DiffTint::removed: return "removed";
    case DiffTint::hunk: return "hunk";
    case DiffTint::clear: break;
  }
  return nullptr;
}

class LineRow : public Gtk::Label {
 public:
  LineRow() {
    add_css_class("quor-diff-line");
    // A long line wraps within the diff's width, so its end shows without scrolling across.
    WrappingText::apply(*this);
    set_hexpand(true);
  }
  void show(const DiffView::Line& line, std::size_t position, bool picked) {
    position_ = position;
    const auto text = line.view();
    WrappingText::setText(*this, DiffView::shownLine(text));
    AccessibleName::nameCell(*this, DiffView::spokenLine(get_text().raw()));
    if (tinted_) remove_css_class(tinted_);
    tinted_ = tintClass(line.tint);
    if (tinted_) add_css_class(tinted_);
    setPicked(picked);
  }
  std::size_t position() const { return position_; }
  void setPicked(bool picked) {
    if (picked) add_css_class("picked");
    else remove_css_class("picked");
  }

 private:
  const char* tinted_ = nullptr;
  std::size_t position_ = 0;
};

// The row of a line, from a widget of the list: the row itself, something in it, or the cell
// the list holds it in.
LineRow* rowOf(Gtk::Widget* widget, const Gtk::Widget& list) {
  for (; widget && widget != &list; widget = widget->get_parent()) {
    if (auto* row = dynamic_cast<LineRow*>(widget)) return row;
    if (auto* row = dynamic_cast<LineRow*>(widget->get_first_child())) return row;
  }
  return nullptr;
}

// How far the pointer goes before a press picks lines: a click only puts the focus on its line.
constexpr double pickingDistance = 4;

// Whether a line keeps a hunk going: one of its lines (added, removed, context, git's "\ No
// newline at end of file") or a hunk's header; anything else heads the next file.
bool staysInHunk(std::string_view line) {
  return line.empty() || line.front() == '+' || line.front() == '-' || line.front() == ' ' || line.front() == '\\' ||
         line.starts_with("@@");
}

bool isCopy(guint key, Gdk::ModifierType state) {
  const bool control = (state & Gdk::ModifierType::CONTROL_MASK) == Gdk::ModifierType::CONTROL_MASK;
  return control && (key == GDK_KEY_c || key == GDK_KEY_C);
}

bool goesAcross(guint key) {
  return key == GDK_KEY_Left || key == GDK_KEY_KP_Left || key == GDK_KEY_Right || key == GDK_KEY_KP_Right;
}

// Escape, Left (the lines wrap: every line starts where Left would leave it) and Shift+Tab.
bool goesBack(guint key, Gdk::ModifierType state) {
  const bool shift = (state & Gdk::ModifierType::SHIFT_MASK) == Gdk::ModifierType::SHIFT_MASK;
  return key == GDK_KEY_Escape || key == GDK_KEY_Left || key == GDK_KEY_KP_Left || key == GDK_KEY_ISO_Left_Tab ||
         (key == GDK_KEY_Tab && shift);
}

}  // namespace

DiffTint DiffView::background(std::string_view line, bool inHunk) {
  if (line.starts_with("@@")) return DiffTint::hunk;
  if (!inHunk) return DiffTint::clear;
  if (line.starts_with('+')) return DiffTint::added;
  if (line.starts_with('-')) return DiffTint::removed;
  return DiffTint::clear;
}

std::vector<DiffView::Line> DiffView::lines(std::shared_ptr<const std::string> text) {
  std::vector<Line> result;
  const std::string& whole = *text;
  std::size_t start = 0;
  bool inHunk = false;
  while (true) {
    const void* found = std::memchr(whole.data() + start, '\n', whole.size() - start);
    const std::size_t end = found ? static_cast<std::size_t>(static_cast<const char*>(found) - whole.data()) : whole.size();
    const std::string_view line(whole.data() + start, end - start);
    inHunk = line.starts_with("@@") || (inHunk && staysInHunk(line));
    result.push_back(Line{text, start, end - start, background(line, inHunk)});
    if (!found) break;
    start = end + 1;
  }
  return result;
}

std::string DiffView::shownLine(std::string_view line) {
  if (line.empty()) return " ";
  // Only a line of more bytes than the limit can hold more characters than it.
  if (line.size() <= shownCharacters) return std::string(line);
  std::string shown = prefixCharacters(line, shownCharacters);
  if (shown.size() == line.size()) return shown;
  const std::string_view rest = line.substr(shown.size());
  const auto more = static_cast<std::size_t>(g_utf8_strlen(rest.data(), static_cast<gssize>(rest.size())));
  return shown + " \u2026 " + GitText::grouped(more) + (more == 1 ? " more character" : " more characters");
}

std::string DiffView::spokenLine(std::string_view shown) {
  if (shown.find_first_not_of(" \t") == std::string_view::npos) return "Blank line";
  return std::string(shown);
}

DiffView::LineGrid::LineGrid() : Glib::ObjectBase("QuorDiffLines") { ListFocus::installOneStop(*this); }

DiffView::DiffView()
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      model_(ValueListModel<Line>::create([](const Line&, const Line&) { return false; })) {
  GitStyle::install();
  add_css_class("quor-diff");
  add_css_class("quor-git-surface");
  set_hexpand(true);
  set_vexpand(true);

  empty_.set_text(emptyText);
  empty_.add_css_class("quor-diff-empty");
  empty_.set_halign(Gtk::Align::CENTER);
  empty_.set_valign(Gtk::Align::CENTER);
  empty_.set_wrap(true);
  empty_.set_justify(Gtk::Justification::CENTER);

  auto factory = Gtk::SignalListItemFactory::create();
  factory->signal_setup().connect([](const Glib::RefPtr<Gtk::ListItem>& item) {
    item->set_child(*Gtk::make_managed<LineRow>());
    // Selectable, so that its cell takes the focus; nothing is selected in a list without a
    // selection.
    item->set_activatable(false);
  });
  factory->signal_bind().connect(sigc::track_object(
      [this](const Glib::RefPtr<Gtk::ListItem>& item) {
        const auto position = static_cast<std::size_t>(item->get_position());
        const auto picked = pickedLines();
        static_cast<LineRow*>(item->get_child())
            ->show(ValueListModel<Line>::valueOf(item->get_item()), position,
                   picked && position >= picked->first && position <= picked->second);
      },
      *this));
  list_.set_max_columns(1);
  list_.set_factory(factory);
  list_.set_model(Gtk::NoSelection::create(model_));
  list_.add_css_class("quor-diff-lines");
  AccessibleName::set(list_, "Changed lines");
  // Ahead of the grid's own keys, which would move along the lines as Up and Down do: the lines
  // wrap, so nothing lies across for Left and Right to reach.
  auto keys = Gtk::EventControllerKey::create();
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  keys->signal_key_pressed().connect(
      sigc::track_object(
          [this](guint key, guint, Gdk::ModifierType state) {
            if (goesBack(key, state) && wayBack_ && wayBack_()) return true;
            if (isCopy(key, state)) {
              copy();
              return true;
            }
            return goesAcross(key);
          },
          *this),
      false);
  list_.add_controller(keys);
  // Ahead of the rows, whose own click would take the press: a drag from a line picks lines.
  list_.set_cursor("text");
  picking_ = Gtk::GestureDrag::create();
  picking_->set_button(GDK_BUTTON_PRIMARY);
  picking_->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  picking_->signal_drag_begin().connect(sigc::mem_fun(*this, &DiffView::pressed));
  picking_->signal_drag_update().connect(sigc::mem_fun(*this, &DiffView::dragged));
  list_.add_controller(picking_);
  onSecondaryClick(list_, sigc::track_object(
                              [this](double x, double y) {
                                pickUnder(x, y);
                                openMenu(x, y);
                              },
                              *this));
  onMenuKey(list_, sigc::mem_fun(*this, &DiffView::openMenu));
  auto actions = Gio::SimpleActionGroup::create();
  copyAction_ = actions->add_action("copy", sigc::mem_fun(*this, &DiffView::copy));
  insert_action_group("diff", actions);
  auto entries = Gio::Menu::create();
  auto copyEntry = Gio::MenuItem::create("Copy", "diff.copy");
  copyEntry->set_attribute_value("accel", Glib::Variant<Glib::ustring>::create("<Control>c"));
  entries->append_item(copyEntry);
  menu_.set_menu_model(entries);
  menu_.set_has_arrow(false);
  menu_.set_parent(*this);
  AccessibleName::set(menu_, "Changed lines actions");
  releaseSurfaceOnClose(menu_);
  // The lines take the focus. A scrolled window without a line that takes it would take it
  // itself (Tab would stop on a bare box that names nothing), or, kept from taking it, claim it
  // took it and hold Tab where it was: without lines the diff is no stop at all.
  scroller_.set_focusable(false);
  scroller_.set_can_focus(false);
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_child(list_);
  scroller_.set_vexpand(true);

  area_.set_child(scroller_);
  area_.add_overlay(empty_);
  area_.set_vexpand(true);
  append(area_);
}

void DiffView::setText(std::string text) {
  // Cleaned once, as it comes: what a reviewer reads is what a compiler reads, controls that
  // reorder code named where they stand.
  std::string cleaned = shownCode(text);
  if (cleaned == *text_) return;
  text_ = std::make_shared<const std::string>(std::move(cleaned));
  auto shown = text_->empty() ? std::vector<Line>{} : lines(text_);
  // The line feed that ends the text ends its last line: no empty row follows it.
  if (shown.size() > 1 && shown.back().length == 0) shown.pop_back();
  // Emptied before it is filled, the list starts its keyboard place again at the first line.
  pressedLine_.reset();
  pick(std::nullopt, std::nullopt);
  model_->replace({});
  scroller_.set_can_focus(!shown.empty());
  model_->replace(std::move(shown));
  scroller_.get_vadjustment()->set_value(0);
  empty_.set_visible(text_->empty());
}

bool DiffView::takeFocus() { return list_.child_focus(Gtk::DirectionType::TAB_FORWARD); }

DiffView::~DiffView() { menu_.unparent(); }

void DiffView::pressed(double x, double y) {
  pressX_ = x;
  pressY_ = y;
  pick(std::nullopt, std::nullopt);
  auto* row = rowOf(list_.pick(x, y), list_);
  pressedLine_ = row ? std::optional(row->position()) : std::nullopt;
  if (!row) {
    picking_->set_state(Gtk::EventSequenceState::DENIED);
    return;
  }
  // The press is the diff's alone: neither the row's click nor the window's drag takes it.
  picking_->set_state(Gtk::EventSequenceState::CLAIMED);
  if (auto* cell = row->get_parent()) cell->grab_focus();
}

void DiffView::dragged(double offsetX, double offsetY) {
  if (!pressedLine_ || (!pickedFrom_ && std::hypot(offsetX, offsetY) < pickingDistance)) return;
  if (const auto line = lineNear(pressX_ + offsetX, pressY_ + offsetY)) pick(pressedLine_, line);
}

std::optional<std::size_t> DiffView::lineNear(double x, double y) {
  const double width = list_.get_width(), height = list_.get_height();
  if (width <= 0 || height <= 0) return std::nullopt;
  const auto scroll = scroller_.get_vadjustment();
  if (y < 0) scroll->set_value(scroll->get_value() + y);
  else if (y >= height) scroll->set_value(scroll->get_value() + y - height + 1);
  const auto* row = rowOf(list_.pick(std::clamp(x, 1.0, width - 1), std::clamp(y, 1.0, height - 1)), list_);
  return row ? std::optional(row->position()) : std::nullopt;
}

void DiffView::pick(std::optional<std::size_t> from, std::optional<std::size_t> to) {
  pickedFrom_ = from;
  pickedTo_ = to;
  const auto picked = pickedLines();
  for (auto* cell = list_.get_first_child(); cell; cell = cell->get_next_sibling())
    if (auto* row = dynamic_cast<LineRow*>(cell->get_first_child()))
      row->setPicked(picked && row->position() >= picked->first && row->position() <= picked->second);
}

std::optional<std::pair<std::size_t, std::size_t>> DiffView::pickedLines() const {
  if (!pickedFrom_ || !pickedTo_) return std::nullopt;
  return std::minmax(*pickedFrom_, *pickedTo_);
}

std::optional<std::size_t> DiffView::focusedLine() {
  GtkWidget* cell = gtk_widget_get_focus_child(GTK_WIDGET(list_.gobj()));
  const auto* row = cell ? rowOf(Glib::wrap(cell), list_) : nullptr;
  return row ? std::optional(row->position()) : std::nullopt;
}

std::string DiffView::copiedText() {
  auto lines = pickedLines();
  if (!lines)
    if (const auto focused = focusedLine()) lines = std::pair(*focused, *focused);
  const auto& values = model_->values();
  if (!lines || lines->second >= values.size()) return {};
  const Line &first = values[lines->first], &last = values[lines->second];
  return first.text->substr(first.offset, last.offset + last.length - first.offset);
}

void DiffView::copy() {
  const auto text = copiedText();
  if (!text.empty()) list_.get_clipboard()->set_text(text);
}

void DiffView::pickUnder(double x, double y) {
  const auto line = lineNear(x, y);
  const auto picked = pickedLines();
  if (line && !(picked && *line >= picked->first && *line <= picked->second)) pick(line, line);
}

void DiffView::openMenu(double x, double y) {
  copyAction_->set_enabled(!copiedText().empty());
  double inX = x, inY = y;
  list_.translate_coordinates(*this, x, y, inX, inY);
  menu_.set_pointing_to(Gdk::Rectangle(static_cast<int>(inX), static_cast<int>(inY), 1, 1));
  menu_.popup();
}

}  // namespace quor
