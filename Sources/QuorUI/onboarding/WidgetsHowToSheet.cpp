/*
 * Lays out a guide in one column, from the drawing through the heading and the numbered steps down
 * to two buttons. Both buttons close the sheet, but the confirming one first tells the model that
 * the widgets were added. A theme follower hands the drawing the palette of the current theme.
 */
#include "QuorUI/onboarding/WidgetsHowToSheet.hpp"

#include <gtkmm/label.h>

#include "QuorUI/design/ModalContent.hpp"
#include "QuorUI/onboarding/OnboardingStyle.hpp"
#include "QuorUI/onboarding/ViewParts.hpp"

namespace quor {

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid.
const std::vector<std::string>& WidgetsHowToSheet::steps() {
  static const std::vector<std::string> texts{
      "Open your desktop's applications (Activities or the app menu).",
      "Search for Brantic.",
      "Open Running Services to see live ports, or Quick Launch for your pinned projects (pin them in Settings "
      "\u2192 Projects).",
  };
  return texts;
}

WidgetsHowToSheet::WidgetsHowToSheet(AppModel& model)
    : FixedSizeBin(480, naturalHeight),
      model_(model),
      added_("I've added it"),
      theme_(illustration_, [this](const Theme& theme) { illustration_.setPalette(theme.palette); }) {
  OnboardingStyle::install();
  column_.add_css_class("quor-sheet");
  column_.add_css_class("quor-widgets-sheet");
  setChild(column_);

  illustration_.set_size_request(130, 130);
  illustration_.set_halign(Gtk::Align::CENTER);
  column_.append(illustration_);
  auto& heading = ViewParts::label(title, "quor-sheet-title");
  // Justification centres the lines against one another and the alignment centres the block,
  // replacing the leading alignment that ViewParts::label gave it.
  heading.set_justify(Gtk::Justification::CENTER);
  heading.set_xalign(0.5);
  ModalTitle::mark(heading);
  column_.append(heading);

  auto* list = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
  list->set_halign(Gtk::Align::START);
  for (std::size_t index = 0; index < steps().size(); ++index)
    list->append(step(static_cast<int>(index) + 1, steps()[index]));
  column_.append(*list);

  auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
  buttons->set_halign(Gtk::Align::CENTER);
  buttons->append(close_);
  buttons->append(added_);
  column_.append(*buttons);
  close_.signal_clicked().connect(sigc::track_object([this] { ModalCloseAction::closeModal(*this); }, *this));
  added_.button().signal_clicked().connect(sigc::track_object(
      [this] {
        // The model is told before the close, while the sheet and its model_ are certainly still
        // there.
        model_.confirmWidgetsAdded();
        ModalCloseAction::closeModal(*this);
      },
      *this));
}

Gtk::Widget& WidgetsHowToSheet::step(int number, const std::string& text) {
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
  auto* badge = Gtk::make_managed<Gtk::Label>(std::to_string(number));
  badge->add_css_class("quor-step-number");
  badge->set_size_request(20, 20);
  badge->set_valign(Gtk::Align::START);
  auto& label = ViewParts::label(text, "quor-sheet-subtitle");
  // Caps the width the label asks for, so a long step takes more lines rather than a wider row.
  label.set_max_width_chars(48);
  label.set_hexpand(true);
  row->append(*badge);
  row->append(label);
  return *row;
}

}  // namespace quor
