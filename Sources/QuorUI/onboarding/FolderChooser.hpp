#pragma once
#include <gtkmm/widget.h>

#include <filesystem>
#include <functional>
#include <string>

namespace quor {

// Asks for a folder through the desktop's own chooser, over the window of `over`, starting in
// `start`; new folders can be made in it. `chosen` runs only when the user accepts, and never
// once `over` is gone.
namespace FolderChooser {

void choose(Gtk::Widget& over, const std::string& title, const std::filesystem::path& start,
            std::function<void(const std::filesystem::path&)> chosen);

}  // namespace FolderChooser
}  // namespace quor
