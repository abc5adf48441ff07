/*
 * Turns libadwaita animations into plain callbacks taking a double, and answers whether a widget
 * can be seen and how long its entrance waits. SpringValue and LoopingValue each own one animation
 * whose C callbacks carry a raw `this`, so their destructors silence the value callback before
 * resetting. A spring remembers the last value reported and starts its next run from there; a loop
 * is started by its widget's map signal, through a low-priority idle.
 */
#include "QuorUI/design/Motion.hpp"

#include <algorithm>
#include <numbers>
#include <utility>

namespace quor {

// With mass 1 the angular frequency is 2π / response and the stiffness is its square: a response
// of 0.5 gives about 12.57 and 158. `response` must not be 0.
double Motion::Spring::stiffness() const {
  const double angular = 2 * std::numbers::pi / response;
  return angular * angular;
}

namespace {

// A widget with no native, or one whose surface is not a toplevel, such as a popover's, counts as
// not minimised.
bool isMinimised(GtkWidget* widget) {
  GtkNative* native = gtk_widget_get_native(widget);
  GdkSurface* surface = native ? gtk_native_get_surface(native) : nullptr;
  return surface && GDK_IS_TOPLEVEL(surface) &&
         (gdk_toplevel_get_state(GDK_TOPLEVEL(surface)) & GDK_TOPLEVEL_STATE_MINIMIZED) != 0;
}

}  // namespace

bool Motion::isOnScreen(Gtk::Widget& widget) {
  GtkWidget* self = widget.gobj();
  if (!gtk_widget_get_mapped(self)) return false;
  // The part of the widget still in sight, carried up one parent at a time and cut by every
  // parent that clips; the window itself clips too.
  graphene_rect_t sight = GRAPHENE_RECT_INIT(0, 0, float(gtk_widget_get_width(self)), float(gtk_widget_get_height(self)));
  GtkWidget* root = GTK_WIDGET(gtk_widget_get_root(self));
  for (GtkWidget *child = self, *parent = gtk_widget_get_parent(self); parent;
       child = parent, parent = gtk_widget_get_parent(parent)) {
    graphene_matrix_t toParent;
    if (!gtk_widget_compute_transform(child, parent, &toParent)) return false;
    graphene_rect_t moved;
    graphene_matrix_transform_bounds(&toParent, &sight, &moved);
    sight = moved;
    // A parent that lets children overflow cuts nothing. Otherwise a child 40 high placed at 90 in
    // a parent 100 high keeps 10 in sight; placed at 120 it has nothing left and the walk ends.
    if (parent != root && gtk_widget_get_overflow(parent) != GTK_OVERFLOW_HIDDEN) continue;
    const graphene_rect_t area =
        GRAPHENE_RECT_INIT(0, 0, float(gtk_widget_get_width(parent)), float(gtk_widget_get_height(parent)));
    if (!graphene_rect_intersection(&sight, &area, &sight)) return false;
  }
  return !isMinimised(self);
}

bool Motion::animationsEnabled(Gtk::Widget& widget) { return adw_get_enable_animations(widget.gobj()); }

double Motion::appearDelaySeconds(int index) { return std::min(std::max(index, 0), 12) * 0.035; }

SpringValue::SpringValue(Gtk::Widget& widget, Motion::Spring spring, double initial,
                         std::function<void(double)> onValue)
    : value_(initial), onValue_(std::move(onValue)) {
  AdwAnimationTarget* target = adw_callback_animation_target_new(&SpringValue::onTick, this, nullptr);
  AdwSpringParams* params = adw_spring_params_new(spring.dampingFraction, 1.0, spring.stiffness());
  // The animation takes over both the parameters and the target.
  animation_ = adw_spring_animation_new(widget.gobj(), initial, initial, params, target);
  g_signal_connect(animation_, "done", G_CALLBACK(&SpringValue::onDone), this);
}

SpringValue::~SpringValue() {
  onValue_ = nullptr;
  done_ = nullptr;  // resetting reports a value; the widget may be going
  adw_animation_reset(animation_);
  g_object_unref(animation_);
}

void SpringValue::animateTo(double target, std::function<void()> done) {
  // A run cut short does not call its `done`: the new one, even if empty, replaces it here.
  done_ = std::move(done);
  auto* spring = ADW_SPRING_ANIMATION(animation_);
  const bool moving = adw_animation_get_state(animation_) == ADW_ANIMATION_PLAYING;
  // Read before the restart below; a spring at rest starts from 0, not from a leftover speed.
  const double velocity = moving ? adw_spring_animation_get_velocity(spring) : 0;
  adw_spring_animation_set_value_from(spring, value_);
  adw_spring_animation_set_value_to(spring, target);
  adw_spring_animation_set_initial_velocity(spring, velocity);
  adw_animation_play(animation_);
}

void SpringValue::jumpTo(double value) {
  auto* spring = ADW_SPRING_ANIMATION(animation_);
  done_ = nullptr;
  // Resetting reports the old start value through onTick(), so the new value has to be reported
  // after it.
  adw_animation_reset(animation_);
  adw_spring_animation_set_value_from(spring, value);
  adw_spring_animation_set_value_to(spring, value);
  onTick(value, this);
}

void SpringValue::onTick(double value, gpointer self) {
  auto* spring = static_cast<SpringValue*>(self);
  spring->value_ = value;
  if (spring->onValue_) spring->onValue_(value);
}

void SpringValue::onDone(AdwAnimation*, gpointer self) {
  auto* spring = static_cast<SpringValue*>(self);
  // Moved out before the call, so that `done` runs once and may itself start a new run with
  // another callback.
  if (auto done = std::exchange(spring->done_, nullptr)) done();
}

LoopingValue::LoopingValue(Gtk::Widget& widget, int durationMs, bool alternate, AdwEasing easing, double from,
                           double to, std::function<void(double)> onValue)
    : widget_(widget), onValue_(std::move(onValue)) {
  AdwAnimationTarget* target = adw_callback_animation_target_new(&LoopingValue::onTick, this, nullptr);
  animation_ = adw_timed_animation_new(widget.gobj(), from, to, durationMs, target);
  auto* timed = ADW_TIMED_ANIMATION(animation_);
  adw_timed_animation_set_repeat_count(timed, 0);  // for ever
  adw_timed_animation_set_alternate(timed, alternate);
  adw_timed_animation_set_easing(timed, easing);
  widget.signal_map().connect(sigc::mem_fun(*this, &LoopingValue::onMap));
  onValue_(from);
  // A widget that is already mapped sends no map signal for this showing.
  if (widget.get_mapped()) onMap();
}

LoopingValue::~LoopingValue() {
  onValue_ = nullptr;
  adw_animation_reset(animation_);
  g_object_unref(animation_);
}

bool LoopingValue::playing() const { return adw_animation_get_state(animation_) == ADW_ANIMATION_PLAYING; }

void LoopingValue::onMap() {
  adw_animation_reset(animation_);
  // Mapping again before the idle ran would otherwise leave two starts waiting.
  start_.disconnect();
  start_ = Glib::signal_idle().connect(sigc::track_object(
                                           [this] {
                                             // The widget may have unmapped while this waited.
                                             if (widget_.get_mapped()) adw_animation_play(animation_);
                                             return false;
                                           },
                                           *this),
                                       Glib::PRIORITY_LOW);
}

void LoopingValue::onTick(double value, gpointer self) {
  auto* loop = static_cast<LoopingValue*>(self);
  if (loop->onValue_) loop->onValue_(value);
}

}  // namespace quor
