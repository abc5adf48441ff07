#include "QuorUI/shell/QuickPanelView.hpp"

#include <glibmm/main.h>

#include <algorithm>
#include <cctype>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/CutLabel.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/IconTile.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ProjectGlyph.hpp"
#include "QuorUI/design/PulsingDot.hpp"
#include "QuorUI/design/Theme.hpp"
#include "QuorUI/design/TwoFormLabel.hpp"
#include "QuorUI/window/RunningPorts.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

constexpr int projectRowHeight = 54;
constexpr int taskRowHeight = 38;
constexpr int tileSize = 34;
constexpr int dotSize = 7;
constexpr int dotOffset = 2;

std::string upperCased(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

Gtk::Label* line(const std::string& text, std::initializer_list<const char*> classes) {
  auto* widget = Gtk::make_managed<Gtk::Label>(text);
  widget->set_xalign(0);
  widget->set_ellipsize(Pango::EllipsizeMode::END);
  // It gives way: a long name asks for no width of its own, so it never widens the panel.
  widget->set_max_width_chars(1);
  widget->set_single_line_mode(true);
  for (const char* name : classes) widget->add_css_class(name);
  return widget;
}

Gtk::Separator* divider() {
  auto* widget = Gtk::make_managed<Gtk::Separator>();
  widget->add_css_class("quick-divider");
  return widget;
}

Gtk::Box* rowBox(const char* cssClass, int height) {
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
  row->add_css_class(cssClass);
  row->set_size_request(-1, height);
  row->set_margin_start(8);
  row->set_margin_end(8);
  return row;
}

// The project's tile with, while it runs, a pulsing green dot just past its bottom-right corner.
Gtk::Widget* tile(const Project& project, bool running) {
  auto* overlay = Gtk::make_managed<Gtk::Overlay>();
  overlay->set_size_request(tileSize + dotOffset, tileSize + dotOffset);
  overlay->set_valign(Gtk::Align::CENTER);
  auto* tileView = Gtk::make_managed<IconTile>(project.name, ProjectGlyph::symbol(project), tileSize);
  tileView->set_halign(Gtk::Align::START);
  tileView->set_valign(Gtk::Align::START);
  overlay->set_child(*tileView);
  if (running) {
    Gdk::RGBA green;
    green.set("#34c759");
    auto* dot = Gtk::make_managed<PulsingDot>(green, dotSize);
    dot->set_halign(Gtk::Align::END);
    dot->set_valign(Gtk::Align::END);
    overlay->add_overlay(*dot);
  }
  return overlay;
}

Pill* centredPill(std::string_view title, PillStyle style, std::optional<std::string> symbol,
           std::function<void()> action, const char* tooltip = nullptr) {
  auto* widget = Gtk::make_managed<Pill>(title, style, std::move(symbol), std::move(action));
  widget->set_valign(Gtk::Align::CENTER);
  if (tooltip) Tooltip::set(widget->button(), tooltip);
  return widget;
}

// What the list shows, as text: the list is rebuilt only when this changes.
std::string listing(const QuickPanelSections& sections, const std::function<QuickRowState(const Project&)>& rowState) {
  std::string text;
  for (const auto* list : {&sections.running, &sections.pinned}) {
    for (const auto& project : *list) {
      const auto state = rowState(project);
      text += project.id + '\t' + project.name + '\t' + ProjectGlyph::symbol(project) + '\t' + state.subtitle + '\t' +
              (state.running ? "1" : "0") + '\t' + state.openAddress.value_or("") + '\n';
    }
    text += "--\n";
  }
  for (const auto& task : sections.tasks) text += task.id + '\t' + task.title + '\t' + task.projectName + '\n';
  return text + std::to_string(sections.moreTasks);
}

}  // namespace

