/*
 * Builds the walkthrough's pages, each a vertical box with a heading on top and controls tied to
 * the model's observables below it. Control runs in a circle: a user's edit sets an observable,
 * its change signal redraws what depends on it, and a change made elsewhere reaches the controls
 * by the same signal. Signals speak only of changes, so the constructors also draw the first state
 * themselves. Signal handlers are tied to a widget with sigc::track_object and end with it, while
 * the model is held by reference and must outlive the page.
 */
#include "QuorUI/onboarding/OnboardingPages.hpp"

#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/grid.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/spinner.h>
#include <gtkmm/switch.h>

#include <array>
#include <vector>

#include "QuorKit/TextCut.hpp"
#include "QuorCore/agents/AgentKindInfo.hpp"
#include "QuorUI/ai/ComposerParts.hpp"
#include "QuorUI/browser/SegmentedPicker.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Pill.hpp"
#include "QuorUI/design/ProfileAvatar.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/onboarding/FolderChooser.hpp"
#include "QuorUI/onboarding/OnboardingText.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"
#include "QuorUI/settings/ThemeSwatchCard.hpp"
#include "QuorUI/onboarding/ViewParts.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
namespace {

// The page column is 512 wide; cards of at least 150 with 10 between them fit three a row.
constexpr int cardColumns = 3;
// Three cards at their least take 3 * 150 + 2 * 10 = 470 of the 512; a fourth would need 630.
constexpr int onboardingGridSpacing = 10;

using ViewParts::symbol;

Gtk::Label& text(const std::string& content, const char* cssClass) { return ViewParts::label(content, cssClass); }

// A text field that shows an observable string and writes every keystroke back to it.
void bind(Gtk::Entry& entry, Observable<std::string>& value, const char* placeholder, int width) {
  entry.set_placeholder_text(placeholder);
  // The pages put no label beside these fields, so the placeholder also serves as the name a
  // screen reader gives.
  AccessibleName::set(entry, placeholder);
  entry.set_size_request(width, -1);
  entry.set_halign(Gtk::Align::START);
  // The text goes in before the handlers below are connected, so the first fill is not written
  // back as if the user had typed it.
  entry.set_text(value.get());
  // The lambda keeps references to both sides. Tracking the entry ends the connection when the
  // entry goes; the observable has to live at least that long.
  entry.signal_changed().connect(sigc::track_object([&entry, &value] { value.set(entry.get_text()); }, entry));
  value.signalChanged().connect(sigc::track_object(
      [&entry, &value] {
        // Typing sets the value, and the value's signal comes back here with the text already
        // equal. Without this test the entry would be filled again on each keystroke, which resets
        // the cursor and emits another change.
        if (entry.get_text().raw() != value.get()) entry.set_text(value.get());
      },
      entry));
}

// A segmented picker over the cases of `T`, showing `value` and writing the user's pick to it.
template <class T>
SegmentedPicker& picker(Observable<T>& value, const std::vector<std::pair<T, std::string>>& items,
                        std::function<void(T)> picked = {}) {
  // Managed, so the caller has to put the returned picker into a container, which then owns it.
  auto* segments = Gtk::make_managed<SegmentedPicker>();
  std::vector<std::string> titles;
  for (const auto& item : items) titles.push_back(item.second);
  segments->setTitles(titles);
  // The items are copied into the lambda, since it runs long after the caller's vector is gone. A
  // value that matches no item leaves the selection as it was.
  const auto show = [segments, &value, items] {
    for (std::size_t index = 0; index < items.size(); ++index)
      if (items[index].first == value.get()) segments->setSelected(index);
  };
  show();
  value.signalChanged().connect(sigc::track_object(show, *segments));
  // A pick arrives as an index into the titles, which were pushed in the order of the items, so
  // the same index finds the case. An index past the end makes at() throw.
  segments->signalPicked().connect(sigc::track_object(
      [&value, items, picked = std::move(picked)](std::size_t index) {
        // The observable is set before the callback runs, so the callback finds the model already
        // holding the new pick.
        value.set(items.at(index).first);
        if (picked) picked(items.at(index).first);
      },
      *segments));
  return *segments;
}

Gtk::Grid& cardGrid() {
  auto* grid = Gtk::make_managed<Gtk::Grid>();
  grid->set_row_spacing(onboardingGridSpacing);
  grid->set_column_spacing(onboardingGridSpacing);
  // Equal columns keep the cards the same width, however long the words on them are.
  grid->set_column_homogeneous(true);
  return *grid;
}

// Fills the grid row by row from a running index: with three columns, index 4 gives column 4 % 3 =
// 1 and row 4 / 3 = 1, the middle of the second row.
void place(Gtk::Grid& grid, Gtk::Widget& card, int index) {
  card.set_hexpand(true);
  grid.attach(card, index % cardColumns, index / cardColumns);
}

// Every page opens with its heading, then its own rows, 18 apart.
class Page : public Gtk::Box {
 public:
  Page(OnboardingStep step, OnboardingModel& model) : Gtk::Box(Gtk::Orientation::VERTICAL, 18), model_(model) {
    const auto words = OnboardingText::heading(step);
    // The base constructor runs before the body of the derived page's, so the heading is the first
    // child and the page's own rows land below it.
    append(OnboardingPages::heading(words.title, words.subtitle, OnboardingText::position(step)));
  }

