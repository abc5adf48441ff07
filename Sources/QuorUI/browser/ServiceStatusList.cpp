/*
 * Shows a line for each service of a project and keeps it current as process states change.
 * Updates take one path, `statesChanged()`: it derives the rows from the states, stops if they
 * equal the last ones, then brings the number of widgets in line and has each `Row` show its data.
 * Widgets are reused by position, so one may show a different service after an update, and
 * everything that depends on the service has to be set again in `show()`.
 */
#include "QuorUI/browser/ServiceStatusList.hpp"

#include <gtkmm/gestureclick.h>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/design/Click.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/PulsingDot.hpp"
#include "QuorUI/design/WrappingText.hpp"
#include "QuorUI/window/RunningPorts.hpp"

namespace quor {
namespace {

// A class name added here must also join the list that `show()` clears, or a reused dot keeps its
// old colour beside the new one.
const char* dotClass(ServiceStatusRow::Dot dot) {
  switch (dot) {
    case ServiceStatusRow::Dot::pulsingGreen: return "green";
    case ServiceStatusRow::Dot::yellow: return "yellow";
    case ServiceStatusRow::Dot::red: return "red";
    case ServiceStatusRow::Dot::gray: break;
  }
  return "gray";
}

Gdk::RGBA runningGreen() { return Gdk::RGBA("#2ec27e"); }

}  // namespace

// One row, updated in place while its service keeps its place in the list.
class ServiceStatusList::Row : public Gtk::Box {
 public:
  // The handlers keep their own copies of both callbacks. Whether `showLogs` holds a function is
  // noted once, and `show()` offers the logs button only if it does.
  Row(const std::function<void(const std::string&)>& open, const std::function<void()>& showLogs)
      : Gtk::Box(Gtk::Orientation::HORIZONTAL, 8), canShowLogs_(static_cast<bool>(showLogs)) {
    pulsing_.set_valign(Gtk::Align::CENTER);
    dot_.add_css_class("quor-status-dot");
    dot_.set_valign(Gtk::Align::CENTER);
    dot_.set_size_request(8, 8);
    title_.add_css_class("quor-status-title");
    title_.set_wrap(true);
    WrappingText::breakWithoutHyphens(title_);
    title_.set_xalign(0);
    text_.add_css_class("quor-status-text");
    text_.set_ellipsize(Pango::EllipsizeMode::END);
    text_.set_single_line_mode(true);
    text_.set_xalign(0);
    text_.set_hexpand(true);
    // The address is what Open opens: a click on it opens it too, and only it, not the card
    // around it.
    auto click = Gtk::GestureClick::create();
    click->signal_pressed().connect(sigc::track_object(
        [this, gesture = click.get()](int, double, double) {
          // Claiming the press keeps it from the gestures of the widgets around. Without a port
          // the press is left unclaimed, so the card still gets it.
          if (port_) gesture->set_state(Gtk::EventSequenceState::CLAIMED);
        },
        *this));
    Click::onRelease(text_, *click, sigc::track_object([this, open](double, double) { openPort(open); }, *this));
    text_.add_controller(click);
    open_.set_label("Open");
    open_.add_css_class("flat");
    open_.add_css_class("quor-status-open");
    open_.signal_clicked().connect(sigc::track_object([this, open] { openPort(open); }, *this));
    logs_.set_label("Show logs");
    logs_.add_css_class("flat");
    logs_.add_css_class("quor-status-open");
    // Drawn as links, and pointed at as links are.
    for (Gtk::Button* link : {&open_, &logs_}) link->set_cursor("pointer");
    logs_.signal_clicked().connect([showLogs] {
      // Calling an empty `std::function` would throw.
      if (showLogs) showLogs();
    });
    append(pulsing_);
    append(dot_);
    append(title_);
    append(text_);
    append(open_);
    append(logs_);
  }

