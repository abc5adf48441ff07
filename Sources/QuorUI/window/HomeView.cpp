#include "QuorUI/window/HomeView.hpp"

#include <gtkmm/dialog.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/window.h>
#include <gtkmm/flowbox.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/noselection.h>
#include <gtkmm/popover.h>
#include <gtkmm/signallistitemfactory.h>

#include "QuorUI/design/EmptyStateView.hpp"
#include "QuorUI/design/HeroBanner.hpp"
#include "QuorUI/design/SkeletonCard.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/window/CTAShelf.hpp"
#include "QuorUI/window/HomeTexts.hpp"
#include "QuorUI/window/HomeTile.hpp"
#include "QuorUI/window/PinnedShelf.hpp"
#include "QuorUI/window/RunningShelf.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor {
namespace {

constexpr const char* rules = R"css(
.quor-add-menu > button { padding: 0; min-width: 38px; min-height: 38px; }
.quor-add-menu popover button { background: none; border: none; box-shadow: none; padding: 6px 10px; }
.quor-add-menu popover button:hover { background-color: @quor_accent_soft; }
gridview.quor-home-grid { background: none; }
gridview.quor-home-grid { margin: 0 -10px; }
gridview.quor-home-grid > child { padding: 10px; background: none; }
)css";

// The first dozen cells rise into place one after another; cells made later, by scrolling,
// appear at once.
constexpr int staggeredCells = 12;

}  // namespace

// One grid item: the id of a home item; the cell looks the item up when it binds.
class HomeView::ItemObject : public Glib::Object {
 public:
  static Glib::RefPtr<ItemObject> create(std::string id) {
    return Glib::make_refptr_for_instance(new ItemObject(std::move(id)));
  }
  const std::string& id() const { return id_; }

 private:
  explicit ItemObject(std::string id) : Glib::ObjectBase(typeid(ItemObject)), id_(std::move(id)) {}
  std::string id_;
};

AddProjectToolbarButton::AddProjectToolbarButton(AppModel& model) : model_(model) {
  ViewStyle::install(rules);
  add_css_class("quor-add-menu");
  set_icon_name(Symbols::iconName("plus"));
  set_always_show_arrow(false);
  set_tooltip_text("Add a project");
  set_valign(Gtk::Align::CENTER);
  HeaderCircleButton::styleCircle(*this, "plus", true);
  auto* list = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL);
  newFolder_ = item("New folder…", "folder.badge.plus", AddProjectMode::newFolder);
  clone_ = item("Clone repository…", "arrow.down.circle", AddProjectMode::clone);
  list->append(*newFolder_);
  list->append(*clone_);
  auto* popover = Gtk::make_managed<Gtk::Popover>();
  popover->set_child(*list);
  set_popover(*popover);
}

Gtk::Button* AddProjectToolbarButton::item(const std::string& title, const std::string& symbol, AddProjectMode mode) {
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
  auto* image = Gtk::make_managed<Gtk::Image>();
  image->set_from_icon_name(Symbols::iconName(symbol));
  row->append(*image);
  row->append(*Gtk::make_managed<Gtk::Label>(title));
  auto* button = Gtk::make_managed<Gtk::Button>();
  button->set_child(*row);
  button->signal_clicked().connect([this, mode] {
    popdown();
    model_.sheet.set(AppSheet::addProject(mode));
  });
  return button;
}

HomeView::HomeView(AppModel& model)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      model_(model),
      filter_(model.filter.get()),
      uncommitted_(model.showOnlyUncommitted.get()),
      deferred_([this] {
        syncSummary();
        syncHero();
        syncList();
      }) {
  content_.set_margin(32);
  content_.set_margin_top(32 + PageHeader::barHeight);
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_vexpand(true);
  scroller_.set_child(content_);
  header_ = std::make_unique<PageHeader>(scroller_, HomeTitles::header(filter_, uncommitted_));
  header_->set_vexpand(true);
  append(*header_);
  buildHeader();
  buildTopBlock();
  content_.append(scanning_);
  buildListSection();

  const auto request = sigc::track_object([this] { deferred_.request(); }, *this);
  model_.signalDerivedChanged().connect(request);
  model_.isScanning.signalChanged().connect(request);
  model_.processes().signalStatesChanged().connect(request);
  model_.settings().settings().signalChanged().connect(sigc::track_object([this] { toggle_->sync(); }, *this));
  syncSummary();
  syncHero();
  syncList();
}