 protected:
  // Not owned. Since the base is set up first, derived pages can already use it while their own
  // members are being built.
  OnboardingModel& model_;
};

// The list of what the program offers. Its lines are fixed once built, but for the last one, which
// is rewritten whenever the reach of the quick panel changes.
class WelcomePage : public Page {
 public:
  explicit WelcomePage(OnboardingModel& model) : Page(OnboardingStep::welcome, model) {
    auto* lines = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 11);
    auto& reach = model.app().quickPanelReach;
    for (const auto& line : OnboardingText::welcomeLines(reach.get()))
      lines->append(OnboardingPages::bullet(line.symbol, line.text));
    append(*lines);
    // The tray and the desktop's shortcuts are found out as Brantic starts, often after the
    // page came: its last line follows them.
    quickPanelLine_ = dynamic_cast<Gtk::Label*>(lines->get_last_child()->get_last_child());
    // Only the text of the existing label changes; the row and its symbol stay in place.
    reach.signalChanged().connect(sigc::track_object(
        [this, &reach] { quickPanelLine_->set_text(OnboardingText::quickPanelLine(reach.get())); }, *this));
  }

 private:
  // The label inside the last bullet, found by position: last child of the list, then last child
  // of that row. It depends on welcomeLines() ending with the quick panel line and on bullet()
  // attaching its label after the image; with another widget there the cast would give null.
  Gtk::Label* quickPanelLine_ = nullptr;
};

// A name field with a live picture beside it. A keystroke goes through bind() into the model's
// name, and that signal rebuilds the settings the avatar is drawn from.
class NamePage : public Page {
 public:
  explicit NamePage(OnboardingModel& model)
      : Page(OnboardingStep::name, model), avatar_(avatarSettings(), 64) {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 16);
    bind(entry_, model.name, OnboardingText::namePlaceholder, 300);
    entry_.add_css_class("quor-onboarding-large-entry");
    entry_.set_valign(Gtk::Align::CENTER);
    // Enter in the field asks the model for the next step, so the user can go on without leaving
    // the keyboard.
    entry_.signal_activate().connect(sigc::track_object([this] { model_.next(); }, *this));
    row->append(avatar_);
    row->append(entry_);
    append(*row);
    model.name.signalChanged().connect(sigc::track_object([this] { avatar_.setSettings(avatarSettings()); }, *this));
  }

 private:
  // The stored settings with the name being typed: the initials follow the field, the photo
  // and colour stay the user's.
  AppSettings avatarSettings() const {
    // A local copy: putting the typed name into it leaves the stored settings as they are.
    AppSettings settings = model_.app().currentSettings();
    settings.displayName = model_.name.get();
    return settings;
  }

  // Made in the initialiser list from avatarSettings(), which reads model_. That works because the
  // Page base is complete before this member is built.
  ProfileAvatar avatar_;
  Gtk::Entry entry_;
};

