#include "QuorUI/git/RepoToolbar.hpp"

#include <gtkmm/image.h>

#include <initializer_list>

#include "QuorKit/TextCut.hpp"
#include "QuorKit/Utf8.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Glass.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/layout/WrapRow.hpp"
#include "QuorUI/git/GitStyle.hpp"
#include "QuorUI/git/GitText.hpp"

namespace quor {
namespace {

constexpr int toolbarSpacing = 8;

// A menu label shows underscores as mnemonics unless they are doubled.
std::string branchMenuLabel(const std::string& name) {
  std::string label;
  for (const char c : oneLine(name)) {
    label.push_back(c);
    if (c == '_') label.push_back('_');
  }
  return label;
}

}  // namespace

RepoToolbar::RepoToolbar(std::shared_ptr<GitModel> git, Actions actions)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL),
      git_(std::move(git)),
      actions_(std::move(actions)),
      group_(Gio::SimpleActionGroup::create()),
      menu_(Gio::Menu::create()),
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
        git_->switchBranch(branch).detach();
      },
      *this));
  group_->add_action(switchBranch_);
  group_->add_action("new-branch", [this] { actions_.newBranch(); });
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
  // The menu's widgets are made when it first opens: most views never open it.
  branchMenu_.set_create_popup_func(sigc::track_object(
      [this] {
        branchMenu_.set_menu_model(menu_);
        if (auto* popover = branchMenu_.get_popover()) AccessibleName::set(*popover, "Branches");
      },
      *this));
  branchMenu_.set_tooltip_text("Branch");
  AccessibleName::makeMenuButton(branchMenu_);
  Glass::quorGlassButton(branchMenu_);
  auto* branchSide = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, toolbarSpacing);
  branchSide->append(branchMenu_);
  branchSide->append(ahead_);
  branchSide->append(behind_);
  auto* syncSide = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, toolbarSpacing);
  spinner_.set_size_request(16, 16);
  syncSide->append(spinner_);

  fetch_->signal_clicked().connect(sigc::track_object([this] { git_->fetch().detach(); }, *this));
  pull_->signal_clicked().connect(
      sigc::track_object([this] { git_->pull(GitText::pullStrategy(actions_.pullPreference())).detach(); }, *this));
  push_->signal_clicked().connect(sigc::track_object([this] { git_->push().detach(); }, *this));
  Glass::quorGlassButton(*fetch_);
  Glass::quorGlassButton(*pull_);
  Glass::quorGlassProminentButton(*push_);
  for (Gtk::Widget* button : {static_cast<Gtk::Widget*>(fetch_), static_cast<Gtk::Widget*>(pull_),
                              static_cast<Gtk::Widget*>(push_)})
    syncSide->append(*button);
  identity_.set_icon_name(Symbols::iconName("person.crop.circle"));
  identity_.set_tooltip_text("Git name and email");
  AccessibleName::set(identity_, "Git name and email");
  identity_.signal_clicked().connect(sigc::track_object([this] { actions_.editIdentity(); }, *this));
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
  switchBranch_->set_state(Glib::Variant<std::string>::create(status && status->branch ? *status->branch : ""));
  const int ahead = status ? status->ahead : 0, behind = status ? status->behind : 0;
  ahead_.set_text(GitText::aheadText(ahead));
  ahead_.set_visible(ahead > 0);
  behind_.set_text(GitText::behindText(behind));
  behind_.set_visible(behind > 0);
}

void RepoToolbar::syncBranches() {
  menu_->remove_all();
  auto branches = Gio::Menu::create();
  for (const auto& name : git_->branches.get()) {
    auto item = Gio::MenuItem::create(branchMenuLabel(lossyUTF8(name)), "");
    item->set_action_and_target("git.switch-branch", Glib::Variant<std::string>::create(name));
    branches->append_item(item);
  }
  menu_->append_section(branches);
  auto start = Gio::Menu::create();
  start->append("New branch\u2026", "git.new-branch");
  menu_->append_section(start);
}

void RepoToolbar::syncBusy() {
  const bool busy = git_->isBusy.get();
  spinner_.set_visible(busy);
  spinner_.set_spinning(busy);
  // Each control rests itself: a screen reader reads a control's own state, not its row's.
  for (Gtk::Widget* control : std::initializer_list<Gtk::Widget*>{&branchMenu_, &ahead_, &behind_, fetch_, pull_, push_,
                                                                  &identity_})
    control->set_sensitive(!busy);
}

}  // namespace quor
