#include "QuorUI/shell/QuickPanelView.hpp"

#include <glibmm/main.h>

#include <cctype>

namespace quor {
namespace {

std::string upperCased(std::string text) {
  for (auto& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

Gtk::Label* label(const std::string& text, std::initializer_list<const char*> classes) {
  auto* widget = Gtk::make_managed<Gtk::Label>(text);
  widget->set_xalign(0);
  widget->set_ellipsize(Pango::EllipsizeMode::END);
  widget->set_single_line_mode(true);
  for (const char* name : classes) widget->add_css_class(name);
  return widget;
}

// What the list shows, as text: the list is rebuilt only when this changes.
std::string listing(const QuickPanelSections& sections, const std::function<QuickRowState(const Project&)>& rowState) {
  std::string text;
  for (const auto* list : {&sections.running, &sections.pinned}) {
    for (const auto& project : *list) {
      const auto state = rowState(project);
      text += project.id + '\t' + project.name + '\t' + state.subtitle + '\t' + (state.running ? "1" : "0") + '\t' +
              state.openAddress.value_or("") + '\n';
    }
    text += "--\n";
  }
  for (const auto& task : sections.tasks) text += task.id + '\t' + task.title + '\t' + task.projectName + '\n';
  return text + std::to_string(sections.moreTasks);
}

}  // namespace

QuickPanelView::QuickPanelView(QuickPanelSource source)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 0), source_(std::move(source)) {
  add_css_class("quick-panel-content");
  set_size_request(width, -1);

  auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
  header->set_margin(14);
  auto* avatar = Gtk::make_managed<Gtk::Image>();
  avatar->set_from_icon_name("avatar-default-symbolic");
  avatar->set_pixel_size(30);
  header->append(*avatar);
  auto* lines = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
  greeting_.set_xalign(0);
  greeting_.set_ellipsize(Pango::EllipsizeMode::END);
  greeting_.add_css_class("heading");
  count_.set_xalign(0);
  count_.add_css_class("caption");
  count_.add_css_class("dim-label");
  lines->append(greeting_);
  lines->append(count_);
  lines->set_hexpand(true);
  header->append(*lines);
  append(*header);
  append(*Gtk::make_managed<Gtk::Separator>());

  list_.set_margin(8);
  scroller_.set_child(list_);
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  append(scroller_);

  empty_.set_margin(20);
  auto* picture = Gtk::make_managed<Gtk::Image>();
  picture->set_from_icon_name("view-pin-symbolic");
  picture->set_pixel_size(96);
  picture->add_css_class("dim-label");
  empty_.append(*picture);
  auto* emptyTitle = Gtk::make_managed<Gtk::Label>("Nothing running, pinned or to do");
  emptyTitle->add_css_class("heading");
  empty_.append(*emptyTitle);
  auto* emptyText = Gtk::make_managed<Gtk::Label>("Pin projects or add tasks in Brantic to see them here.");
  emptyText->add_css_class("caption");
  emptyText->add_css_class("dim-label");
  emptyText->set_justify(Gtk::Justification::CENTER);
  emptyText->set_wrap(true);
  empty_.append(*emptyText);
  append(empty_);

  append(*Gtk::make_managed<Gtk::Separator>());
  auto* footer = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
  footer->set_margin(12);
  auto* open = button("Open Brantic", "", "flat", [this] { source_.openMainWindow(); });
  open->set_hexpand(true);
  open->set_halign(Gtk::Align::START);
  footer->append(*open);
  footer->append(*button("Quit", "", "flat", [this] { source_.quit(); }));
  append(*footer);

  for (auto* signal : source_.changed) signal->connect(sigc::mem_fun(*this, &QuickPanelView::scheduleSync));
  signal_map().connect([this] {
    sync();
    if (source_.shown) source_.shown();
  });
  sync();
}

Gtk::Button* QuickPanelView::button(const std::string& text, const std::string& iconName, const char* style,
                                    std::function<void()> action) {
  auto* widget = Gtk::make_managed<Gtk::Button>();
  if (iconName.empty()) {
    widget->set_label(text);
  } else {
    auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 4);
    content->append(*Gtk::make_managed<Gtk::Image>(Gio::ThemedIcon::create(iconName)));
    content->append(*Gtk::make_managed<Gtk::Label>(text));
    widget->set_child(*content);
  }
  widget->set_valign(Gtk::Align::CENTER);
  if (style) widget->add_css_class(style);
  widget->signal_clicked().connect(std::move(action));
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
  greeting_.set_text(source_.greeting ? source_.greeting() : "");
  count_.set_text(runningServicesLine(source_.runningCount ? source_.runningCount() : 0));
  const auto sections = source_.sections ? source_.sections() : QuickPanelSections({}, {}, {});
  empty_.set_visible(sections.isEmpty());
  scroller_.set_visible(!sections.isEmpty());
  scroller_.set_size_request(-1, sections.listHeight());
  auto text = listing(sections, source_.rowState);
  if (text == listed_) return;
  listed_ = std::move(text);
  rebuildList(sections);
}

int QuickPanelView::listHeight() const {
  int minimum = 0, natural = 0;
  scroller_.get_size_request(minimum, natural);
  return scroller_.get_visible() ? natural : 0;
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
  auto* widget = label(upperCased(title), {"caption-heading", "dim-label", "quick-section-title"});
  widget->set_size_request(-1, QuickPanelSections::headerHeight);
  widget->set_valign(Gtk::Align::END);
  widget->set_yalign(1);
  widget->set_margin_start(6);
  widget->set_margin_end(6);
  list_.append(*widget);
}

void QuickPanelView::addProjectRow(const Project& project, const QuickRowState& state) {
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
  row->add_css_class("quick-row");
  row->set_size_request(-1, 54);
  row->set_margin_start(8);
  row->set_margin_end(8);

  auto* tile = Gtk::make_managed<Gtk::Image>();
  tile->set_from_icon_name(state.running ? "media-record-symbolic" : "folder-symbolic");
  tile->set_pixel_size(24);
  tile->set_size_request(34, 34);
  row->append(*tile);

  auto* text = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 1);
  text->set_valign(Gtk::Align::CENTER);
  text->set_hexpand(true);
  text->append(*label(project.name, {"heading"}));
  auto* subtitle = label(state.subtitle, {"caption"});
  subtitle->add_css_class(state.subtitleIsLive ? "success" : "dim-label");
  text->append(*subtitle);
  row->append(*text);

