#include "QuorUI/ai/TaskEditor.hpp"

#include <gtkmm/eventcontrollerkey.h>

#include <algorithm>

#include "QuorUI/ai/AIStyle.hpp"
#include "QuorUI/design/TextField.hpp"
#include "QuorUI/design/WrappingText.hpp"
#include "QuorUI/design/layout/PageScroll.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"

namespace quor {
namespace {

// Where the first line's text starts inside the view: the placeholder sits exactly there.
constexpr int textInset = 4;

}  // namespace

TaskEditor::TaskEditor(const std::string& accessibleName, Look look)
    : Gtk::Box(Gtk::Orientation::VERTICAL), minimumHeight_(look.minimumHeight) {
  AIStyle::install();
  add_css_class("quor-ai-editor");
  if (look.bordered) add_css_class("bordered");
  TextField::area(*this);
  WrappingText::follow(view_);
  view_.set_accepts_tab(false);
  view_.set_left_margin(textInset);
  view_.set_right_margin(textInset);
  view_.set_top_margin(textInset);
  view_.set_bottom_margin(textInset);
  AccessibleName::set(view_, accessibleName);
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_propagate_natural_height(true);
  scroller_.set_min_content_height(look.minimumHeight);
  scroller_.set_max_content_height(look.maximumHeight);
  scroller_.set_child(view_);
  scroller_.set_hexpand(true);
  PageScroll::passWhileStill(scroller_);
  placeholder_.add_css_class("quor-ai-placeholder");
  placeholder_.set_halign(Gtk::Align::START);
  placeholder_.set_valign(Gtk::Align::START);
  placeholder_.set_xalign(0);
  placeholder_.set_wrap(true);
  placeholder_.set_margin_start(textInset);
  placeholder_.set_margin_end(textInset);
  placeholder_.set_margin_top(textInset);
  placeholder_.set_can_target(false);
  overlay_.set_child(scroller_);
  overlay_.add_overlay(placeholder_);
  // The field is never shorter or narrower than its placeholder asks: wrapped in a narrow field
  // it is read whole, not cut at the first line.
  overlay_.set_measure_overlay(placeholder_, true);
  append(overlay_);

  view_.get_buffer()->signal_changed().connect(sigc::mem_fun(*this, &TaskEditor::onChanged));
  auto keys = Gtk::EventControllerKey::create();
  keys->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  keys->signal_key_pressed().connect(sigc::mem_fun(*this, &TaskEditor::onKey), false);
  view_.add_controller(keys);
  // The font is known once the field is styled, and changes with the desktop's text size.
  view_.signal_map().connect(sigc::mem_fun(*this, &TaskEditor::holdOneLine));
}

// A field one line high holds its whole first line and the insets around it: a line taller than
// the room left its scroll bar's stub on an empty field.
void TaskEditor::holdOneLine() {
  int width = 0, height = 0;
  view_.create_pango_layout("Ag")->get_pixel_size(width, height);
  scroller_.set_min_content_height(std::max(minimumHeight_, height + view_.get_top_margin() + view_.get_bottom_margin()));
}

std::string TaskEditor::text() const { return view_.get_buffer()->get_text(); }

void TaskEditor::setText(const std::string& text) {
  if (this->text() != text) view_.get_buffer()->set_text(text);
}

void TaskEditor::setPlaceholder(const std::string& placeholder) { placeholder_.set_text(placeholder); }

void TaskEditor::onChanged() {
  placeholder_.set_visible(view_.get_buffer()->size() == 0);
  changed_.emit();
}

bool TaskEditor::onKey(guint key, guint, Gdk::ModifierType state) {
  const bool enter = key == GDK_KEY_Return || key == GDK_KEY_KP_Enter;
  if (!enter || !submit_ || (state & Gdk::ModifierType::SHIFT_MASK) == Gdk::ModifierType::SHIFT_MASK) return false;
  submit_();
  return true;
}

}  // namespace quor