  // `project` names the Open button's project, when it is to; the logs are always the project's.
  void show(const ServiceStatusRow& row, const std::string& project, bool openNamesProject) {
    // The widget may have shown another state before, so all four colours go before one is added.
    for (const char* name : {"green", "yellow", "red", "gray"}) dot_.remove_css_class(name);
    dot_.add_css_class(dotClass(row.dot));
    // Only a running service pulses; the others get a still dot.
    pulsing_.set_visible(row.dot == ServiceStatusRow::Dot::pulsingGreen);
    // Exactly one of the two dots is visible, the opposite of the test for `pulsing_`.
    dot_.set_visible(row.dot != ServiceStatusRow::Dot::pulsingGreen);
    title_.set_text(oneLine(row.title));
    text_.set_text(oneLine(row.stateText));
    Spoken::showWholeOnHover(text_, shownText(row.stateText));
    // The click handlers, connected once in the constructor, read this field, so it has to follow
    // the row on each update.
    port_ = row.openPort;
    text_.set_cursor(port_ ? "pointer" : Glib::ustring());
    open_.set_visible(row.openPort.has_value());
    if (row.openPort)
      AccessibleName::set(open_, openNamesProject ? RunningPorts::openName(project, *row.openPort)
                                                  : RunningPorts::openName(*row.openPort));
    AccessibleName::set(logs_, "Show logs of " + oneLine(project));
    // A failure reads as one: the error colour, and the way to what the service printed.
    const bool failed = row.dot == ServiceStatusRow::Dot::red;
    if (failed) text_.add_css_class("failed");
    else text_.remove_css_class("failed");
    // The logs are offered only beside a failure, and only when there is a callback to show them.
    logs_.set_visible(failed && canShowLogs_);
  }

  Gtk::Button& open() { return open_; }

 private:
  void openPort(const std::function<void(const std::string&)>& open) {
    // The port is read at the moment of the click, not when the handler was connected; without one
    // the click does nothing.
    if (port_) open(ServiceStatusRows::address(*port_));
  }

  PulsingDot pulsing_{runningGreen(), 8};
  Gtk::Box dot_;
  Gtk::Label title_;
  Gtk::Label text_;
  Gtk::Button open_;
  Gtk::Button logs_;
  bool canShowLogs_;
  std::optional<int> port_;
};

ServiceStatusList::ServiceStatusList(ProcessManager& processes, Project project,
                                     std::function<void(const std::string&)> open, std::function<void()> showLogs)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 6),
      processes_(processes),
      open_(std::move(open)),
      showLogs_(std::move(showLogs)),
      project_(std::move(project)) {
  BrowserStyle::install();
  // States that changed before this point send no signal here, so the direct call fills the list
  // the first time.
  processes_.signalStatesChanged().connect(sigc::mem_fun(*this, &ServiceStatusList::statesChanged));
  statesChanged();
}

// Defaulted here, where `Row` is complete, as deleting the rows through their `unique_ptr`
// requires.
ServiceStatusList::~ServiceStatusList() = default;

// Null for a row out of range or one whose Open is hidden. The list keeps ownership, and the
// pointer ends with its row when the list shrinks.
Gtk::Button* ServiceStatusList::openButton(std::size_t row) {
  if (row >= widgets_.size() || !widgets_[row]->open().get_visible()) return nullptr;
  return &widgets_[row]->open();
}

void ServiceStatusList::statesChanged() {
  std::vector<ServiceStatusRow> rows = ServiceStatusRows::rows(project_.id, processes_.states());
  // Set before the comparison: at first both lists are empty, and the return below would leave an
  // empty list visible.
  set_visible(!rows.empty());
  if (rows == rows_) return;
  rows_ = std::move(rows);
  // Going from three services to two drops the last widget, whichever service ended, and the loop
  // below rewrites the other two.
  while (widgets_.size() > rows_.size()) {
    // The box releases the row before `pop_back()` deletes it.
    remove(*widgets_.back());
    widgets_.pop_back();
  }
  while (widgets_.size() < rows_.size()) {
    widgets_.push_back(std::make_unique<Row>(open_, showLogs_));
    append(*widgets_.back());
  }
  for (std::size_t index = 0; index < rows_.size(); ++index)
    widgets_[index]->show(rows_[index], project_.name, namedAfterProject_);
}

void ServiceStatusList::nameAfterProject() {
  namedAfterProject_ = true;
  // With the remembered rows gone, the comparison in `statesChanged()` no longer stops the update,
  // and each row is shown again with its new names.
  rows_.clear();
  statesChanged();
}

}  // namespace quor