QuickPanelView::QuickPanelView(QuickPanelSource source)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0),
      source_(std::move(source)),
      avatar_(source_.settings ? source_.settings() : AppSettings::defaults(), 30),
      theme_(*this, [this](const Theme& theme) { emptyPicture_.setPalette(theme.palette); }) {
  add_css_class("quick-panel-content");
  set_size_request(width, -1);

  auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
  header->set_margin(14);
  avatar_.set_valign(Gtk::Align::CENTER);
  header->append(avatar_);
  auto* lines = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
  for (auto* label : {&greeting_, &count_}) {
    label->set_xalign(0);
    label->set_ellipsize(Pango::EllipsizeMode::END);
    label->set_max_width_chars(1);  // a long display name never widens the panel
    label->set_single_line_mode(true);
    lines->append(*label);
  }
  greeting_.add_css_class("quick-greeting");
  count_.add_css_class("quick-count");
  lines->set_hexpand(true);
  lines->set_valign(Gtk::Align::CENTER);
  header->append(*lines);
  append(*header);
  append(*divider());

  list_.set_margin(8);
  scroller_.set_child(list_);
  // A list cut at the panel's limit shows its scroll indicator over the list's own inset at its
  // edge, where no row reaches: a bar of its own would take the room the rows' buttons end in.
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroller_.add_css_class("quick-list");
  append(scroller_);

  empty_.set_margin(20);
  emptyPicture_.set_size_request(96, 96);
  emptyPicture_.set_halign(Gtk::Align::CENTER);
  empty_.append(emptyPicture_);
  auto* emptyTitle = Gtk::make_managed<Gtk::Label>("Nothing running, pinned or to do");
  emptyTitle->add_css_class("quick-empty-title");
  empty_.append(*emptyTitle);
  auto* emptyText = Gtk::make_managed<Gtk::Label>("Pin projects or add tasks in Brantic to see them here.");
  emptyText->add_css_class("quick-empty-text");
  emptyText->set_justify(Gtk::Justification::CENTER);
  emptyText->set_wrap(true);
  empty_.append(*emptyText);
  append(empty_);

  append(*divider());
  auto* footer = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
  footer->set_margin(12);
  auto* open = link("Open Brantic", "footer", [this] { source_.openMainWindow(); });
  open->set_hexpand(true);
  open->set_halign(Gtk::Align::START);
  footer->append(*open);
  footer->append(*link("Quit", "footer", [this] { source_.quit(); }));
  append(*footer);
  focus_ = std::make_unique<QuickPanelFocus>(list_, *open);

  for (auto* signal : source_.changed) signal->connect(sigc::mem_fun(*this, &QuickPanelView::scheduleSync));
  if (source_.messageRaised) source_.messageRaised->connect(sigc::mem_fun(*this, &QuickPanelView::sayMessage));
  signal_map().connect(sigc::track_object(
      [this] {
        sync();
        startOnFirstControl();
        if (source_.shown) source_.shown();
      },
      *this));
  sync();
}

Gtk::Button* QuickPanelView::link(const std::string& text, const char* kind, std::function<void()> action) {
  auto* widget = Gtk::make_managed<Gtk::Button>(text);
  widget->add_css_class("quick-link");
  widget->add_css_class(kind);
  widget->set_valign(Gtk::Align::CENTER);
  widget->signal_clicked().connect(sigc::track_object(std::move(action), *this));
  return widget;
}

void QuickPanelView::scheduleSync() {
  if (syncQueued_) return;
  syncQueued_ = true;
  Glib::signal_idle().connect_once(sigc::track_object(
      [this] {
        syncQueued_ = false;
        sync();
      },
      *this));
}

void QuickPanelView::sync() {
  if (source_.settings) avatar_.setSettings(source_.settings());
  greeting_.set_text(source_.greeting ? source_.greeting() : "");
  count_.set_text(runningServicesLine(source_.runningCount ? source_.runningCount() : 0));
  const auto sections = source_.sections ? source_.sections() : QuickPanelSections({}, {}, {});
  empty_.set_visible(sections.isEmpty());
  scroller_.set_visible(!sections.isEmpty());
  auto text = listing(sections, source_.rowState);
  if (text != listed_) {
    listed_ = std::move(text);
    focus_->rememberPlace();
    rebuildList(sections);
    focus_->restorePlace();
  }
  scroller_.set_size_request(-1, fittedListHeight(sections));
  sayWhenStopped(sections);
}

