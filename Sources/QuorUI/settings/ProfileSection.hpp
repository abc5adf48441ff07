#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorKit/Task.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ProfileAvatar.hpp"
#include "QuorUI/settings/CoalescedSave.hpp"
#include "QuorUI/settings/SettingsCard.hpp"

namespace quor {

// One round colour of the avatar colour row, ringed while it is the chosen one; the theme's
// accent when it carries no colour of its own.
class AvatarSwatch : public Gtk::Button {
 public:
  AvatarSwatch(std::optional<std::string> hex, std::function<void()> action);
  void setSelected(bool selected);
  bool selected() const { return selected_; }
  const std::optional<std::string>& hex() const { return hex_; }

 private:
  class Dot;
  std::optional<std::string> hex_;
  bool selected_ = false;
  Dot* dot_;
};

// The profile section: the display name, the avatar photo and the avatar colour. It keeps no
// state: every control shows the settings and writes them back. The name is written as typed,
// in memory at once, to the file once typing pauses.
class ProfileSection : public Gtk::Box {
 public:
  explicit ProfileSection(AppModel& model);

  // Copies the photo into the support folder and points the settings at the copy; a failed
  // copy changes nothing but says why, and a photo this system cannot draw says so too. What
  // the photo chooser calls with the chosen file.
  Task<void> usePhoto(std::filesystem::path chosen);

  Gtk::Entry& nameField() { return name_; }
  Pill& choosePhotoPill() { return *choose_; }
  Pill& removePill() { return *remove_; }
  ProfileAvatar& avatar() { return avatar_; }
  const std::vector<AvatarSwatch*>& swatches() const { return swatches_; }

 private:
  void sync();
  void nameChanged();
  void choosePhoto();
  void removePhoto();
  void pick(const std::optional<std::string>& hex);

  AppModel& model_;
  SettingsCard card_{"Profile"};
  ProfileAvatar avatar_;
  Gtk::Entry name_;
  Pill* choose_ = nullptr;
  Pill* remove_ = nullptr;
  std::vector<AvatarSwatch*> swatches_;
  CoalescedSave nameSave_;
  bool syncing_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quor
