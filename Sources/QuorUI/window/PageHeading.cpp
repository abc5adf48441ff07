#include "QuorUI/window/PageHeading.hpp"

#include <gtkmm/eventcontrollerfocus.h>
#include <gtkmm/root.h>

#include <utility>
#include <vector>

#include "QuorUI/design/HeroBanner.hpp"
#include "QuorUI/design/OwnClass.hpp"
#include "QuorUI/design/WeakWidget.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/window/GreetingHeader.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor {
namespace {

constexpr const char* programName = "Brantic";

// The ring a focused control shows, around the heading while the keyboard has put it there.
constexpr const char* pageHeadingCss = R"css(
.quor-page-heading { border-radius: 6px; }
.quor-page-heading:focus-visible, window.quor-keyboard .quor-page-heading:focus {
  outline: 2px solid @quor_accent;
  outline-offset: 2px;
}
)css";

// A box moves the focus only into its children: the heading takes it itself, while offered it
// and not holding it, and Tab goes on from it.
gboolean headingStep(GtkWidget* widget, GtkDirectionType) {
  if (!gtk_widget_get_focusable(widget) || gtk_widget_is_focus(widget)) return FALSE;
  return gtk_widget_grab_focus(widget);
}

constexpr const char* entranceKey = "quor-page-entrance";

// The control `page` was to be entered at, once.
Gtk::Widget* takeEntrance(Gtk::Widget& page) {
  auto* entrance = static_cast<WeakWidget*>(g_object_steal_data(G_OBJECT(page.gobj()), entranceKey));
  if (!entrance) return nullptr;
  Gtk::Widget* control = entrance->get();
  delete entrance;
  return control;
}

// The widget of type `Part` nearest the top of `widget`'s tree, the first of those as near.
// Level by level: a page's heading sits a few levels down in its bar, after the whole content
// in the order of the tree, which a walk in that order would go through first.
template <typename Part>
Part* firstOf(Gtk::Widget& widget) {
  std::vector<Gtk::Widget*> level{&widget};
  while (!level.empty()) {
    std::vector<Gtk::Widget*> below;
    for (Gtk::Widget* shown : level) {
      if (auto* part = dynamic_cast<Part*>(shown)) return part;
      for (auto* child = shown->get_first_child(); child; child = child->get_next_sibling()) below.push_back(child);
    }
    level = std::move(below);
  }
  return nullptr;
}

// The line a page opens with under its title: its banner's, or the summary under the greeting.
std::string headlineOf(Gtk::Widget& page) {
  if (auto* banner = firstOf<HeroBanner>(page)) return banner->title();
  if (auto* greeting = firstOf<GreetingHeader>(page)) return greeting->subtitleLine().get_text();
  return {};
}

}  // namespace

PageHeading::PageHeading(Gtk::Label& title) : Glib::ObjectBase("QuorPageHeading"), title_(title) {
  ViewStyle::install(pageHeadingCss);
  add_css_class("quor-page-heading");
  // Its ring hugs the title, not the bar it sits in.
  set_valign(Gtk::Align::CENTER);
  g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_HEADING, nullptr);
  gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LEVEL, 1, -1);
  append(title_);
  AccessibleName::from(*this, title_);
  auto focus = Gtk::EventControllerFocus::create();
  focus->signal_leave().connect(sigc::mem_fun(*this, &PageHeading::focusLeft));
  add_controller(focus);
  OwnClass::setFocusStep(*this, headingStep);
}

void PageHeading::offerFocus() { set_focusable(true); }

// The focus may leave only for a moment (the window behind another): the heading stays a place
// the focus can be until it has gone to another.
void PageHeading::focusLeft() {
  auto* root = get_root();
  if (!root || root->get_focus() != this) set_focusable(false);
}

PageHeading* PageHeading::of(Gtk::Widget& page) { return firstOf<PageHeading>(page); }

bool PageHeading::focusOn(Gtk::Widget& page) {
  if (Gtk::Widget* control = takeEntrance(page); control && control->get_mapped() && control->grab_focus()) return true;
  PageHeading* heading = of(page);
  if (!heading || !heading->get_mapped()) return false;
  heading->offerFocus();
  if (heading->grab_focus()) return true;
  heading->set_focusable(false);
  return false;
}

void PageHeading::enterAt(Gtk::Widget& page, Gtk::Widget& control) {
  g_object_set_data_full(G_OBJECT(page.gobj()), entranceKey, new WeakWidget(&control),
                         [](gpointer data) { delete static_cast<WeakWidget*>(data); });
}

Gtk::Widget& PageHeading::entrance(Gtk::Widget& page) {
  PageHeading* heading = of(page);
  if (!heading) return page;
  heading->offerFocus();
  return *heading;
}

std::string PageHeading::openedLine(Gtk::Widget& page) {
  PageHeading* heading = of(page);
  const std::string title = heading ? heading->title() : std::string();
  const std::string headline = headlineOf(page);
  if (title.empty() || headline.empty()) return title + headline;
  return title + ": " + headline;
}

std::string PageHeading::windowTitle(Gtk::Widget* page) {
  PageHeading* heading = page ? of(*page) : nullptr;
  return windowTitle(heading ? heading->title() : std::string());
}

std::string PageHeading::windowTitle(const std::string& pageTitle) {
  return pageTitle.empty() ? programName : pageTitle + " \u2013 " + programName;
}

}  // namespace quor
