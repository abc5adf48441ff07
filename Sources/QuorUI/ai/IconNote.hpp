#pragma once
#include <gtkmm/grid.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <string>

namespace quor {

// A wrapping text after a symbol that stands level with its first line, in the colour of its
// tone class: the composers' explanation, notice and link rows, and a run card's steps. A grid,
// not a box: GTK 4.8's box searches for the height of a wrapping text by laying it out dozens
// of times.
class IconNote : public Gtk::Grid {
 public:
  IconNote();
  void show(const std::string& text, const std::string& symbol);
  // Replaces the colour class (`quor-ai-secondary`, `quor-ai-warn` ...).
  void setTone(const char* toneClass);
  Gtk::Image& symbol() { return symbol_; }
  Gtk::Label& label() { return label_; }

 private:
  Gtk::Image symbol_;
  Gtk::Label label_;
  std::string tone_;
};

}  // namespace quor
