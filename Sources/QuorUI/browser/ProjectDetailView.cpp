#include "QuorUI/browser/ProjectDetailView.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "QuorKit/RawValue.hpp"
#include "QuorKit/TextCut.hpp"
#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/browser/BrowserText.hpp"
#include "QuorUI/browser/DesktopOpener.hpp"
#include "QuorUI/browser/DetailOverview.hpp"
#include "QuorUI/browser/FolderOutlineView.hpp"
#include "QuorUI/browser/LogPanel.hpp"
#include "QuorUI/browser/Placeholder.hpp"
#include "QuorUI/browser/RunPill.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/ProjectGlyph.hpp"
#include "QuorUI/design/ProjectSubtitle.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/window/RunningPorts.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

constexpr int wideInset = 32, tightInset = 24;
constexpr int wideTile = 88, tightTile = 64;
// The page's room beside an open inspector, which gives way to it down to its least width.
constexpr int pageRoom = 400;
// A long name first shrinks to this much of its size, and is cut only past that.
constexpr double titleMinimumScale = 0.6;
// The inspector comes and goes, and the page tightens, on this spring.
constexpr Motion::Spring inspectorSpring{0.35, 1.0};

Gtk::Widget* notYet(const std::string& symbol, const std::string& title) {
  return Gtk::make_managed<Placeholder>(symbol, title, "This panel is not available in this build yet.");
}

}  // namespace

ProjectDetailView::Panels& ProjectDetailView::panels() {
  static Panels given;
  return given;
}

std::vector<DetailTab> ProjectDetailView::tabs(bool projectPage) {
  if (projectPage)
    return {DetailTab::overview, DetailTab::tasks, DetailTab::terminal, DetailTab::logs, DetailTab::git, DetailTab::files};
  return {DetailTab::overview, DetailTab::terminal, DetailTab::git, DetailTab::files};
}

ProjectDetailView::ProjectDetailView(AppModel& model, std::optional<Project> project, std::filesystem::path folder)
    : Glib::ObjectBase("QuorProjectDetailView"),
      Gtk::Box(Gtk::Orientation::HORIZONTAL),
      model_(model),
      project_(std::move(project)),
      folder_(project_ ? project_->root : std::move(folder)),
      subtitleText_(project_ ? ProjectSubtitle::text(*project_) : "Folder"),
      tabs_(tabs(project_.has_value())),
      tile_(displayName(), project_ ? ProjectGlyph::symbol(*project_) : "folder.fill", wideTile),
      titleFit_(title_, titleMinimumScale),
      terminal_("terminal", "Open a terminal here", [this] { model_.showTerminal(folder_, model_.page.get()); }),
      reveal_("folder", "Reveal in Files", [this] { DesktopOpener::reveal(folder_); }),
      inspectorReveal_(inspector_, inspectorSpring, aiPanelOpen()),
      split_(scroller_, inspectorReveal_, inspector_, pageRoom),
      tightening_(*this, inspectorSpring, aiPanelOpen() ? 1 : 0, [this](double v) { tighten(v); }) {
  BrowserStyle::install();
  add_css_class("quor-detail-page");
  // No narrowest width of its own: the page gives way when the inspector opens, never the
  // window.
  scroller_.set_policy(Gtk::PolicyType::EXTERNAL, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_hexpand(true);
  scroller_.set_child(column_);
  split_.set_hexpand(true);
  append(split_);

  buildHeader();
  column_.append(header_);
  std::vector<std::string> titles;
  for (DetailTab tab : tabs_) titles.emplace_back(rawValue(tab));
  picker_.setTitles(titles);
  picker_.squeezeWhenNarrow();
  picker_.signalPicked().connect(
      sigc::track_object([this](std::size_t index) { model_.detailTab.set(tabs_.at(index)); }, *this));
  column_.append(picker_);
  contentHolder_.set_vexpand(true);
  column_.append(contentHolder_);

  // The panel is drawn beside the header and opens from its "Ask AI": Tab goes from the header's
  // controls through the panel, then on to the tabs and the tab shown, whose terminal would keep
  // Tab for its shell and leave the panel out of reach.
  AccessibleName::focusInOrder(*this, {&header_, &inspectorReveal_, &picker_, &contentHolder_});
  inspector_.signal_map().connect(sigc::track_object(
      [this] {
        if (std::exchange(panelTakesFocus_, false)) focusPanel();
      },
      *this));

  model_.detailTab.signalChanged().connect(sigc::mem_fun(*this, &ProjectDetailView::showTab));
  model_.aiPanelProjectID.signalChanged().connect(sigc::mem_fun(*this, &ProjectDetailView::sync));
  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &ProjectDetailView::sync));
  tighten(tightening_.value());
  sync();
  showTab();
}

// The controls leave their row before they are deleted, as design controls need.
ProjectDetailView::~ProjectDetailView() { controls_.removeAll(); }

std::string ProjectDetailView::displayName() const {
  if (project_) return project_->name;
  return folder_.lexically_normal().filename().empty() ? folder_.parent_path().filename().string()
                                                        : folder_.lexically_normal().filename().string();
}

std::vector<Crumb> ProjectDetailView::crumbs() const {
  std::vector<Crumb> crumbs = model_.breadcrumbs(model_.page.get());
  if (crumbs.empty()) crumbs = {{"Projects", AppPage::home()}, {displayName(), std::nullopt}};
  return crumbs;
}

void ProjectDetailView::describeOn(Gtk::Widget& heading) {
  heading_ = &heading;
  if (project_)
    model_.processes().signalStatesChanged().connect(sigc::mem_fun(*this, &ProjectDetailView::describeHeading));
  describeHeading();
}

