#pragma once
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/grid.h>
#include <gtkmm/label.h>
#include <gtkmm/revealer.h>
#include <gtkmm/spinner.h>

#include <memory>
#include <vector>

#include "QuorProcess/AgentRun.hpp"
#include "QuorUI/ai/StepList.hpp"
#include "QuorUI/ai/StepRow.hpp"
#include "QuorUI/ai/TaskEditor.hpp"
#include "QuorUI/app/AppModel.hpp"
#include "QuorUI/design/Badge.hpp"
#include "QuorUI/design/CardSurface.hpp"
#include "QuorUI/design/layout/FittingRow.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ThemeFollower.hpp"
#include "QuorUI/design/layout/WrapRow.hpp"

namespace quor {

// The card of one agent run, on the AI page and in a project's AI panel: which agent works in
// which project, its state and running time, the task, the newest steps, the answer and the
// cost, what went wrong when it failed or that it printed nothing, and Stop, Review changes and a reply once it has ended. It follows the run as it
// changes and keeps only whether it is expanded and the reply being typed.
//
// Cheap under a chatty run: steps arrive in batches and are shown at most once per frame;
// collapsed, it keeps six rows and refills them in place; expanded, the steps are a list that
// makes rows only for what is on screen. The running time is read from the monotonic clock
// once a second, and only while the card is on screen.
class AgentRunCard : public CardSurface {
 public:
  AgentRunCard(AppModel& model, std::shared_ptr<AgentRun> run);

  const std::shared_ptr<AgentRun>& run() const { return run_; }
  bool expanded() const { return expanded_; }
  void setExpanded(bool expanded);
  // Shows the run's steps now instead of at the next frame.
  void renderSteps();
  // Says that the run has begun, where the focus is; the card says its new steps and its end
  // by itself.
  void tellStarted();

  // What tests look at.
  Gtk::Label& titleLabel() { return title_; }
  Gtk::Label& elapsedLabel() { return elapsed_; }
  std::string badgeText() const;
  Gtk::Label& taskLabel() { return task_; }
  bool showsReplyArrow() const { return replyArrow_.get_visible(); }
  const std::vector<std::unique_ptr<StepRow>>& stepRows() const { return rows_; }
  StepList* stepList() { return list_.get(); }
  bool showsAnswer() const { return answerReveal_.get_reveal_child(); }
  bool showsFailure() const { return failureRow_.get_visible(); }
  Gtk::Label& failureLabel() { return failure_; }
  Gtk::Label& answerLabel() { return answer_; }
  bool showsSilence() const { return silence_.get_visible(); }
  Gtk::Label& silenceLabel() { return silence_; }
  Gtk::Button& toggleButton() { return toggle_; }
  std::string toggleTitle() const { return toggleTitle_.get_text(); }
  Gtk::Label& costLabel() { return cost_; }
  Pill& stopPill() { return stop_; }
  Pill& reviewPill() { return review_; }
  bool showsReply() const { return replyReveal_.get_reveal_child(); }
  TaskEditor& replyField() { return reply_; }
  Pill& sendPill() { return send_; }
  // Whether the running-time clock is ticking.
  bool ticking() const { return ticker_.connected(); }

 private:
  void buildHeader();
  void buildTask();
  void buildSilence();
  void buildFailure();
  void buildAnswer();
  void buildFooter();
  void buildReply();
  void syncStatus();
  void syncCost();
  void syncAnswer();
  void syncToggle();
  void stepsChanged();
  void tellNewSteps();
  void renderCollapsed();
  void startTicking();
  void tick();
  bool onScreen() const;
  void applyTheme(const Theme& theme);
  void send();

  AppModel& model_;
  std::shared_ptr<AgentRun> run_;
  bool expanded_ = false;
  // Whether the run was running when the card last showed it, to say when it ends.
  bool shownRunning_ = false;
  // The steps appended when the card was last heard of them.
  std::size_t toldSteps_ = 0;
  guint stepsTick_ = 0;
  sigc::connection ticker_;

  Gtk::Box column_{Gtk::Orientation::VERTICAL, 12};
  Gtk::Box header_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Box titles_{Gtk::Orientation::VERTICAL, 1};
  Gtk::Label title_;
  Gtk::Label elapsed_;
  Gtk::Box working_{Gtk::Orientation::HORIZONTAL, 6};
  Gtk::Spinner spinner_;
  Badge badge_{""};
  // Grids, not boxes: GTK 4.8's box lays a wrapping text out dozens of times to find its height.
  Gtk::Grid taskRow_;
  Gtk::Image replyArrow_;
  Gtk::Label task_;
  Gtk::Box steps_{Gtk::Orientation::VERTICAL, 5};
  std::vector<std::unique_ptr<StepRow>> rows_;
  std::unique_ptr<StepList> list_;
  Gtk::Label silence_;
  Gtk::Box failureRow_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Label failure_;
  Gtk::Revealer answerReveal_;
  Gtk::Grid answerRow_;
  Gtk::Label answer_;
  Gtk::Box footerText_{Gtk::Orientation::HORIZONTAL, 10};
  Gtk::Button toggle_;
  Gtk::Label toggleTitle_;
  Gtk::Label cost_;
  Gtk::Box footerActions_{Gtk::Orientation::HORIZONTAL, 10};
  Pill stop_;
  Pill review_;
  std::unique_ptr<WrapRow> footer_;
  Gtk::Revealer replyReveal_;
  TaskEditor reply_;
  Pill send_;
  std::unique_ptr<FittingRow> replyRow_;
  ThemeFollower theme_;
};

}  // namespace quor
