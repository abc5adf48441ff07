#include "QuorUI/window/HomeView.hpp"

#include <gtkmm/dialog.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/window.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <set>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/app/TextFold.hpp"
#include "QuorUI/browser/CollectionCard.hpp"
#include "QuorUI/browser/FolderOutlineView.hpp"
#include "QuorUI/browser/ProjectCard.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/HeroBanner.hpp"
#include "QuorUI/design/SkeletonCard.hpp"
#include "QuorUI/devices/FlutterDevicesPanel.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/window/CTAShelf.hpp"
#include "QuorUI/window/HomeTexts.hpp"
#include "QuorUI/window/PinnedShelf.hpp"
#include "QuorUI/window/RunningShelf.hpp"
#include "QuorUI/window/ViewStyle.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

constexpr const char* homeViewCss = R"css(
.quor-add-menu > button { padding: 0; min-width: 38px; min-height: 38px; }
.quor-home-filter-bar { opacity: 0; transition: opacity 300ms ease-in-out; }
.quor-home-filter-bar.shown { opacity: 1; }
)css";

// Between the parts of the page, and between the section title and what it lists.
constexpr int homePageSpacing = 30;
constexpr int homeSectionSpacing = 14;
// Placeholders while the first scan has found nothing yet.
constexpr int skeletonCount = 6;

// A revealer takes no space once its child is hidden: a row of the page that it holds then
// drops its gap too.
void hideWhenConcealed(Gtk::Revealer& revealer) {
  revealer.property_child_revealed().signal_changed().connect(sigc::track_object(
      [&revealer] {
        if (!revealer.get_reveal_child() && !revealer.get_child_revealed()) revealer.set_visible(false);
      },
      revealer));
}

void revealOrHide(Gtk::Revealer& revealer, bool shown) {
  if (shown) revealer.set_visible(true);
  revealer.set_reveal_child(shown);
  if (!shown && !revealer.get_child_revealed()) revealer.set_visible(false);
}

}  // namespace

AddProjectToolbarButton::AddProjectToolbarButton(AppModel& model) : model_(model) {
  ViewStyle::install(homeViewCss);
  add_css_class("quor-add-menu");
  set_icon_name(Symbols::iconName("plus"));
  set_always_show_arrow(false);
  Tooltip::set(*this, "Add a project");
  AccessibleName::makeMenuButton(*this);
  AccessibleName::fromTooltip(*this);
  set_valign(Gtk::Align::CENTER);
  HeaderCircleButton::styleCircle(*this, "plus", true);
  list_ = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
  auto* popover = Gtk::make_managed<Gtk::Popover>();
  popover->set_child(*list_);
  // The items are made as the menu first opens: the window's first frame shows only the button.
  popover->signal_show().connect(sigc::hide_return(sigc::mem_fun(*this, &AddProjectToolbarButton::makeItems)),
                                 false);
  set_popover(*popover);
}

AddProjectToolbarButton& AddProjectToolbarButton::makeItems() {
  if (newFolder_) return *this;
  newFolder_ = item("New folder…", "folder.badge.plus", AddProjectMode::newFolder);
  clone_ = item("Clone repository…", "arrow.down.circle", AddProjectMode::clone);
  list_->append(*newFolder_);
  list_->append(*clone_);
  return *this;
}

Gtk::Button* AddProjectToolbarButton::item(const std::string& title, const std::string& symbol, AddProjectMode mode) {
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
  auto* image = Gtk::make_managed<Gtk::Image>();
  image->set_from_icon_name(Symbols::iconName(symbol));
  row->append(*image);
  auto* label = Gtk::make_managed<Gtk::Label>(title);
  row->append(*label);
  auto* button = Gtk::make_managed<Gtk::Button>();
  button->add_css_class("quor-menu-item");
  row->set_halign(Gtk::Align::START);
  button->set_child(*row);
  AccessibleName::from(*button, *label);
  button->signal_clicked().connect(sigc::track_object(
      [this, mode] {
        // The sheet first: it takes the focus as it shows, while the menu still holds it, so the
        // focus goes straight to the sheet and not by this button on its way. The window shows
        // the sheet from an idle of its own; a menu closed now would hand the focus back to this
        // button ahead of it whenever the display answers first.
        model_.sheet.set(AppSheet::addProject(mode));
        Glib::signal_idle().connect_once(sigc::track_object([this] { popdown(); }, *this),
                                         Glib::PRIORITY_DEFAULT_IDLE);
      },
      *this));
  return button;
}

