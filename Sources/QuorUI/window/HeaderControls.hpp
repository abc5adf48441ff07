#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/entry.h>
#include <gtkmm/image.h>

#include <functional>
#include <string>

#include "QuorCore/settings/AppSettings.hpp"
#include "QuorKit/Observable.hpp"
#include "QuorUI/design/layout/WidthCap.hpp"

namespace quor {

// The 38 px controls of the page header, on glass. They keep no state: the search text and the
// view mode live where the caller's values point.

// A round icon button with a tooltip; prominent ones sit on the accent.
class HeaderCircleButton : public Gtk::Button {
 public:
  HeaderCircleButton(const std::string& symbol, const std::string& help, bool prominent, std::function<void()> action);
  // The circle alone, for a menu button's face.
  static void styleCircle(Gtk::Widget& widget, const std::string& symbol, bool prominent);

 private:
  std::function<void()> action_;
};

// The back button of every page header but the home page's.
class HeaderBackButton : public HeaderCircleButton {
 public:
  explicit HeaderBackButton(std::function<void()> action);
};

// A search field in a glass capsule that writes the text on every key; a clear button shows
// while there is text, and Escape in the field clears it too, which is said there.
class HeaderSearchField : public Gtk::Box {
 public:
  explicit HeaderSearchField(Observable<std::string>& text);
  Gtk::Entry& entry() { return entry_; }
  Gtk::Button& clearButton() { return clear_; }

 private:
  void sync();

  Observable<std::string>& text_;
  Gtk::Image symbol_;
  Gtk::Entry entry_;
  WidthCap entryWidth_;
  Gtk::Button clear_;
};

// Cards or folders, as two segments in a glass capsule.
class HeaderViewModeToggle : public Gtk::Box {
 public:
  HeaderViewModeToggle(std::function<ViewMode()> mode, std::function<void(ViewMode)> setMode);
  // Moves the highlight to the mode now in force.
  void sync();
  Gtk::Button& segment(ViewMode mode) { return mode == ViewMode::cards ? cards_ : folders_; }

 private:
  std::function<ViewMode()> mode_;
  std::function<void(ViewMode)> setMode_;
  Gtk::Button cards_;
  Gtk::Button folders_;
};

}  // namespace quor
