#include "QuorUI/git/RepoToolbar.hpp"

#include <gtkmm/image.h>

#include <initializer_list>

#include "QuorUI/browser/FlowLayout.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Resting.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Glass.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/layout/WrapRow.hpp"
#include "QuorUI/git/GitStyle.hpp"
#include "QuorUI/git/GitText.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

constexpr int toolbarSpacing = 8;

}  // namespace

RepoToolbar::RepoToolbar(std::shared_ptr<GitModel> git, Actions actions)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL),
      git_(std::move(git)),
      actions_(std::move(actions)),
      group_(Gio::SimpleActionGroup::create()),
      branches_({[this](const std::string& branch) {
                   switchBranch_->activate(Glib::Variant<std::string>::create(branch));
                 },
                 [this] { activate_action("git.new-branch"); }}),
      ahead_("", Gdk::RGBA(GitStyle::blue)),
      behind_("", Gdk::RGBA(GitStyle::orange)),
      fetch_(GitStyle::labelledButton("arrow.clockwise", "Fetch")),
      pull_(GitStyle::labelledButton("arrow.down.circle", "Pull")),
      push_(GitStyle::labelledButton("arrow.up.circle", "Push")) {
  GitStyle::install();
  // The target is the name's bytes ("ay"): a name that is not UTF-8 is no GVariant string. Its
  // state is the current branch, which the menu marks (and says is checked); choosing one asks
  // for the switch, and the mark moves once the status says it happened.
  switchBranch_ = Gio::SimpleAction::create("switch-branch", Glib::Variant<std::string>::variant_type(),
                                            Glib::Variant<std::string>::create(""));
  switchBranch_->signal_activate().connect(sigc::track_object(
      [this](const Glib::VariantBase& name) {
        const auto branch = Glib::VariantBase::cast_dynamic<Glib::Variant<std::string>>(name).get();
        unlessBusy([this, branch] { git_->switchBranch(branch).detach(); });
      },
      *this));
  group_->add_action(switchBranch_);
  group_->add_action("new-branch", [this] { unlessBusy(actions_.newBranch); });
  insert_action_group("git", group_);

  auto* face = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
  auto* icon = Gtk::make_managed<Gtk::Image>();
  icon->set_from_icon_name(Symbols::iconName("arrow.triangle.branch"));
  face->append(*icon);
  face->append(branchTitle_);
  auto* arrow = Gtk::make_managed<Gtk::Image>();
  arrow->set_from_icon_name("pan-down-symbolic");
  face->append(*arrow);
  branchMenu_.set_child(*face);
  branchMenu_.set_popover(branches_);
  // GTK reads the menu button's tooltip after whatever its toggle says: a word of its own name
  // would run on from a message said there.
  Tooltip::set(branchMenu_, "Switch to another branch or start a new one");
  AccessibleName::makeMenuButton(branchMenu_);
  Glass::quorGlassButton(branchMenu_);
  auto* branchSide = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, toolbarSpacing);
  branchSide->append(branchMenu_);
  branchSide->append(ahead_);
  branchSide->append(behind_);
  // Large text in a narrow column (the AI panel open beside the page at the window's least
  // width): the sync buttons go onto a line below rather than run past the page's edge.
  auto* syncSide = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL);
  syncSide->set_layout_manager(FlowLayout::create(toolbarSpacing));
  spinner_.set_size_request(16, 16);
  syncSide->append(spinner_);

  fetch_->signal_clicked().connect(
      sigc::track_object([this] { unlessBusy([this] { git_->fetch().detach(); }); }, *this));
  pull_->signal_clicked().connect(sigc::track_object(
      [this] { unlessBusy([this] { git_->pull(GitText::pullStrategy(actions_.pullPreference())).detach(); }); },
      *this));
  push_->signal_clicked().connect(sigc::track_object([this] { unlessBusy([this] { git_->push().detach(); }); }, *this));
  Glass::quorGlassButton(*fetch_);
  Glass::quorGlassButton(*pull_);
  Glass::quorGlassProminentButton(*push_);
  for (Gtk::Widget* button : {static_cast<Gtk::Widget*>(fetch_), static_cast<Gtk::Widget*>(pull_),
                              static_cast<Gtk::Widget*>(push_)})
    syncSide->append(*button);
  identity_.set_icon_name(Symbols::iconName("person.crop.circle"));
  Tooltip::set(identity_, "Git name and email");
  AccessibleName::set(identity_, "Git name and email");
  identity_.signal_clicked().connect(sigc::track_object([this] { unlessBusy(actions_.editIdentity); }, *this));
  Glass::quorGlassButton(identity_);
  syncSide->append(identity_);
  auto* row = Gtk::make_managed<WrapRow>(*branchSide, *syncSide, WrapRow::Fill::leading, 0, toolbarSpacing, toolbarSpacing);
  row->set_hexpand(true);
  append(*row);

  git_->status.signalChanged().connect(sigc::mem_fun(*this, &RepoToolbar::syncStatus));
  git_->branches.signalChanged().connect(sigc::mem_fun(*this, &RepoToolbar::syncBranches));
  git_->isBusy.signalChanged().connect(sigc::mem_fun(*this, &RepoToolbar::syncBusy));
  syncStatus();
  syncBranches();
  syncBusy();
}

void RepoToolbar::syncStatus() {
  const auto& status = git_->status.get();
  const auto title = GitText::branchTitle(status);
  branchTitle_.set_text(title);
  AccessibleName::set(branchMenu_, "Branch " + title);
  const std::string current = status && status->branch ? *status->branch : "";
  switchBranch_->set_state(Glib::Variant<std::string>::create(current));
  branches_.setCurrent(current);
  const int ahead = status ? status->ahead : 0, behind = status ? status->behind : 0;
  ahead_.set_text(GitText::aheadText(ahead));
  ahead_.set_visible(ahead > 0);
  behind_.set_text(GitText::behindText(behind));
  behind_.set_visible(behind > 0);
  // The badges' arrows read as bare symbols: the counts are said in words, by the badges and by
  // the buttons that change them.
  const auto aheadWords = GitText::aheadHelp(status), behindWords = GitText::behindHelp(status);
  AccessibleName::set(ahead_, aheadWords);
  AccessibleName::set(behind_, behindWords);
  Spoken::describe(*push_, aheadWords);
  Spoken::describe(*pull_, behindWords);
}

void RepoToolbar::syncBranches() { branches_.setBranches(git_->branches.get()); }

void RepoToolbar::syncBusy() {
  const bool busy = git_->isBusy.get();
  spinner_.set_visible(busy);
  spinner_.set_spinning(busy);
  // Each control rests itself: a screen reader reads a control's own state, not its row's.
  for (Gtk::Widget* control : std::initializer_list<Gtk::Widget*>{&branchMenu_, &ahead_, &behind_, fetch_, pull_, push_,
                                                                  &identity_})
    Resting::set(*control, busy);
}

void RepoToolbar::unlessBusy(const std::function<void()>& action) {
  if (!git_->isBusy.get()) action();
}

}  // namespace quor
