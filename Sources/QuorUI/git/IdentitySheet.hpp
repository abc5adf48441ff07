#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/entry.h>
#include <gtkmm/label.h>

#include <functional>
#include <string>
#include <string_view>

#include "QuorGit/GitModels.hpp"

namespace quor {

// The form, shown on the window's modal layer, in which the user sets the author name and
// email of new commits for all repositories or for this one only. It writes nothing itself:
// "Save" hands the trimmed values and the scope to its action and closes; "Cancel" and Escape
// only close.
class IdentitySheet : public Gtk::Box {
 public:
  using Save = std::function<void(const GitIdentity&, GitScope)>;
  IdentitySheet(GitIdentity current, Save onSave);

  // Spaces (every Unicode space separator) and tabs off both ends; line breaks stay.
  static std::string trimmed(std::string_view text);
  static bool canSave(std::string_view name, std::string_view email);

  Gtk::Entry& nameField() { return name_; }
  Gtk::Entry& emailField() { return email_; }
  Gtk::CheckButton& allRepositories() { return global_; }
  Gtk::CheckButton& thisRepositoryOnly() { return local_; }
  Gtk::Button& cancelButton() { return cancel_; }
  Gtk::Button& saveButton() { return save_; }

 private:
  void syncSave();
  void save();

  Save onSave_;
  Gtk::Label title_;
  Gtk::Label explanation_;
  Gtk::Entry name_;
  Gtk::Entry email_;
  Gtk::Label scopeLabel_;
  Gtk::Box scopes_{Gtk::Orientation::VERTICAL, 4};
  Gtk::CheckButton global_{"All repositories"};
  Gtk::CheckButton local_{"This repository only"};
  Gtk::Box buttons_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Button cancel_{"Cancel"};
  Gtk::Button save_{"Save"};
};

}  // namespace quor
