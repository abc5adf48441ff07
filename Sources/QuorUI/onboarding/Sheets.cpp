/*
 * Maps a sheet's key to a newly made managed widget, testing the setup prefix first and finding
 * the other sheets by comparing ids, with null for a key that matches none.
 */
#include "QuorUI/onboarding/Sheets.hpp"

#include "QuorUI/onboarding/AddProjectSheet.hpp"
#include "QuorUI/onboarding/SetupSheet.hpp"
#include "QuorUI/onboarding/WidgetsHowToSheet.hpp"

namespace quor::Sheets {

Gtk::Widget* make(AppModel& model, const std::string& key) {
  if (key.starts_with("setup-")) {
    const auto& session = model.setup.get();
    return session ? Gtk::make_managed<SetupSheet>(model, *session) : nullptr;
  }
  if (key == AppSheet::widgetsHowTo().id()) return Gtk::make_managed<WidgetsHowToSheet>(model);
  for (auto mode : {AddProjectMode::newFolder, AddProjectMode::clone})
    if (key == AppSheet::addProject(mode).id()) return Gtk::make_managed<AddProjectSheet>(model, mode);
  return nullptr;
}

}  // namespace quor::Sheets
