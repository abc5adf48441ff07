#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include <functional>
#include <memory>
#include <optional>

#include "QuorGit/GitModels.hpp"
#include "QuorUI/design/accessibility/CheckBox.hpp"
#include "QuorUI/git/ValueListModel.hpp"

namespace quor {

// One row of the changes list: the stage box, the path (middle cut short when long) and the
// status letter. The box shows what the model says: a click asks for the change to be staged
// or unstaged and the box follows once the model has reloaded. A right click, Shift+F10 or the
// Menu key offers "Discard changes…". Named after its path and what changed, it selects itself through its
// accessible "click" and whenever the focus comes to its box, which takes the focus where the
// list's keys move it to the row. The box reads as the file, with what changed and whether it
// is staged (an unmerged change shows in conflict and not staged); while the focus is on it,
// it says when its change was staged or unstaged.
class ChangeRow : public Gtk::Box {
 public:
  using Action = std::function<void(const FileChange&)>;
  ChangeRow(Action toggle, Action discard);
  ~ChangeRow() override;

  void bind(const Glib::RefPtr<ValueItem<FileChange>>& item);
  void unbind();

  // The change shown, none while unbound.
  const FileChange* change() const { return item_ ? &item_->value() : nullptr; }
  const ValueItem<FileChange>* item() const { return item_.get(); }
  Gtk::CheckButton& stageBox() { return check_; }
  Gtk::Label& pathLabel() { return path_; }
  Gtk::Label& letterLabel() { return letter_; }
  // The letter's tooltip.
  std::string letterHelp() const;
  // The context menu, made when first asked for: most rows never show one.
  void openMenu(double x, double y);
  Gtk::Button& discardItem();

 private:
  void sync();
  void select();

  Action toggle_;
  Action discardAction_;
  Glib::RefPtr<ValueItem<FileChange>> item_;
  // Owned by GTK, not by the row: the row can be deleted while its box has the focus, which
  // GTK 4.8 then keeps on the box; a box deleted with the row would be torn down under the
  // window's focus, and the next key would reach a box without its indicator.
  Gtk::CheckButton& check_ = *Gtk::make_managed<CheckBox>();
  Gtk::Label path_;
  Gtk::Label letter_;
  void makeMenu();

  std::unique_ptr<Gtk::Popover> menu_;
  Gtk::Button* discard_ = nullptr;
  // The change last shown, to say what staging it did.
  std::optional<FileChange> shown_;
  sigc::connection toggled_;
  sigc::connection itemChanged_;
};

}  // namespace quor
