#include "QuorUI/onboarding/OnboardingView.hpp"

#include <gtkmm/entry.h>
#include <gtkmm/gestureclick.h>
#include <gtkmm/settings.h>

#include "QuorUI/design/accessibility/Resting.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/WindowContext.hpp"
#include "QuorUI/onboarding/OnboardingPages.hpp"
#include "QuorUI/onboarding/OnboardingStyle.hpp"
#include "QuorUI/onboarding/OnboardingText.hpp"
#include "QuorUI/onboarding/SheetKeys.hpp"

namespace quor {
namespace {

constexpr int illustrationSide = 230;

Gtk::Widget& flexibleSpace(Gtk::Orientation orientation) {
  auto* space = Gtk::make_managed<Gtk::Box>();
  if (orientation == Gtk::Orientation::HORIZONTAL) space->set_hexpand(true);
  else space->set_vexpand(true);
  return *space;
}

template <class T>
T* firstBelow(Gtk::Widget& root) {
  if (auto* found = dynamic_cast<T*>(&root)) return found;
  for (auto* child = root.get_first_child(); child; child = child->get_next_sibling())
    if (auto* found = firstBelow<T>(*child)) return found;
  return nullptr;
}

}  // namespace

OnboardingView::OnboardingView(std::shared_ptr<OnboardingModel> model)
    : model_(std::move(model)),
      indicator_(onboardingStepCount),
      primary_("Get started"),
      theme_(*this, [this](const Theme& theme) { applyTheme(theme); }) {
  OnboardingStyle::install();
  add_css_class("quor-onboarding");
  set_child(backdrop_);

  illustrations_.set_size_request(illustrationSide, illustrationSide);
  illustrations_.set_halign(Gtk::Align::CENTER);
  indicator_.set_margin_bottom(26);
  panel_.add_css_class("quor-onboarding-panel");
  panel_.set_size_request(panelWidth, -1);
  panel_.append(flexibleSpace(Gtk::Orientation::VERTICAL));
  panel_.append(illustrations_);
  panel_.append(flexibleSpace(Gtk::Orientation::VERTICAL));
  panel_.append(indicator_);

  back_.add_css_class("quor-onboarding-back");
  skip_.add_css_class("quor-onboarding-skip");
  for (auto* plain : {&back_, &skip_}) plain->add_css_class("flat");
  footer_.append(back_);
  footer_.append(flexibleSpace(Gtk::Orientation::HORIZONTAL));
  footer_.append(skip_);
  footer_.append(primary_);
  pages_.set_vexpand(true);
  column_.add_css_class("quor-onboarding-column");
  column_.set_hexpand(true);
  column_.append(pages_);
  column_.append(footer_);

  card_.add_css_class("quor-onboarding-card");
  card_.set_overflow(Gtk::Overflow::HIDDEN);
  card_.append(panel_);
  card_.append(column_);
  cardFrame_.setChild(card_);
  cardFrame_.set_halign(Gtk::Align::CENTER);
  cardFrame_.set_valign(Gtk::Align::CENTER);
  add_overlay(cardFrame_);

  back_.signal_clicked().connect(sigc::track_object([this] { model_->back(); }, *this));
  skip_.signal_clicked().connect(sigc::track_object([this] { model_->app().skipOnboarding(); }, *this));
  primary_.button().signal_clicked().connect(sigc::track_object([this] { pressPrimary(); }, *this));
  SheetKeys::attach(*this, [this] { return &skip_; }, [this] { return &primary_.button(); });
  keepClicksOnTheirStep();

  model_->step.signalChanged().connect(sigc::mem_fun(*this, &OnboardingView::showStep));
  for (auto* signal : {&model_->name.signalChanged(), &model_->folder.signalChanged(),
                       &model_->gitName.signalChanged(), &model_->gitEmail.signalChanged(),
                       &model_->isFinishing.signalChanged()})
    signal->connect(sigc::mem_fun(*this, &OnboardingView::syncFooter));
  model_->signalFolderMade().connect(sigc::mem_fun(*this, &OnboardingView::syncFooter));
  signal_map().connect(sigc::track_object([this] { model_->loadExisting().detach(); }, *this));
  SheetKeys::focusWhenShown(*this, [this] { return &focusTarget(); });
  showStep();
}

// A double click's second press lands on the button of the next step (Continue where Get
// started was), which must not take a click meant for the step before: a press that follows the
// last one within the desktop's double-click time belongs to the step that series began on, and
// is caught on its way down, before any control sees it, once the step has changed.
void OnboardingView::keepClicksOnTheirStep() {
  auto presses = Gtk::GestureClick::create();
  presses->set_button(0);
  presses->set_propagation_phase(Gtk::PropagationPhase::CAPTURE);
  presses->signal_pressed().connect(sigc::track_object(
      [this, gesture = presses.get()](int, double, double) {
        const guint32 time = gesture->get_current_event_time();
        const int doubleClick = Gtk::Settings::get_default()->property_gtk_double_click_time().get_value();
        const bool continuesSeries = lastPress_ && time - *lastPress_ <= static_cast<guint32>(doubleClick);
        lastPress_ = time;
        if (!continuesSeries) clicksBegan_ = model_->step.get();
        else if (clicksBegan_ != model_->step.get()) gesture->set_state(Gtk::EventSequenceState::CLAIMED);
      },
      *this));
  add_controller(presses);
}

void OnboardingView::showStep() {
  const OnboardingStep step = model_->step.get();
  drawing_ = Gtk::make_managed<IllustrationView>(OnboardingText::illustration(step));
  drawing_->setPalette(WindowContext::themeOf(*this).palette);
  illustrations_.switchTo(*drawing_);
  indicator_.setCurrent(static_cast<int>(step));
  pages_.switchTo(*OnboardingPages::make(step, *model_));
  syncFooter();
  if (!get_mapped()) return;
  Gtk::Widget& target = focusTarget();
  target.grab_focus();
  // A text field takes the focus in the heading's place: the step is read on it.
  auto* heading = firstBelow<OnboardingPages::StepHeading>(*page());
  if (heading && &target != heading) Spoken::say(target, heading->words());
}

void OnboardingView::syncFooter() {
  const auto footer =
      OnboardingText::footer(model_->step.get(), model_->canAdvance(), model_->isFinishing.get(),
                             OnboardingText::gitIdentityMissing(model_->gitName.get(), model_->gitEmail.get()));
  back_.set_visible(footer.showsBack);
  skip_.set_visible(footer.showsSkip);
  primary_.label().setTitle(footer.primaryTitle);
  // Finish pressed, or Continue waiting for an entry, keeps the focus it has: it would otherwise
  // pass through Back on its way to wherever the walkthrough leaves it.
  Resting::set(primary_.button(), !footer.primaryEnabled);
  primary_.setDimmed(!footer.primaryEnabled);
  Spoken::describe(primary_.button(), footer.whyNot);
}

void OnboardingView::pressPrimary() {
  if (Resting::rests(primary_.button())) return;
  if (model_->isLast()) model_->finish().detach();
  else model_->next();
}

// The page's first text field, else its heading: the keyboard starts where the user would, and
// a screen reader reads the step.
Gtk::Widget& OnboardingView::focusTarget() {
  if (auto* entry = page() ? firstBelow<Gtk::Entry>(*page()) : nullptr) return *entry;
  if (auto* heading = page() ? firstBelow<OnboardingPages::StepHeading>(*page()) : nullptr) return *heading;
  return primary_.button();
}

void OnboardingView::applyTheme(const Theme& theme) {
  if (drawing_) drawing_->setPalette(theme.palette);
  if (theme.dark) card_.add_css_class("dark");
  else card_.remove_css_class("dark");
}

}  // namespace quor
