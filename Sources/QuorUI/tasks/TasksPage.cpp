/*
 * Lays out the page of all tasks and keeps it in step with the model. The constructor builds the
 * fixed parts once; after that a change of the tasks, the projects or the scanning state runs
 * sync, which recomputes the content, works out the keys of the blocks to show and hands them to
 * the keyed column. Blocks are made on demand from the content of that moment, so the content must
 * be renewed before the column is. The lists work with pointers into the model's task vector, so
 * each sync gives them new ones or makes them forget the old.
 */
#include "QuorUI/tasks/TasksPage.hpp"

#include <algorithm>
#include <unordered_set>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/SectionHeader.hpp"
#include "QuorUI/tasks/TaskMotion.hpp"
#include "QuorUI/tasks/TaskTexts.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor {
namespace {

constexpr const char* tasksPageCss = R"css(
.quor-tasks-empty { color: @quor_fg2; }
)css";

constexpr int tasksPageSpacing = 28;
constexpr int tasksPageInset = 32;
constexpr int tasksSectionSpacing = 10;
// Feeds only the height estimate; it does not set the height of a header.
constexpr int sectionHeaderHeight = 28;

}  // namespace

TasksPage::TasksPage(AppModel& model, RelativeDate::Clock clock)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      model_(model),
      clock_(std::move(clock)),
      blocks_(tasksPageSpacing, KeyedColumn::Making::nearScreen),
      column_(tasksPageSpacing) {
  ViewStyle::install(tasksPageCss);
  add_css_class("quor-tasks-page");
  hero_ = Gtk::make_managed<HeroBanner>(
      TaskTexts::eyebrow, TaskTexts::heroTitle(model_.openTaskCount()), TaskTexts::heroSubtitle,
      IllustrationKind::checklist,
      std::vector<HeroAction>{HeroAction("Add the widget", "rectangle.3.group", PillStyle::quiet,
                                         [this] { model_.sheet.set(AppSheet::widgetsHowTo()); })});
  hero_->set_hexpand(true);
  composer_ = Gtk::make_managed<TaskComposer>(model_, std::nullopt);
  // The maker hands out the hero and the composer made above, so both must exist before this call.
  column_.show({"hero", "composer", "blocks"},
               [this](const std::string& key) -> Gtk::Widget* {
                 if (key == "hero") return hero_;
                 if (key == "composer") return composer_;
                 return &blocks_;
               },
               std::nullopt);
  column_.set_margin(tasksPageInset);
  column_.set_hexpand(true);
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_child(column_);
  scroller_.set_margin_top(PageHeader::barHeight);
  header_ = std::make_unique<PageHeader>(
      scroller_, crumbs(), [this](const AppPage& target) { model_.page.set(target); },
      [this] { model_.page.set(AppPage::home()); });
  header_->followScrolling(scroller_.get_vadjustment());
  header_->set_vexpand(true);
  append(*header_);

  // A section not made yet stands as tall as its header and its cards would.
  blocks_.setEstimate([this](const std::string& key) { return estimatedHeight(key); });

  // The page is trackable, so these connections end with it.
  model_.tasks.signalChanged().connect(sigc::mem_fun(*this, &TasksPage::sync));
  model_.projects.signalChanged().connect(sigc::mem_fun(*this, &TasksPage::sync));
  // A scan that ends finding nothing leaves the projects as they were.
  model_.isScanning.signalChanged().connect(sigc::mem_fun(*this, &TasksPage::sync));
  // Runs once by hand to fill the page, after the estimate is in place for the blocks it leaves
  // unmade.
  sync();
}

std::vector<Crumb> TasksPage::crumbs() { return {{"Projects", AppPage::home()}, {"Tasks", std::nullopt}}; }

void TasksPage::sync() {
  // Everything below reads this new content, as do makeBlock and rowOf when they run later,
  // between two syncs.
  content_ = TasksPageContent::of(model_.projects.get(), model_.tasks.get(), model_.isLookingForProjects());
  sectionSizes_.clear();
  // Renewed before the column is shown, since its estimates look the sizes up by key.
  for (const auto& section : content_.sections) sectionSizes_[section.key] = section.tasks.size();
  sectionSizes_[recentlyDoneKey] = content_.recentlyDone.size();
  hero_->setTitle(content_.heroTitle);
  std::vector<std::string> keys;
  // The request for a project wins over the empty text, so at most one of the two is shown.
  if (content_.needsProject) keys.push_back(needsProjectKey);
  else if (content_.showsEmptyText) keys.push_back(emptyKey);
  for (const auto& section : content_.sections) keys.push_back(section.key);
  if (!content_.recentlyDone.empty()) keys.push_back(recentlyDoneKey);
  // The views point into keys, which must not change from here on.
  const std::unordered_set<std::string_view> staying(keys.begin(), keys.end());
  // A block about to leave still has places from before the change, which may no longer point at
  // living tasks. Blocks without a list, or not made yet, give null and are passed over.
  for (const auto& key : blocks_.keys())
    if (auto* leaving = staying.contains(key) ? nullptr : list(key)) leaving->forgetTasks();
  blocks_.show(keys, [this](const std::string& key) { return makeBlock(key); }, TaskMotion::current());
  // Sections that stayed get their new places here. One not made yet is skipped and takes its
  // places from the content when makeBlock runs for it.
  for (const auto& section : content_.sections)
    if (auto* shown = list(section.key)) shown->setTasks(section.tasks);
  if (auto* shown = list(recentlyDoneKey)) shown->setTasks(content_.recentlyDone);
}

