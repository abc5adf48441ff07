#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/scrolledwindow.h>

#include <map>
#include <memory>

#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/HeroBanner.hpp"
#include "QuorUI/window/PageHeader.hpp"

namespace quor {

// The settings page: a rail of the seven sections on the left and, beside it, the hero of the
// selected section over that section's controls, under the page header ("Projects", then
// "Settings"). It holds no settings logic. Only the selected section is built. A rail click
// changes the section shown but not the model's page; a page of another section chosen
// elsewhere while this page shows switches to that section. When the page comes on screen, and
// whenever it shows another section chosen elsewhere, the keyboard focus goes to the row of the
// section shown, which says the page's title: the keys that opened the settings go on there.
class SettingsPage : public Gtk::Box {
 public:
  // Rail row, hero and content column, in points.
  static constexpr int railWidth = 210;
  static constexpr int contentMaximum = 720;

  SettingsPage(AppModel& model, SettingsSection section);

  SettingsSection selected() const { return selected_; }
  void select(SettingsSection section);

  Gtk::Button& railRow(SettingsSection section) { return *rows_.at(section); }
  HeroBanner& hero() { return *hero_; }
  // The view of the selected section.
  Gtk::Widget& sectionView() { return *view_; }
  PageHeader& header() { return *header_; }
  Gtk::ScrolledWindow& scroller() { return scroller_; }
  Gtk::Box& column() { return *column_; }

 private:
  void buildRail();
  // Puts the focus on the shown section's row and says the page's title there.
  void focusSection();
  void followPage();
  Gtk::Widget* makeSection(SettingsSection section);

  AppModel& model_;
  SettingsSection pageSection_;  // the page's section as last seen in the model
  SettingsSection selected_;
  // A type of its own, so that Tab goes through the section list before the section, in the
  // order they are drawn from the left (GTK would sort the taller section first).
  struct Split : Gtk::Box {
    Split() : Glib::ObjectBase("QuorSettingsSplit"), Gtk::Box(Gtk::Orientation::HORIZONTAL) {}
  };
  Split split_;
  Gtk::Box rail_{Gtk::Orientation::VERTICAL, 4};
  std::map<SettingsSection, Gtk::Button*> rows_;
  Gtk::ScrolledWindow scroller_;
  Gtk::Box* column_ = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 20);
  HeroBanner* hero_ = nullptr;
  Gtk::Widget* view_ = nullptr;
  std::unique_ptr<PageHeader> header_;
  sigc::connection opening_;
};

}  // namespace quor