HomeView::HomeView(AppModel& model)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      model_(model),
      filter_(model.filter.get()),
      uncommitted_(model.showOnlyUncommitted.get()),
      filterBar_(model),
      rows_({.top = 32 + PageHeader::barHeight, .side = 32, .bottom = 32}, homeSectionSpacing),
      saidSearch_(model.searchText.get()),
      saidFilters_(model.filters.get()),
      deferred_([this] {
        syncSummary();
        syncSectionTitle();
        syncHero();
        syncList();
        tellResults();
      }) {
  ViewStyle::install(homeViewCss);
  header_ = std::make_unique<PageHeader>(rows_, HomeTitles::header(filter_, uncommitted_));
  header_->followScrolling(rows_.get_vadjustment());
  header_->set_vexpand(true);
  append(*header_);
  buildHeader();
  buildTopBlock();
  buildSection();
  hideWhenConcealed(scanningReveal_);
  scanningReveal_.set_transition_type(Gtk::RevealerTransitionType::CROSSFADE);
  scanningReveal_.set_transition_duration(250);
  scanningReveal_.set_child(scanning_);
  rows_.setLeading({{&top_, 0, "Overview"},
                    {&scanningReveal_, homePageSpacing, "Looking for projects"},
                    {&section_, homePageSpacing, HomeTitles::section(filter_, uncommitted_)}});

  const auto request = sigc::track_object([this] { deferred_.request(); }, *this);
  model_.signalDerivedChanged().connect(request);
  // A search that changes and still finds nothing leaves the lists as they were.
  model_.searchText.signalChanged().connect(request);
  model_.isScanning.signalChanged().connect(request);
  model_.filters.signalChanged().connect(request);
  model_.processes().signalStatesChanged().connect(request);
  model_.settings().settings().signalChanged().connect(sigc::track_object(
      [this] {
        toggle_->sync();
        deferred_.request();
      },
      *this));
  syncSummary();
  syncSectionTitle();
  syncHero();
  syncList();
}

void HomeView::buildHeader() {
  toggle_ = Gtk::make_managed<HeaderViewModeToggle>([this] { return model_.viewMode(); },
                                                    [this](ViewMode mode) { model_.setViewMode(mode); });
  header_->addLeading(*toggle_);
  filterButton_ = Gtk::make_managed<HeaderFilterButton>(model_);
  header_->addLeading(*filterButton_);
  header_->addLeading(*Gtk::make_managed<HeaderCircleButton>("arrow.clockwise", "Scan for projects again", false,
                                                             [this] { rescan(); }));
  search_ = Gtk::make_managed<HeaderSearchField>(model_.searchText);
  search_->entry().signal_activate().connect(sigc::track_object([this] { model_.openOnlyMatch(); }, *this));
  header_->addTrailing(*search_);
  resultVoice_ = std::make_unique<SearchResultVoice>(
      search_->entry(), [this] { return HomeTexts::matches(static_cast<int>(model_.homeItems().size()), filter_); });
  add_ = Gtk::make_managed<AddProjectToolbarButton>(model_);
  header_->addTrailing(*add_);
}

void HomeView::rescan() {
  rescanning_ = true;
  model_.refresh().detach();
}

// What a search, a filter or a scan asked for from this page found is heard where the focus is:
// the list changes where the person typing or ticking cannot see it.
void HomeView::tellResults() {
  const auto& search = model_.searchText.get();
  const auto& filters = model_.filters.get();
  if (search != saidSearch_ || filters != saidFilters_) {
    saidSearch_ = search;
    saidFilters_ = filters;
    resultVoice_->narrowingChanged(!search.empty() || filters.isActive());
  }
  // "Stop all" goes with what it stopped: the control that takes the focus says what it did.
  if (stoppingAll_ && model_.processes().runningCount() == 0)
    Spoken::say(*this, HomeTexts::stopped(*std::exchange(stoppingAll_, std::nullopt)));
  if (rescanning_ && !model_.isScanning.get()) {
    rescanning_ = false;
    Spoken::say(search_->entry(), HomeTexts::found(static_cast<int>(model_.projects.get().size())));
  }
}

