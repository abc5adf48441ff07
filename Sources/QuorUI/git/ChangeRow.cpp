#include "QuorUI/git/ChangeRow.hpp"

#include <gtkmm/gestureclick.h>

#include "QuorUI/git/GitStyle.hpp"
#include "QuorUI/git/GitText.hpp"

namespace quor {

ChangeRow::ChangeRow(Action toggle, Action discard)
    : Gtk::Box(Gtk::Orientation::HORIZONTAL, 8),
      toggle_(std::move(toggle)),
      discardAction_(std::move(discard)),
      discard_("Discard changes\u2026") {
  toggled_ = check_.signal_toggled().connect([this] {
    if (!item_) return;
    const FileChange change = item_->value();
    sync();
    toggle_(change);
  });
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

  discard_.add_css_class("flat");
  discard_.add_css_class("quor-git-menu-item");
  discard_.add_css_class("destructive");
  discard_.signal_clicked().connect([this] {
    menu_.popdown();
    if (item_) discardAction_(item_->value());
  });
  menu_.set_child(discard_);
  menu_.set_has_arrow(false);
  menu_.set_parent(*this);
  auto secondary = Gtk::GestureClick::create();
  secondary->set_button(3);
  secondary->signal_pressed().connect([this](int, double x, double y) {
    menu_.set_pointing_to(Gdk::Rectangle(static_cast<int>(x), static_cast<int>(y), 1, 1));
    menu_.popup();
  });
  add_controller(secondary);
}

ChangeRow::~ChangeRow() { menu_.unparent(); }

void ChangeRow::openMenu() {
  menu_.set_pointing_to(Gdk::Rectangle(get_width() / 2, get_height(), 1, 1));
  menu_.popup();
}

void ChangeRow::bind(const Glib::RefPtr<ValueItem<FileChange>>& item) {
  item_ = item;
  itemChanged_ = item_->signalChanged().connect(sigc::mem_fun(*this, &ChangeRow::sync));
  sync();
}

void ChangeRow::unbind() {
  itemChanged_.disconnect();
  menu_.popdown();
  item_.reset();
}

void ChangeRow::sync() {
  if (!item_) return;
  const FileChange& change = item_->value();
  toggled_.block();
  check_.set_active(change.isStaged());
  toggled_.unblock();
  const auto path = change.displayPath();
  path_.set_text(path);
  path_.set_tooltip_text(path);
  letter_.set_text(GitText::statusLetter(change));
  letter_.set_tooltip_text(GitText::statusHelp(change));
  GitStyle::nameForAccessibility(check_, (change.isStaged() ? "Unstage " : "Stage ") + path);
}

}  // namespace quor
