#pragma once
#include <gtkmm.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/FolderLister.hpp"
#include "QuorUI/browser/OutlineRules.hpp"
#include "QuorUI/design/layout/KeyedColumn.hpp"

namespace quor {

class RunPill;
class IconButton;
class Badge;
class OutlineRow;

// The rows of one level of the outline, made only near the screen, so a folder of twenty
// thousand subfolders costs a screenful of rows. A row stays while its folder is listed
// unchanged, with its expanded state; an expanded row is kept however far it is scrolled.
class OutlineRows : public KeyedColumn {
 public:
  using MakeRow = std::function<Gtk::Widget*(const FolderEntry&)>;

  explicit OutlineRows(MakeRow make);
  void show(std::vector<FolderEntry> entries);
  // The rows made, in order.
  std::vector<OutlineRow*> rows() const;

 private:
  MakeRow makeRow_;
  std::vector<FolderEntry> entries_;
  std::unordered_map<std::string, std::size_t> positions_;  // row key to its place in `entries_`
};

// One folder of the outline and, while expanded, its subfolders one level deeper. A folder
// that is a project's root carries the project's tile, stack, git badge, run control and pin.
class OutlineRow : public Gtk::Box {
 public:
  OutlineRow(AppModel& model, FolderEntry entry, int depth, OutlineRules::OpenPage openPage);
  ~OutlineRow() override;

  const FolderEntry& entry() const { return entry_; }
  bool expanded() const { return expanded_; }
  bool isProjectRow() const { return project_.has_value(); }
  std::vector<OutlineRow*> childRows() const;
  // What the user can do, for tests: the chevron, the row itself, the terminal button.
  void toggle();
  void open();
  void openTerminal();
  // Whether the row shows the chevron that lists its subfolders.
  bool hasChevron() const { return chevron_.get_parent() != nullptr; }
  std::optional<std::string> gitBadgeText() const;

 private:
  void syncProject();
  void describe();
  void syncTerminalShown();
  void clearControls();
  void relist();
  void showChildren(std::vector<FolderEntry> entries);

  AppModel& model_;
  FolderEntry entry_;
  int depth_;
  OutlineRules::OpenPage openPage_;
  std::optional<Project> project_;
  bool expanded_ = false;
  bool hovering_ = false;
  FolderLister lister_;

  Gtk::Box line_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Button chevron_;
  Gtk::Box chevronRoom_;
  Gtk::Button main_;
  Gtk::Box label_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Box glyphHolder_;
  Gtk::Label name_;
  Gtk::Box badges_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Box projectControls_{Gtk::Orientation::HORIZONTAL, 8};
  std::unique_ptr<IconButton> terminal_;
  Glib::RefPtr<Gtk::EventControllerFocus> terminalFocus_;
  std::unique_ptr<RunPill> runPill_;
  IconButton* pin_ = nullptr;
  Badge* gitBadge_ = nullptr;
  OutlineRows children_;
};

// The expandable tree of a folder's subfolders: the Files tab of a page and the home page's
// folders view. The root is listed off the main thread when shown and after every scan.
class FolderOutlineView : public OutlineRows {
 public:
  FolderOutlineView(AppModel& model, std::filesystem::path root,
                    OutlineRules::OpenPage openPage = OutlineRules::defaultOpenPage);
  ~FolderOutlineView() override;

  // Listed at least once.
  bool loaded() const { return loaded_; }

 private:
  void reload();

  AppModel& model_;
  std::filesystem::path root_;
  OutlineRules::OpenPage openPage_;
  FolderLister lister_;
  bool loaded_ = false;
};

// The flat rows of the folders view while the user searches or filters: one per project that
// the search and the filter panel both let through.
class FilteredFolderRows : public OutlineRows {
 public:
  explicit FilteredFolderRows(AppModel& model);
  ~FilteredFolderRows() override;

 private:
  void sync();
  void apply();

  AppModel& model_;
  std::vector<FolderEntry> entries_;
};

}  // namespace quor
