/*
 * Builds a project's card once in the constructor, then keeps its changing parts current from the
 * model's signals. A change of git badges, tree or settings runs `sync`, which refreshes the pin,
 * menu, badges, tints and spoken description; a change of process states runs `describe` alone.
 * Clicks and menu entries mostly write to the model (page, tab, pin, terminal) rather than alter
 * the card directly. The card holds its own copy of the project, so its name and subtitle stay as
 * they were built.
 */
#include "QuorUI/browser/ProjectCard.hpp"

#include "QuorKit/TextCut.hpp"
#include "QuorUI/browser/BrowserStyle.hpp"
#include "QuorUI/browser/BrowserText.hpp"
#include "QuorUI/browser/DesktopOpener.hpp"
#include "QuorUI/design/CardClick.hpp"
#include "QuorUI/design/CutLabel.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/ProjectGlyph.hpp"
#include "QuorUI/design/ProjectSubtitle.hpp"
#include "QuorUI/design/accessibility/SecondaryClick.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/window/RunningPorts.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {

ProjectCard::ProjectCard(AppModel& model, Project project)
    : Glib::ObjectBase("QuorProjectCard"),
      model_(model),
      project_(std::move(project)),
      tile_(project_.name, ProjectGlyph::symbol(project_), 60),
      runPill_(model, project_),
      status_(model.processes(), project_, [&model](const std::string& address) { model.openAddress(address); },
              [this] {
                model_.page.set(AppPage::project(project_.id));
                model_.detailTab.set(DetailTab::logs);
              }),
      pin_("pin", "", [this] { model_.togglePin(project_); }),
      terminal_("terminal", "Open a terminal here",
                [this] { model_.showTerminal(project_.root, AppPage::project(project_.id)); }),
      theme_(*this, [this](const Theme& theme) { applyTheme(theme); }) {
  BrowserStyle::install();
  add_css_class("quor-project-card");
  column_.set_margin(18);
  append(column_);

  name_.set_text(oneLine(project_.name));
  name_.add_css_class("quor-card-name");
  subtitle_.set_text(ProjectSubtitle::text(project_));
  subtitle_.add_css_class("quor-card-subtitle");
  for (Gtk::Label* label : {&name_, &subtitle_}) {
    label->set_xalign(0);
    label->set_ellipsize(Pango::EllipsizeMode::END);
    label->set_single_line_mode(true);
    titles_.append(*label);
  }
  // The run control keeps its whole title; a long name gives way, keeping both its ends.
  name_.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
  for (Gtk::Label* label : {&name_, &subtitle_}) CutLabel::showWholeOnHover(*label);
  titles_.set_valign(Gtk::Align::CENTER);
  titles_.set_hexpand(true);
  runPill_.set_valign(Gtk::Align::CENTER);
  heading_.append(titles_);
  heading_.append(runPill_);
  heading_.set_hexpand(true);
  top_.append(tile_);
  top_.append(heading_);
  column_.append(top_);
  column_.append(status_);

  // Soaks up the free width between badges and buttons, so the buttons stay at the right edge even
  // when both badges are hidden. It is managed, so the row owns it.
  auto* spacer = Gtk::make_managed<Gtk::Box>();
  spacer->set_hexpand(true);
  bottom_.append(gitBadge_);
  bottom_.append(appsBadge_);
  bottom_.append(*spacer);
  bottom_.append(pin_);
  bottom_.append(terminal_);
  // The footer keeps to the card's bottom edge: beside a running card, taller for its services'
  // lines, an idle card's buttons stand level with the running card's.
  bottom_.set_vexpand(true);
  // Places the row at the bottom of the extra height it is given, instead of stretching the
  // buttons to fill it.
  bottom_.set_valign(Gtk::Align::END);
  column_.set_vexpand(true);
  column_.append(bottom_);

  CardClick::opens(*this, [this] { open(); });
  AccessibleName::makePressable(*this, [this] { open(); });
  AccessibleName::from(*this, name_);
  // A grid holds many cards, each with the same controls: each names the project it acts on.
  runPill_.nameAfterProject();
  status_.nameAfterProject();
  AccessibleName::set(terminal_, BrowserText::terminalName(project_.name));
  // Has to run before the first `sync`: it creates `menu_`, which `sync` empties and refills, and
  // which is null until then.
  buildContextMenu();

  // `mem_fun` on a widget is tracked by sigc, so these connections end with the card and a model
  // that outlives it never calls a deleted one.
  model_.gitBadges.signalChanged().connect(sigc::mem_fun(*this, &ProjectCard::sync));
  model_.tree.signalChanged().connect(sigc::mem_fun(*this, &ProjectCard::sync));
  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &ProjectCard::sync));
  model_.processes().signalStatesChanged().connect(sigc::mem_fun(*this, &ProjectCard::describe));
  // This first run fills in what was left blank above: the pin's tooltip, the badges' texts and
  // the menu's entries.
  sync();
}

