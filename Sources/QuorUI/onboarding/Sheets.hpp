#pragma once
#include <gtkmm/widget.h>

#include <string>

#include "QuorUI/app/AppModel.hpp"

namespace quor {

// The sheets of this folder by the key the window shows them under: "setup-<project id>",
// "add-newFolder", "add-clone" and "widgets". None for any other key, or for a setup sheet
// whose session has gone meanwhile.
namespace Sheets {

Gtk::Widget* make(AppModel& model, const std::string& key);

}  // namespace Sheets
}  // namespace quor
