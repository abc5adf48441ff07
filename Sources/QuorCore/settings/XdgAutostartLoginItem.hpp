#pragma once
#include <filesystem>

#include "QuorCore/settings/LoginItemControlling.hpp"

namespace quor {

// The login item as an XDG autostart entry, $XDG_CONFIG_HOME/autostart/brantic.desktop (else
// ~/.config under the real home). Enabled when the entry exists, its Exec line names the
// running program, and it is neither Hidden nor switched off with X-GNOME-Autostart-enabled.
// Enabling writes the entry atomically; disabling deletes it. Errors carry GLib's or the
// system's text.
class XdgAutostartLoginItem final : public LoginItemControlling {
 public:
  bool isEnabled() const override;
  void setEnabled(bool enabled) override;

  // Where the entry lives; worked out anew on every call.
  static std::filesystem::path entryPath();
};

}  // namespace quor
