/*
 * Stacks a wrapped title and, given a folder, a terminal panel in a scroller, and hands that to a
 * ChromedPage made for the same page.
 */
#include "QuorUI/window/PlaceholderPage.hpp"

#include <gtkmm/label.h>

#include "QuorUI/terminal/TerminalPanel.hpp"
#include "QuorUI/window/ChromedPage.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor {
namespace {

constexpr const char* rules = R"css(
.quor-placeholder-title { font-size: 32px; font-weight: 700; color: @quor_fg; }
)css";

}  // namespace

PlaceholderPage::PlaceholderPage(AppModel& model, const AppPage& page, const std::string& title,
                                 std::optional<std::filesystem::path> folder)
    : Gtk::Box(Gtk::Orientation::VERTICAL) {
  ViewStyle::install(rules);
  auto* heading = Gtk::make_managed<Gtk::Label>(title);
  heading->add_css_class("quor-placeholder-title");
  heading->set_xalign(0);
  heading->set_wrap(true);
  content_.append(*heading);
  if (folder) {
    auto* terminal = Gtk::make_managed<TerminalPanel>(model.terminals(), *folder);
    // Takes the height the title leaves over.
    terminal->set_vexpand(true);
    content_.append(*terminal);
  }
  content_.set_margin(32);
  // Without sideways scrolling the content is held to the page's width, so a long title wraps
  // instead of running on.
  scroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  scroller_.set_child(content_);
  append(*Gtk::make_managed<ChromedPage>(model, page, scroller_));
}

}  // namespace quor
