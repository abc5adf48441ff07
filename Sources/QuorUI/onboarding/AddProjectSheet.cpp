/*
 * Runs the add-project sheet from typing to the finished project. Edits to the texts, the mode and
 * the parent are stored in plain fields first, and sync() then rewrites the widgets from those
 * fields. submit() starts a coroutine on copies of the entry, and output lines travel back through
 * a mutex-guarded slot that a frame tick reads. The sheet stays busy until that coroutine ends, so
 * cancelling a running operation only asks it to stop.
 */
#include "QuorUI/onboarding/AddProjectSheet.hpp"

#include <algorithm>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/accessibility/Spoken.hpp"
#include "QuorUI/design/Glass.hpp"
#include "QuorUI/design/ModalContent.hpp"
#include "QuorUI/design/WrappingText.hpp"
#include "QuorUI/onboarding/FolderChooser.hpp"
#include "QuorUI/onboarding/OnboardingStyle.hpp"
#include "QuorUI/onboarding/SheetKeys.hpp"
#include "QuorUI/onboarding/ViewParts.hpp"
#include "QuorUI/window/SearchResultVoice.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor {
AddProjectSheet::AddProjectSheet(AppModel& model, AddProjectMode initialMode)
    : FixedSizeBin(520, naturalHeight),
      model_(model),
      mode_(initialMode),
      parent_(model.currentSettings().scanRoot),
      submit_("Create"),
      theme_(*this, [this](const Theme& theme) {
        // Both drawings take the palette although one is hidden, so switching the mode cannot
        // bring up old colours.
        rocket_.setPalette(theme.palette);
        branches_.setPalette(theme.palette);
      }) {
  OnboardingStyle::install();
  column_.add_css_class("quor-sheet");
  setChild(column_);

  auto* header = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 14);
  for (auto* drawing : {&rocket_, &branches_}) {
    drawing->set_size_request(84, 84);
    header->append(*drawing);
  }
  auto* headings = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 4);
  headings->set_valign(Gtk::Align::CENTER);
  headings->set_hexpand(true);
  auto& title = ViewParts::label("Add project", "quor-sheet-title");
  ModalTitle::mark(title);
  headings->append(title);
  headings->append(ViewParts::label("Create a folder or clone a repository.", "quor-sheet-subtitle"));
  header->append(*headings);
  column_.append(*header);

  // The order matters twice: index 0 means the new folder both in the handler below and where
  // sync() selects the title.
  modePicker_.setTitles({"New folder", "Clone repository"});
  // track_object ties the lambda to the sheet's lifetime: the slot is dropped when the sheet is
  // destroyed, which a bare captured `this` would not ensure.
  modePicker_.signalPicked().connect(sigc::track_object(
      [this](std::size_t index) { setMode(index == 0 ? AddProjectMode::newFolder : AddProjectMode::clone); }, *this));
  column_.append(modePicker_);

  folderFields_.append(field(nameEntry_, "Project name"));
  initGit_.set_label(initGitLabel(model_.currentSettings().defaultBranch));
  initGit_.set_active(folderForm_.initGit);
  AccessibleName::offerClick(initGit_);
  folderFields_.append(initGit_);
  cloneFields_.append(field(urlEntry_, "Repository URL (https, ssh or git@host:owner/repo)"));
  cloneFields_.append(field(cloneNameEntry_, "Folder name"));
  column_.append(folderFields_);
  column_.append(cloneFields_);
  // Needs no syncing_ guard, unlike the clone's name, because sync() never writes to this entry.
  nameEntry_.signal_changed().connect(sigc::track_object(
      [this] {
        folderForm_.name = nameEntry_.get_text();
        entryChanged();
      },
      *this));
  // No sync() follows, since neither the message nor the permission to submit depends on this
  // switch.
  initGit_.signal_toggled().connect(sigc::track_object([this] { folderForm_.initGit = initGit_.get_active(); }, *this));
  urlEntry_.signal_changed().connect(sigc::track_object(
      [this] {
        if (syncing_) return;
        cloneForm_.editURL(urlEntry_.get_text());
        entryChanged();
      },
      *this));
  cloneNameEntry_.signal_changed().connect(sigc::track_object(
      [this] {
        if (syncing_) return;
        cloneForm_.editName(cloneNameEntry_.get_text());
        entryChanged();
      },
      *this));

  auto* parentRow = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 8);
  parentRow->add_css_class("quor-add-parent");
  auto* folderIcon = &ViewParts::symbol("folder", "quor-dim-icon");
  parentPath_.set_ellipsize(Pango::EllipsizeMode::MIDDLE);
  parentPath_.set_hexpand(true);
  parentPath_.set_xalign(0);
  parentRow->append(*folderIcon);
  parentRow->append(parentPath_);
  Glass::quorGlassButton(chooseParent_);
  parentRow->append(chooseParent_);
  Tooltip::set(chooseParent_, "Choose the folder the project goes into");
  chooseParent_.signal_clicked().connect(sigc::track_object([this] { chooseParent(); }, *this));
  column_.append(*parentRow);

  auto* warning = &ViewParts::symbolBeside("exclamationmark.triangle.fill");
  messageText_.set_xalign(0);
  messageText_.set_wrap(true);
  messageText_.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  messageText_.set_hexpand(true);
  messageRow_.append(*warning);
  messageRow_.append(messageText_);
  column_.append(messageRow_);

  progressText_.add_css_class("quor-sheet-mono");
  progressText_.set_ellipsize(Pango::EllipsizeMode::END);
  progressText_.set_xalign(0);
  progressText_.set_hexpand(true);
  progressRow_.append(spinner_);
  progressRow_.append(progressText_);
  column_.append(progressRow_);

  auto* buttons = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::HORIZONTAL, 10);
  auto* spacer = Gtk::make_managed<Gtk::Box>();
  spacer->set_hexpand(true);
  buttons->append(*spacer);
  Glass::quorGlassButton(cancel_);
  buttons->append(cancel_);
  buttons->append(submit_);
  column_.append(*buttons);
  cancel_.signal_clicked().connect(sigc::track_object([this] { cancel(); }, *this));
  submit_.button().signal_clicked().connect(sigc::track_object([this] { submit(); }, *this));
  SheetKeys::attach(*this, [this] { return &cancel_; }, [this] { return &submit_.button(); });
  // A function and not a fixed widget, because the field to focus depends on the mode at the time
  // it is asked.
  SheetKeys::focusWhenShown(*this, [this]() -> Gtk::Widget* {
    return mode_ == AddProjectMode::clone ? &urlEntry_ : &nameEntry_;
  });
  sync();
}

