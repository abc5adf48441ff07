#pragma once
#include <giomm/liststore.h>
#include <gtkmm/box.h>
#include <gtkmm/gridview.h>
#include <gtkmm/menubutton.h>
#include <gtkmm/scrolledwindow.h>

#include <memory>
#include <optional>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/ScanningBanner.hpp"
#include "QuorUI/design/SectionHeader.hpp"
#include "QuorUI/window/DeferredSync.hpp"
#include "QuorUI/window/GreetingHeader.hpp"
#include "QuorUI/window/HeaderControls.hpp"
#include "QuorUI/window/HomeHero.hpp"
#include "QuorUI/window/PageHeader.hpp"

namespace quor {

// The home page's add-project menu: a prominent "plus" circle whose popover opens the
// add-project sheet on its new-folder or clone form.
class AddProjectToolbarButton : public Gtk::MenuButton {
 public:
  explicit AddProjectToolbarButton(AppModel& model);
  Gtk::Button& newFolderItem() { return *newFolder_; }
  Gtk::Button& cloneItem() { return *clone_; }

 private:
  Gtk::Button* item(const std::string& title, const std::string& symbol, AddProjectMode mode);

  AppModel& model_;
  Gtk::Button* newFolder_ = nullptr;
  Gtk::Button* clone_ = nullptr;
};

// The page that lists the projects. Unfiltered it opens with the greeting, the calls to
// action and the pinned and running shelves; narrowed by a sidebar filter or the unsaved
// switch, a banner says what the list shows. Below, the list: skeletons during the first scan,
// an empty state, or the grid of cards. Built for one filter and switch: the window makes a new
// page when they change.
class HomeView : public Gtk::Box {
 public:
  explicit HomeView(AppModel& model);

  // Facts the narrowed banner is chosen from.
  static HomeHero::Facts heroFacts(AppModel& model);

  PageHeader& header() { return *header_; }
  GreetingHeader* greeting() { return greeting_; }
  Gtk::Widget* hero() { return hero_; }
  std::optional<HomeHero> shownHero() const { return shownHero_; }
  ScanningBanner& scanningBanner() { return scanning_; }
  Gtk::GridView* grid() { return grid_; }
  Gtk::Widget* listContent() { return listContent_; }
  HeaderSearchField& searchField() { return *search_; }
  HeaderViewModeToggle& viewModeToggle() { return *toggle_; }
  AddProjectToolbarButton& addProjectButton() { return *add_; }
  Gtk::ScrolledWindow& scroller() { return scroller_; }

 private:
  class ItemObject;
  enum class ListKind { none, skeletons, empty, grid };

  void buildHeader();
  void buildTopBlock();
  void buildListSection();
  void syncSummary();
  void syncHero();
  void syncList();
  void syncGridItems();
  void perform(HomeHero::Action action);
  void showList(ListKind kind);
  Gtk::Widget* makeSkeletons();
  Gtk::Widget* makeGrid();
  void chooseProjectsFolder();

  AppModel& model_;
  const ProjectFilter filter_;
  const bool uncommitted_;
  Gtk::ScrolledWindow scroller_;
  Gtk::Box content_{Gtk::Orientation::VERTICAL, 30};
  std::unique_ptr<PageHeader> header_;
  HeaderSearchField* search_ = nullptr;
  HeaderViewModeToggle* toggle_ = nullptr;
  AddProjectToolbarButton* add_ = nullptr;
  GreetingHeader* greeting_ = nullptr;
  Gtk::Box heroSlot_;
  Gtk::Widget* hero_ = nullptr;
  std::optional<HomeHero> shownHero_;
  ScanningBanner scanning_;
  Gtk::Box section_{Gtk::Orientation::VERTICAL, 14};
  Gtk::Box listSlot_;
  Gtk::Widget* listContent_ = nullptr;
  ListKind listKind_ = ListKind::none;
  std::optional<EmptyStateKind> shownEmpty_;
  Glib::RefPtr<Gio::ListStore<ItemObject>> items_;
  Gtk::GridView* grid_ = nullptr;
  int cellsMade_ = 0;
  DeferredSync deferred_;
};

}  // namespace quor
