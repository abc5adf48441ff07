#pragma once
#include <gtkmm/box.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/revealer.h>
#include <gtkmm/scrolledwindow.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/ActiveFilterBar.hpp"
#include "QuorUI/browser/CardRows.hpp"
#include "QuorUI/design/EmptyStateView.hpp"
#include "QuorUI/design/ScanningBanner.hpp"
#include "QuorUI/design/SectionHeader.hpp"
#include "QuorUI/window/DeferredSync.hpp"
#include "QuorUI/window/GreetingHeader.hpp"
#include "QuorUI/window/HeaderControls.hpp"
#include "QuorUI/window/HomeHero.hpp"
#include "QuorUI/window/PageHeader.hpp"
#include "QuorUI/window/SearchResultVoice.hpp"
#include "QuorUI/window/ShelfCard.hpp"

namespace quor {

class CTAShelf;

// The home page's add-project menu: a prominent "plus" circle whose popover opens the
// add-project sheet on its new-folder or clone form.
class AddProjectToolbarButton : public Gtk::MenuButton {
 public:
  explicit AddProjectToolbarButton(AppModel& model);
  Gtk::Button& newFolderItem() { return *makeItems().newFolder_; }
  Gtk::Button& cloneItem() { return *makeItems().clone_; }

 private:
  AddProjectToolbarButton& makeItems();
  Gtk::Button* item(const std::string& title, const std::string& symbol, AddProjectMode mode);

  AppModel& model_;
  Gtk::Box* list_ = nullptr;
  Gtk::Button* newFolder_ = nullptr;
  Gtk::Button* clone_ = nullptr;
};

// The page that lists the projects. Unfiltered it opens with the greeting, the calls to
// action and the pinned and running shelves, which step aside while a search or a panel filter
// narrows the list so that the results come first; narrowed by a sidebar filter or the unsaved
// switch, a banner says what the list shows. Below, the list: skeletons during the first scan,
// an empty state, the cards, or in the folders view the folder outline (flat rows while the
// list is narrowed). The whole page is one lazily built list of rows, so a long list makes
// cards only for what is on screen. Built for one filter and switch: the window makes a new
// page when they change.
class HomeView : public Gtk::Box {
 public:
  explicit HomeView(AppModel& model);

  // Facts the narrowed banner is chosen from.
  static HomeHero::Facts heroFacts(AppModel& model);

  PageHeader& header() { return *header_; }
  GreetingHeader* greeting() { return greeting_; }
  // The calls to action and the pinned and running shelves of the unfiltered page.
  Gtk::Box& shelves() { return shelves_; }
  Gtk::Widget* hero() { return hero_; }
  std::optional<HomeHero> shownHero() const { return shownHero_; }
  ScanningBanner& scanningBanner() { return scanning_; }
  // The page's rows: the top block, the scanning banner and the section title as leading rows,
  // then the cards, or `listContent()` in their place.
  CardRows& rows() { return rows_; }
  // The empty state, the folder outline or the filtered rows; none while cards or skeletons
  // show.
  Gtk::Widget* listContent() { return rows_.content(); }
  bool showsSkeletons() const { return listKind_ == ListKind::skeletons; }
  HeaderFilterButton& filterButton() { return *filterButton_; }
  ActiveFilterBar& filterBar() { return filterBar_; }
  // Holds the filter bar; revealed while a panel filter is on.
  Gtk::Revealer& filterBarReveal() { return filterReveal_; }
  HeaderSearchField& searchField() { return *search_; }
  HeaderViewModeToggle& viewModeToggle() { return *toggle_; }
  AddProjectToolbarButton& addProjectButton() { return *add_; }
  Gtk::ScrolledWindow& scroller() { return rows_; }

 private:
  enum class ListKind { none, skeletons, empty, outline, filteredRows, cards };

  void buildHeader();
  void buildTopBlock();
  void buildSection();
  void syncSummary();
  void syncSectionTitle();
  void syncShelves();
  void syncHero();
  void syncList();
  void perform(HomeHero::Action action);
  void showSkeletons();
  void showNoList();
  void showEmpty(EmptyStateKind kind);
  void showFolders();
  void showCards();
  void showContent(ListKind kind, std::unique_ptr<Gtk::Widget> content, std::string name);
  Gtk::Widget* makeCard(std::size_t index);
  void performEmpty(EmptyStateAction action);
  void rescan();
  void tellResults();
  void chooseProjectsFolder();
  bool leaveShelf(const Gtk::Widget* from, bool down);

  AppModel& model_;
  const ProjectFilter filter_;
  const bool uncommitted_;
  // The page's own rows outlive the list that shows them: declared before it.
  Gtk::Box heroSlot_;
  Gtk::Widget* hero_ = nullptr;
  std::optional<HomeHero> shownHero_;
  GreetingHeader* greeting_ = nullptr;
  CTAShelf* callsToAction_ = nullptr;
  ShelfRow* pinned_ = nullptr;
  ShelfRow* running_ = nullptr;
  Gtk::Box top_{Gtk::Orientation::VERTICAL, 30};
  Gtk::Box shelves_{Gtk::Orientation::VERTICAL, 30};
  ScanningBanner scanning_;
  Gtk::Revealer scanningReveal_;
  ActiveFilterBar filterBar_;
  Gtk::Revealer filterReveal_;
  Gtk::Box section_{Gtk::Orientation::VERTICAL};
  SectionHeader* sectionHeader_ = nullptr;
  std::unique_ptr<Gtk::Widget> content_;
  ListKind listKind_ = ListKind::none;
  std::optional<EmptyStateKind> shownEmpty_;
  std::filesystem::path outlineRoot_;
  std::vector<HomeItem> items_;
  CardRows rows_;
  std::unique_ptr<PageHeader> header_;
  HeaderSearchField* search_ = nullptr;
  HeaderViewModeToggle* toggle_ = nullptr;
  HeaderFilterButton* filterButton_ = nullptr;
  AddProjectToolbarButton* add_ = nullptr;
  // The search and the filters whose results were last asked to be heard, and a scan asked for
  // here that has not ended.
  std::string saidSearch_;
  ProjectFilterSet saidFilters_;
  std::unique_ptr<SearchResultVoice> resultVoice_;
  bool rescanning_ = false;
  // The services running as "Stop all" was pressed, until they have all stopped.
  std::optional<int> stoppingAll_;
  DeferredSync deferred_;
};

}  // namespace quor
