#include "widgets/WidgetFrame.hpp"

#include <gtkmm/popover.h>
#include <gtkmm/snapshot.h>

#include <algorithm>

#include "widgets/WidgetBackgrounds.hpp"

namespace quor {

WidgetFrame::WidgetFrame(WidgetSize size, WidgetBackground background, Gtk::Widget& content)
    : Glib::ObjectBase("QuorWidgetFrame"),
      size_(size),
      background_(background),
      content_(content),
      theme_(Theme::resolve(ThemeID::ember, false)),
      follower_(*this, [this](const Theme& theme) {
        theme_ = theme;
        queue_draw();
      }) {
  add_css_class("quor-widget");
  set_overflow(Gtk::Overflow::HIDDEN);
  content_.set_parent(*this);
  // A custom container lets go of its child while it is disposed; tracked, so a frame deleted
  // from C++ first is never called back.
  signal_destroy().connect(sigc::track_object(
      [this] {
        while (auto* child = get_first_child()) child->unparent();
      },
      *this));
}

WidgetFrame::~WidgetFrame() {
  if (gobj() && content_.get_parent() == this) content_.unparent();
}

Gtk::SizeRequestMode WidgetFrame::get_request_mode_vfunc() const { return Gtk::SizeRequestMode::CONSTANT_SIZE; }

void WidgetFrame::measure_vfunc(Gtk::Orientation orientation, int, int& minimum, int& natural, int& minimumBaseline,
                                int& naturalBaseline) const {
  minimum = natural = orientation == Gtk::Orientation::HORIZONTAL ? size_.width : size_.height;
  minimumBaseline = naturalBaseline = -1;
}

void WidgetFrame::size_allocate_vfunc(int width, int height, int baseline) {
  const int innerWidth = std::max(0, width - 2 * contentMargin);
  int minimumHeight = 0, natural = 0, ignored = -1;
  content_.measure(Gtk::Orientation::VERTICAL, innerWidth, minimumHeight, natural, ignored, ignored);
  const int innerHeight = std::max(height - 2 * contentMargin, minimumHeight);
  content_.size_allocate(Gtk::Allocation(contentMargin, contentMargin, innerWidth, innerHeight), -1);
  for (auto* child = get_first_child(); child; child = child->get_next_sibling())
    if (auto* popover = dynamic_cast<Gtk::Popover*>(child)) popover->present();
}

void WidgetFrame::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  const auto width = static_cast<float>(get_width()), height = static_cast<float>(get_height());
  if (background_ == WidgetBackground::brandGradient)
    Brand::append(snapshot->gobj(), width, height);
  else
    SoftBackground::append(snapshot->gobj(), theme_, width, height);
  snapshot_child(content_, snapshot);
}

}  // namespace quor
