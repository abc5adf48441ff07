#include "QuorUI/design/MotionBin.hpp"

#include <glibmm/main.h>
#include <gtkmm/eventcontrollermotion.h>
#include <gtkmm/snapshot.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quor {

MotionBin::MotionBin() : Glib::ObjectBase("QuorMotionBin") {
  // A custom container lets go of its child while it is disposed: for a managed bin that is
  // before its C++ destructor runs. Tracked, so a bin deleted from C++ while its parent still
  // holds it is not called back once it is gone.
  signal_destroy().connect(sigc::mem_fun(*this, &MotionBin::releaseChild));
}

MotionBin::MotionBin(Gtk::Widget& child) : MotionBin() { setChild(child); }

MotionBin::~MotionBin() {
  // A bin that is a member of another widget is destroyed from C++ first. Its child goes while
  // the whole bin is still there: letting go of the child runs the child's handlers.
  if (gobj()) releaseChild();
}

void MotionBin::releaseChild() {
  if (auto* child = get_first_child()) child->unparent();
}

void MotionBin::setChild(Gtk::Widget& child) {
  if (auto* old = get_first_child()) old->unparent();
  child.set_parent(*this);
}

void MotionBin::hoverLift(double cornerRadius) {
  shadowRadius_ = cornerRadius;
  hoverSpring_ = std::make_unique<SpringValue>(*this, Motion::hover, 0, [this](double v) { setHover(v); });
  auto motion = Gtk::EventControllerMotion::create();
  motion->signal_enter().connect(sigc::track_object([this](double, double) { hoverSpring_->animateTo(1); }, *this));
  motion->signal_leave().connect(sigc::track_object([this] { hoverSpring_->animateTo(0); }, *this));
  add_controller(motion);
}

void MotionBin::appearAnimation(int index) {
  appearIndex_ = index;
  appearSpring_ = std::make_unique<SpringValue>(*this, Motion::entrance, 0, [this](double v) { setAppear(v); });
  setAppear(0);
  signal_map().connect(sigc::mem_fun(*this, &MotionBin::onAppearMap));
  signal_unmap().connect(sigc::mem_fun(*this, &MotionBin::onAppearUnmap));
  if (get_mapped()) onAppearMap();
}

void MotionBin::onAppearMap() {
  appearDelay_.disconnect();
  const int delayMs = static_cast<int>(Motion::appearDelaySeconds(appearIndex_) * 1000 + 0.5);
  appearDelay_ = Glib::signal_timeout().connect(sigc::track_object(
      [this] {
        appearSpring_->animateTo(1);
        return false;
      },
      *this),
      delayMs);
}

void MotionBin::onAppearUnmap() {
  appearDelay_.disconnect();
  appearSpring_->jumpTo(0);  // a view that comes back starts hidden again
}

void MotionBin::pressable(Gtk::Widget& button) {
  pressSpring_ = std::make_unique<SpringValue>(*this, Motion::press, 1, [this](double v) { setPressScale(v); });
  // The button's state also changes while a bin that is being destroyed lets go of it.
  button.signal_state_flags_changed().connect(sigc::track_object(
      [this, &button](Gtk::StateFlags) {
        if (!pressSpring_) return;
        const bool pressed = (button.get_state_flags() & Gtk::StateFlags::ACTIVE) == Gtk::StateFlags::ACTIVE;
        pressSpring_->animateTo(pressed ? 0.95 : 1.0);
      },
      *this, button));
}

double MotionBin::scale() const { return layoutScale() * press_; }

double MotionBin::layoutScale() const { return (1 + 0.012 * hover_) * (0.98 + 0.02 * appear_); }

double MotionBin::offsetY() const { return floatY_ + layoutOffsetY(); }

double MotionBin::layoutOffsetY() const { return 14 * (1 - appear_); }

void MotionBin::setFloat(double offsetY, double rotationDegrees) {
  if (offsetY == floatY_ && rotationDegrees == rotation_) return;
  floatY_ = offsetY;
  rotation_ = rotationDegrees;
  // Drawn, not laid out; the drift that drives it asks only for steps that can be seen.
  queue_draw();
}

double MotionBin::floatTravel(double offsetY, double rotationDegrees) const {
  // The corners travel furthest when it turns.
  const double radius = std::hypot(get_width(), get_height()) / 2;
  return std::abs(offsetY) + radius * std::abs(rotationDegrees) * std::numbers::pi / 180;
}

void MotionBin::setHover(double amount) {
  hover_ = amount;
  changed();
}

void MotionBin::setAppear(double amount) {
  appear_ = amount;
  if (auto* child = get_first_child()) child->set_opacity(std::clamp(amount, 0.0, 1.0));
  changed();
}