// A section of 3 tasks counts 28 + 10 + 3 times the row estimate. A key with no size, such as the
// empty text's, counts as a section without cards, 38.
int TasksPage::estimatedHeight(const std::string& key) const {
  const auto found = sectionSizes_.find(key);
  const int cards = found == sectionSizes_.end() ? 0 : static_cast<int>(found->second);
  return sectionHeaderHeight + tasksSectionSpacing + cards * TaskList::estimatedRowHeight;
}

Gtk::Widget* TasksPage::makeBlock(const std::string& key) {
  if (key == emptyKey) {
    auto* text = Gtk::make_managed<Gtk::Label>(TaskTexts::emptyText);
    text->add_css_class("quor-tasks-empty");
    text->set_xalign(0);
    text->set_wrap(true);
    return text;
  }
  if (key == needsProjectKey) return makeNeedsProject();
  if (key == recentlyDoneKey) return makeSection("Recently done", std::nullopt, true, content_.recentlyDone);
  // The result is used without a check for the end: each key that gets this far must be that of a
  // current section, so a new kind of block needs its own branch above.
  const auto section = std::ranges::find(content_.sections, key, &TaskSection::key);
  return makeSection(section->title, section->projectID, false, section->tasks);
}

// With no project the composer cannot add anything: the way on is to add a project.
Gtk::Widget* TasksPage::makeNeedsProject() {
  auto* block = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, tasksSectionSpacing);
  auto* text = Gtk::make_managed<Gtk::Label>(TaskTexts::needsProjectText);
  text->add_css_class("quor-tasks-empty");
  text->set_xalign(0);
  text->set_wrap(true);
  block->append(*text);
  auto* add = Gtk::make_managed<Pill>(TaskTexts::addProject, PillStyle::prominent, "plus", [this] {
    model_.sheet.set(AppSheet::addProject(AddProjectMode::newFolder));
  });
  add->set_halign(Gtk::Align::START);
  block->append(*add);
  return block;
}

// A section's header, then its list; the list is the section's last child.
Gtk::Widget* TasksPage::makeSection(const std::string& title, std::optional<std::string> projectID,
                                    bool showProject, const TaskPlaces& tasks) {
  auto* section = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, tasksSectionSpacing);
  std::optional<std::string> actionTitle;
  std::function<void()> action;
  // Only a scanned project has a page to open; without an id the header gets neither title nor
  // action. The id is copied into the action, which outlives this call.
  if (projectID) {
    actionTitle = "Open";
    action = [this, id = *projectID] { open(id); };
  }
  auto* header = Gtk::make_managed<SectionHeader>(oneLine(title), actionTitle, action);
  // Each project's section opens its own project.
  if (actionTitle) header->nameAction(*actionTitle + " " + oneLine(title));
  section->append(*header);
  auto* list = Gtk::make_managed<TaskList>(model_, showProject, clock_,
                                           [this](const std::string& taskID) { return rowOf(taskID); });
  list->setTasks(tasks);
  section->append(*list);
  return section;
}

// Relies on makeSection appending the list last. The empty text and the request for a project have
// no list there, so the cast gives null for them.
TaskList* TasksPage::list(const std::string& key) {
  auto* section = blocks_.child(key);
  return section ? dynamic_cast<TaskList*>(section->get_last_child()) : nullptr;
}

// Finds the row through the content of the last sync, so a task that has just changed lists is
// looked for where it is now.
TaskRow* TasksPage::rowOf(const std::string& taskID) {
  const auto holds = [&](const TaskPlaces& tasks) {
    return std::ranges::any_of(tasks, [&](const ProjectTask* task) { return task->id == taskID; });
  };
  // A task in no open section is taken for a done one. If it is not among the recently done
  // either, the check at the end finds that out and the answer is null.
  std::string key = recentlyDoneKey;
  for (const auto& section : content_.sections)
    if (holds(section.tasks)) key = section.key;
  // Makes the section even when it is away from the screen, where list would give null.
  auto* section = blocks_.makeNow(key);
  auto* shown = section ? dynamic_cast<TaskList*>(section->get_last_child()) : nullptr;
  return shown && shown->holds(taskID) ? shown->rowNow(taskID) : nullptr;
}

void TasksPage::open(const std::string& projectID) {
  model_.page.set(AppPage::project(projectID));
  model_.detailTab.set(DetailTab::tasks);
}

}  // namespace quor
