#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/label.h>
#include <gtkmm/popover.h>

#include <functional>

#include "QuorGit/GitModels.hpp"
#include "QuorUI/git/ValueListModel.hpp"

namespace quor {

// One row of the changes list: the stage box, the path (middle cut short when long) and the
// status letter. The box shows what the model says: a click asks for the change to be staged
// or unstaged and the box follows once the model has reloaded. A right click offers
// "Discard changes…".
class ChangeRow : public Gtk::Box {
 public:
  using Action = std::function<void(const FileChange&)>;
  ChangeRow(Action toggle, Action discard);
  ~ChangeRow() override;

  void bind(const Glib::RefPtr<ValueItem<FileChange>>& item);
  void unbind();

  // The change shown, none while unbound.
  const FileChange* change() const { return item_ ? &item_->value() : nullptr; }
  Gtk::CheckButton& stageBox() { return check_; }
  Gtk::Label& pathLabel() { return path_; }
  Gtk::Label& letterLabel() { return letter_; }
  void openMenu();
  Gtk::Popover& menu() { return menu_; }
  Gtk::Button& discardItem() { return discard_; }

 private:
  void sync();

  Action toggle_;
  Action discardAction_;
  Glib::RefPtr<ValueItem<FileChange>> item_;
  Gtk::CheckButton check_;
  Gtk::Label path_;
  Gtk::Label letter_;
  Gtk::Popover menu_;
  Gtk::Button discard_;
  sigc::connection toggled_;
  sigc::connection itemChanged_;
};

}  // namespace quor
