#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/overlay.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>

#include <functional>
#include <string>

namespace quor {

// The multi-line text field of the AI views: a text view on a rounded fill with a placeholder
// where its first line begins, shown only while the text is exactly empty, and never cut: the
// field asks for its room. It grows with its text between two heights and scrolls beyond. Tab leaves the field; with a submit action,
// Return submits and Shift+Return starts a new line.
class TaskEditor : public Gtk::Box {
 public:
  struct Look {
    int minimumHeight = 110;
    int maximumHeight = 320;
    bool bordered = false;  // the panel's editor: the surface colour and a hairline
  };

  TaskEditor(const std::string& accessibleName, Look look);

  std::string text() const;
  // Replaces the text (announced like typing).
  void setText(const std::string& text);
  void setPlaceholder(const std::string& placeholder);
  void setSubmit(std::function<void()> submit) { submit_ = std::move(submit); }

  bool showsPlaceholder() const { return placeholder_.get_visible(); }
  const Gtk::Label& placeholder() const { return placeholder_; }
  Gtk::TextView& view() { return view_; }
  sigc::signal<void()>& signalChanged() { return changed_; }

 private:
  void onChanged();
  bool onKey(guint key, guint code, Gdk::ModifierType state);
  void holdOneLine();

  Gtk::Overlay overlay_;
  Gtk::ScrolledWindow scroller_;
  Gtk::TextView view_;
  Gtk::Label placeholder_;
  int minimumHeight_;
  std::function<void()> submit_;
  sigc::signal<void()> changed_;
};

}  // namespace quor