// Shows the chosen folder and what is known about it. A new folder, a new count and a folder just
// made all end in showStatus(), which works everything out again from the model, so it does not
// matter which of them comes first.
class ProjectsPage : public Page {
 public:
  explicit ProjectsPage(OnboardingModel& model)
      : Page(OnboardingStep::projects, model),
        choose_("Choose\u2026", PillStyle::quiet),
        create_(OnboardingText::createFolder, PillStyle::quiet, "folder.badge.plus") {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
    row->add_css_class("quor-onboarding-folder");
    // Cut in the middle, a long path still shows where it starts and the folder it ends in.
    path_.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
    path_.set_xalign(0);
    path_.set_hexpand(true);
    path_.add_css_class("quor-onboarding-path");
    choose_.button().signal_clicked().connect(sigc::track_object([this] { chooseFolder(); }, *this));
    Tooltip::set(choose_.button(), "Choose your projects folder");
    row->append(symbol("folder.fill", "quor-accent-icon"));
    row->append(path_);
    row->append(choose_);
    append(*row);

    status_.add_css_class("quor-onboarding-status");
    statusIcon_.set_valign(Gtk::Align::CENTER);
    AccessibleName::decorative(statusIcon_);  // the text beside it says the same
    statusText_.set_xalign(0);
    status_.append(spinner_);
    status_.append(statusIcon_);
    status_.append(statusText_);
    // A first start points at a folder that may not exist yet: offered here, not a dead end.
    create_.button().signal_clicked().connect(sigc::track_object(
        [this] {
          // Holds the reason when the folder could not be made, and nothing otherwise. It is
          // stored before showStatus() runs, since that is where the words are chosen from it.
          makeFailure_ = model_.makeFolder();
          showStatus();
        },
        *this));
    create_.set_margin_start(4);
    status_.append(create_);
    append(status_);

    model.folder.signalChanged().connect(sigc::track_object([this] { folderChanged(); }, *this));
    model.detectedCount.signalChanged().connect(sigc::track_object([this] { showStatus(); }, *this));
    model.signalFolderMade().connect(sigc::track_object([this] { showStatus(); }, *this));
    // The count is made each time the page comes on screen.
    signal_map().connect(sigc::track_object([this] { model_.scanFolder().detach(); }, *this));
    // The handlers above wait for a change, so the first path and status are put in by hand.
    path_.set_text(shownOnOneLine(model.folder.get().string()));
    showStatus();
  }

  void chooseFolder() {
    // The choice goes only into the model. The path, the status and the new scan follow from the
    // folder's signal in folderChanged().
    FolderChooser::choose(*this, "Choose your projects folder", model_.folder.get(),
                          [this](const std::filesystem::path& folder) { model_.folder.set(folder); });
  }

 private:
  // The order counts: the old failure is dropped before the status is drawn, and the scan is
  // started last, its count coming back through the detectedCount signal.
  void folderChanged() {
    // The failure was about the folder before this one; kept, it would be shown against the new
    // folder if that is missing too.
    makeFailure_.reset();
    path_.set_text(shownOnOneLine(model_.folder.get().string()));
    showStatus();
    model_.scanFolder().detach();
  }

  // Redraws the whole status row from one FolderStatus, leaving nothing over from the state
  // before, so it can be called at any time and any number of times.
  void showStatus() {
    using Tone = OnboardingText::FolderStatus::Tone;
    const auto status = OnboardingText::folderStatus(model_.folderExists(), model_.detectedCount.get(), makeFailure_);
    create_.set_visible(status.offersToCreate);
    // The looking status is the one with an empty symbol, so either the spinner or the icon shows,
    // and not both. The spinner is also stopped when hidden, so that it does not go on animating
    // unseen.
    spinner_.set_visible(status.tone == Tone::looking);
    spinner_.set_spinning(status.tone == Tone::looking);
    statusIcon_.set_visible(!status.symbol.empty());
    // With no symbol there is no name to look up; the hidden image just keeps its last icon.
    if (!status.symbol.empty()) statusIcon_.set_from_icon_name(Symbols::iconName(status.symbol));
    statusText_.set_text(status.text);
    // The folder and what was found there are on no control: the buttons beside them say them.
    const std::string words = OnboardingText::folderWords(model_.folder.get().string(), status);
    // Both buttons get the same words, as the create button is visible only while the folder is
    // missing.
    Spoken::describe(choose_.button(), words);
    Spoken::describe(create_.button(), words);
    // All four tones are taken off before one is put on; otherwise a row going from "looking" to
    // "found" would match the style rules of both.
    for (const char* tone : {"warning", "looking", "quiet", "found"}) status_.remove_css_class(tone);
    // These names have to match the selectors after .quor-onboarding-status in the style sheet.
    status_.add_css_class(status.tone == Tone::warning ? "warning"
                          : status.tone == Tone::looking ? "looking"
                          : status.tone == Tone::quiet   ? "quiet"
                                                         : "found");
  }

