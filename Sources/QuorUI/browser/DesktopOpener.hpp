#pragma once
#include <filesystem>
#include <string>

namespace quor {

// Hands addresses and folders to the desktop: the default browser for a web address, the file
// manager for a folder.
namespace DesktopOpener {

void open(const std::string& uri);
// Shows the folder selected in the file manager (org.freedesktop.FileManager1.ShowItems);
// without one on the session bus, opens the folder itself with the default file manager.
void reveal(const std::filesystem::path& folder);

}  // namespace DesktopOpener
}  // namespace quor
