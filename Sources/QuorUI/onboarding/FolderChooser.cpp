#include "QuorUI/onboarding/FolderChooser.hpp"

#include <giomm/file.h>
#include <gtkmm/filechoosernative.h>
#include <gtkmm/dialog.h>
#include <gtkmm/window.h>

#include <memory>
#include <string_view>

#include "QuorUI/design/accessibility/AccessibleName.hpp"

namespace quor::FolderChooser {
namespace {

constexpr const char* namedKey = "quor-chooser-named";

// GTK 4.8 leaves its own chooser's file list and location field unnamed, so a screen reader
// reads out their types.
void nameParts(GtkWidget* widget) {
  for (GtkWidget* child = gtk_widget_get_first_child(widget); child; child = gtk_widget_get_next_sibling(child)) {
    if (GTK_IS_TREE_VIEW(child)) AccessibleName::set(*Glib::wrap(child), "Files");
    else if (std::string_view(G_OBJECT_TYPE_NAME(child)) == "GtkFileChooserEntry")
      AccessibleName::set(*Glib::wrap(child), "Location");
    nameParts(child);
  }
}

// Without a portal the desktop's chooser is GTK's own dialog, shown in this process over the
// window: its parts are named now, and again as the focus comes to a part made on demand (the
// location field, made as a path is typed).
void nameOwnDialog(GtkWindow* parent) {
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item; item = item->next) {
    auto* window = GTK_WINDOW(item->data);
    if (!GTK_IS_FILE_CHOOSER_DIALOG(window) || gtk_window_get_transient_for(window) != parent) continue;
    nameParts(GTK_WIDGET(window));
    if (g_object_get_data(G_OBJECT(window), namedKey)) continue;
    g_object_set_data(G_OBJECT(window), namedKey, GINT_TO_POINTER(1));
    g_signal_connect(window, "notify::focus-widget",
                     G_CALLBACK(+[](GObject* dialog, GParamSpec*, gpointer) { nameParts(GTK_WIDGET(dialog)); }), nullptr);
  }
  g_list_free(windows);
}

}  // namespace

void choose(Gtk::Widget& over, const std::string& title, const std::filesystem::path& start,
            std::function<void(const std::filesystem::path&)> chosen) {
  auto chooser = Gtk::FileChooserNative::create(title, Gtk::FileChooser::Action::SELECT_FOLDER, "Choose", "Cancel");
  auto* window = dynamic_cast<Gtk::Window*>(over.get_root());
  if (window) chooser->set_transient_for(*window);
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
  if (window) nameOwnDialog(window->gobj());
}

}  // namespace quor::FolderChooser
