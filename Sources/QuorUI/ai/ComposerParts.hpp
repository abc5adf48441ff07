#pragma once
#include <gtkmm/box.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>

#include <string>

#include "QuorCore/agents/AgentKind.hpp"
#include "QuorUI/browser/SegmentedPicker.hpp"

namespace quor {

// A short text after a symbol, in the colour of its style classes: the composers' explanation,
// notice and link rows.
class IconNote : public Gtk::Box {
 public:
  IconNote();
  void show(const std::string& text, const std::string& symbol);
  // Replaces the colour class (`quor-ai-secondary`, `quor-ai-warn` ...).
  void setTone(const char* toneClass);
  Gtk::Label& label() { return label_; }

 private:
  Gtk::Image symbol_;
  Gtk::Label label_;
  std::string tone_;
};

// The three autonomy levels as segments, titled "Plan only", "Edit files", "Full auto".
class AutonomyPicker : public SegmentedPicker {
 public:
  AutonomyPicker();
  void show(AgentAutonomy autonomy);
  sigc::signal<void(AgentAutonomy)>& signalChosen() { return chosen_; }

 private:
  sigc::signal<void(AgentAutonomy)> chosen_;
};

// The explanation under the picker: a warning in orange for full autonomy.
void showExplanation(IconNote& note, AgentAutonomy autonomy);

}  // namespace quor