void ProjectDetailView::describeHeading() {
  const std::string run =
      project_ ? RunningPorts::runOrFailure(model_.processes().states(), project_->id, project_->name) : "";
  Spoken::describe(*heading_, BrowserText::projectDescription(subtitleText_, run, std::nullopt, 0));
}

bool ProjectDetailView::aiPanelOpen() const {
  return project_ && model_.aiPanelProjectID.get() == project_->id;
}

void ProjectDetailView::buildHeader() {
  title_.set_text(oneLine(displayName()));
  title_.add_css_class("quor-detail-title");
  subtitle_.set_text(subtitleText_);
  subtitle_.add_css_class("quor-detail-subtitle");
  for (Gtk::Label* label : {&title_, &subtitle_}) {
    label->set_xalign(0);
    label->set_ellipsize(Pango::EllipsizeMode::END);
  }
  titles_.append(titleFit_);
  titles_.append(subtitle_);
  if (project_) {
    runPill_ = std::make_unique<RunPill>(model_, *project_);
    controls_.append(*runPill_);
    pin_ = std::make_unique<IconButton>("pin", "", [this] { model_.togglePin(*project_); });
    controls_.append(*pin_);
  }
  controls_.append(terminal_);
  controls_.append(reveal_);
  if (project_) {
    ai_ = std::make_unique<Pill>("Ask AI", PillStyle::quiet, "sparkles", [this] { toggleAIPanel(); });
    controls_.append(*ai_);
    // Beside an open panel in a narrow window, the pill shows its symbol rather than take a line
    // of its own.
    controls_.givesWay([this](ControlForm form) { ai_->label().setCompact(form == ControlForm::compact); });
  }
  controls_.set_margin_top(4);
  titles_.append(controls_);
  titles_.set_hexpand(true);
  titles_.set_valign(Gtk::Align::CENTER);
  header_.append(tile_);
  header_.append(titles_);
}

void ProjectDetailView::sync() {
  const bool open = aiPanelOpen();
  if (project_) {
    const bool pinned = model_.isPinned(*project_);
    pin_->set_icon_name(Symbols::iconName(BrowserText::pinSymbol(pinned)));
    Tooltip::set(*pin_, BrowserText::pinHelp(pinned));
    ai_->label().setTitle(open ? "Hide AI" : "Ask AI");
  }
  if (open && !inspector_.hasContent())
    inspector_.setContent(panels().ai ? *panels().ai(model_, *project_) : *notYet("sparkles", "AI assistant"));
  if (open == inspectorReveal_.revealed()) return;
  // A panel closed from inside (its close button) gives the focus back to the pill that opens it.
  if (!open && ai_) FocusSuccession::handOver(inspector_, ai_->button());
  inspectorReveal_.setRevealed(open);
  tightening_.animateTo(open ? 1 : 0);
}

// Opened from its pill, the panel takes the keys where a task is typed, once it shows, and says
// it opened: the pill only changed its name.
void ProjectDetailView::toggleAIPanel() {
  const bool open = aiPanelOpen();
  model_.aiPanelProjectID.set(open ? std::nullopt : std::optional<std::string>(project_->id));
  if (open) return;
  panelTakesFocus_ = !inspector_.get_mapped();
  if (!panelTakesFocus_) focusPanel();
}

void ProjectDetailView::focusPanel() {
  Gtk::Widget* panel = inspector_.content();
  if (panel && aiPanelOpen() && panel->grab_focus()) Spoken::say(*panel, BrowserText::aiPanelOpened(project_->name));
}

// A folder page never tightens: it has no inspector.
void ProjectDetailView::tighten(double amount) {
  column_.set_margin(static_cast<int>(std::lround(Motion::between(wideInset, tightInset, amount))));
  tile_.setSize(Motion::between(wideTile, tightTile, amount));
}

void ProjectDetailView::showTab() {
  const DetailTab tab = model_.detailTab.get();
  const auto found = std::find(tabs_.begin(), tabs_.end(), tab);
  picker_.setSelected(found == tabs_.end() ? std::nullopt
                                           : std::optional<std::size_t>(static_cast<std::size_t>(found - tabs_.begin())));
  if (contentBuilt_ && shownTab_ == tab) return;
  contentBuilt_ = true;
  shownTab_ = tab;
  Gtk::Widget* previous = std::exchange(content_, found == tabs_.end() ? nullptr : makeContent(tab));
  if (content_) {
    content_->set_vexpand(true);
    contentHolder_.append(*content_);
  }
  // A tab opened from inside the one it replaces ("Show logs" on the Overview) takes the focus
  // where it would have it, if it says where (the log, at its end).
  if (previous && content_ && FocusSuccession::holds(*previous)) content_->grab_focus();
  if (previous) contentHolder_.remove(*previous);
}

Gtk::Widget* ProjectDetailView::makeContent(DetailTab tab) {
  const Panels& given = panels();
  switch (tab) {
    case DetailTab::overview: return Gtk::make_managed<DetailOverview>(model_, project_, folder_);
    case DetailTab::tasks: return given.tasks ? given.tasks(model_, *project_) : notYet("checklist", "Tasks");
    case DetailTab::terminal: return given.terminal ? given.terminal(model_, folder_) : notYet("terminal", "Terminal");
    case DetailTab::logs: return Gtk::make_managed<LogPanel>(model_.processes(), *project_);
    case DetailTab::git:
      return given.git ? given.git(model_, folder_, displayName()) : notYet("arrow.triangle.branch", "Git");
    case DetailTab::files: return Gtk::make_managed<FolderOutlineView>(model_, folder_);
  }
  return nullptr;
}

}  // namespace quor