void HomeView::buildHeader() {
  toggle_ = Gtk::make_managed<HeaderViewModeToggle>([this] { return model_.viewMode(); },
                                                    [this](ViewMode mode) { model_.setViewMode(mode); });
  header_->addLeading(*toggle_);
  header_->addLeading(*Gtk::make_managed<HeaderCircleButton>("arrow.clockwise", "Scan for projects again", false,
                                                             [this] { model_.refresh().detach(); }));
  search_ = Gtk::make_managed<HeaderSearchField>(model_.searchText);
  header_->addTrailing(*search_);
  add_ = Gtk::make_managed<AddProjectToolbarButton>(model_);
  header_->addTrailing(*add_);
}

void HomeView::buildTopBlock() {
  if (filter_ != ProjectFilter::all || uncommitted_) {
    content_.append(heroSlot_);
    return;
  }
  greeting_ = Gtk::make_managed<GreetingHeader>(model_.greeting(), "");
  content_.append(*greeting_);
  content_.append(*Gtk::make_managed<CTAShelf>(model_));
  content_.append(*Gtk::make_managed<PinnedShelf>(model_));
  content_.append(*Gtk::make_managed<RunningShelf>(model_));
}

void HomeView::buildListSection() {
  std::optional<std::string> action;
  std::function<void()> showAll;
  if (uncommitted_) {
    action = "Show all";
    showAll = [this] { model_.showOnlyUncommitted.set(false); };
  }
  section_.append(*Gtk::make_managed<SectionHeader>(HomeTitles::section(filter_, uncommitted_), action, showAll));
  listSlot_.set_hexpand(true);
  section_.append(listSlot_);
  content_.append(section_);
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
  scanning_.set_visible(model_.isScanning.get());
  if (!greeting_) return;
  greeting_->setTexts(model_.greeting(),
                      HomeTexts::summary(static_cast<int>(model_.projects.get().size()),
                                         model_.processes().runningCount(), model_.isScanning.get()));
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
    case HomeHero::Action::stopAll: model_.stopAllServices().detach(); break;
    case HomeHero::Action::runLast:
      if (const auto& last = model_.currentSettings().lastRun)
        if (auto project = model_.project(last->projectID)) model_.toggleRun(*project).detach();
      break;
    case HomeHero::Action::addWidget: model_.sheet.set(AppSheet::widgetsHowTo()); break;
    case HomeHero::Action::browseProjects: model_.select(ProjectFilter::all); break;
  }
}

void HomeView::syncList() {
  if (model_.isScanning.get() && model_.projects.get().empty()) return showList(ListKind::skeletons);
  if (const auto empty = model_.emptyState()) {
    if (listKind_ != ListKind::empty || shownEmpty_ != empty) listKind_ = ListKind::none;
    shownEmpty_ = empty;
    return showList(ListKind::empty);
  }
  // The folder outline belongs to the project browser, which is not in this branch yet: the
  // folders mode shows the same grid until it lands.
  showList(ListKind::grid);
  syncGridItems();
}