std::string ProjectCard::description(AppModel& model, const Project& project) {
  // A local copy of the map, since the iterator found in it is used until the return.
  const auto badges = model.gitBadges.get();
  const auto badge = badges.find(project.id);
  const std::optional<ProjectNode> node = model.node(project.id);
  // A project without a badge passes no git summary, and one that is not in the tree counts as
  // holding 0 apps.
  return BrowserText::projectDescription(
      ProjectSubtitle::text(project), RunningPorts::runOrFailure(model.processes().states(), project.id, project.name),
      badge == badges.end() ? std::nullopt : std::optional<GitBadge>(badge->second), node ? node->children.size() : 0);
}

// A screen reader hears the card's name, then what else it shows.
void ProjectCard::describe() { Spoken::describe(*this, description(model_, project_)); }

// The popover was attached with `set_parent`, so the card must detach it itself; GTK complains
// about a widget finalized with children left.
ProjectCard::~ProjectCard() { popover_.unparent(); }

void ProjectCard::open() {
  // The tab lives in the model and is shared by the project pages, so it is set here too;
  // otherwise the page would show whichever tab was last chosen.
  model_.page.set(AppPage::project(project_.id));
  model_.detailTab.set(DetailTab::overview);
}

// The menu's entries are the card's own accessible actions, after its click.
void ProjectCard::buildContextMenu() {
  // These action names must match the ones `sync` gives the menu's entries, or an entry would have
  // nothing to activate.
  AccessibleName::addAction(*this, "toggle-pin", [this] { model_.togglePin(project_); });
  AccessibleName::addAction(*this, "open-terminal",
                            [this] { model_.showTerminal(project_.root, AppPage::project(project_.id)); });
  AccessibleName::addAction(*this, "reveal-in-files", [this] { DesktopOpener::reveal(project_.root); });
  menu_ = Gio::Menu::create();
  popover_.set_parent(*this);
  popover_.set_has_arrow(false);
  AccessibleName::set(popover_, "Project actions");
  releaseSurfaceOnClose(popover_);
  const auto openMenu = [this](double x, double y) {
    // The menu points at a 1 by 1 rectangle where the click fell, with fractions cut off: 120.7,
    // 45.2 becomes 120, 45.
    popover_.set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
    popover_.popup();
  };
  // The lambda holds a bare `this`, which sigc cannot see by itself; `track_object` ties the slot
  // to the card's life.
  onSecondaryClick(*this, sigc::track_object(openMenu, *this));
  onMenuKey(*this, sigc::track_object(openMenu, *this));
}

void ProjectCard::sync() {
  const bool pinned = model_.isPinned(project_);
  pin_.set_icon_name(Symbols::iconName(BrowserText::pinSymbol(pinned)));
  Tooltip::set(pin_, BrowserText::pinHelp(pinned));
  AccessibleName::set(pin_, BrowserText::pinName(pinned, project_.name));

  // The same menu object is emptied and refilled, because the first entry's text and icon depend
  // on whether the project is pinned.
  menu_->remove_all();
  auto item = [](const std::string& text, const std::string& symbol, const std::string& action) {
    auto entry = Gio::MenuItem::create(text, action);
    entry->set_icon(Gio::ThemedIcon::create(Symbols::iconName(symbol)));
    return entry;
  };
  menu_->append_item(item(pinned ? "Unpin" : "Pin", pinned ? "pin.slash" : "pin", "toggle-pin"));
  menu_->append_item(item("Open Terminal Here", "terminal", "open-terminal"));
  menu_->append_item(item("Reveal in Files", "folder", "reveal-in-files"));
  popover_.set_menu_model(menu_);

  const auto badges = model_.gitBadges.get();
  const auto badge = badges.find(project_.id);
  // With no badge for the project the label is hidden and its old text left alone, as `badge` must
  // not be dereferenced then.
  gitBadge_.set_visible(badge != badges.end());
  if (badge != badges.end()) gitBadge_.set_text(BrowserText::gitText(badge->second));
  const std::optional<ProjectNode> node = model_.node(project_.id);
  const std::size_t children = node ? node->children.size() : 0;
  appsBadge_.set_visible(children > 0);
  appsBadge_.set_text(BrowserText::appsInside(children));
  // The theme follower calls this when the theme changes, but the git tint also depends on the
  // badge, so it is worked out again here.
  applyTheme(WindowContext::themeOf(*this));
  describe();
}

void ProjectCard::applyTheme(const Theme& theme) {
  const auto badges = model_.gitBadges.get();
  const auto badge = badges.find(project_.id);
  // The missing-badge test comes first and guards the two reads after it. Only a badge that was
  // read and is not clean takes the accent colour; a missing, unread or clean one takes the faint
  // `fg3`.
  const bool quiet = badge == badges.end() || !badge->second.wasRead() || badge->second.isClean();
  gitBadge_.setTint(quiet ? theme.fg3() : theme.accent());
  appsBadge_.setTint(theme.fg2());
}

}  // namespace quor
