/*
 * Joins git's global settings and the app's own to one page of fields. Showing the section starts
 * load(), which fills the fields from a snapshot; typing raises a field's edit count, so a late
 * answer cannot overwrite it. Both saves pass through save(), which holds saving_ while the write
 * runs and then shows the result. The coroutines can outlast the section, so after waiting they
 * test alive_ before touching a member. The pull choice needs no save button and is stored when
 * picked.
 */
#include "QuorUI/settings/GitSection.hpp"

#include <gtkmm/stringlist.h>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/LabelledField.hpp"
#include "QuorUI/design/Symbols.hpp"
#include "QuorUI/design/WrappingText.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Resting.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/settings/SettingsControls.hpp"
#include "QuorUI/settings/SettingsTexts.hpp"

namespace quor {
namespace {

// The placeholder doubles as the name a screen reader speaks.
void field(Gtk::Entry& entry, const char* placeholder) {
  entry.set_placeholder_text(placeholder);
  entry.set_hexpand(true);
  AccessibleName::set(entry, placeholder);
}

}  // namespace

GitSection::GitSection(AppModel& model) : Gtk::Box(Gtk::Orientation::VERTICAL, 20), model_(model) {
  // The build methods make the pills that syncPills() dereferences, so they run before the fields'
  // change signals are connected.
  buildIdentity();
  buildRepositories();
  buildSignIn();
  buildTips();
  for (auto* card : {&identity_, &repositories_, &signIn_, &tips_}) append(*card);
  // The handler keeps a pointer to the Field member, not a copy, so the count it raises is the one
  // load() compares.
  for (auto* field : {&nameField_, &emailField_, &branchField_})
    field->entry->signal_changed().connect(sigc::track_object([this, field] { fieldChanged(*field); }, *this));
  model_.settings().settings().signalChanged().connect(sigc::mem_fun(*this, &GitSection::syncPull));
  // Read again each time the section comes on screen: git may have been set up meanwhile.
  signal_map().connect(sigc::track_object([this] { load().detach(); }, *this));
  syncPills();
  syncPull();
}

void GitSection::buildIdentity() {
  field(name_, "Name");
  field(email_, "Email");
  email_.set_input_purpose(Gtk::InputPurpose::EMAIL);
  identity_.append(LabelledField::around("Name", name_));
  identity_.append(LabelledField::around("Email", email_));
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
  saveIdentity_ = &SettingsControls::pill("Save identity", PillStyle::prominent, [this] { saveIdentity().detach(); });
  message_.add_css_class("quor-settings-message");
  message_.set_xalign(0);
  message_.set_wrap(true);
  WrappingText::breakWithoutHyphens(message_);
  message_.set_hexpand(true);
  message_.set_visible(false);
  row->append(*saveIdentity_);
  row->append(message_);
  identity_.append(*row);
}

void GitSection::buildRepositories() {
  auto* row = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 12);
  field(branch_, "Default branch");
  branch_.set_hexpand(false);
  branch_.set_size_request(200, -1);
  // Return saves it, as it does in the other fields of the settings that are saved on demand.
  branch_.signal_activate().connect(sigc::track_object([this] { saveBranch().detach(); }, *this));
  saveBranch_ = &SettingsControls::pill("Save", PillStyle::quiet, [this] { saveBranch().detach(); }, "Save default branch");
  saveBranch_->set_valign(Gtk::Align::END);
  row->append(LabelledField::around("Default branch", branch_));
  row->append(*saveBranch_);
  repositories_.append(*row);

  // The titles go in with the order of pullOptions, which is what lets the selected index be used
  // directly on that table below.
  std::vector<Glib::ustring> titles;
  for (const auto& option : SettingsTexts::pullOptions) titles.emplace_back(std::string(option.title));
  pull_.set_model(Gtk::StringList::create(titles));
  AccessibleName::nameDropDown(pull_, "When you press Pull");
  pull_.property_selected().signal_changed().connect(sigc::track_object(
      [this] {
        const auto index = pull_.get_selected();
        // GTK reports no selection as a very large index, which the range check turns away. The
        // flag stops a selection made by syncPull() from being saved as if the user had picked it.
        if (syncingPull_ || index >= SettingsTexts::pullOptions.size()) return;
        const auto chosen = SettingsTexts::pullOptions[index].value;
        model_.settings().settings().modify([&](AppSettings& settings) { settings.defaultPullStrategy = chosen; });
        model_.settings().save();
      },
      *this));
  repositories_.append(SettingsControls::spreadRow(SettingsControls::label("When you press Pull", "quor-settings-label"), pull_));
}

void GitSection::buildSignIn() {
  helperIcon_.set_valign(Gtk::Align::START);
  AccessibleName::decorative(helperIcon_);
  helper_.set_xalign(0);
  helper_.set_wrap(true);
  helper_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  WrappingText::breakWithoutHyphens(helper_);
  helper_.add_css_class("quor-settings-symbol-text");
  helper_.set_hexpand(true);
  helperRow_.append(helperIcon_);
  helperRow_.append(helper_);
  signIn_.append(helperRow_);
  // Hidden until git has been read, so the warning never flashes up before a helper shows.
  helperRow_.set_visible(false);
}

void GitSection::buildTips() {
  resetTips_ = &SettingsControls::pill("Show dismissed tips again", PillStyle::quiet, [this] { model_.resetTips(); });
  tips_.append(*resetTips_);
}

