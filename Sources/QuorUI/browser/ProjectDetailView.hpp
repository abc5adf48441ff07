#pragma once
#include <gtkmm.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "QuorCore/projects/Project.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/browser/FlowLayout.hpp"
#include "QuorUI/browser/AIPanelColumn.hpp"
#include "QuorUI/browser/InspectorSplit.hpp"
#include "QuorUI/browser/RevealBin.hpp"
#include "QuorUI/browser/SegmentedPicker.hpp"
#include "QuorUI/design/IconButton.hpp"
#include "QuorUI/design/IconTile.hpp"
#include "QuorUI/design/Motion.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/layout/ScaleToFit.hpp"

namespace quor {

class RunPill;

// The page of a project (`AppPage::project`) or of a plain folder (`AppPage::folder`): its tile,
// name and stack line, its controls, the tab picker bound to `AppModel.detailTab`, the chosen
// tab and, for a project whose AI panel is open, the inspector column. It keeps no state: all
// it shows and changes lives in the model. The window's page chrome adds the breadcrumbs.
class ProjectDetailView : public Gtk::Box {
 public:
  // The panels other parts of the application provide (terminal, tasks, git, AI); a tab whose
  // panel is not given shows an empty state.
  struct Panels {
    std::function<Gtk::Widget*(AppModel&, const std::filesystem::path& folder)> terminal;
    std::function<Gtk::Widget*(AppModel&, const Project&)> tasks;
    std::function<Gtk::Widget*(AppModel&, const std::filesystem::path& root, const std::string& title)> git;
    std::function<Gtk::Widget*(AppModel&, const Project&)> ai;
  };
  static Panels& panels();

  ProjectDetailView(AppModel& model, std::optional<Project> project, std::filesystem::path folder);
  ~ProjectDetailView() override;

  // What the page decides, for tests and for the window.
  static std::vector<DetailTab> tabs(bool projectPage);
  std::string displayName() const;
  // The page header's crumbs: the model's for its current page, else "Projects" and the name.
  std::vector<Crumb> crumbs() const;
  bool aiPanelOpen() const;
  // The page's heading, which the window's chrome draws, says what the page shows of the project
  // besides its name (its stack, its run), now and as its run changes. `heading` lives as long as
  // the page.
  void describeOn(Gtk::Widget& heading);

  Gtk::ScrolledWindow& scroller() { return scroller_; }
  SegmentedPicker& tabPicker() { return picker_; }
  Gtk::Widget* tabContent() { return content_; }
  IconButton* pinButton() { return pin_.get(); }
  IconButton& terminalButton() { return terminal_; }
  IconButton& revealButton() { return reveal_; }
  Pill* aiPill() { return ai_.get(); }
  IconTile& tile() { return tile_; }
  ScaleToFit& titleFit() { return titleFit_; }
  // Whether the inspector is presented (it may still be opening or closing).
  bool showsInspector() const { return inspectorReveal_.revealed(); }
  AIPanelColumn& inspector() { return inspector_; }
  RevealBin& inspectorReveal() { return inspectorReveal_; }
  // How far the page has tightened for the open inspector, 0 to 1.
  double tightening() const { return tightening_.value(); }
  const std::string& subtitle() const { return subtitleText_; }

 private:
  void buildHeader();
  void describeHeading();
  void sync();
  void toggleAIPanel();
  void focusPanel();
  void showTab();
  void tighten(double amount);
  Gtk::Widget* makeContent(DetailTab tab);

  AppModel& model_;
  std::optional<Project> project_;
  std::filesystem::path folder_;
  std::string subtitleText_;
  std::vector<DetailTab> tabs_;
  std::optional<DetailTab> shownTab_;
  bool contentBuilt_ = false;
  // Opened from its pill, the panel takes the focus as soon as it shows.
  bool panelTakesFocus_ = false;

  Gtk::ScrolledWindow scroller_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 22};
  Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 18};
  IconTile tile_;
  Gtk::Box titles_{Gtk::Orientation::VERTICAL, 6};
  Gtk::Label title_;
  ScaleToFit titleFit_;
  Gtk::Label subtitle_;
  FlowContainer controls_{10};
  std::unique_ptr<RunPill> runPill_;
  std::unique_ptr<IconButton> pin_;
  IconButton terminal_;
  IconButton reveal_;
  std::unique_ptr<Pill> ai_;
  SegmentedPicker picker_;
  Gtk::Box contentHolder_{Gtk::Orientation::VERTICAL};
  Gtk::Widget* content_ = nullptr;
  Gtk::Widget* heading_ = nullptr;
  AIPanelColumn inspector_;
  RevealBin inspectorReveal_;
  InspectorSplit split_;
  SpringValue tightening_;
};

}  // namespace quor