Gtk::Widget& AddProjectSheet::field(Gtk::Entry& entry, const char* placeholder) {
  entry.set_placeholder_text(placeholder);
  AccessibleName::set(entry, placeholder);
  entry.set_hexpand(true);
  return entry;
}

AddProjectContent AddProjectSheet::content() const {
  return AddProjectContent::of(mode_, folderForm_, cloneForm_, parent_, busy_, errorText_);
}

void AddProjectSheet::setMode(AddProjectMode mode) {
  // The mode must hold still during an operation: the titles and the visible fields are taken from
  // it.
  if (busy_) return;
  mode_ = mode;
  sync();
}

// The parent counts as part of the entry: a name taken in one folder may be free in another, so an
// earlier failure is dropped here as well.
void AddProjectSheet::setParent(const std::filesystem::path& parent) {
  parent_ = parent;
  entryChanged();
}

// A failure was about the entry as it stood: once the entry changes, the message and what the
// field says follow it instead ("A folder with that name already exists here.").
void AddProjectSheet::entryChanged() {
  if (errorText_ && !busy_) {
    // Withdrawing needs the text, so it comes before the reset.
    Spoken::withdraw(*this, *errorText_);
    errorText_.reset();
  }
  sync();
}

void AddProjectSheet::chooseParent() {
  FolderChooser::choose(*this, "Choose a parent folder", parent_,
                        [this](const std::filesystem::path& folder) { setParent(folder); });
}

