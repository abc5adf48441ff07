#pragma once
#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <string>

namespace quor {

// Small pieces the sheets and the walkthrough pages are made of (managed widgets).
namespace ViewParts {

// A label in a style class, aligned to the leading edge; `wrapping` lets it take as many lines
// as it needs, breaking long words too, so it is never cut.
Gtk::Label& label(const std::string& text, const char* cssClass, bool wrapping = true);

// The icon of a design symbol ("folder.fill"), in a style class when one is given.
Gtk::Image& symbol(const std::string& name, const char* cssClass = nullptr);

// The same icon in a box of its own, for a row beside a wrapping label: GTK 4.8 measures an
// image and a wrapping label side by side a pixel short, and warns of overlapping widgets.
Gtk::Widget& symbolBeside(const std::string& name, const char* cssClass = nullptr);

}  // namespace ViewParts
}  // namespace quor