// Whatever had the focus when the panel last closed, it opens on its first control, which says
// what the header says.
void QuickPanelView::startOnFirstControl() {
  auto* window = dynamic_cast<Gtk::Window*>(get_root());
  if (!window) return;
  window->unset_focus();
  if (child_focus(Gtk::DirectionType::TAB_FORWARD)) Spoken::say(*this, count_.get_text());
}

void QuickPanelView::sayWhenStopped(const QuickPanelSections& sections) {
  if (!stopping_ || std::ranges::any_of(sections.running, [this](const Project& running) {
        return running.id == stopping_->id;
      }))
    return;
  Spoken::say(*this, RunningPorts::stopped(std::exchange(stopping_, std::nullopt)->name));
}

void QuickPanelView::sayMessage() {
  auto* window = dynamic_cast<Gtk::Window*>(get_root());
  if (!window || !window->is_active() || !source_.message) return;
  if (const auto text = source_.message()) Spoken::say(*this, *text);
}

// The sections' height, or the rows' own when they are taller (their titles and the spaces
// between them count too), so nothing is cut until the list reaches its limit and scrolls.
int QuickPanelView::fittedListHeight(const QuickPanelSections& sections) const {
  if (sections.isEmpty()) return sections.listHeight();
  int minimum = 0, natural = 0, ignored = 0;
  list_.measure(Gtk::Orientation::VERTICAL, width, minimum, natural, ignored, ignored);
  const int wanted = std::max(sections.listHeight(), natural);
  return wanted <= QuickPanelSections::maxListHeight ? wanted : wholeRowsHeight();
}

// Held at its limit, the list ends after the last row that shows whole there, never on a
// section's title: a row cut through (a task's second line, faded or not) reads as nothing to
// click, and a title alone says nothing of what it heads. The edge the list goes on past is
// shaded (the style sheet's undershoot), over the list's inset, where no row reaches.
int QuickPanelView::wholeRowsHeight() const {
  const int bottomInset = list_.get_margin_bottom();
  const int limit = QuickPanelSections::maxListHeight - bottomInset;
  const int rowWidth = width - list_.get_margin_start() - list_.get_margin_end();
  int top = list_.get_margin_top();
  int end = top;
  for (auto* row = list_.get_first_child(); row; row = row->get_next_sibling()) {
    if (!row->get_visible()) continue;
    int minimum = 0, natural = 0, ignored = 0;
    row->measure(Gtk::Orientation::VERTICAL, rowWidth, minimum, natural, ignored, ignored);
    if (top + natural > limit) break;
    if (!row->has_css_class("quick-section-title")) end = top + natural;
    top += natural + list_.get_spacing();
  }
  return end + bottomInset;
}

int QuickPanelView::listHeight() const {
  int width = 0, height = 0;
  scroller_.get_size_request(width, height);
  return scroller_.get_visible() ? height : 0;
}

void QuickPanelView::rebuildList(const QuickPanelSections& sections) {
  while (auto* child = list_.get_first_child()) list_.remove(*child);
  if (!sections.running.empty()) addSectionTitle("Running");
  for (const auto& project : sections.running) addProjectRow(project, source_.rowState(project));
  if (!sections.pinned.empty()) addSectionTitle("Pinned");
  for (const auto& project : sections.pinned) addProjectRow(project, source_.rowState(project));
  if (!sections.tasks.empty()) addSectionTitle("Tasks");
  for (const auto& task : sections.tasks) addTaskRow(task);
  if (sections.moreTasks > 0) addMoreTasksLine(sections.moreTasks);
}

void QuickPanelView::addSectionTitle(const std::string& title) {
  auto* widget = line(upperCased(title), {"quick-section-title"});
  AccessibleName::set(*widget, title);
  widget->set_size_request(-1, QuickPanelSections::headerHeight);
  widget->set_yalign(1);
  widget->set_margin_start(6);
  widget->set_margin_end(6);
  list_.append(*widget);
}

