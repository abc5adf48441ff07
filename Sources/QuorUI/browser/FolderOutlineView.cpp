/*
 * Builds the folder outline as nested columns of keyed rows, filled from listings made off the
 * main thread. A listing becomes row keys, the column asks for a row per key when it needs one,
 * and an expanded row lists its own folder into a further column one level deeper. Rows follow the
 * model's signals: project changes rebuild a row's controls, lighter changes only refresh texts
 * and states, and a refresh lists the root and the expanded folders again. The filtered variant
 * skips the disk and derives flat rows from the model's projects.
 */
#include "QuorUI/browser/FolderOutlineView.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/browser/BrowserText.hpp"
#include "QuorUI/browser/ProjectCard.hpp"
#include "QuorUI/browser/RunPill.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Badge.hpp"
#include "QuorUI/design/IconButton.hpp"
#include "QuorUI/design/IconTile.hpp"
#include "QuorUI/design/ProjectGlyph.hpp"
#include "QuorUI/design/ProjectSubtitle.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

constexpr int outlineRowSpacing = 2;
constexpr int chevronWidth = 18;

// A row shows its entry as it was listed: an entry that changed (a folder that became an app,
// or got subfolders) gets a new row.
std::string rowKey(const FolderEntry& entry) {
  // An app `b` with id `/x/b` and no subfolders gets the key `/x/b`, `b` and `a-`, joined by line
  // breaks. A change to any of these parts makes another key, and so another row.
  return entry.id + '\n' + entry.name + '\n' + (entry.isApp ? 'a' : '-') + (entry.hasSubfolders ? 's' : '-');
}

}  // namespace

OutlineRows::OutlineRows(MakeRow make)
    : KeyedColumn(outlineRowSpacing, Making::nearScreen), makeRow_(std::move(make)) {
  // An expanded row holds the rows below it and their expanded state, which would be lost if it
  // were dropped when scrolled away.
  setKeep([](Gtk::Widget& row) { return static_cast<OutlineRow&>(row).expanded(); });
}

void OutlineRows::show(std::vector<FolderEntry> entries) {
  // The entries and their positions must be in place before the base is called: rows are made from
  // them on demand, also later while scrolling.
  entries_ = std::move(entries);
  positions_.clear();
  positions_.reserve(entries_.size());
  std::vector<std::string> keys;
  keys.reserve(entries_.size());
  for (std::size_t index = 0; index < entries_.size(); ++index) {
    keys.push_back(rowKey(entries_[index]));
    // `emplace` leaves an existing key alone, so a repeated key keeps its first position.
    positions_.emplace(keys.back(), index);
  }
  KeyedColumn::show(
      keys,
      [this](const std::string& key) -> Gtk::Widget* {
        const auto found = positions_.find(key);
        // A key that is not in the current listing makes no row.
        return found == positions_.end() ? nullptr : makeRow_(entries_[found->second]);
      },
      std::nullopt);
}

// Rows not yet made are left out, so this can be shorter than the listing. The cast relies on each
// `MakeRow` returning an `OutlineRow`, as those in this file do.
std::vector<OutlineRow*> OutlineRows::rows() const {
  std::vector<OutlineRow*> rows;
  for (Gtk::Widget* row : madeChildren()) rows.push_back(static_cast<OutlineRow*>(row));
  return rows;
}

