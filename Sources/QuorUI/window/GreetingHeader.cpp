/*
 * Stacks the date, greeting and subtitle as three wrapping labels and fills them through
 * `setTexts`, which the constructor calls last. A header left standing past midnight keeps its old
 * date until `setTexts` runs again.
 */
#include "QuorUI/window/GreetingHeader.hpp"

#include "QuorUI/design/CutLabel.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/window/DateLine.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor {
namespace {

constexpr const char* greetingHeaderCss = R"css(
.quor-greeting-date { font-size: 11px; font-weight: 700; letter-spacing: 0.8px; color: @quor_fg3; }
.quor-greeting { font-size: 40px; font-weight: 800; color: @quor_fg; }
.quor-greeting-subtitle { font-size: 18px; color: @quor_fg2; }
)css";

// Breaking inside a word where no other break fits keeps one long name from forcing the header
// wider.
void prepare(Gtk::Label& label, const char* cssClass) {
  label.add_css_class(cssClass);
  label.set_xalign(0);
  label.set_wrap(true);
  label.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
}

// A long display name would push the projects below the fold: the greeting takes at most this
// many lines, its end cut with an ellipsis.
constexpr int greetingLines = 2;

}  // namespace

GreetingHeader::GreetingHeader(const std::string& greeting, const std::string& subtitle)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 6) {
  ViewStyle::install(greetingHeaderCss);
  set_hexpand(true);
  prepare(date_, "quor-greeting-date");
  prepare(greeting_, "quor-greeting");
  // GTK heeds the line limit only on a label that both wraps and ellipsizes, so it depends on
  // `prepare` and the next call.
  greeting_.set_lines(greetingLines);
  greeting_.set_ellipsize(Pango::EllipsizeMode::END);
  CutLabel::showWholeOnHover(greeting_);
  prepare(subtitle_, "quor-greeting-subtitle");
  append(date_);
  append(greeting_);
  append(subtitle_);
  setTexts(greeting, subtitle);
}

void GreetingHeader::setTexts(const std::string& greeting, const std::string& subtitle) {
  // One reading of the clock serves both texts, so the shown and the spoken date agree even around
  // midnight; a screen reader gets the date without the capitals.
  const auto today = Glib::DateTime::create_now_local();
  date_.set_text(DateLine::text(today));
  AccessibleName::set(date_, DateLine::spoken(today));
  greeting_.set_text(greeting);
  subtitle_.set_text(subtitle);
}

}  // namespace quor
