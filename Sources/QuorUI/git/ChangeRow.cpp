#include "QuorUI/design/accessibility/SecondaryClick.hpp"
#include "QuorUI/git/ChangeRow.hpp"

#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/tooltip.h>

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/CheckBox.hpp"
#include "QuorUI/design/accessibility/ListFocus.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/git/GitStyle.hpp"
#include "QuorUI/git/GitText.hpp"

namespace quor {

ChangeRow::ChangeRow(Action toggle, Action discard)
    : Glib::ObjectBase("QuorChangeRow"),
      Gtk::Box(Gtk::Orientation::HORIZONTAL, 8),
      toggle_(std::move(toggle)),
      discardAction_(std::move(discard)) {
  toggled_ = check_.signal_toggled().connect(sigc::track_object(
      [this] {
        if (!item_) return;
        const FileChange change = item_->value();
        sync();
        toggle_(change);
      },
      *this));
  check_.set_valign(Gtk::Align::CENTER);
  append(check_);
  path_.set_xalign(0);
  path_.set_hexpand(true);
  path_.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
  path_.set_single_line_mode(true);
  path_.add_css_class("quor-git-path");
  append(path_);
  letter_.add_css_class("quor-git-letter");
  append(letter_);
  // Tooltips are asked for when shown: setting one on every bind costs more than the row.
  for (Gtk::Label* label : {&path_, &letter_}) {
    label->set_has_tooltip(true);
    label->signal_query_tooltip().connect(
        sigc::track_object(
            [this, label](int, int, bool, const Glib::RefPtr<Gtk::Tooltip>& tooltip) {
              if (!item_) return false;
              const FileChange& change = item_->value();
              tooltip->set_text(label == &letter_ ? letterHelp() : GitText::shownPath(change));
              return true;
            },
            *this),
        false);
  }

  onSecondaryClick(*this, sigc::mem_fun(*this, &ChangeRow::openMenu));
  onMenuKey(*this, sigc::mem_fun(*this, &ChangeRow::openMenu));
  // GTK 4.8 gives assistive technologies no way to select a row of a list: the row's click
  // does what a click on it does.
  AccessibleName::addAction(*this, "click", sigc::mem_fun(*this, &ChangeRow::select));
  // The change whose box has the focus is the one picked: its diff shows, and the keys act on it.
  // The focus going into the row's own menu as it opens picks nothing: a row is bound anew when
  // the list's selection changes, and that closes its menu.
  ListFocus::installRow(*this);
  auto focus = Gtk::EventControllerFocus::create();
  focus->signal_enter().connect(sigc::track_object(
      [this] {
        if (!menu_ || !menu_->get_visible()) select();
      },
      *this));
  add_controller(focus);
}

void ChangeRow::select() {
  activate_action("listitem.select", Glib::Variant<std::tuple<bool, bool>>::create({false, false}));
}

ChangeRow::~ChangeRow() {
  if (menu_) menu_->unparent();
}

void ChangeRow::makeMenu() {
  if (menu_) return;
  menu_ = std::make_unique<Gtk::Popover>();
  discard_ = Gtk::make_managed<Gtk::Button>("Discard changes\u2026");
  discard_->add_css_class("flat");
  discard_->add_css_class("quor-git-menu-item");
  discard_->add_css_class("destructive");
  discard_->signal_clicked().connect(sigc::track_object(
      [this] {
        menu_->popdown();
        if (item_) discardAction_(item_->value());
      },
      *this));
  menu_->set_child(*discard_);
  menu_->set_has_arrow(false);
  menu_->set_parent(*this);
  releaseSurfaceOnClose(*menu_);
}

Gtk::Button& ChangeRow::discardItem() {
  makeMenu();
  return *discard_;
}

void ChangeRow::openMenu(double x, double y) {
  makeMenu();
  menu_->set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
  menu_->popup();
}

std::string ChangeRow::letterHelp() const { return item_ ? GitText::statusHelp(item_->value()) : std::string(); }

void ChangeRow::bind(const Glib::RefPtr<ValueItem<FileChange>>& item) {
  item_ = item;
  itemChanged_ = item_->signalChanged().connect(sigc::mem_fun(*this, &ChangeRow::sync));
  sync();
}

void ChangeRow::unbind() {
  itemChanged_.disconnect();
  if (menu_) menu_->popdown();
  item_.reset();
  shown_.reset();
}

void ChangeRow::sync() {
  if (!item_) return;
  const FileChange& change = item_->value();
  toggled_.block();
  check_.set_active(change.isStagedForCommit());
  toggled_.unblock();
  const auto path = GitText::shownPath(change);
  path_.set_text(path);
  letter_.set_text(GitText::rowMark(change));
  if (change.isInConflict()) letter_.add_css_class("conflict");
  else letter_.remove_css_class("conflict");
  // The box is what the keys reach: it reads as the file, then what changed and whether it is
  // staged, never as a command that its checked state would seem to turn on.
  AccessibleName::set(check_, path);
  Spoken::describe(check_, GitText::changeState(change) + ". " + GitText::toTheDiff);
  const std::string name = GitText::changeName(change);
  AccessibleName::set(*this, name);
  AccessibleName::nameCell(*this, name);
  const bool restaged =
      shown_ && shown_->path == change.path && shown_->isStagedForCommit() != change.isStagedForCommit();
  shown_ = change;
  auto* cell = get_parent();
  if (restaged && cell && (cell->get_state_flags() & Gtk::StateFlags::FOCUS_WITHIN) == Gtk::StateFlags::FOCUS_WITHIN)
    Spoken::say(*cell, GitText::stagingDone(change));
}

}  // namespace quor