  Gtk::Label path_;
  Pill choose_;
  Pill create_;
  // Why the last attempt to create the current folder failed. It is empty before an attempt, after
  // one that worked and after the folder changes.
  std::optional<std::string> makeFailure_;
  Gtk::Box status_{Gtk::Orientation::HORIZONTAL, 8};
  Gtk::Spinner spinner_;
  Gtk::Image statusIcon_;
  Gtk::Label statusText_;
};

// Half an identity is never dropped without a word: what is missing shows under the fields, and
// each field says it, while Continue waits for both or neither.
class GitPage : public Page {
 public:
  explicit GitPage(OnboardingModel& model) : Page(OnboardingStep::git, model) {
    bind(name_, model.gitName, OnboardingText::gitNamePlaceholder, 360);
    bind(email_, model.gitEmail, OnboardingText::gitEmailPlaceholder, 360);
    // A hint for on-screen keyboards and input methods; it does not check what is typed.
    email_.set_input_purpose(Gtk::InputPurpose::EMAIL);
    missing_.add_css_class("quor-onboarding-status");
    missing_.add_css_class("warning");
    append(name_);
    append(email_);
    append(missing_);
    append(text(OnboardingText::gitNote, "quor-onboarding-caption"));
    // Either field can settle or unsettle the pair, so both lead to the same check.
    for (auto* field : {&model.gitName, &model.gitEmail})
      field->signalChanged().connect(sigc::track_object([this] { showMissing(); }, *this));
    showMissing();
  }

 private:
  void showMissing() {
    // A name with a blank email gives the text about the email, and the other way round. Both
    // filled or both blank give nothing, and the line is hidden.
    const auto missing = OnboardingText::gitIdentityMissing(model_.gitName.get(), model_.gitEmail.get());
    missing_.set_visible(missing.has_value());
    missing_.set_text(missing.value_or(""));
    // Both fields get the same words, whichever of them is blank, and an empty text once nothing
    // is missing.
    for (auto* field : {&name_, &email_}) Spoken::describe(*field, missing.value_or(""));
  }

  Gtk::Entry name_;
  Gtk::Entry email_;
  // A managed label made before the constructor's body runs. The page owns it from the moment it
  // is appended there.
  Gtk::Label& missing_ = text("", "quor-onboarding-caption");
};

// Choices that show at once: each pick goes into the model, which moves the mark on the controls,
// and also straight to the app, which applies it.
class LookPage : public Page {
 public:
  explicit LookPage(OnboardingModel& model) : Page(OnboardingStep::look, model) {
    const std::vector<std::pair<AppearanceMode, std::string>> modes{
        {AppearanceMode::system, "System"}, {AppearanceMode::light, "Light"}, {AppearanceMode::dark, "Dark"}};
    auto& appearance = picker<AppearanceMode>(model.appearance, modes,
                                              [this](AppearanceMode mode) { model_.app().setAppearance(mode); });
    // Matched to the modes above by index, so the two lists must keep the same order and length.
    const std::array<const char*, 3> symbols{"circle.lefthalf.filled", "sun.max", "moon"};
    for (std::size_t index = 0; index < modes.size(); ++index) {
      auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 6);
      content->set_halign(Gtk::Align::CENTER);
      content->append(symbol(symbols[index]));
      content->append(*Gtk::make_managed<Gtk::Label>(modes[index].second));
      // The icon and label replace the plain title that picker() gave the segment, so the segment
      // is then named again for screen readers.
      appearance.segment(index).set_child(*content);
      AccessibleName::set(appearance.segment(index), modes[index].second);
      appearance.segment(index).set_hexpand(true);
    }
    appearance.nameAsGroup("Appearance");
    appearance.set_size_request(340, -1);
    append(appearance);

