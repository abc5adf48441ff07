/*
 * Stacks the page, a fading backdrop and the bar in one overlay, in that order, so the bar is
 * drawn last. The constructors fill only the bar's centre and leave the rest to build(). What
 * depends on the window waits until the header is mapped: onMap() subscribes to the window
 * context, and follow() reapplies the button room and the inset at each change. The hairline runs
 * apart from this, from the page's scroll adjustment.
 */
#include "QuorUI/window/PageHeader.hpp"

#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/window/BreadcrumbBar.hpp"
#include "QuorUI/window/HeaderControls.hpp"
#include "QuorUI/window/PageHeading.hpp"
#include "QuorUI/window/ViewStyle.hpp"

namespace quor {
namespace {

constexpr const char* pageHeaderCss = R"css(
.quor-page-backdrop {
  min-height: 88px;
  background-image: linear-gradient(to bottom, @quor_canvas 0%, alpha(@quor_canvas, 0.85) 45%, alpha(@quor_canvas, 0) 100%);
}
.quor-page-bar {
  min-height: 54px; padding: 0 12px; /* barHeight, barInset */ background-color: @quor_canvas;
  box-shadow: inset 0 -1px transparent; transition: box-shadow 150ms ease-out;
}
.quor-page-bar.scrolled-under { box-shadow: inset 0 -1px @quor_line; }
.quor-page-bar.in-page { padding: 0 20px; }
.quor-page-title { font-weight: 600; color: @quor_fg; padding: 1px 6px; }
)css";

}  // namespace

PageHeader::PageHeader(Gtk::Widget& page, const std::string& title) {
  title_.set_text(title);
  title_.add_css_class("quor-page-title");
  title_.set_single_line_mode(true);
  title_.set_ellipsize(Pango::EllipsizeMode::END);
  title_.set_max_width_chars(40);
  // At the window's narrowest the controls come close: the title keeps a gap and gives way.
  auto* heading = Gtk::make_managed<PageHeading>(title_);
  heading->set_margin_start(10);
  heading->set_margin_end(10);
  bar_.set_center_widget(*heading);
  build(page);
}

PageHeader::PageHeader(Gtk::Widget& page, std::vector<Crumb> crumbs, std::function<void(const AppPage&)> onSelect,
                       std::function<void()> onBack) {
  auto* center = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
  center->append(*Gtk::make_managed<HeaderBackButton>(std::move(onBack)));
  center->append(*Gtk::make_managed<BreadcrumbBar>(std::move(crumbs), std::move(onSelect)));
  bar_.set_center_widget(*center);
  build(page);
}

void PageHeader::build(Gtk::Widget& page) {
  ViewStyle::install(pageHeaderCss);
  set_child(page);
  backdrop_.add_css_class("quor-page-backdrop");
  backdrop_.set_valign(Gtk::Align::START);
  // The backdrop is at least 88 pixels high and the bar 54: as a target it would take the clicks
  // meant for the page just below the bar.
  backdrop_.set_can_target(false);
  add_overlay(backdrop_);
  bar_.add_css_class("quor-page-bar");
  bar_.set_valign(Gtk::Align::START);
  bar_.set_size_request(-1, barHeight);
  leading_.set_valign(Gtk::Align::CENTER);
  end_.set_valign(Gtk::Align::CENTER);
  end_.append(trailing_);
  // Last in the row, so the trailing controls end before the window's buttons.
  end_.append(controlsRoom_);
  bar_.set_start_widget(leading_);
  bar_.set_end_widget(end_);
  add_overlay(bar_);
  signal_map().connect(sigc::mem_fun(*this, &PageHeader::onMap));
}

// `vertical` must not be null. The signal reports only later changes, so the closing sync covers a
// page that is already scrolled.
void PageHeader::followScrolling(const Glib::RefPtr<Gtk::Adjustment>& vertical) {
  scrolling_ = vertical;
  scrolling_->signal_value_changed().connect(sigc::mem_fun(*this, &PageHeader::syncHairline));
  syncHairline();
}

void PageHeader::syncHairline() {
  if (scrolling_ && scrolling_->get_value() > 0) bar_.add_css_class("scrolled-under");
  else bar_.remove_css_class("scrolled-under");
}

void PageHeader::onMap() {
  auto* context = WindowContext::of(*this);
  // A header can be mapped again: a live connection means both are made, so it only catches up
  // with the current values instead of connecting twice. Without a context nothing is connected,
  // and the next map tries again.
  if (!context || fullScreen_.connected()) {
    follow();
    return;
  }
  fullScreen_ = context->windowIsFullScreen.signalChanged().connect(sigc::mem_fun(*this, &PageHeader::follow));
  controlsWidth_ = context->windowControlsWidth.signalChanged().connect(sigc::mem_fun(*this, &PageHeader::follow));
  follow();
}

void PageHeader::follow() {
  auto* context = WindowContext::of(*this);
  const int room = context ? context->windowControlsWidth.get() : 0;
  controlsRoom_.set_size_request(room, -1);
  // A hidden child also loses the box's spacing: a room of 90 keeps the trailing controls 100
  // pixels from the row's end, a room of 0 keeps none.
  controlsRoom_.set_visible(room > 0);
  setInPage(context && context->windowIsFullScreen.get());
}

void PageHeader::setInPage(bool inPage) {
  inPage_ = inPage;
  if (inPage) bar_.add_css_class("in-page");
  else bar_.remove_css_class("in-page");
}

}  // namespace quor
