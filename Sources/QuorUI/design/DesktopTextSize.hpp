#pragma once
#include <gtkmm/cssprovider.h>

#include <string>
#include <string_view>

namespace quor {

// The design gives its text and icon sizes in points, which are GTK's logical pixels, and the
// style sheets write them in px. GTK grows a size written in pt with the desktop's text size
// (`gtk-xft-dpi`: GNOME's "Large Text" is 1.5 times 96 dpi), as it grows its own labels, and a
// size in px never. Every style sheet of ours is loaded through here, which hands GTK each font
// size, letter spacing and icon size as the same size in pt: at the usual 96 dpi nothing changes,
// and with larger text every text style grows in step, the icons beside it too, live as the
// desktop's setting changes.
namespace DesktopTextSize {

// `rules` with every `font-size`, `letter-spacing` and `-gtk-icon-size` given in px written in
// pt (three quarters of the number: a point is 96/72 px at 96 dpi). Everything else stays.
std::string inPoints(std::string_view rules);

// A provider loaded with `inPoints(rules)`.
Glib::RefPtr<Gtk::CssProvider> provider(std::string_view rules);

// The desktop's text size now, as a factor of 96 dpi (1.5 with GNOME's "Large Text"), for the
// few sizes made in code rather than in a style sheet.
double scale();

}  // namespace DesktopTextSize
}  // namespace quor
