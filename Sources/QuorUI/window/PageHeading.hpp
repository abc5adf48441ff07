#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <string>

namespace quor {

// The title of a page as a screen reader meets it: a heading of the first level, named after
// what `title` shows. A page opened from the keyboard starts on it, so the page's title is what
// is heard first there; Tab goes on from it to the page's controls, and once the focus has left
// it the keyboard passes it by, as it is no control. The window is named after it.
class PageHeading : public Gtk::Box {
 public:
  // `title` is shown inside the heading.
  explicit PageHeading(Gtk::Label& title);

  std::string title() const { return title_.get_text(); }
  // Lets it take the keyboard focus until the focus has left it; a control's `child_focus`
  // then gives it the focus.
  void offerFocus();

  // The heading of `page`, none for a page without one.
  static PageHeading* of(Gtk::Widget& page);
  // Gives the focus to the heading of `page`, or to the control `page` is to be entered at;
  // false when it has none or it could not take it.
  static bool focusOn(Gtk::Widget& page);
  // The next time the keyboard enters `page`, it is entered at `control` instead of its
  // heading: a page opened to act on one control at once (the task field a task was handed to).
  static void enterAt(Gtk::Widget& page, Gtk::Widget& control);
  // Where the keyboard enters `page` when what had the focus is gone: its heading, offered the
  // focus, else the page itself.
  static Gtk::Widget& entrance(Gtk::Widget& page);
  // What a screen reader is told as `page` opens while the focus stays outside it (on the
  // sidebar's row that opened it): its title and the headline it opens with ("Tasks: All caught
  // up", "Projects: 4 projects · 1 running").
  static std::string openedLine(Gtk::Widget& page);
  // What a window that shows `page` is called: "shop – Brantic"; the program's name alone for a
  // page without a heading.
  static std::string windowTitle(Gtk::Widget* page);
  static std::string windowTitle(const std::string& pageTitle);

 private:
  void focusLeft();

  Gtk::Label& title_;
};

}  // namespace quor