// Drawn, not laid out: every layout of a window makes GTK 4.8 ask the display where the pointer
// is, and an answer that comes while a click is being pressed can say the button is already up,
// which ends the click before its release is read.
void MotionBin::setPressScale(double scale) {
  if (scale == press_) return;
  press_ = scale;
  queue_draw();
}

void MotionBin::changed() {
  queue_allocate();
  queue_draw();
}

Gtk::SizeRequestMode MotionBin::get_request_mode_vfunc() const {
  auto* child = get_first_child();
  return child ? child->get_request_mode() : Gtk::SizeRequestMode::CONSTANT_SIZE;
}

void MotionBin::measure_vfunc(Gtk::Orientation orientation, int forSize, int& minimum, int& natural,
                              int& minimumBaseline, int& naturalBaseline) const {
  minimum = natural = 0;
  minimumBaseline = naturalBaseline = -1;
  auto* child = get_first_child();
  if (child && child->get_visible())
    child->measure(orientation, forSize, minimum, natural, minimumBaseline, naturalBaseline);
}

void MotionBin::size_allocate_vfunc(int width, int height, int baseline) {
  auto* child = get_first_child();
  if (!child) return;
  graphene_point_t centre = GRAPHENE_POINT_INIT(width / 2.0f, height / 2.0f + static_cast<float>(layoutOffsetY()));
  graphene_point_t back = GRAPHENE_POINT_INIT(-width / 2.0f, -height / 2.0f);
  GskTransform* transform = gsk_transform_translate(nullptr, &centre);
  transform = gsk_transform_scale(transform, static_cast<float>(layoutScale()), static_cast<float>(layoutScale()));
  transform = gsk_transform_translate(transform, &back);
  gtk_widget_allocate(child->gobj(), width, height, baseline, transform);
}

void MotionBin::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  auto* child = get_first_child();
  if (!child) return;
  const bool floating = floatY_ != 0 || rotation_ != 0;
  if (floating) {
    // Pure drawing: the child keeps its place for the pointer and its cached rendering.
    const float width = static_cast<float>(get_width()), height = static_cast<float>(get_height());
    graphene_point_t centre = GRAPHENE_POINT_INIT(width / 2, height / 2 + static_cast<float>(floatY_));
    graphene_point_t back = GRAPHENE_POINT_INIT(-width / 2, -height / 2);
    gtk_snapshot_save(snapshot->gobj());
    gtk_snapshot_translate(snapshot->gobj(), &centre);
    gtk_snapshot_rotate(snapshot->gobj(), static_cast<float>(rotation_));
    gtk_snapshot_translate(snapshot->gobj(), &back);
  }
  const bool pressed = press_ != 1;
  if (pressed) {
    const float width = static_cast<float>(get_width()), height = static_cast<float>(get_height());
    graphene_point_t centre = GRAPHENE_POINT_INIT(width / 2, height / 2 + static_cast<float>(layoutOffsetY()));
    graphene_point_t back = GRAPHENE_POINT_INIT(-width / 2, -height / 2 - static_cast<float>(layoutOffsetY()));
    gtk_snapshot_save(snapshot->gobj());
    gtk_snapshot_translate(snapshot->gobj(), &centre);
    gtk_snapshot_scale(snapshot->gobj(), static_cast<float>(press_), static_cast<float>(press_));
    gtk_snapshot_translate(snapshot->gobj(), &back);
  }
  snapshotLifted(*child, snapshot);
  if (pressed) gtk_snapshot_restore(snapshot->gobj());
  if (floating) gtk_snapshot_restore(snapshot->gobj());
}

void MotionBin::snapshotLifted(Gtk::Widget& child, const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  const double lift = std::max(hover_, 0.0);
  if (lift > 0.001) {
    const float width = static_cast<float>(get_width()), height = static_cast<float>(get_height());
    const float s = static_cast<float>(layoutScale());
    GskRoundedRect outline;
    graphene_rect_t bounds = GRAPHENE_RECT_INIT((width - width * s) / 2, (height - height * s) / 2 + float(layoutOffsetY()),
                                                width * s, height * s);
    gsk_rounded_rect_init_from_rect(&outline, &bounds, static_cast<float>(shadowRadius_));
    GdkRGBA shadow{0, 0, 0, static_cast<float>(0.1 * std::min(lift, 1.0))};
    gtk_snapshot_append_outset_shadow(snapshot->gobj(), &outline, &shadow, 0, static_cast<float>(8 * lift), 0,
                                      static_cast<float>(18 * lift));
  }
  snapshot_child(child, snapshot);
}

}  // namespace quor
