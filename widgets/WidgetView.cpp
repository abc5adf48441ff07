/*
 * Picks the view for a widget kind and supplies the small parts that views are put together from.
 * The parts are managed widgets: the box they are appended to owns them, and taking them out, as
 * `removeAll` does, deletes them unless something else holds a reference. A pointer to a part must
 * therefore not be kept across a rebuild.
 */
#include "widgets/WidgetView.hpp"

#include "QuorKit/TextCut.hpp"
#include "widgets/QuickLaunchView.hpp"
#include "widgets/RunLinkOpener.hpp"
#include "widgets/RunningServicesView.hpp"
#include "widgets/TasksView.hpp"

namespace quor {

WidgetView::WidgetView(WidgetFamily family, Gtk::Orientation orientation, int spacing)
    : Gtk::Box(orientation, spacing), family_(family) {}

std::unique_ptr<WidgetView> makeWidgetView(WidgetKind kind, WidgetFamily family, LinkOpener openLink) {
  switch (kind) {
    case WidgetKind::runningServices: return std::make_unique<RunningServicesView>(family);
    case WidgetKind::quickLaunch:
      return std::make_unique<QuickLaunchView>(family, openLink ? std::move(openLink) : LinkOpener(RunLinkOpener::open));
    // Tasks leaves the switch for the return below it, so a value outside the enumeration still
    // gets a view.
    case WidgetKind::tasks: break;
  }
  return std::make_unique<TasksView>(family);
}

namespace WidgetParts {

// Names and titles are drawn on one line: only their first part is handed to the label.
Gtk::Label* label(const std::string& text, std::initializer_list<const char*> classes) {
  auto* label = Gtk::make_managed<Gtk::Label>(oneLine(text));
  label->set_use_markup(false);
  label->set_use_underline(false);
  label->set_single_line_mode(true);
  label->set_ellipsize(Pango::EllipsizeMode::END);
  label->set_xalign(0);
  for (const char* name : classes) label->add_css_class(name);
  return label;
}

Gtk::Label* paragraph(const std::string& text, std::initializer_list<const char*> classes) {
  // Starts from the one-line label for its verbatim settings, then undoes the single line and the
  // ellipsis. The text is set afterwards so that it does not pass through `oneLine`.
  auto* label = WidgetParts::label("", classes);
  label->set_text(text);
  label->set_single_line_mode(false);
  label->set_ellipsize(Pango::EllipsizeMode::NONE);
  label->set_wrap(true);
  label->set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  return label;
}

Gtk::Widget* figureLine(const std::string& figure, const char* figureClass, const std::string& word,
                        const char* wordClass, int spacing) {
  auto* line = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, spacing);
  for (auto* part : {label(figure, {figureClass}), label(word, {wordClass})}) {
    // Figure and word may differ in font size, such as 30px beside 12px; centred, the smaller
    // would float above the line.
    part->set_valign(Gtk::Align::BASELINE);
    line->append(*part);
  }
  return line;
}

Gtk::Widget* spacer(Gtk::Orientation orientation) {
  auto* gap = Gtk::make_managed<Gtk::Box>();
  if (orientation == Gtk::Orientation::VERTICAL)
    gap->set_vexpand(true);
  else
    gap->set_hexpand(true);
  return gap;
}

void removeAll(Gtk::Box& box) {
  while (auto* child = box.get_first_child()) box.remove(*child);
}

}  // namespace WidgetParts
}  // namespace quor
