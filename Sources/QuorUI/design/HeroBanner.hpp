#pragma once
#include <gtkmm/box.h>
#include <gtkmm/label.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "QuorUI/design/AnimatedIllustration.hpp"
#include "QuorUI/design/MotionBin.hpp"
#include "QuorUI/design/PillLabel.hpp"

namespace quor {

// One button of a banner; each made gets an id of its own.
struct HeroAction {
  std::string id;
  std::string title;
  std::optional<std::string> systemImage;
  PillStyle style;
  std::function<void()> action;

  HeroAction(std::string title, std::optional<std::string> systemImage, PillStyle style, std::function<void()> action);
};

// The large card at the top of a page: eyebrow, big title, subtitle, a row of pills and a
// floating illustration on a soft accent gradient. Glides in when it first comes on screen.
class HeroBanner : public MotionBin {
 public:
  HeroBanner(const std::string& eyebrow, const std::string& title, const std::string& subtitle,
             IllustrationKind illustration, std::vector<HeroAction> actions);

  // A page whose headline follows its state changes it in place, without a new entrance.
  void setTitle(const std::string& title) { title_.set_text(title); }
  std::string title() const { return title_.get_text(); }
  bool hasActionRow() const { return actionRow_ != nullptr; }
  static std::string eyebrowText(const std::string& eyebrow);
  // Too narrow for its text beside the illustration, or in a window too short to give it its
  // height above the page, a banner is its title alone, on one line: a heading that leaves the
  // page's first control near its top. Every page's banner changes form at the same sizes.
  static constexpr int narrowBelow = 540;
  static constexpr int windowShortBelow = 720;
  bool isHeading() const { return heading_; }

 protected:
  void size_allocate_vfunc(int width, int height, int baseline) override;

 private:
  Gtk::Box card_;
  Gtk::Box column_;
  Gtk::Label eyebrow_;
  Gtk::Label title_;
  Gtk::Label subtitle_;
  Gtk::Box* actionRow_ = nullptr;
  AnimatedIllustration illustration_;
  std::vector<HeroAction> actions_;
  bool heading_ = false;
  sigc::connection windowHeight_;

  bool inShortWindow() const;
  void followWindowHeight();
  // Whether the form changed.
  bool setHeading(bool heading);
};

}  // namespace quor
