#include "QuorUI/design/ModalPresenter.hpp"

#include <glibmm/main.h>

#include "QuorUI/design/WindowContext.hpp"

namespace quor {

ModalPresenter::ModalPresenter(Gtk::Widget& page) : Glib::ObjectBase("QuorModalPresenter") { set_child(page); }

ModalSource ModalPresenter::winner(bool setupSheetActive, bool sheetActive, bool genericPresent) {
  if (setupSheetActive) return ModalSource::setupSheet;
  if (sheetActive) return ModalSource::sheet;
  if (genericPresent) return ModalSource::generic;
  return ModalSource::none;
}

void ModalPresenter::present(const std::string& key, Gtk::Widget& content, std::function<void()> onClose) {
  if (layer_ && key_ == key) return;
  dismiss();
  key_ = key;
  layer_ = Gtk::make_managed<ModalLayer>(content, std::move(onClose));
  add_overlay(*layer_);
  layer_->enter();
  setOpen(true);
}

void ModalPresenter::dismiss() {
  if (!layer_) return;
  removeLeaving();
  leaving_ = std::exchange(layer_, nullptr);
  key_.clear();
  leaving_->set_can_target(false);
  // Removed from an idle: the layer's own animation is still reporting when it ends.
  leaving_->leave([this] { Glib::signal_idle().connect_once(sigc::track_object([this] { removeLeaving(); }, *this)); });
  setOpen(false);
}

void ModalPresenter::removeLeaving() {
  if (!leaving_) return;
  remove_overlay(*std::exchange(leaving_, nullptr));
}

void ModalPresenter::setOpen(bool open) {
  if (auto* context = WindowContext::of(*this)) context->modalIsOpen.set(open);
}

}  // namespace quor
