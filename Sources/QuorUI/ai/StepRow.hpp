#pragma once
#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <cstddef>
#include <optional>

#include "QuorCore/agents/AgentEvent.hpp"

namespace quor {

// One step of a run card: a text the agent said, a tool it used (with the tool's symbol), or
// its result (a seal or an octagon, green or red). Collapsed, long texts are cut to a few
// lines; a text is also cut in bytes before Pango sees it, so a megabyte step costs no more to
// show than a short one.
class StepRow : public Gtk::Box {
 public:
  // Collapsed rows never show more than this of a step's text.
  static constexpr std::size_t collapsedTextBytes = 4 * 1024;

  StepRow();

  // `position`: the step's place among every step the run ever reported, so a row that
  // already shows it is left alone.
  void show(const AgentEvent& event, std::size_t position, bool expanded);
  std::optional<std::size_t> shownPosition() const { return position_; }
  std::string shownText() const { return label_.get_text(); }
  Gtk::Image& symbol() { return symbol_; }

 private:
  void setClass(const char* kind);

  Gtk::Image symbol_;
  Gtk::Label label_;
  std::optional<std::size_t> position_;
  bool expanded_ = false;
};

}  // namespace quor
