#pragma once
#include <gdkmm/texture.h>
#include <gtkmm/widget.h>

#include "QuorCore/settings/AppSettings.hpp"
#include "QuorUI/design/ThemeFollower.hpp"

namespace quor {

// The user's round picture: the chosen photo, or the initials of the display name on a disc of
// the chosen colour (the theme's accent when none is chosen). The photo is decoded off the main
// thread (AvatarPhotos); the initials show until it is ready.
class ProfileAvatar : public Gtk::Widget {
 public:
  explicit ProfileAvatar(const AppSettings& settings, double size = 32);
  void setSettings(const AppSettings& settings);

  // What the fallback disc shows.
  struct Look {
    HexColor disc;
    HexColor text;
    std::string initials;
  };
  static Look look(const AppSettings& settings, const Palette& palette);
  // The photo, when the path is set and the file loads as an image; decoded on the calling
  // thread.
  static Glib::RefPtr<Gdk::Texture> loadPhoto(const AppSettings& settings);
  bool showsPhoto() const { return static_cast<bool>(photo_); }

 protected:
  void measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                     int& minimumBaseline, int& naturalBaseline) const override;
  void snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) override;

 private:
  // What the avatar draws of the settings, and nothing else: they may hold a list of a million
  // dismissed suggestions that another program wrote.
  struct Drawn {
    std::string displayName;
    std::optional<std::string> colorHex;
    std::optional<std::string> photoPath;
  };
  static Drawn drawnOf(const AppSettings& settings);
  static Look look(const Drawn& drawn, const Palette& palette);

  void followPhoto();
  void appendPhoto(GtkSnapshot* snapshot, float side);
  void appendInitials(GtkSnapshot* snapshot, float side);

  Drawn drawn_;
  double size_;
  Palette palette_;
  Glib::RefPtr<Gdk::Texture> photo_;
  std::optional<std::string> photoPath_;  // the path `photo_` came from
  ThemeFollower theme_;
};

}  // namespace quor