OutlineRow::OutlineRow(AppModel& model, FolderEntry entry, int depth, OutlineRules::OpenPage openPage)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 2),
      model_(model),
      entry_(std::move(entry)),
      depth_(depth),
      openPage_(std::move(openPage)),
      children_([this](const FolderEntry& child) {
        // Runs only when a listing is shown, long after the constructor. Subfolders inherit the
        // rule for opening pages and sit one indent deeper.
        return Gtk::make_managed<OutlineRow>(model_, child, depth_ + 1, openPage_);
      }) {
  BrowserStyle::install();
  line_.add_css_class("quor-outline-row");
  line_.set_margin_start(OutlineRules::indent(depth_));
  line_.set_margin_end(8);
  line_.set_margin_top(5);
  line_.set_margin_bottom(5);

  auto* arrow = Gtk::make_managed<Gtk::Image>();
  arrow->set_from_icon_name(Symbols::iconName("chevron.right"));
  chevron_.set_child(*arrow);
  chevron_.add_css_class("flat");
  chevron_.add_css_class("quor-outline-chevron");
  chevron_.signal_clicked().connect(sigc::mem_fun(*this, &OutlineRow::toggle));
  AccessibleName::set(chevron_, "Show the folders in " + entry_.name);
  // A folder without subfolders (or a link, which is not entered) shows no chevron, and has no
  // control there for the keys or a screen reader either: only its room, so names line up.
  Gtk::Widget& chevronPlace = entry_.hasSubfolders ? static_cast<Gtk::Widget&>(chevron_) : chevronRoom_;
  chevronPlace.set_size_request(chevronWidth, -1);

  name_.set_text(oneLine(entry_.name));
  name_.add_css_class("quor-outline-name");
  name_.set_ellipsize(Pango::EllipsizeMode::END);
  label_.append(glyphHolder_);
  label_.append(name_);
  label_.append(badges_);
  main_.set_child(label_);
  main_.add_css_class("flat");
  main_.add_css_class("quor-outline-main");
  main_.signal_clicked().connect(sigc::mem_fun(*this, &OutlineRow::open));
  AccessibleName::from(main_, name_);

  auto* spacer = Gtk::make_managed<Gtk::Box>();
  spacer->set_hexpand(true);
  terminal_ = std::make_unique<IconButton>("terminal", "Open a terminal here", [this] { openTerminal(); });
  // Only the chosen one of chevron and room gets a parent, which is what `hasChevron` goes by.
  line_.append(chevronPlace);
  line_.append(main_);
  line_.append(*spacer);
  line_.append(projectControls_);
  line_.append(*terminal_);
  append(line_);
  children_.set_visible(false);
  append(children_);

  auto motion = Gtk::EventControllerMotion::create();
  motion->signal_enter().connect(sigc::track_object(
      [this](double, double) {
        hovering_ = true;
        line_.add_css_class("hovering");
        syncTerminalShown();
      },
      *this));
  motion->signal_leave().connect(sigc::track_object(
      [this] {
        hovering_ = false;
        line_.remove_css_class("hovering");
        syncTerminalShown();
      },
      *this));
  line_.add_controller(motion);
  // A folder's terminal button, drawn on hover, is drawn too while the keys are on it.
  auto focus = Gtk::EventControllerFocus::create();
  // `contains_focus` also covers focus on a widget inside the button, which `is_focus` would miss.
  focus->property_contains_focus().signal_changed().connect(sigc::mem_fun(*this, &OutlineRow::syncTerminalShown));
  terminal_->add_controller(focus);
  terminalFocus_ = focus;

  // Connections made with `mem_fun` end with the row, because a widget is `sigc::trackable`. A
  // lambda has no such tie of its own and needs `track_object`.
  model_.projects.signalChanged().connect(sigc::mem_fun(*this, &OutlineRow::syncProject));
  model_.gitBadges.signalChanged().connect(sigc::mem_fun(*this, &OutlineRow::syncProject));
  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &OutlineRow::syncProject));
  model_.processes().signalStatesChanged().connect(sigc::mem_fun(*this, &OutlineRow::describe));
  model_.tree.signalChanged().connect(sigc::mem_fun(*this, &OutlineRow::describe));
  model_.refreshToken.signalChanged().connect(sigc::track_object(
      [this] {
        // A collapsed row skips the refresh, since its next expansion lists the folder anyway.
        if (expanded_) relist();
      },
      *this));
  // Comes last: it uses the terminal button and its focus controller, which must exist by then.
  syncProject();
}

