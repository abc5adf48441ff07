#include "widgets/WidgetFrame.hpp"

#include <gtkmm/popover.h>
#include <gtkmm/snapshot.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "QuorUI/design/DesktopTextSize.hpp"
#include "widgets/WidgetBackgrounds.hpp"
#include "widgets/WidgetView.hpp"

namespace quor {
namespace {

// What a part drawn on the gradient covers, in `frame`'s coordinates: a label's laid-out text,
// not the rest of its box, which may stretch across a row; any other part's whole box.
std::optional<graphene_rect_t> drawnBox(Gtk::Widget& part, Gtk::Widget& frame) {
  graphene_rect_t bounds;
  if (!gtk_widget_compute_bounds(part.gobj(), frame.gobj(), &bounds)) return std::nullopt;
  auto* label = GTK_IS_LABEL(part.gobj()) ? GTK_LABEL(part.gobj()) : nullptr;
  if (!label) return bounds;
  int x = 0, y = 0;
  gtk_label_get_layout_offsets(label, &x, &y);
  PangoRectangle logical;
  pango_layout_get_pixel_extents(gtk_label_get_layout(label), nullptr, &logical);
  return GRAPHENE_RECT_INIT(bounds.origin.x + float(x + logical.x), bounds.origin.y + float(y + logical.y),
                            float(logical.width), float(logical.height));
}

void collectTextsOnGradient(Gtk::Widget& widget, Gtk::Widget& frame, std::vector<Brand::TextOnGradient>& texts) {
  if (!widget.get_visible() || !widget.get_child_visible()) return;
  if (widget.has_css_class(WidgetParts::onGradient))
    if (const auto box = drawnBox(widget, frame)) {
      GdkRGBA colour;
      gtk_style_context_get_color(gtk_widget_get_style_context(widget.gobj()), &colour);
      texts.push_back({*box, colour});
    }
  for (auto* child = widget.get_first_child(); child; child = child->get_next_sibling())
    collectTextsOnGradient(*child, frame, texts);
}

}  // namespace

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
  // A widget is drawn at the desktop's text size as a whole, as if zoomed: its texts keep their
  // room and their places.
  const int designed = orientation == Gtk::Orientation::HORIZONTAL ? size_.width : size_.height;
  minimum = natural = static_cast<int>(std::lround(designed * DesktopTextSize::scale()));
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
  if (background_ == WidgetBackground::brandGradient) {
    Brand::append(snapshot->gobj(), width, height);
    std::vector<Brand::TextOnGradient> texts;
    collectTextsOnGradient(content_, *this, texts);
    Brand::appendShades(snapshot->gobj(), width, height, texts);
  } else
    SoftBackground::append(snapshot->gobj(), theme_, width, height);
  snapshot_child(content_, snapshot);
}

}  // namespace quor