    auto& grid = cardGrid();
    int index = 0;
    // The order here is the order on the page. Five cards fill one row of three and start a
    // second: violet, index 3, lands at column 0, row 1.
    for (ThemeID id : {ThemeID::ember, ThemeID::ocean, ThemeID::forest, ThemeID::violet, ThemeID::graphite}) {
      // The id is captured by value, because the loop variable is gone by the time the card is
      // clicked.
      auto* card = Gtk::make_managed<ThemeSwatchCard>(id, model.theme.get() == id, [this, id] {
        model_.theme.set(id);
        model_.app().setTheme(id);
      });
      cards_.push_back(card);
      place(grid, *card, index++);
    }
    append(grid);
    model.theme.signalChanged().connect(sigc::track_object(
        [this] {
          // Each card is compared with the model's theme, so one pass both clears the old mark and
          // sets the new one.
          for (auto* card : cards_) card->setSelected(card->id() == model_.theme.get());
        },
        *this));
  }

 private:
  // Plain pointers to managed cards. The grid owns them, and the handler that walks this list is
  // tied to the page.
  std::vector<ThemeSwatchCard*> cards_;
};

// An agent to pick: its symbol on a tile, its name, and whether it is installed here.
class AgentCard : public MotionBin {
 public:
  AgentCard(AgentKind kind, std::function<void()> pick) : kind_(kind) {
    auto* content = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 6);
    tile_.add_css_class("quor-agent-tile");
    tile_.set_size_request(30, 30);
    // Aligned to the start, the tile keeps its 30 by 30 size instead of stretching across the
    // card.
    tile_.set_halign(Gtk::Align::START);
    auto& image = symbol(OnboardingText::agentSymbol(kind), "quor-agent-symbol");
    // The image takes the whole width of the tile, which centres the symbol in it.
    image.set_hexpand(true);
    tile_.append(image);
    auto& name = ViewParts::label(std::string(displayName(kind)), "quor-card-title", false);
    status_.set_xalign(0);
    content->append(tile_);
    content->append(name);
    content->append(status_);
    button_.set_child(*content);
    button_.add_css_class("quor-choice-card");
    Tooltip::set(button_, std::string(displayName(kind)));
    AccessibleName::set(button_, std::string(displayName(kind)));
    AccessibleName::makeOption(button_);
    // A click only runs the given callback. Tied to the card, the connection ends when the card
    // does.
    button_.signal_clicked().connect(sigc::track_object(std::move(pick), *this));
    setChild(button_);
    pressable(button_);
  }

  AgentKind kind() const { return kind_; }

  // The card does not mark itself when clicked. The page calls this with what the model says, so
  // the marks on all cards agree with the model.
  void show(bool selected, bool installed) {
    if (selected) button_.add_css_class("selected");
    else button_.remove_css_class("selected");
    // The style class is only seen; this carries the same choice to screen readers.
    AccessibleName::setChosen(button_, selected);
    status_.set_text(OnboardingText::installedText(installed));
    Spoken::describe(button_, OnboardingText::installedText(installed));
    // The opposite class goes first, so a card whose agent was just found installed does not keep
    // the look of a missing one.
    status_.remove_css_class(installed ? "quor-agent-missing" : "quor-agent-installed");
    status_.add_css_class(installed ? "quor-agent-installed" : "quor-agent-missing");
  }

 private:
  AgentKind kind_;
  Gtk::Button button_;
  Gtk::Box tile_;
  Gtk::Label status_;
};

