#pragma once
#include <gtkmm/overlay.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "QuorUI/design/ModalContent.hpp"
#include "QuorUI/design/ModalLayer.hpp"
#include "QuorUI/design/WeakWidget.hpp"

namespace quor {

// Which dialog the window shows when several want to: the dependency setup sheet first, then
// the add-project or widgets sheet, then the generic modal.
enum class ModalSource { none, setupSheet, sheet, generic };

// Shows a page and at most one dialog layer over it, with the layer's transitions, and keeps the
// window's `modalIsOpen` in step. While a dialog is up the page is inert (`Covered`): it takes
// neither pointer nor keyboard focus, nor the actions of assistive technologies, which do not
// see it. A dialog opens with the
// focus on its first control, or where its content put it as it showed. A dialog that closes
// gives the keyboard focus back to the control that had it when the dialog opened (the menu
// button of a menu item), or, when that control has gone meanwhile, to the first control of
// `home` (the page shown then), else of the page under the dialogs.
class ModalPresenter : public Gtk::Overlay {
 public:
  explicit ModalPresenter(Gtk::Widget& page, std::function<Gtk::Widget*()> home = {});

  static ModalSource winner(bool setupSheetActive, bool sheetActive, bool genericPresent);

  // Shows the content that `makeContent` makes (a managed widget) in a layer whose closing runs
  // `onClose`; a dialog shown already leaves first. `key` tells dialogs apart: presenting the
  // one that is up changes nothing and makes no content.
  void present(const std::string& key, const std::function<Gtk::Widget*()>& makeContent,
               std::function<void()> onClose);
  void present(const ModalContent& content, std::function<void()> onClose) {
    present(content.id, content.view, std::move(onClose));
  }
  void dismiss();
  bool isOpen() const { return layer_ != nullptr; }
  const std::string& presentedKey() const { return key_; }
  ModalLayer* layer() { return layer_; }

 private:
  // Closes the dialog shown; one replaced by another keeps the focus in the dialogs.
  void close(bool focusBack);
  void setOpen(bool open);
  void removeLeaving();
  void giveFocusBack(Gtk::Widget& leaving);

  Gtk::Widget& page_;
  std::function<Gtk::Widget*()> home_;
  // What had the focus when the dialog shown opened.
  WeakWidget opener_;
  ModalLayer* layer_ = nullptr;
  ModalLayer* leaving_ = nullptr;
  std::string key_;
};

}  // namespace quor