void HomeView::buildTopBlock() {
  if (filter_ != ProjectFilter::all || uncommitted_) {
    top_.append(heroSlot_);
    if (filter_ == ProjectFilter::flutter && !uncommitted_) top_.append(*Gtk::make_managed<FlutterDevicesPanel>(model_));
    return;
  }
  greeting_ = Gtk::make_managed<GreetingHeader>(model_.greeting(), "");
  top_.append(*greeting_);
  callsToAction_ = Gtk::make_managed<CTAShelf>(model_);
  pinned_ = Gtk::make_managed<PinnedShelf>(model_);
  running_ = Gtk::make_managed<RunningShelf>(model_);
  shelves_.append(*callsToAction_);
  shelves_.append(*pinned_);
  shelves_.append(*running_);
  for (ShelfRow* shelf : {pinned_, running_})
    shelf->setLeave([this, shelf](bool down) { return leaveShelf(shelf, down); });
  callsToAction_->setLeave([this](bool down) { return leaveShelf(callsToAction_, down); });
  rows_.setEnterAbove([this] { return leaveShelf(nullptr, false); });
  // A shelf hides itself when it has nothing to show; with all of them hidden the column must
  // go too, or it would leave its gap under the greeting.
  for (auto* shelf = shelves_.get_first_child(); shelf; shelf = shelf->get_next_sibling())
    shelf->property_visible().signal_changed().connect(sigc::mem_fun(*this, &HomeView::syncShelves));
  top_.append(shelves_);
}

// Up and Down from a shelf or the calls to action, and Up from the grid's first row (`from`
// none), go to the nearest row of cards shown that way: the calls to action, the shelves, then
// the grid. Nothing above the calls to action is a row of cards: Up there is the shelf's own.
bool HomeView::leaveShelf(const Gtk::Widget* from, bool down) {
  std::vector<Gtk::Widget*> shown;
  if (shelves_.get_visible())
    for (Gtk::Widget* shelf : std::array<Gtk::Widget*, 3>{callsToAction_, pinned_, running_})
      if (shelf->get_visible()) shown.push_back(shelf);
  const auto enter = [](Gtk::Widget* shelf) {
    auto* row = dynamic_cast<ShelfRow*>(shelf);
    return row ? row->enter() : shelf->child_focus(Gtk::DirectionType::TAB_FORWARD);
  };
  const auto at = from ? std::ranges::find(shown, from) : shown.end();
  if (down) {
    for (auto next = at == shown.end() ? at : at + 1; next != shown.end(); ++next)
      if (enter(*next)) return true;
    return rows_.enter();
  }
  for (auto next = std::make_reverse_iterator(at); next != shown.rend(); ++next)
    if (enter(*next)) return true;
  return false;
}

void HomeView::syncSectionTitle() {
  const std::string title = HomeTitles::section(filter_, uncommitted_, model_.searchText.get());
  sectionHeader_->setTitle(title);
  rows_.renameLeading(section_, title);
}

void HomeView::syncShelves() {
  bool anyShown = false;
  for (auto* shelf = shelves_.get_first_child(); shelf; shelf = shelf->get_next_sibling())
    anyShown = anyShown || shelf->get_visible();
  // A search or a panel filter turns the page into its results: they come right under the
  // greeting, not below the fold, as a sidebar filter's page has no shelves either.
  shelves_.set_visible(anyShown && !model_.narrowsHome());
}

void HomeView::buildSection() {
  std::optional<std::string> action;
  std::function<void()> showAll;
  if (uncommitted_) {
    action = "Show all";
    showAll = [this] { model_.showOnlyUncommitted.set(false); };
  }
  sectionHeader_ = Gtk::make_managed<SectionHeader>(HomeTitles::section(filter_, uncommitted_), action, showAll);
  section_.append(*sectionHeader_);
  // The bar's own top margin, not the column's spacing, keeps it apart from the title, so
  // nothing is left of it while it is hidden.
  filterBar_.set_margin_top(homeSectionSpacing);
  filterBar_.add_css_class("quor-home-filter-bar");
  hideWhenConcealed(filterReveal_);
  filterReveal_.set_transition_type(Gtk::RevealerTransitionType::SLIDE_DOWN);
  filterReveal_.set_transition_duration(300);
  filterReveal_.set_child(filterBar_);
  section_.append(filterReveal_);
}