// The default agent and how much it may do alone. Clicks on cards and segments only set the model;
// sync() then redraws cards, picker and explanation from the model and the agents' statuses.
class AIStepPage : public Page {
 public:
  explicit AIStepPage(OnboardingModel& model) : Page(OnboardingStep::ai, model) {
    auto& grid = cardGrid();
    int index = 0;
    for (AgentKind kind : OnboardingText::agentChoices()) {
      auto* card = Gtk::make_managed<AgentCard>(kind, [this, kind] { model_.defaultAgent.set(kind); });
      cards_.push_back(card);
      place(grid, *card, index++);
    }
    append(grid);
    // The AI page's picker, whose segments say what each level allows.
    autonomy_.set_size_request(360, -1);
    for (std::size_t segment = 0; segment < autonomy_.size(); ++segment) autonomy_.segment(segment).set_hexpand(true);
    autonomy_.signalChosen().connect(
        sigc::track_object([this](AgentAutonomy level) { model_.autonomy.set(level); }, *this));
    append(autonomy_);
    explanation_.add_css_class("quor-onboarding-explanation");
    explanation_.set_xalign(0);
    explanation_.set_wrap(true);
    append(explanation_);

    auto& agents = model.app().agents();
    // The loop takes pointers so that it connects to the signals themselves and not to copies. The
    // three must have one type, or the list would not compile.
    for (auto* signal : {&model.defaultAgent.signalChanged(), &model.autonomy.signalChanged(),
                         &agents.statuses().signalChanged()})
      signal->connect(sigc::track_object([this] { sync(); }, *this));
    // Asks about the agents again each time the page comes on screen; a changed status reaches the
    // cards through the statuses signal above.
    signal_map().connect(sigc::track_object([this] { model_.app().agents().refresh().detach(); }, *this));
    sync();
  }

 private:
  void sync() {
    const auto& agents = model_.app().agents();
    // A default agent that has no card here leaves every card unmarked.
    for (auto* card : cards_) card->show(card->kind() == model_.defaultAgent.get(), agents.status(card->kind()).installed);
    autonomy_.show(model_.autonomy.get());
    explanation_.set_text(std::string(explanation(model_.autonomy.get())));
  }

  std::vector<AgentCard*> cards_;
  AutonomyPicker autonomy_;
  Gtk::Label explanation_;
};

// Two switches bound to the model, the first with a warning under its title that shows only when
// the desktop has no notification service and the switch is off.
class ExtrasPage : public Page {
 public:
  explicit ExtrasPage(OnboardingModel& model) : Page(OnboardingStep::extras, model) {
    auto* toggles = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    toggles->add_css_class("quor-onboarding-toggles");
    noService_.add_css_class("quor-onboarding-status");
    noService_.add_css_class("warning");
    notify_ = &toggle(*toggles, OnboardingText::notifyToggle, model.notifications, &noService_);
    // Turning notifications on asks the desktop at once, so a session that cannot show them
    // says so here, not by a setting found off after Finish.
    notify_->property_active().signal_changed().connect(sigc::track_object(
        [this] {
          // Only turning the switch on asks. If the model then sets the value back to false, the
          // switch follows and this runs again, but asks nothing.
          if (notify_->get_active()) model_.askForNotifications().detach();
        },
        *this));
    toggle(*toggles, OnboardingText::loginToggle, model.launchAtLogin);
    append(*toggles);
    append(text(OnboardingText::extrasTip(), "quor-onboarding-tip"));
    for (auto* signal : {&model.notifications.signalChanged(), &model.app().noNotificationService.signalChanged()})
      signal->connect(sigc::track_object([this] { sync(); }, *this));
    sync();
  }

 private:
  // A titled switch that shows `value` and writes it back, with `note` under its title.
  static Gtk::Switch& toggle(Gtk::Box& toggles, const char* title, Observable<bool>& value, Gtk::Label* note = nullptr) {
    auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
    row->add_css_class("quor-onboarding-toggle");
    auto* words = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
    words->set_hexpand(true);
    words->set_valign(Gtk::Align::CENTER);
    words->append(text(title, "quor-onboarding-toggle-title"));
    if (note) words->append(*note);
    auto* control = Gtk::make_managed<Gtk::Switch>();
    control->set_valign(Gtk::Align::CENTER);
    // Set before the handlers are connected, so showing the stored value does not count as the
    // user's change.
    control->set_active(value.get());
    // The title is a separate label that is not linked to the switch, so the switch is given its
    // name here.
    AccessibleName::set(*control, title);
    control->property_active().signal_changed().connect(
        sigc::track_object([control, &value] { value.set(control->get_active()); }, *control));
    // No test for equal values is needed as in bind(): a GTK switch set to the state it already
    // has emits no change, so the round trip ends here.
    value.signalChanged().connect(sigc::track_object([control, &value] { control->set_active(value.get()); }, *control));
    row->append(*words);
    row->append(*control);
    toggles.append(*row);
    return *control;
  }

