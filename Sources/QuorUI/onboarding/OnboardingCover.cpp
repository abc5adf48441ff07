#include "QuorUI/onboarding/OnboardingCover.hpp"

#include <gtkmm/root.h>

#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Covered.hpp"
#include "QuorUI/design/accessibility/FocusSuccession.hpp"
#include "QuorUI/onboarding/OnboardingText.hpp"

namespace quor {

OnboardingCover::OnboardingCover(AppModel& model, Gtk::Widget& content)
    : Glib::ObjectBase("QuorOnboardingCover"), model_(model), content_(content) {
  set_child(content);
  revealer_.set_transition_type(Gtk::RevealerTransitionType::CROSSFADE);
  revealer_.set_hexpand(true);
  revealer_.set_vexpand(true);
  add_overlay(revealer_);
  revealer_.property_child_revealed().signal_changed().connect(sigc::mem_fun(*this, &OnboardingCover::dropLeaving));
  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &OnboardingCover::sync));
  // The window opens on the walkthrough without a fade, or on its content with no cover at all.
  revealer_.set_visible(false);
  revealer_.set_transition_duration(0);
  sync();
  revealer_.set_transition_duration(fadeMs);
}

void OnboardingCover::sync() {
  const bool show = model_.showOnboarding();
  if (show == covering_) return;
  covering_ = show;
  if (show) {
    // Looked at before the content it is in is covered, which takes the focus from it.
    auto* root = get_root();
    Gtk::Widget* focus = root ? root->get_focus() : nullptr;
    opener_.set(focus ? &FocusSuccession::opener(*focus) : nullptr);
  }
  Covered::set(content_, show);
  // While it fades out it is no longer in the way, nor where the keys go: they go back to where
  // they were, else to the window's first control.
  revealer_.set_can_target(show);
  if (!show) giveFocusBack();
  revealer_.set_can_focus(show);
  if (show) {
    view_ = Gtk::make_managed<OnboardingView>(OnboardingModel::make(model_));
    // A screen reader says that the walkthrough has come up, as a dialog.
    g_object_set(view_->gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_DIALOG, nullptr);
    AccessibleName::set(*view_, OnboardingText::heading(OnboardingStep::welcome).title);
    revealer_.set_child(*view_);
    revealer_.set_visible(true);
  }
  revealer_.set_reveal_child(show);
}

void OnboardingCover::giveFocusBack() {
  if (!FocusSuccession::holds(revealer_)) return;
  Gtk::Widget* opener = opener_.get();
  if (opener && FocusSuccession::canTake(*opener) && opener->grab_focus()) return;
  FocusSuccession::handOver(revealer_, content_);
}

// A walkthrough that has faded out goes, and with it its hold on its model; the empty cover
// leaves the window.
void OnboardingCover::dropLeaving() {
  if (covering_ || revealer_.get_child_revealed()) return;
  revealer_.set_visible(false);
  if (!view_) return;
  view_ = nullptr;
  revealer_.unset_child();
}

}  // namespace quor
