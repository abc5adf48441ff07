/*
 * Builds the alert's column of widgets once, in the constructor, then leaves the rest to signals.
 * The action button and Enter in the field both lead to act(), which runs the caller's action only
 * when showProblem() finds nothing wrong. Cancel closes the layer without calling the action.
 * Whether content.placeholder is set decides if the field and its problem label are added and
 * where the focus goes.
 */
#include "QuorUI/git/GitAlert.hpp"

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Glass.hpp"
#include "QuorUI/design/ModalContent.hpp"
#include "QuorUI/design/WrappingText.hpp"
#include "QuorUI/git/GitStyle.hpp"

namespace quor {
namespace {

constexpr int alertWidth = 360;

}  // namespace

// Only content.check is moved out in the initialisers, so the other members of content are still
// whole when the body reads them.
GitAlert::GitAlert(Content content, std::function<void(const std::string&)> action)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 14),
      onAction_(std::move(action)),
      check_(std::move(content.check)),
      action_(content.actionTitle) {
  GitStyle::install();
  add_css_class("quor-git-dialog");
  set_size_request(alertWidth, -1);
  title_.set_text(content.title);
  title_.add_css_class("quor-git-dialog-title");
  ModalTitle::mark(title_);
  for (Gtk::Label* label : {&title_, &message_, &problem_}) {
    label->set_xalign(0);
    label->set_wrap(true);
    label->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
    WrappingText::breakWithoutHyphens(*label);
    label->set_max_width_chars(40);
  }
  append(title_);
  if (!content.message.empty()) {
    message_.set_text(content.message);
    message_.add_css_class("quor-git-dialog-text");
    append(message_);
  }
  if (content.placeholder) {
    field_.set_placeholder_text(*content.placeholder);
    AccessibleName::set(field_, *content.placeholder);
    field_.signal_activate().connect(sigc::track_object([this] { act(); }, *this));
    // Once said, what is wrong follows the typing, and goes once the text is right.
    field_.signal_changed().connect(sigc::track_object(
        [this] {
          // Until act() has refused a text the label is hidden, so the first typing is not judged.
          if (problem_.get_visible()) showProblem(field_.get_text());
        },
        *this));
    append(field_);
    problem_.add_css_class("quor-git-field-problem");
    problem_.set_visible(false);
    append(problem_);
  }
  cancel_.signal_clicked().connect(sigc::track_object([this] { ModalCloseAction::closeModal(*this); }, *this));
  Glass::quorGlassButton(cancel_);
  Glass::quorGlassButton(action_);
  action_.add_css_class(content.style == Style::destructive ? "destructive-action" : "suggested-action");
  action_.signal_clicked().connect(sigc::track_object([this] { act(); }, *this));
  auto* space = Gtk::make_managed<Gtk::Box>();
  space->set_hexpand(true);
  buttons_.append(*space);
  buttons_.append(cancel_);
  buttons_.append(action_);
  buttons_.set_margin_top(6);
  append(buttons_);
  // The field takes the keyboard when there is one; else the safe choice does.
  signal_map().connect(sigc::track_object(
      [this, hasField = content.placeholder.has_value()] {
        // Focus waits for the map signal because the alert is in no window while its constructor
        // runs; hasField is a copy, as content is gone by then.
        if (hasField)
          field_.grab_focus();
        else
          cancel_.grab_focus();
      },
      *this));
}

void GitAlert::act() {
  const std::string text = field_.get_text();
  if (showProblem(text)) {
    field_.grab_focus_without_selecting();
    return;
  }
  // The action and the text are locals from here on, so the call below still works if closing the
  // layer destroys this alert.
  const auto action = onAction_;
  ModalCloseAction::closeModal(*this);
  action(text);
}

// Without a check nothing is ever wrong. Each call sets or clears the label, the description, the
// invalid state and the style class together, so they cannot disagree.
bool GitAlert::showProblem(const std::string& text) {
  const auto problem = check_ ? check_(text) : std::nullopt;
  problem_.set_text(problem.value_or(""));
  problem_.set_visible(problem.has_value());
  Spoken::describe(field_, problem.value_or(""));
  gtk_accessible_update_state(GTK_ACCESSIBLE(field_.gobj()), GTK_ACCESSIBLE_STATE_INVALID,
                              problem ? GTK_ACCESSIBLE_INVALID_TRUE : GTK_ACCESSIBLE_INVALID_FALSE, -1);
  if (problem) field_.add_css_class("error");
  else field_.remove_css_class("error");
  return problem.has_value();
}

}  // namespace quor