OutlineRow::~OutlineRow() { clearControls(); }

// The run control is deleted from C++ after it has left its box, as design controls need.
void OutlineRow::clearControls() {
  // The managed children are destroyed once their box lets go of them. The run control is owned by
  // `runPill_` and is only taken out here, then deleted below.
  for (Gtk::Box* box : {&glyphHolder_, &badges_, &projectControls_})
    while (Gtk::Widget* child = box->get_first_child()) box->remove(*child);
  runPill_.reset();
}

std::optional<std::string> OutlineRow::gitBadgeText() const {
  return OutlineRules::gitBadge(model_.gitBadges.get(), entry_.id);
}

void OutlineRow::syncProject() {
  std::optional<Project> project = OutlineRules::project(model_.projects.get(), entry_.id);
  const Theme theme = WindowContext::themeOf(*this);
  // Controls are rebuilt only when the row's project changes, never from their own clicks.
  if (project != project_ || !glyphHolder_.get_first_child()) {
    project_ = std::move(project);
    // Both point to managed widgets that `clearControls` is about to let go of, so they are reset
    // rather than left dangling.
    pin_ = nullptr;
    gitBadge_ = nullptr;
    clearControls();
    if (project_) {
      glyphHolder_.append(*Gtk::make_managed<IconTile>(project_->name, ProjectGlyph::symbol(*project_), 28));
      badges_.append(*Gtk::make_managed<Badge>(ProjectSubtitle::text(*project_), theme.fg2()));
      gitBadge_ = Gtk::make_managed<Badge>("", theme.accent());
      badges_.append(*gitBadge_);
      runPill_ = std::make_unique<RunPill>(model_, *project_);
      // A column of rows holds many of the same controls: each names the project it acts on,
      // as the cards' do.
      runPill_->nameAfterProject();
      projectControls_.append(*runPill_);
      pin_ = Gtk::make_managed<IconButton>("pin", "Pin", [this] {
        // Reads the project at the time of the click, not a copy from when the button was made.
        if (project_) model_.togglePin(*project_);
      });
      projectControls_.append(*pin_);
    } else {
      auto* glyph = Gtk::make_managed<Gtk::Image>();
      glyph->set_from_icon_name(Symbols::iconName(entry_.isApp ? "shippingbox" : "folder"));
      glyph->add_css_class("quor-outline-glyph");
      glyph->set_size_request(28, -1);
      glyphHolder_.append(*glyph);
    }
  }
  // Runs on every call, so a new pin state or git badge shows without a rebuild. `pin_` and
  // `gitBadge_` are set whenever `project_` is.
  if (project_) {
    const bool pinned = model_.isPinned(*project_);
    pin_->set_icon_name(Symbols::iconName(BrowserText::pinSymbol(pinned)));
    Tooltip::set(*pin_, pinned ? "Unpin" : "Pin");
    AccessibleName::set(*pin_, BrowserText::pinName(pinned, project_->name));
    const std::optional<std::string> git = gitBadgeText();
    // Without a git text the badge stays in its box but hidden, ready for a later change.
    gitBadge_->set_visible(git.has_value());
    gitBadge_->set_text(git.value_or(""));
  }
  AccessibleName::set(*terminal_, BrowserText::terminalName(project_ ? project_->name : entry_.name));
  syncTerminalShown();
  describe();
}

// A project's row says after its name what it shows, as the project's card does.
void OutlineRow::describe() {
  Spoken::describe(main_, project_ ? ProjectCard::description(model_, *project_) : std::string());
}

void OutlineRow::syncTerminalShown() {
  // Opacity instead of visibility keeps the button's room, so the row does not shift on hover, and
  // lets the keys still reach it. On a project's row it is always drawn.
  terminal_->set_opacity(project_ || hovering_ || terminalFocus_->contains_focus() ? 1 : 0);
}

