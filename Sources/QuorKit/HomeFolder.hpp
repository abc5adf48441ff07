#pragma once
#include <filesystem>

namespace quor {

// The home folder the password database records for the real user (not $HOME), else GLib's
// idea of it. Read anew on every call, safe from any thread.
std::filesystem::path realHomeFolder();

// The support folder: the user default QuorSupportDir when set and not empty (taken as it
// stands), else $XDG_DATA_HOME/Brantic, else ~/.local/share/Brantic under the real home.
// Computed on every call; nothing is created.
std::filesystem::path supportFolder();

// $XDG_CONFIG_HOME, else ~/.config under the real home.
std::filesystem::path configFolder();

// The XDG documents folder, else ~/Documents under the real home.
std::filesystem::path documentsFolder();

}  // namespace quor
