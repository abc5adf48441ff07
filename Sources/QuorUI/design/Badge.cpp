#include "QuorUI/design/Badge.hpp"

#include <gtkmm/snapshot.h>
#include <gtkmm/stylecontext.h>
#include <pangomm/attrlist.h>

#include "QuorUI/design/WindowContext.hpp"

namespace quor {

Badge::Badge(std::string_view text, std::optional<Gdk::RGBA> tint)
    : Glib::ObjectBase("QuorBadge"), Gtk::Label(std::string(text)), tint_(tint) {
  add_css_class("quor-badge");
  set_valign(Gtk::Align::CENTER);
  set_halign(Gtk::Align::START);
  // The default tint follows the theme; the text colour is set where the tint is known.
  signal_map().connect([this] { applyTextColour(); });
  applyTextColour();
}

void Badge::setTint(std::optional<Gdk::RGBA> tint) {
  tint_ = tint;
  applyTextColour();
  queue_draw();
}

Gdk::RGBA Badge::effectiveTint() { return tint_ ? *tint_ : WindowContext::themeOf(*this).fg2(); }

void Badge::applyTextColour() {
  const Gdk::RGBA tint = effectiveTint();
  auto attributes = Pango::AttrList();
  auto colour = Pango::Attribute::create_attr_foreground(static_cast<guint16>(tint.get_red_u()),
                                                         static_cast<guint16>(tint.get_green_u()),
                                                         static_cast<guint16>(tint.get_blue_u()));
  attributes.insert(colour);
  set_attributes(attributes);
}

void Badge::snapshot_vfunc(const Glib::RefPtr<Gtk::Snapshot>& snapshot) {
  Gdk::RGBA fill = effectiveTint();
  fill.set_alpha(0.16);
  // Drawing starts at the content box; the capsule takes in the padding around it.
  const Gtk::Border padding = get_style_context()->get_padding();
  const float width = float(get_width() + padding.get_left() + padding.get_right());
  const float height = float(get_height() + padding.get_top() + padding.get_bottom());
  graphene_rect_t bounds = GRAPHENE_RECT_INIT(-float(padding.get_left()), -float(padding.get_top()), width, height);
  GskRoundedRect capsule;
  gsk_rounded_rect_init_from_rect(&capsule, &bounds, height / 2);
  gtk_snapshot_push_rounded_clip(snapshot->gobj(), &capsule);
  gtk_snapshot_append_color(snapshot->gobj(), fill.gobj(), &bounds);
  gtk_snapshot_pop(snapshot->gobj());
  Gtk::Label::snapshot_vfunc(snapshot);
}

}  // namespace quor