  void sync() {
    // Both conditions are needed: with the service missing but the switch still on, the note stays
    // hidden, and it comes up once the switch is off.
    const bool noService = !model_.notifications.get() && model_.app().noNotificationService.get();
    noService_.set_visible(noService);
    Spoken::describe(*notify_, noService ? SettingsTexts::noNotificationService : "");
  }

  // Made before the constructor's body, since toggle() has to be handed the label to place it
  // under the title.
  Gtk::Label& noService_ = text(SettingsTexts::noNotificationService, "quor-onboarding-tip");
  // The notification switch, owned by its row. It is set before the first sync(), which
  // dereferences it.
  Gtk::Switch* notify_ = nullptr;
};

}  // namespace

namespace OnboardingPages {

// Gives a new page each time. It is managed, so the caller puts it into a container, and the page
// goes when that container lets go of it.
Gtk::Widget* make(OnboardingStep step, OnboardingModel& model) {
  switch (step) {
    case OnboardingStep::welcome: return Gtk::make_managed<WelcomePage>(model);
    case OnboardingStep::name: return Gtk::make_managed<NamePage>(model);
    case OnboardingStep::projects: return Gtk::make_managed<ProjectsPage>(model);
    case OnboardingStep::git: return Gtk::make_managed<GitPage>(model);
    case OnboardingStep::look: return Gtk::make_managed<LookPage>(model);
    case OnboardingStep::ai: return Gtk::make_managed<AIStepPage>(model);
    case OnboardingStep::extras: return Gtk::make_managed<ExtrasPage>(model);
  }
  // Reached only by a value that matches none of the cases; the caller still gets a page and not
  // null.
  return Gtk::make_managed<WelcomePage>(model);
}

StepHeading::StepHeading(const std::string& title, const std::string& subtitle, const std::string& position)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 8),
      words_(Spoken::description(title, position, subtitle)) {
  // GTK refuses to change the role of a widget once its accessible context is realised, so it is
  // set here, while the heading is still being built. The -1 in the next call ends its list of
  // properties.
  g_object_set(gobj(), "accessible-role", GTK_ACCESSIBLE_ROLE_HEADING, nullptr);
  gtk_accessible_update_property(GTK_ACCESSIBLE(gobj()), GTK_ACCESSIBLE_PROPERTY_LEVEL, 1, -1);
  AccessibleName::set(*this, title);
  // The title is left out because it is already the name; with it, a screen reader would say it
  // twice.
  Spoken::describe(*this, Spoken::description("", position, subtitle));
  // A box takes no focus by default, and the heading has to be able to receive it.
  set_focusable(true);
  append(text(title, "quor-onboarding-title"));
  append(text(subtitle, "quor-onboarding-subtitle"));
}

StepHeading& heading(const std::string& title, const std::string& subtitle, const std::string& position) {
  return *Gtk::make_managed<StepHeading>(title, subtitle, position);
}

// A grid, not a box, as in a call-to-action card: a box would search for the height at which
// the symbol and the wrapping text fit side by side, laying the text out again and again.
Gtk::Widget& bullet(const std::string& symbolName, const std::string& words) {
  auto* row = Gtk::make_managed<Gtk::Grid>();
  row->set_column_spacing(12);
  auto& image = ViewParts::symbolBeside(symbolName, "quor-accent-icon");
  // Each bullet is a grid of its own, so nothing lines up their columns. A common least width for
  // the symbols makes the texts start at the same place.
  image.set_size_request(24, -1);
  image.set_valign(Gtk::Align::CENTER);
  row->attach(image, 0, 0);
  auto& label = text(words, "quor-onboarding-bullet");
  label.set_hexpand(true);
  // Attached after the image, which makes it the row's last child; WelcomePage finds its changing
  // line that way.
  row->attach(label, 1, 0);
  return *row;
}

}  // namespace OnboardingPages
}  // namespace quor