// Can be called again at any time, as it works from the stored state alone. The content is
// computed once, so the message, the titles and the submit button agree with each other.
void AddProjectSheet::sync() {
  const AddProjectContent shown = content();
  const bool cloning = mode_ == AddProjectMode::clone;
  rocket_.set_visible(!cloning);
  branches_.set_visible(cloning);
  modePicker_.setSelected(cloning ? 1 : 0);
  folderFields_.set_visible(!cloning);
  cloneFields_.set_visible(cloning);
  // The clone's name follows its address; writing it must not count as the user's edit.
  syncing_ = true;
  // Written only when it differs: while the user types in this field the two are equal, and
  // setting the text again would disturb the cursor.
  if (cloneNameEntry_.get_text().raw() != cloneForm_.name) cloneNameEntry_.set_text(cloneForm_.name);
  syncing_ = false;
  // Cancel is left out so that a running operation can be stopped, and submit is set further down
  // from canSubmit, which is false while busy.
  const std::initializer_list<Gtk::Widget*> inputs{&modePicker_, &nameEntry_,      &initGit_,
                                                   &urlEntry_,   &cloneNameEntry_, &chooseParent_};
  // GTK 4.8 lets a text field made insensitive while it has the focus blink on, warning that
  // it never saw the focus leave: the focus goes to Cancel first.
  if (busy_ && std::any_of(inputs.begin(), inputs.end(), [](auto* input) { return SheetKeys::holdsFocus(*input); }))
    cancel_.grab_focus();
  for (Gtk::Widget* input : inputs) input->set_sensitive(!busy_);
  parentPath_.set_text(shownOnOneLine(parent_.string()));
  Spoken::showWholeOnHover(parentPath_, parentPath_.get_text());
  Spoken::describe(chooseParent_, goesInto(parent_));
  messageRow_.set_visible(shown.message.has_value());
  WrappingText::setOutsideText(messageText_, shown.message.value_or(""));
  // A failure is passed on as no problem: operate() has it spoken once, and it belongs to the
  // whole operation, not to what a field holds.
  describeProblem(shown.messageIsError ? "" : shown.message.value_or(""));
  messageRow_.remove_css_class(shown.messageIsError ? "quor-sheet-problem" : "quor-sheet-error");
  messageRow_.add_css_class(shown.messageIsError ? "quor-sheet-error" : "quor-sheet-problem");
  progressRow_.set_visible(busy_);
  spinner_.set_spinning(busy_);
  cancel_.set_label(shown.cancelTitle);
  submit_.label().setTitle(shown.submitTitle);
  submit_.button().set_sensitive(shown.canSubmit);
  submit_.setDimmed(!shown.canSubmit);
}

// What is wrong with what was typed is read with the field it is typed in, once the typing has
// settled: on its way to a usable address an address is at one key no address, at the next a
// usable one, at the next one whose folder is taken, and a description changed at every key
// would be heard flipping. The message under the fields shows at once.
void AddProjectSheet::describeProblem(const std::string& problem) {
  // The waiting description is dropped before the comparison. If the problem goes from A to B and
  // back to A within the delay, A equals what is already described, and B's timer must not fire
  // afterwards.
  describing_.disconnect();
  if (problem == describedProblem_) return;
  describing_ = Glib::signal_timeout().connect(
      sigc::track_object(
          [this, problem] {
            // Recorded when the timer fires, not when it is set, so it holds what the fields
            // really say.
            describedProblem_ = problem;
            // The hidden entries get it too, so one remembered text stands for all three.
            for (Gtk::Entry* entry : {&nameEntry_, &urlEntry_, &cloneNameEntry_}) Spoken::describe(*entry, problem);
            return false;
          },
          *this),
      static_cast<unsigned>(SearchResultVoice::settle.count()));
}

