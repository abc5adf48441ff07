#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/label.h>
#include <gtkmm/revealer.h>

#include <memory>
#include <vector>

#include "QuorCore/setup/SetupSession.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/onboarding/FixedSizeBin.hpp"
#include "QuorUI/design/AnimatedIllustration.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/onboarding/SetupSheetContent.hpp"

namespace quor {

// The sheet between a run and the first start of a project whose dependencies are missing: it
// asks to install them, shows each install step with its status and the running step's last
// output line, and on a failure shows the reason and leads to the logs. It follows the model's
// live session (its own copy only once the model has let go) and has no state of its own. Its
// dialog layer never closes it: only its buttons and the model do.
class SetupSheet : public FixedSizeBin {
 public:
  SetupSheet(AppModel& model, SetupSession session);
  ~SetupSheet() override;

  // The session shown: the model's while it has one, else the one the sheet was made with.
  const SetupSession& current() const;

  Gtk::Label& title() { return title_; }
  Gtk::Label& subtitle() { return subtitle_; }
  Gtk::Label& lastLine() { return lastLine_; }
  bool showsLastLine() const { return lastLineRevealer_.get_reveal_child(); }
  Gtk::Label& failure() { return failureText_; }
  Gtk::Button& cancelButton() { return cancel_; }
  Pill& runPill() { return run_; }
  Pill& stopPill() { return stop_; }
  Gtk::Button& closeButton() { return close_; }
  Pill& logsPill() { return logs_; }
  // The symbol shown for each step, "spinner" while it runs.
  std::vector<std::string> stepMarks() const;

 private:
  struct StepRow;

  void sync();
  void syncHeader(const SetupSession& session);
  void syncSteps(const SetupSession& session);
  void dropFocus();
  void showLastLine();
  void lastLineSoon();
  void openLogs();

  AppModel& model_;
  Gtk::Box column_{Gtk::Orientation::VERTICAL, 18};
  SetupSession session_;
  double amplitude_ = 0;
  SetupSheetContent::Buttons shownButtons_ = SetupSheetContent::Buttons::cancelAndRun;
  Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 16};
  AnimatedIllustration* rocket_ = nullptr;
  Gtk::Label title_;
  Gtk::Label subtitle_;
  Gtk::Box steps_{Gtk::Orientation::VERTICAL, 10};
  std::vector<std::unique_ptr<StepRow>> rows_;
  Gtk::Revealer lastLineRevealer_;
  Gtk::Label lastLine_;
  Gtk::Box failureRow_{Gtk::Orientation::HORIZONTAL, 6};
  Gtk::Label failureText_;
  Gtk::Box buttons_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Button cancel_{"Cancel"};
  Pill run_;
  Pill stop_;
  Gtk::Button close_{"Close"};
  Pill logs_;
  sigc::connection lastLineTimer_;
};

}  // namespace quor