// Setting a text from code emits the same signal as typing, so filling_ tells the two apart; the
// pills are refreshed in both cases.
void GitSection::fieldChanged(Field& field) {
  if (!filling_) ++field.edits;
  syncPills();
}

void GitSection::fill(Field& field, int editsBefore, const std::string& text) {
  // What the user typed while git was read is theirs to keep.
  if (field.edits != editsBefore) return;
  filling_ = true;
  field.entry->set_text(text);
  filling_ = false;
}

Task<void> GitSection::load() {
  // Taken before the wait: once the section is gone the weak pointer has expired, and the code
  // after co_await must not use this.
  std::weak_ptr<bool> alive = alive_;
  const int nameEdits = nameField_.edits, emailEdits = emailField_.edits, branchEdits = branchField_.edits;
  // A count and not a flag, because the section can be shown again while an earlier read is
  // running; isLoading() stays true until the last one is back.
  ++loads_;
  auto reading = model_.loadGitSettings();
  auto snapshot = co_await reading;
  if (alive.expired()) co_return;
  --loads_;
  fill(nameField_, nameEdits, snapshot.name.value_or(""));
  fill(emailField_, emailEdits, snapshot.email.value_or(""));
  // Where git names no default branch, the app's own setting fills the field.
  fill(branchField_, branchEdits, snapshot.defaultBranch.value_or(model_.currentSettings().defaultBranch));
  showHelper(snapshot.credentialHelper);
  helperRow_.set_visible(true);
  syncPills();
}

Task<void> GitSection::saveIdentity() {
  // A press during either save is dropped, not queued.
  if (saving_ || !SettingsTexts::canSaveIdentity(name_.get_text().raw(), email_.get_text().raw())) co_return;
  auto writing = model_.saveGitIdentity(SettingsTexts::trimmingBlanks(name_.get_text().raw()),
                                        SettingsTexts::trimmingBlanks(email_.get_text().raw()));
  auto saving = save(std::move(writing), "Saved.", saveIdentity_->button());
  co_await saving;
}

Task<void> GitSection::saveBranch() {
  if (saving_) co_return;
  auto writing = model_.saveDefaultBranch(branch_.get_text().raw());
  auto saving = save(std::move(writing), "Default branch saved.", saveBranch_->button());
  co_await saving;
}

// The task and the success text are taken by value, so they live in the coroutine while it waits.
// The pressed pill belongs to the section and is used only after the check that the section is
// still there.
Task<void> GitSection::save(Task<void> writing, std::string success, Gtk::Widget& pressed) {
  std::weak_ptr<bool> alive = alive_;
  saving_ = true;
  syncPills();
  std::string failure;
  // An exception from the write becomes the message, so a failed save ends like a good one: the
  // flag is cleared and the pills come back.
  try {
    co_await writing;
  } catch (const std::exception& error) {
    failure = error.what();
  }
  if (alive.expired()) co_return;
  saving_ = false;
  syncPills();
  // Comes before the spoken line, which reads its words from the message label.
  showResult(failure.empty() ? success : failure, !failure.empty());
  // Heard where the keys are: on the pill pressed, or in the field Return was pressed in.
  Spoken::say(pressed, message_.get_text());
}

void GitSection::showResult(std::string text, bool failed) {
  failed_ = failed;
  message_.set_text(shownText(text));
  message_.set_visible(true);
  // The line is reused, so a success has to take off the error style an earlier failure left.
  if (failed) message_.add_css_class("error");
  else message_.remove_css_class("error");
}

void GitSection::syncPills() {
  const bool complete = SettingsTexts::canSaveIdentity(name_.get_text().raw(), email_.get_text().raw());
  // Dimming follows the fields alone. With a complete identity and a save running, the pill rests
  // but is not dimmed.
  saveIdentity_->setDimmed(!complete);
  // A pill pressed from the keyboard keeps the focus while its save runs, so its result is
  // heard there rather than after a jump to a neighbour.
  Resting::set(*saveIdentity_, !complete || saving_);
  Resting::set(*saveBranch_, saving_);
}

// Also runs after the user's own pick is stored; the picker then already stands on that option and
// is left alone. A strategy that is not in the table leaves the selection as it was.
void GitSection::syncPull() {
  const auto current = model_.currentSettings().defaultPullStrategy;
  for (std::size_t index = 0; index < SettingsTexts::pullOptions.size(); ++index)
    if (SettingsTexts::pullOptions[index].value == current && pull_.get_selected() != index) {
      syncingPull_ = true;
      pull_.set_selected(static_cast<guint>(index));
      syncingPull_ = false;
    }
}

void GitSection::showHelper(const std::optional<std::string>& helper) {
  helper_.set_text(SettingsTexts::credentialLine(helper));
  helperIcon_.set_from_icon_name(Symbols::iconName(helper ? "checkmark.shield" : "exclamationmark.triangle"));
  for (auto* widget : std::initializer_list<Gtk::Widget*>{&helper_, &helperIcon_}) {
    // Each read can change the answer, so the class from the last one is removed first. When a
    // helper turns up after a warning, the warning style goes and the secondary one comes.
    widget->remove_css_class(helper ? "quor-settings-warning" : "quor-settings-secondary");
    widget->add_css_class(helper ? "quor-settings-secondary" : "quor-settings-warning");
  }
}

}  // namespace quor