void AddProjectSheet::submit() {
  // Computed afresh, since the folder may have been taken after the last sync(). It is also false
  // while busy, which keeps a second operation from starting.
  if (!content().canSubmit) return;
  errorText_.reset();
  // Each run needs its own source: a stop request cannot be taken back, so a used one would stop
  // the next run at once.
  stop_ = std::make_shared<std::stop_source>();
  {
    // Clears what the previous run left, or the first tick could show its last line in place of
    // the text set below.
    std::lock_guard lock(lines_->mutex);
    lines_->line.clear();
    lines_->fresh = false;
  }
  progressText_.set_text("Working\u2026");
  // Has to precede operate(), which ends with setBusy(false): a run that finished at once would
  // otherwise leave the sheet busy for good.
  setBusy(true);
  operate(mode_, folderForm_, cloneForm_, parent_, stop_->get_token()).detach();
}

// The entry is taken by value because the coroutine outlives the call, and references could change
// or dangle while it is suspended.
Task<void> AddProjectSheet::operate(AddProjectMode mode, NewFolderForm folder, CloneForm clone,
                                    std::filesystem::path parent, std::stop_token stop) {
  // Taken before the first co_await, while the sheet surely exists. Being a local of the
  // coroutine, it can still be asked once the sheet is gone.
  std::weak_ptr<int> alive = alive_;
  AppModel& model = model_;
  std::exception_ptr failure;
  try {
    if (mode == AddProjectMode::clone) {
      // Captures the line slot and not the sheet, so a late line touches no widget. Each line
      // replaces the one before: of three that arrive between two frames, only the third is shown.
      auto onLine = [lines = lines_](const std::string& line) {
        std::lock_guard lock(lines->mutex);
        lines->line = line;
        lines->fresh = true;
      };
      auto cloning = model.cloneProject(clone.url, clone.name, parent, std::move(onLine), stop);
      co_await cloning;
    } else {
      auto creating = model.createProject(folder.name, parent, folder.initGit, stop);
      co_await creating;
    }
  } catch (...) {
    // Only kept here, because showing it needs the sheet, whose existence is checked next.
    failure = std::current_exception();
  }
  // Past this point members are used again; between the co_await and this check none may be.
  if (alive.expired()) co_return;
  if (failure) {
    errorText_ = addProjectFailureText(failure);
    Spoken::say(*this, *errorText_);
  } else if (SheetKeys::isInShownLayer(*this)) {
    // Closed by hand meanwhile, it must not close whatever sheet came next.
    ModalCloseAction::closeModal(*this);
  }
  // Comes after errorText_ is set, so the sync() inside shows the failure in the same step that
  // makes the fields usable again.
  setBusy(false);
}

void AddProjectSheet::cancel() {
  if (busy_) {
    // The sheet stays open and busy until operate() resumes. If the operation ends as cancelled,
    // its message appears and the next press closes the sheet; if it still succeeds, the sheet
    // closes as usual.
    if (stop_) stop_->request_stop();
    return;
  }
  ModalCloseAction::closeModal(*this);
}

void AddProjectSheet::setBusy(bool busy) {
  busy_ = busy;
  // A lineTick_ of 0 means no callback is installed, so repeated calls neither add a second one
  // nor remove one twice.
  if (busy && !lineTick_)
    lineTick_ = add_tick_callback(sigc::track_object(
        [this](const Glib::RefPtr<Gdk::FrameClock>&) {
          showNewestLine();
          return true;
        },
        *this));
  if (!busy && lineTick_) {
    remove_tick_callback(lineTick_);
    lineTick_ = 0;
  }
  sync();
}

// Once per frame: git reports progress far faster than anyone reads it.
void AddProjectSheet::showNewestLine() {
  std::lock_guard lock(lines_->mutex);
  // Without the flag, the first tick would replace "Working…" with the empty line that submit()
  // left, before any output has come.
  if (!lines_->fresh) return;
  lines_->fresh = false;
  progressText_.set_text(oneLine(lines_->line));
}

}  // namespace quor
