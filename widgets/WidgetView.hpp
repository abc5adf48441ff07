#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "widgets/QuorWidgetsBundle.hpp"
#include "widgets/SnapshotEntry.hpp"

namespace quor {

// The content of one widget in one family: shows each entry it is given, in place of the
// last. Each entry rebuilds the few rows it shows.
class WidgetView : public Gtk::Box {
 public:
  virtual void show(const SnapshotEntry& entry) = 0;
  WidgetFamily family() const { return family_; }

 protected:
  WidgetView(WidgetFamily family, Gtk::Orientation orientation, int spacing);

 private:
  WidgetFamily family_;
};

// Opens a link (`RunLinkOpener::open`; tests hand in their own); what to tell the user when
// nothing could take it.
using LinkOpener = std::function<std::optional<std::string>(const std::string& link)>;

std::unique_ptr<WidgetView> makeWidgetView(WidgetKind kind, WidgetFamily family, LinkOpener openLink);

namespace WidgetParts {

// The class of a text (or its symbol) laid straight on the warm gradient, not on a row's capsule:
// the widget's frame lays a shade under it where the gradient is too light for it
// (`Brand::appendShades`).
inline constexpr const char* onGradient = "quor-widget-on-gradient";

// A one-line label shown verbatim, cut at the end when it does not fit.
Gtk::Label* label(const std::string& text, std::initializer_list<const char*> classes);
// A text shown verbatim that wraps onto as many lines as it needs.
Gtk::Label* paragraph(const std::string& text, std::initializer_list<const char*> classes);
// A figure and the word after it, sharing their first baseline: "2 live", "3 open".
Gtk::Widget* figureLine(const std::string& figure, const char* figureClass, const std::string& word,
                        const char* wordClass, int spacing);
// A flexible gap in a box: extra height (or width) goes to it.
Gtk::Widget* spacer(Gtk::Orientation orientation);
void removeAll(Gtk::Box& box);

}  // namespace WidgetParts
}  // namespace quor