HomeHero::Facts HomeView::heroFacts(AppModel& model) {
  HomeHero::Facts facts;
  facts.filter = model.filter.get();
  facts.showOnlyUncommitted = model.showOnlyUncommitted.get();
  facts.runningServices = model.processes().runningCount();
  facts.anyProjectRunning = !model.runningProjects().empty();
  facts.pinnedProjects = static_cast<int>(model.pinnedProjects().size());
  if (const auto& last = model.currentSettings().lastRun)
    if (const auto project = model.project(last->projectID)) facts.lastRunName = project->name;
  return facts;
}

void HomeView::syncSummary() {
  revealOrHide(scanningReveal_, model_.isLookingForProjects());
  if (!greeting_) return;
  syncShelves();
  greeting_->setTexts(model_.greeting(),
                      HomeTexts::summary(static_cast<int>(model_.projects.get().size()),
                                         model_.processes().runningCount(), model_.isLookingForProjects()));
}

void HomeView::syncHero() {
  if (greeting_) return;
  auto facts = heroFacts(model_);
  facts.filter = filter_;
  facts.showOnlyUncommitted = uncommitted_;
  const auto hero = HomeHero::of(facts);
  if (!hero || hero == shownHero_) return;
  shownHero_ = hero;
  if (hero_) heroSlot_.remove(*hero_);
  std::vector<HeroAction> actions;
  if (const auto& button = hero->button)
    actions.emplace_back(button->title, button->symbol, button->style,
                         [this, action = button->action] { perform(action); });
  auto* banner = Gtk::make_managed<HeroBanner>(hero->eyebrow, hero->title, hero->subtitle, hero->illustration,
                                               std::move(actions));
  banner->set_hexpand(true);
  hero_ = banner;
  heroSlot_.append(*banner);
}

void HomeView::perform(HomeHero::Action action) {
  switch (action) {
    case HomeHero::Action::showAllProjects: model_.showOnlyUncommitted.set(false); break;
    case HomeHero::Action::refreshDevices: model_.devices().refresh().detach(); break;
    case HomeHero::Action::addProject: model_.sheet.set(AppSheet::addProject(AddProjectMode::newFolder)); break;
    case HomeHero::Action::stopAll:
      stoppingAll_ = model_.processes().runningCount();
      model_.stopAllServices().detach();
      break;
    case HomeHero::Action::runLast:
      if (const auto& last = model_.currentSettings().lastRun)
        if (auto project = model_.project(last->projectID)) model_.toggleRun(*project).detach();
      break;
    case HomeHero::Action::addWidget: model_.sheet.set(AppSheet::widgetsHowTo()); break;
    case HomeHero::Action::browseProjects: model_.select(ProjectFilter::all); break;
  }
}

void HomeView::syncList() {
  const bool filtered = model_.filters.get().isActive();
  revealOrHide(filterReveal_, filtered);
  if (filtered) filterBar_.add_css_class("shown");
  else filterBar_.remove_css_class("shown");
  if (model_.isLookingForProjects() && model_.projects.get().empty()) return showSkeletons();
  // The banner's "Nothing is running" says why the list is empty only while nothing else narrows
  // it: under a search or a panel filter the list's own empty state offers the way out.
  const bool bannerSaysEmpty = shownHero_ && shownHero_->coversEmptyList && !model_.filters.get().isActive() &&
                               TextFold::trimmedQuery(model_.searchText.get()).empty();
  section_.set_visible(!(bannerSaysEmpty && model_.emptyState()));
  if (const auto empty = model_.emptyState()) return bannerSaysEmpty ? showNoList() : showEmpty(*empty);
  if (model_.viewMode() == ViewMode::folders) return showFolders();
  showCards();
}

void HomeView::showSkeletons() {
  if (listKind_ == ListKind::skeletons) return;
  listKind_ = ListKind::skeletons;
  items_.clear();
  std::vector<std::string> ids;
  for (int index = 0; index < skeletonCount; ++index) ids.push_back("skeleton-" + std::to_string(index));
  rows_.showCards(
      std::move(ids), [](std::size_t) { return Gtk::make_managed<SkeletonCard>(); },
      [](std::size_t) { return std::string("Looking for projects"); }, CardRows::CardMotion::none);
  content_.reset();
}

void HomeView::showNoList() {
  if (listKind_ == ListKind::none) return;
  listKind_ = ListKind::none;
  shownEmpty_.reset();
  items_.clear();
  rows_.showCards({}, [](std::size_t) -> Gtk::Widget* { return nullptr; }, {}, CardRows::CardMotion::none);
  content_.reset();
}