void QuickPanelView::addProjectRow(const Project& project, const QuickRowState& state) {
  auto* row = rowBox("quick-row", projectRowHeight);
  row->append(*tile(project, state.running));

  auto* text = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 1);
  text->set_valign(Gtk::Align::CENTER);
  text->set_hexpand(true);
  auto* name = line(oneLine(project.name), {"quick-name"});
  // The buttons keep their titles in the panel's width: the name gives way to them and asks for
  // no room of its own, and shows whole on hover; so does the second line, but for an address,
  // which keeps the room for the whole of it ("localhost:51730") and gives up only the words
  // before it.
  name->set_ellipsize(Pango::EllipsizeMode::MIDDLE);
  CutLabel::showWholeOnHover(*name);
  text->append(*name);
  if (state.shortSubtitle.empty()) {
    auto* subtitle = line(state.subtitle, {"quick-subtitle"});
    if (state.subtitleIsLive) subtitle->add_css_class("live");
    if (state.subtitleIsFailure) {
      subtitle->add_css_class("failed");
      CutLabel::showWholeOnHover(*subtitle);
    } else {
      subtitle->set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    }
    text->append(*subtitle);
  } else {
    auto* address = Gtk::make_managed<TwoFormLabel>(state.subtitle, state.shortSubtitle);
    for (const char* cssClass : {"quick-subtitle", "live"}) address->addCssClass(cssClass);
    text->append(*address);
  }
  row->append(*text);

  auto* controls = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
  controls->set_valign(Gtk::Align::CENTER);
  if (state.openAddress) {
    auto* open = centredPill("Open", PillStyle::quiet, "safari",
                             [this, address = *state.openAddress] { source_.openInBrowser(address); },
                             "Open it in your browser");
    open->add_css_class("quick-open");
    controls->append(open->nameAs(state.openName));
  }
  // The panel lists several projects: each control says which it acts on.
  const std::string projectName = oneLine(project.name);
  if (state.running)
    controls->append(centredPill("Stop", PillStyle::destructive, "stop.fill",
                                 [this, project] {
                                   stopping_ = project;
                                   source_.stop(project);
                                 })
                         ->nameAs("Stop " + projectName));
  else
    controls->append(centredPill("Run", PillStyle::prominent, "play.fill", [this, project] { source_.run(project); })
                         ->nameAs("Run " + projectName));
  row->append(*controls);
  list_.append(*row);
  focus_->addRow(*row, project.id);
}

void QuickPanelView::addTaskRow(const ProjectTask& task) {
  auto* row = rowBox("quick-task-row", taskRowHeight);
  auto* done = Gtk::make_managed<Gtk::Button>();
  auto* circle = Gtk::make_managed<Gtk::Box>();
  circle->add_css_class("quor-task-circle");
  circle->set_halign(Gtk::Align::CENTER);
  circle->set_valign(Gtk::Align::CENTER);
  done->set_child(*circle);
  done->add_css_class("quick-done");
  Tooltip::set(*done, "Mark as done");
  const std::string title = oneLine(task.title);
  AccessibleName::set(*done, "Mark " + title + " as done");
  done->set_valign(Gtk::Align::CENTER);
  done->signal_clicked().connect(sigc::track_object([this, task] { source_.markDone(task); }, *this));
  row->append(*done);
  auto* text = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
  text->set_valign(Gtk::Align::CENTER);
  text->set_hexpand(true);
  for (auto* label : {line(title, {"quick-task-title"}), line(oneLine(task.projectName), {"quick-task-project"})}) {
    CutLabel::showWholeOnHover(*label);
    text->append(*label);
  }
  row->append(*text);
  list_.append(*row);
  focus_->addRow(*row, task.id);
}

void QuickPanelView::addMoreTasksLine(int more) {
  auto* widget = link(std::to_string(more) + " more in Brantic", "more", [this] { source_.openTasks(); });
  widget->set_size_request(-1, QuickPanelSections::moreTasksHeight);
  widget->set_halign(Gtk::Align::START);
  widget->set_margin_start(8);
  widget->set_margin_end(8);
  list_.append(*widget);
  focus_->addRow(*widget, "more");
}

}  // namespace quor
