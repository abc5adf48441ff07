#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>
#include <gtkmm/spinner.h>

#include <optional>
#include <string>

#include "QuorUI/design/CardSurface.hpp"
#include "QuorUI/design/MotionBin.hpp"
#include "QuorUI/devices/DeviceRows.hpp"

namespace quor {

// One card of the devices panel: a title with its symbol, a spinner while the first load
// runs, an idle block while nothing runs, the running rows, and a footer kept at the bottom
// when a taller neighbour stretches the card. Lifts under the pointer.
class DeviceCard : public MotionBin {
 public:
  DeviceCard(const std::string& title, const std::string& symbol);

  void setLoading(bool loading);
  // The idle block's title and detail; none hides it.
  void setIdle(const std::optional<std::string>& title, const std::string& detail = {});
  // A caption under the rows ("and 2 more"); none hides it.
  void setNote(const std::optional<std::string>& note);
  void setFooter(Gtk::Widget& footer);

  KeyedRows& rows() { return rows_; }
  bool showsSpinner() const { return spinner_.get_visible(); }
  std::optional<std::string> idleDetail() const;
  std::optional<std::string> note() const;

 private:
  CardSurface surface_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 10};
  Gtk::Box title_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Spinner spinner_;
  Gtk::Box idle_{Gtk::Orientation::VERTICAL, 2};
  Gtk::Label idleTitle_;
  Gtk::Label idleDetail_;
  Gtk::Box listed_{Gtk::Orientation::VERTICAL, 0};
  KeyedRows rows_{8};
  Gtk::Label note_;
  Gtk::Box spacer_;
};

}  // namespace quor
