#include "QuorUI/design/ModalPresenter.hpp"

#include <glibmm/main.h>
#include <gtkmm/root.h>

#include "QuorUI/design/accessibility/Covered.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"
#include "QuorUI/design/WindowContext.hpp"

namespace quor {
namespace {

// The control a person used to open a dialog: for a menu item, the control that opened its menu.
Gtk::Widget* opener(Gtk::Widget& inside) {
  auto* root = inside.get_root();
  Gtk::Widget* focus = root ? root->get_focus() : nullptr;
  return focus ? &FocusSuccession::opener(*focus) : nullptr;
}

}  // namespace

ModalPresenter::ModalPresenter(Gtk::Widget& page, std::function<Gtk::Widget*()> home)
    : Glib::ObjectBase("QuorModalPresenter"), page_(page), home_(std::move(home)) {
  set_child(page);
}

ModalSource ModalPresenter::winner(bool setupSheetActive, bool sheetActive, bool genericPresent) {
  if (setupSheetActive) return ModalSource::setupSheet;
  if (sheetActive) return ModalSource::sheet;
  if (genericPresent) return ModalSource::generic;
  return ModalSource::none;
}

void ModalPresenter::present(const std::string& key, const std::function<Gtk::Widget*()>& makeContent,
                             std::function<void()> onClose) {
  if (layer_ && key_ == key) return;
  Gtk::Widget* content = makeContent();
  if (!content) return;
  if (!layer_) opener_.set(opener(*this));
  close(false);
  key_ = key;
  layer_ = Gtk::make_managed<ModalLayer>(*content, std::move(onClose));
  add_overlay(*layer_);
  layer_->enter();
  // Content that puts the focus on a control of its own as it shows keeps it there: going on
  // from it would pass its choice by (a name field for Cancel).
  if (!FocusSuccession::holds(layer_->panel())) layer_->panel().child_focus(Gtk::DirectionType::TAB_FORWARD);
  setOpen(true);
}

void ModalPresenter::dismiss() { close(true); }

void ModalPresenter::close(bool focusBack) {
  if (!layer_) return;
  removeLeaving();
  leaving_ = std::exchange(layer_, nullptr);
  key_.clear();
  leaving_->set_can_target(false);
  // Removed from an idle: the layer's own animation is still reporting when it ends.
  leaving_->leave([this] { Glib::signal_idle().connect_once(sigc::track_object([this] { removeLeaving(); }, *this)); });
  setOpen(false);
  if (focusBack) giveFocusBack(*leaving_);
}

void ModalPresenter::giveFocusBack(Gtk::Widget& leaving) {
  auto* root = get_root();
  if (!root || (root->get_focus() && !FocusSuccession::holds(leaving))) return;
  Gtk::Widget* opener = opener_.get();
  if (opener && FocusSuccession::canTake(*opener) && opener->grab_focus()) return;
  Gtk::Widget* home = home_ ? home_() : nullptr;
  if (home && home->child_focus(Gtk::DirectionType::TAB_FORWARD)) return;
  page_.child_focus(Gtk::DirectionType::TAB_FORWARD);
}

void ModalPresenter::removeLeaving() {
  if (!leaving_) return;
  remove_overlay(*std::exchange(leaving_, nullptr));
}

void ModalPresenter::setOpen(bool open) {
  Covered::set(page_, open);
  if (auto* context = WindowContext::of(*this)) context->modalIsOpen.set(open);
}

}  // namespace quor
