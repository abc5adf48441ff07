#include "QuorUI/design/HeroBanner.hpp"

#include <glibmm/ustring.h>
#include <gtkmm/native.h>
#include <gtkmm/window.h>

#include <algorithm>

#include "QuorKit/Uuid.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Pill.hpp"

namespace quor {

HeroAction::HeroAction(std::string title, std::optional<std::string> systemImage, PillStyle style,
                       std::function<void()> action)
    : id(Uuid::random()),
      title(std::move(title)),
      systemImage(std::move(systemImage)),
      style(style),
      action(std::move(action)) {}

namespace {

void wrapping(Gtk::Label& label, const char* cssClass, int widthChars) {
  label.add_css_class(cssClass);
  label.set_max_width_chars(widthChars);
  label.set_xalign(0);
  label.set_wrap(true);
  label.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
}

}  // namespace

HeroBanner::HeroBanner(const std::string& eyebrow, const std::string& title, const std::string& subtitle,
                       IllustrationKind illustration, std::vector<HeroAction> actions)
    : card_(Gtk::Orientation::HORIZONTAL, 24),
      column_(Gtk::Orientation::VERTICAL, 10),
      eyebrow_(eyebrowText(eyebrow)),
      title_(title),
      subtitle_(subtitle),
      illustration_(illustration, 5),
      actions_(std::move(actions)) {
  card_.add_css_class("quor-hero");
  eyebrow_.add_css_class("quor-eyebrow");
  AccessibleName::set(eyebrow_, eyebrow);
  eyebrow_.set_xalign(0);
  // Wrapping labels ask for little width; these say how wide a line may grow.
  wrapping(title_, "quor-hero-title", 34);
  wrapping(subtitle_, "quor-hero-subtitle", 60);
  column_.set_hexpand(true);
  column_.set_valign(Gtk::Align::CENTER);
  column_.append(eyebrow_);
  column_.append(title_);
  column_.append(subtitle_);
  if (!actions_.empty()) {
    actionRow_ = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
    actionRow_->set_margin_top(6);
    for (const auto& action : actions_)
      actionRow_->append(*Gtk::make_managed<Pill>(action.title, action.style, action.systemImage, action.action));
    column_.append(*actionRow_);
  }
  illustration_.set_size_request(170, 170);
  illustration_.set_valign(Gtk::Align::CENTER);
  card_.append(column_);
  card_.append(illustration_);
  setChild(card_);
  appearAnimation(0);
  signal_realize().connect(sigc::mem_fun(*this, &HeroBanner::followWindowHeight));
  signal_unrealize().connect(sigc::mem_fun(windowHeight_, &sigc::connection::disconnect));
}

// A window made taller or shorter may leave the banner its width and its height: it is laid out
// again to choose its form.
void HeroBanner::followWindowHeight() {
  windowHeight_.disconnect();
  if (auto* native = get_native(); native && native->get_surface())
    windowHeight_ = native->get_surface()->property_height().signal_changed().connect(
        sigc::mem_fun(*this, &HeroBanner::queue_resize));
}

bool HeroBanner::inShortWindow() const {
  const auto* window = dynamic_cast<const Gtk::Window*>(get_root());
  return window && window->get_height() > 0 && window->get_height() < windowShortBelow;
}

void HeroBanner::size_allocate_vfunc(int width, int height, int baseline) {
  // The new form queues a resize, which the frame clock's layout phase runs before it paints.
  // Until then the card is laid out in its new form at no less than that form's least height:
  // the height given was measured for the old one.
  if (setHeading(width < narrowBelow || inShortWindow())) {
    int minimum = 0, natural = 0, ignored = 0;
    card_.measure(Gtk::Orientation::VERTICAL, width, minimum, natural, ignored, ignored);
    height = std::max(height, minimum);
  }
  MotionBin::size_allocate_vfunc(width, height, baseline);
}

bool HeroBanner::setHeading(bool heading) {
  if (heading == heading_) return false;
  heading_ = heading;
  for (Gtk::Widget* part : std::initializer_list<Gtk::Widget*>{&eyebrow_, &subtitle_, &illustration_})
    part->set_visible(!heading);
  title_.set_wrap(!heading);
  title_.set_single_line_mode(heading);
  title_.set_ellipsize(heading ? Pango::EllipsizeMode::END : Pango::EllipsizeMode::NONE);
  if (heading) card_.add_css_class("heading");
  else card_.remove_css_class("heading");
  return true;
}

std::string HeroBanner::eyebrowText(const std::string& eyebrow) { return Glib::ustring(eyebrow).uppercase(); }

}  // namespace quor