void HomeView::showEmpty(EmptyStateKind kind) {
  const std::filesystem::path& folder = model_.currentSettings().scanRoot;
  const NoResultsCause cause = model_.noResultsCause();
  if (auto* shown = dynamic_cast<EmptyStateView*>(content_.get()); shown && shownEmpty_ == kind) {
    shown->show(folder, cause);
    rows_.showContent(*shown, shown->content().title);
    return;
  }
  shownEmpty_ = kind;
  auto empty = std::make_unique<EmptyStateView>(
      kind, folder, [this](EmptyStateAction action) { performEmpty(action); }, cause);
  std::string name = empty->content().title;
  showContent(ListKind::empty, std::move(empty), std::move(name));
}

void HomeView::performEmpty(EmptyStateAction action) {
  switch (action) {
    case EmptyStateAction::addProject: model_.sheet.set(AppSheet::addProject(AddProjectMode::newFolder)); break;
    case EmptyStateAction::cloneRepository: model_.sheet.set(AppSheet::addProject(AddProjectMode::clone)); break;
    case EmptyStateAction::chooseFolder: chooseProjectsFolder(); break;
    case EmptyStateAction::clearFilters: model_.clearEverythingThatNarrows(); break;
    case EmptyStateAction::clearSearch: model_.searchText.set(""); break;
  }
}

void HomeView::showFolders() {
  if (model_.isFiltering()) {
    if (listKind_ != ListKind::filteredRows)
      showContent(ListKind::filteredRows, std::make_unique<FilteredFolderRows>(model_), "Folders");
    return;
  }
  const std::filesystem::path root = model_.currentSettings().scanRoot;
  if (listKind_ == ListKind::outline && root == outlineRoot_) return;
  outlineRoot_ = root;
  showContent(ListKind::outline, std::make_unique<FolderOutlineView>(model_, root), "Folders");
}

void HomeView::showContent(ListKind kind, std::unique_ptr<Gtk::Widget> content, std::string name) {
  listKind_ = kind;
  items_.clear();
  content->set_hexpand(true);
  rows_.showContent(*content, std::move(name));
  content_ = std::move(content);
}

void HomeView::showCards() {
  const std::vector<HomeItem>& items = model_.homeItems();
  if (listKind_ == ListKind::cards && items == items_) return;
  // Cards whose item changed while keeping its id are made anew; the others stay.
  std::map<std::string, const HomeItem*> before;
  for (const HomeItem& item : items_) before.emplace(item.id(), &item);
  std::set<std::string> stale;
  std::vector<std::string> ids;
  for (const HomeItem& item : items) {
    ids.push_back(item.id());
    if (const auto old = before.find(item.id()); old != before.end() && !(*old->second == item)) stale.insert(item.id());
  }
  listKind_ = ListKind::cards;
  items_ = items;
  rows_.showCards(
      std::move(ids), [this](std::size_t index) { return makeCard(index); },
      [this](std::size_t index) { return oneLine(items_.at(index).title()); }, CardRows::CardMotion::liftAndAppear,
      stale);
  content_.reset();
}

Gtk::Widget* HomeView::makeCard(std::size_t index) {
  const HomeItem& item = items_.at(index);
  if (item.isCollection()) return Gtk::make_managed<CollectionCard>(model_, std::get<ProjectNode>(item.value));
  return Gtk::make_managed<ProjectCard>(model_, std::get<Project>(item.value));
}

void HomeView::chooseProjectsFolder() {
  auto chooser = Gtk::FileChooserNative::create("Choose your projects folder", Gtk::FileChooser::Action::SELECT_FOLDER,
                                                "Choose", "Cancel");
  if (auto* window = dynamic_cast<Gtk::Window*>(get_root())) chooser->set_transient_for(*window);
  // The page may be gone by the time the chooser answers.
  chooser->signal_response().connect(sigc::track_object(
      [this, chooser](int response) {
        if (response != Gtk::ResponseType::ACCEPT) return;
        const auto folder = chooser->get_file()->get_path();
        model_.settings().settings().modify([&](AppSettings& settings) { settings.scanRoot = folder; });
        model_.settings().save();
        model_.refresh().detach();
      },
      *this));
  chooser->show();
}

}  // namespace quor
