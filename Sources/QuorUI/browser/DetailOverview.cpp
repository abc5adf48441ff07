/*
 * Fills one column with either a project's content or a folder's explanation, chosen once at
 * construction by whether project_ holds a value. The status list and the target cards are built
 * from that copy of the project; only the apps section follows the model's tree later, through
 * syncNested. The vectors of cards, terminal buttons and badges grow together, one entry per
 * target in target order, and hold plain pointers to managed widgets that their parents own.
 */
#include "QuorUI/browser/DetailOverview.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorCore/projects/StackDetector.hpp"
#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/browser/BrowserText.hpp"
#include "QuorUI/design/Badge.hpp"
#include "QuorUI/design/CardSurface.hpp"
#include "QuorUI/design/IconButton.hpp"
#include "QuorUI/design/SectionHeader.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/illustrations/IllustrationView.hpp"

namespace quor {

DetailOverview::DetailOverview(AppModel& model, std::optional<Project> project, std::filesystem::path folder)
    : Gtk::Box(Gtk::Orientation::VERTICAL),
      model_(model),
      column_(Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 22)),
      project_(std::move(project)),
      folder_(std::move(folder)),
      theme_(*this, [this](const Theme& theme) {
        // theme_ is declared last, so kindBadges_ exists whenever this callback runs and is still
        // there while theme_ is being destroyed.
        for (Badge* badge : kindBadges_) badge->setTint(theme.accent());
      }) {
  BrowserStyle::install();
  // As wide as the page, as the other tabs are.
  column_->set_hexpand(true);
  append(*column_);
  // A folder page never creates status_ or appsGrid_, so both stay null there.
  if (project_) buildProject(*project_);
  else buildFolder();
}

// Looks the node up by id on every call, so the answer reflects the tree as it is now. Without a
// project, or when the id is not in the tree, the list is empty.
std::vector<ProjectNode> DetailOverview::nested(const AppModel& model, const std::optional<Project>& project) {
  if (!project) return {};
  const std::optional<ProjectNode> node = model.node(project->id);
  return node ? node->children : std::vector<ProjectNode>{};
}

// Takes the index of the target; an index past the end gives null, as does every index on a folder
// page.
Gtk::Button* DetailOverview::targetTerminalButton(std::size_t card) {
  return card < terminals_.size() ? terminals_[card] : nullptr;
}

void DetailOverview::buildProject(const Project& project) {
  // Both callbacks capture the model itself rather than this view, so they do not depend on the
  // view's lifetime.
  status_ = std::make_unique<ServiceStatusList>(
      model_.processes(), project, [&model = model_](const std::string& address) { model.openAddress(address); },
      [&model = model_] { model.detailTab.set(DetailTab::logs); });
  column_->append(*status_);
  column_->append(*Gtk::make_managed<SectionHeader>("What's inside"));
  auto* cards = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 10);
  for (const ServiceTarget& target : project.targets) {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    row->set_margin(14);
    auto* badge = Gtk::make_managed<Badge>(displayWord(target.kind));
    kindBadges_.push_back(badge);
    badge->set_valign(Gtk::Align::CENTER);
    auto* texts = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 2);
    auto* title = Gtk::make_managed<Gtk::Label>(BrowserText::targetTitle(target));
    title->add_css_class("quor-target-title");
    auto* where = Gtk::make_managed<Gtk::Label>(shownOnOneLine(BrowserText::relativeFolder(target.directory, project.root)));
    where->add_css_class("quor-target-folder");
    for (Gtk::Label* label : {title, where}) {
      label->set_xalign(0);
      // Cutting in the middle keeps both ends of a long path readable, including the innermost
      // folder name.
      label->set_ellipsize(Pango::EllipsizeMode::MIDDLE);
      texts->append(*label);
    }
    // The texts take the spare width, which pushes the terminal button to the far edge of the
    // card.
    texts->set_hexpand(true);
    texts->set_valign(Gtk::Align::CENTER);
    // The target is copied into the callback because the loop variable is only a reference. The
    // page is read when the button is pressed, not when it is built.
    auto* terminal = Gtk::make_managed<IconButton>("terminal", "Open a terminal in this folder", [this, target] {
      model_.showTerminal(target.directory, model_.page.get());
    });
    row->append(*badge);
    row->append(*texts);
    row->append(*terminal);
    auto* card = Gtk::make_managed<CardSurface>(*row);
    cards->append(*card);
    targetCards_.push_back(card);
    terminals_.push_back(terminal);
  }
  column_->append(*cards);

  appsSection_.append(*Gtk::make_managed<SectionHeader>("Apps inside"));
  appsGrid_ = std::make_unique<CardGrid>(model_);
  appsSection_.append(*appsGrid_);
  column_->append(appsSection_);
  // Connecting does not run the handler, so the first fill is the explicit call below. appsGrid_
  // must exist before either, because syncNested dereferences it unchecked.
  model_.tree.signalChanged().connect(sigc::mem_fun(*this, &DetailOverview::syncNested));
  syncNested();
}

// The heading sits inside appsSection_, so an empty list hides it together with the grid. The grid
// is handed the empty list too, so it does not keep earlier nodes.
void DetailOverview::syncNested() {
  const std::vector<ProjectNode> children = nested(model_, project_);
  appsSection_.set_visible(!children.empty());
  appsGrid_->setNodes(children);
}

void DetailOverview::buildFolder() {
  auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 8);
  column->set_margin(20);
  auto* drawing = Gtk::make_managed<IllustrationView>(IllustrationKind::folders);
  drawing->set_size_request(120, 120);
  drawing->set_halign(Gtk::Align::CENTER);
  auto* title = Gtk::make_managed<Gtk::Label>("No runnable app detected here yet");
  title->add_css_class("quor-folder-title");
  // The folder is examined once, while the page is built; the hint does not change afterwards.
  auto* text = Gtk::make_managed<Gtk::Label>(
      BrowserText::folderHint(StackDetector::holdsPackageWithNothingToRun(folder_)));
  text->add_css_class("quor-folder-text");
  text->set_wrap(true);
  text->set_justify(Gtk::Justification::CENTER);
  // Limits the label's natural width to about 60 characters, so the hint wraps instead of asking
  // for one long line.
  text->set_max_width_chars(60);
  text->set_halign(Gtk::Align::CENTER);
  column->append(*drawing);
  column->append(*title);
  column->append(*text);
  column_->append(*Gtk::make_managed<CardSurface>(*column));
}

}  // namespace quor