  if (state.openAddress) {
    auto* open = button("Open", "web-browser-symbolic", "flat",
                        [this, address = *state.openAddress] { source_.openInBrowser(address); });
    open->set_tooltip_text("Open it in your browser");
    row->append(*open);
  }
  if (state.running)
    row->append(*button("Stop", "", "destructive-action", [this, project] { source_.stop(project); }));
  else
    row->append(*button("Run", "media-playback-start-symbolic", "suggested-action", [this, project] { source_.run(project); }));
  list_.append(*row);
}

void QuickPanelView::addTaskRow(const ProjectTask& task) {
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
  row->add_css_class("quick-task-row");
  row->set_size_request(-1, 38);
  row->set_margin_start(8);
  row->set_margin_end(8);
  auto* done = Gtk::make_managed<Gtk::Button>();
  done->set_icon_name("radio-symbolic");
  done->add_css_class("flat");
  done->add_css_class("circular");
  done->set_tooltip_text("Mark as done");
  done->set_valign(Gtk::Align::CENTER);
  done->signal_clicked().connect([this, task] { source_.markDone(task); });
  row->append(*done);
  auto* text = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
  text->set_valign(Gtk::Align::CENTER);
  text->set_hexpand(true);
  text->append(*label(task.title, {}));
  text->append(*label(task.projectName, {"caption", "dim-label"}));
  row->append(*text);
  list_.append(*row);
}

void QuickPanelView::addMoreTasksLine(int more) {
  auto* line = button(std::to_string(more) + " more in Brantic", "", "flat", [this] { source_.openTasks(); });
  line->set_size_request(-1, 24);
  line->set_halign(Gtk::Align::START);
  line->set_margin_start(8);
  line->set_margin_end(8);
  line->add_css_class("caption-heading");
  list_.append(*line);
}

}  // namespace quor
