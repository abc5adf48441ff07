/*
 * Ties two text fields and a commit button to a shared `GitModel`, in both directions. An edit
 * goes from the widget's changed signal into the model; a change in the model comes back through
 * the sync methods, which write to a field only when its text differs. The button follows the
 * model's status and busy state, and a click starts the commit as a detached task.
 */
#include "QuorUI/git/CommitBox.hpp"

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Glass.hpp"
#include "QuorUI/design/TextField.hpp"
#include "QuorUI/design/WrappingText.hpp"
#include "QuorUI/git/GitStyle.hpp"
#include "QuorUI/git/GitText.hpp"

namespace quor {
namespace {

// The description grows from two lines to four, then scrolls.
constexpr int lineHeight = 18;

}  // namespace

CommitBox::CommitBox(std::shared_ptr<GitModel> git) : Gtk::Box(Gtk::Orientation::VERTICAL, 8), git_(std::move(git)) {
  GitStyle::install();
  summary_.set_placeholder_text("Summary");
  AccessibleName::set(summary_, "Summary");
  summaryEdited_ =
      summary_.signal_changed().connect(sigc::track_object([this] { git_->summary.set(summary_.get_text()); }, *this));
  append(summary_);

  WrappingText::follow(description_);
  // Tab moves the focus on instead of typing a tab character, so the keyboard can leave the field.
  description_.set_accepts_tab(false);
  AccessibleName::set(description_, "Description");
  descriptionEdited_ = description_.get_buffer()->signal_changed().connect(sigc::track_object(
      [this] {
        git_->descriptionText.set(description_.get_buffer()->get_text());
        descriptionPlaceholder_.set_visible(description_.get_buffer()->size() == 0);
      },
      *this));
  descriptionScroller_.set_child(description_);
  descriptionScroller_.set_policy(Gtk::PolicyType::NEVER, Gtk::PolicyType::AUTOMATIC);
  descriptionScroller_.set_propagate_natural_height(true);
  // Heights are in pixels: 2 * 18 = 36 at least, 4 * 18 = 72 at most.
  descriptionScroller_.set_min_content_height(2 * lineHeight);
  descriptionScroller_.set_max_content_height(4 * lineHeight);
  descriptionPlaceholder_.set_text("Description");
  TextField::placeholder(descriptionPlaceholder_);
  descriptionPlaceholder_.set_halign(Gtk::Align::START);
  descriptionPlaceholder_.set_valign(Gtk::Align::START);
  // The placeholder lies over the text view; as no target, it lets clicks through to the text
  // below.
  descriptionPlaceholder_.set_can_target(false);
  descriptionArea_.set_child(descriptionScroller_);
  descriptionArea_.add_overlay(descriptionPlaceholder_);
  descriptionArea_.add_css_class("quor-git-text-area");
  TextField::area(descriptionArea_);
  append(descriptionArea_);

  Glass::quorGlassProminentButton(commit_);
  commit_.add_css_class("quor-git-commit");
  commit_.set_hexpand(true);
  commit_.signal_clicked().connect(sigc::track_object([this] { git_->commit().detach(); }, *this));
  append(commit_);

  git_->summary.signalChanged().connect(sigc::mem_fun(*this, &CommitBox::syncSummary));
  git_->descriptionText.signalChanged().connect(sigc::mem_fun(*this, &CommitBox::syncDescription));
  for (auto* signal : {&git_->status.signalChanged(), &git_->isBusy.signalChanged()})
    signal->connect(sigc::mem_fun(*this, &CommitBox::syncButton));
  // The signals tell only of later changes, so what the model already holds is shown here.
  syncSummary();
  syncDescription();
  syncButton();
}

void CommitBox::syncSummary() {
  // Text just typed matches the model and stops here: setting it again would move the cursor while
  // the user types.
  if (summary_.get_text().raw() == git_->summary.get()) return;
  summaryEdited_.block();
  summary_.set_text(git_->summary.get());
  summaryEdited_.unblock();
}

void CommitBox::syncDescription() {
  const auto buffer = description_.get_buffer();
  if (buffer->get_text().raw() != git_->descriptionText.get()) {
    descriptionEdited_.block();
    buffer->set_text(git_->descriptionText.get());
    descriptionEdited_.unblock();
  }
  // Outside the condition, because the blocked handler above would not have updated the
  // placeholder.
  descriptionPlaceholder_.set_visible(buffer->size() == 0);
}

void CommitBox::syncButton() {
  commit_.set_label(GitText::commitTitle(git_->stagedForCommit()));
  commit_.set_sensitive(GitText::commitEnabled(git_->status.get(), git_->isBusy.get()));
}

}  // namespace quor
