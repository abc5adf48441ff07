#include "QuorUI/onboarding/FolderChooser.hpp"

#include <giomm/file.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/dialog.h>
#include <gtkmm/window.h>

#include <memory>

namespace quor::FolderChooser {

void choose(Gtk::Widget& over, const std::string& title, const std::filesystem::path& start,
            std::function<void(const std::filesystem::path&)> chosen) {
  auto chooser = Gtk::FileChooserNative::create(title, Gtk::FileChooser::Action::SELECT_FOLDER, "Choose", "Cancel");
  if (auto* window = dynamic_cast<Gtk::Window*>(over.get_root())) chooser->set_transient_for(*window);
  chooser->set_modal(true);
  chooser->set_create_folders(true);
  if (!start.empty()) chooser->set_current_folder(Gio::File::create_for_path(start.string()));
  // The chooser keeps itself until it has answered.
  auto held = std::make_shared<Glib::RefPtr<Gtk::FileChooserNative>>(chooser);
  chooser->signal_response().connect(sigc::track_object(
      [held, chosen = std::move(chosen)](int response) {
        auto file = (*held)->get_file();
        held->reset();
        if (response == Gtk::ResponseType::ACCEPT && file && !file->get_path().empty()) chosen(file->get_path());
      },
      over));
  chooser->show();
}

}  // namespace quor::FolderChooser