void OutlineRow::toggle() {
  // The chevron is absent in this case, but the method can also be called directly.
  if (!entry_.hasSubfolders) return;
  expanded_ = !expanded_;
  // Expanding lists the folder anew, so a folder made meanwhile shows up; collapsing keeps the
  // children as they were.
  if (expanded_) relist();
  // The column shows at once and fills when the listing arrives. On a first expansion it is empty
  // until then.
  children_.set_visible(expanded_);
  AccessibleName::set(chevron_, (expanded_ ? "Hide the folders in " : "Show the folders in ") + entry_.name);
  if (expanded_) line_.add_css_class("expanded");
  else line_.remove_css_class("expanded");
}

void OutlineRow::relist() {
  // Capturing plain `this` is enough: the lister is a member, and it drops the result once it is
  // gone.
  lister_.list(entry_.url, [this](std::vector<FolderEntry> entries) { showChildren(std::move(entries)); });
}

void OutlineRow::showChildren(std::vector<FolderEntry> entries) { children_.show(std::move(entries)); }

std::vector<OutlineRow*> OutlineRow::childRows() const { return children_.rows(); }

void OutlineRow::open() {
  // The page is worked out at the click, from the row's current project and the tree's current
  // node, so a row made before a scan opens by what is known now.
  model_.page.set(OutlineRules::clickedPage(openPage_(entry_, project_), model_.node(entry_.id)));
  model_.detailTab.set(DetailTab::overview);
}

void OutlineRow::openTerminal() { model_.showTerminal(entry_.url, openPage_(entry_, project_)); }

FolderOutlineView::FolderOutlineView(AppModel& model, std::filesystem::path root, OutlineRules::OpenPage openPage)
    : OutlineRows([this](const FolderEntry& entry) { return Gtk::make_managed<OutlineRow>(model_, entry, 0, openPage_); }),
      model_(model),
      root_(std::move(root)),
      openPage_(std::move(openPage)) {
  add_css_class("quor-outline");
  model_.refreshToken.signalChanged().connect(sigc::mem_fun(*this, &FolderOutlineView::reload));
  reload();
}

void FolderOutlineView::reload() {
  lister_.list(root_, [this](std::vector<FolderEntry> entries) {
    // Set for an empty folder too, which tells it apart from one whose listing is still under way.
    loaded_ = true;
    show(std::move(entries));
  });
}

FolderOutlineView::~FolderOutlineView() = default;

FilteredFolderRows::FilteredFolderRows(AppModel& model)
    : OutlineRows([this](const FolderEntry& entry) {
        return Gtk::make_managed<OutlineRow>(model_, entry, 0, OutlineRules::defaultOpenPage);
      }),
      model_(model) {
  add_css_class("quor-outline");
  model_.signalDerivedChanged().connect(sigc::mem_fun(*this, &FilteredFolderRows::sync));
  model_.filters.signalChanged().connect(sigc::mem_fun(*this, &FilteredFolderRows::sync));
  // Called directly, not through the idle step of `sync`: no row exists yet whose click could be
  // in progress.
  apply();
}

void FilteredFolderRows::sync() {
  // A row can go because of its own pin or run click: change the rows once that click is over.
  Glib::signal_idle().connect_once(sigc::track_object([this] { apply(); }, *this));
}

void FilteredFolderRows::apply() {
  std::vector<FolderEntry> entries = OutlineRules::filteredEntries(
      model_.filteredProjects(), [this](const Project& project) { return model_.passesFilters(project); });
  // Each signal queues its own idle run, so several can follow one another. Those that find the
  // same entries stop here and leave the rows alone.
  if (entries == entries_) return;
  entries_ = std::move(entries);
  // Passes a copy, because this class keeps its own list for the next comparison.
  show(entries_);
}

FilteredFolderRows::~FilteredFolderRows() = default;

}  // namespace quor