void HomeView::showList(ListKind kind) {
  if (kind == listKind_) return;
  listKind_ = kind;
  if (listContent_) listSlot_.remove(*listContent_);
  grid_ = nullptr;
  switch (kind) {
    case ListKind::skeletons: listContent_ = makeSkeletons(); break;
    case ListKind::empty:
      listContent_ = Gtk::make_managed<EmptyStateView>(*shownEmpty_, model_.currentSettings().scanRoot,
                                                       [this](EmptyStateAction action) {
                                                         switch (action) {
                                                           case EmptyStateAction::addProject:
                                                             model_.sheet.set(AppSheet::addProject(AddProjectMode::newFolder));
                                                             break;
                                                           case EmptyStateAction::cloneRepository:
                                                             model_.sheet.set(AppSheet::addProject(AddProjectMode::clone));
                                                             break;
                                                           case EmptyStateAction::chooseFolder: chooseProjectsFolder(); break;
                                                           case EmptyStateAction::clearFilters: model_.clearFilters(); break;
                                                         }
                                                       });
      break;
    case ListKind::grid: listContent_ = makeGrid(); break;
    case ListKind::none: listContent_ = nullptr; return;
  }
  listContent_->set_hexpand(true);
  listSlot_.append(*listContent_);
}

Gtk::Widget* HomeView::makeSkeletons() {
  auto* flow = Gtk::make_managed<Gtk::FlowBox>();
  flow->set_selection_mode(Gtk::SelectionMode::NONE);
  flow->set_column_spacing(20);
  flow->set_row_spacing(20);
  flow->set_homogeneous(true);
  flow->set_min_children_per_line(1);
  flow->set_max_children_per_line(4);
  for (int index = 0; index < 6; ++index) {
    auto* card = Gtk::make_managed<SkeletonCard>();
    card->set_size_request(340, -1);
    flow->append(*card);
  }
  return flow;
}

Gtk::Widget* HomeView::makeGrid() {
  items_ = Gio::ListStore<ItemObject>::create();
  auto factory = Gtk::SignalListItemFactory::create();
  factory->signal_setup().connect([this](const Glib::RefPtr<Gtk::ListItem>& cell) {
    auto* tile = Gtk::make_managed<HomeTile>(model_);
    if (cellsMade_ < staggeredCells) tile->appearAnimation(cellsMade_);
    ++cellsMade_;
    cell->set_child(*tile);
  });
  factory->signal_bind().connect([this](const Glib::RefPtr<Gtk::ListItem>& cell) {
    auto object = std::dynamic_pointer_cast<ItemObject>(cell->get_item());
    auto* tile = dynamic_cast<HomeTile*>(cell->get_child());
    if (!object || !tile) return;
    for (const auto& item : model_.homeItems())
      if (item.id() == object->id()) tile->show(item);
  });
  grid_ = Gtk::make_managed<Gtk::GridView>(Gtk::NoSelection::create(items_), factory);
  grid_->set_min_columns(1);
  grid_->set_max_columns(6);
  grid_->add_css_class("quor-home-grid");
  grid_->set_vscroll_policy(Gtk::Scrollable::Policy::NATURAL);
  return grid_;
}

void HomeView::syncGridItems() {
  if (!items_) return;
  const auto& homeItems = model_.homeItems();
  const auto count = items_->get_n_items();
  bool same = count == homeItems.size();
  for (guint at = 0; same && at < count; ++at) same = items_->get_item(at)->id() == homeItems[at].id();
  if (same) {
    // The same cells: let each show its item's news (a running state, a rename).
    for (guint at = 0; at < count; ++at) g_list_model_items_changed(G_LIST_MODEL(items_->gobj()), at, 1, 1);
    return;
  }
  std::vector<Glib::RefPtr<ItemObject>> objects;
  for (const auto& item : homeItems) objects.push_back(ItemObject::create(item.id()));
  items_->splice(0, count, objects);
}

void HomeView::chooseProjectsFolder() {
  auto chooser = Gtk::FileChooserNative::create("Choose your projects folder", Gtk::FileChooser::Action::SELECT_FOLDER,
                                                "Choose", "Cancel");
  if (auto* window = dynamic_cast<Gtk::Window*>(get_root())) chooser->set_transient_for(*window);
  chooser->signal_response().connect([this, chooser](int response) {
    if (response != Gtk::ResponseType::ACCEPT) return;
    const auto folder = chooser->get_file()->get_path();
    model_.settings().settings().modify([&](AppSettings& settings) { settings.scanRoot = folder; });
    model_.settings().save();
    model_.refresh().detach();
  });
  chooser->show();
}

}  // namespace quor
