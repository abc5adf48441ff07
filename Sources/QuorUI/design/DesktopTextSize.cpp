#include "QuorUI/design/DesktopTextSize.hpp"

#include <gtkmm/settings.h>

#include <array>
#include <cctype>
#include <charconv>

#include "QuorKit/PlainNumber.hpp"

namespace quor::DesktopTextSize {
namespace {

// The sizes that belong with the text: the text itself, its spacing, and the icons set beside it.
constexpr std::array<std::string_view, 3> textSizes{"font-size", "letter-spacing", "-gtk-icon-size"};
constexpr double pointsPerPixel = 72.0 / 96.0;
// GTK counts the desktop's text size in 1024ths of a dot per inch.
constexpr double unscaledDpi = 96.0 * 1024;

bool isNameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

// Where the value of a text size starts when `rules` names one at `at` (as a whole name, followed
// by its colon), else npos.
std::size_t valueOfTextSizeAt(std::string_view rules, std::size_t at) {
  if (at > 0 && isNameCharacter(rules[at - 1])) return std::string_view::npos;
  for (std::string_view name : textSizes) {
    if (rules.substr(at, name.size()) != name) continue;
    std::size_t value = at + name.size();
    while (value < rules.size() && rules[value] == ' ') ++value;
    if (value >= rules.size() || rules[value] != ':') return std::string_view::npos;
    ++value;
    while (value < rules.size() && rules[value] == ' ') ++value;
    return value;
  }
  return std::string_view::npos;
}

// The length of a number written in px at the start of `text`, 0 when it is none.
std::size_t pixelsLength(std::string_view text) {
  std::size_t end = 0;
  if (end < text.size() && text[end] == '-') ++end;
  const std::size_t digits = end;
  while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.')) ++end;
  if (end == digits || text.substr(end, 2) != "px") return 0;
  if (end + 2 < text.size() && isNameCharacter(text[end + 2])) return 0;
  return end + 2;
}

}  // namespace

std::string inPoints(std::string_view rules) {
  std::string written;
  written.reserve(rules.size());
  std::size_t copied = 0;
  for (std::size_t at = rules.find_first_of("fl-"); at != std::string_view::npos; at = rules.find_first_of("fl-", at + 1)) {
    const std::size_t value = valueOfTextSizeAt(rules, at);
    if (value == std::string_view::npos) continue;
    const std::size_t length = pixelsLength(rules.substr(value));
    if (length == 0) continue;
    // Read whatever the user's locale, as CSS writes it.
    double pixels = 0;
    std::from_chars(rules.data() + value, rules.data() + value + length - 2, pixels);
    written.append(rules.substr(copied, value - copied));
    written += plainNumber(pixels * pointsPerPixel, 4) + "pt";
    copied = value + length;
    at = copied - 1;
  }
  written.append(rules.substr(copied));
  return written;
}

Glib::RefPtr<Gtk::CssProvider> provider(std::string_view rules) {
  auto provider = Gtk::CssProvider::create();
  provider->load_from_data(inPoints(rules));
  return provider;
}

double scale() {
  const auto settings = Gtk::Settings::get_default();
  const int dpi = settings ? settings->property_gtk_xft_dpi().get_value() : -1;
  return dpi > 0 ? dpi / unscaledDpi : 1.0;
}

}  // namespace quor::DesktopTextSize
