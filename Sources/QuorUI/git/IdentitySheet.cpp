/*
 * Builds the identity form and turns it into one call of the save callback. The constructor fills
 * the fields from the current identity, and each edit runs syncSave, which enables Save only while
 * both values keep some text after trimming. A press of Save runs save, which checks that rule
 * again, reads the scope from the radio pair, calls the callback and then closes the modal.
 */
#include "QuorUI/git/IdentitySheet.hpp"

#include <glib.h>

#include "QuorUI/design/Glass.hpp"
#include "QuorUI/design/LabelledField.hpp"
#include "QuorUI/design/ModalContent.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/git/GitStyle.hpp"

namespace quor {
namespace {

constexpr int sheetWidth = 380;

// Malformed or cut-off UTF-8 arrives as a code above the Unicode range, which is no space, so
// trimming stops at it.
bool isTrimmed(gunichar character) {
  return character == '\t' || g_unichar_type(character) == G_UNICODE_SPACE_SEPARATOR;
}

}  // namespace

std::string IdentitySheet::trimmed(std::string_view text) {
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // A text of blanks alone is used up here: begin meets end and the result is empty.
  while (begin < end && isTrimmed(g_utf8_get_char_validated(begin, end - begin)))
    begin = g_utf8_next_char(begin);
  // Steps back one character at a time: with "Ann" and a tab, the tab is dropped, then the last
  // "n" ends the loop. A null `last` means no character start was found, and the rest is kept.
  while (end > begin) {
    const char* last = g_utf8_find_prev_char(begin, end);
    if (!last || !isTrimmed(g_utf8_get_char_validated(last, end - last))) break;
    end = last;
  }
  return std::string(begin, end);
}

bool IdentitySheet::canSave(std::string_view name, std::string_view email) {
  return !trimmed(name).empty() && !trimmed(email).empty();
}

IdentitySheet::IdentitySheet(GitIdentity current, Save onSave)
    : Gtk::Box(Gtk::Orientation::VERTICAL, 14), onSave_(std::move(onSave)) {
  GitStyle::install();
  add_css_class("quor-git-dialog");
  set_size_request(sheetWidth, -1);
  title_.set_text("Git identity");
  title_.add_css_class("quor-git-dialog-title");
  ModalTitle::mark(title_);
  explanation_.set_text("Used for the author of your commits.");
  explanation_.add_css_class("quor-git-dialog-text");
  for (Gtk::Label* label : {&title_, &explanation_}) {
    label->set_xalign(0);
    append(*label);
  }
  name_.set_placeholder_text("Name");
  email_.set_placeholder_text("Email");
  name_.set_text(current.name.value_or(""));
  email_.set_text(current.email.value_or(""));
  for (Gtk::Entry* field : {&name_, &email_}) {
    AccessibleName::set(*field, field->get_placeholder_text());
    field->signal_changed().connect(sigc::mem_fun(*this, &IdentitySheet::syncSave));
    append(LabelledField::around(field->get_placeholder_text(), *field));
  }

  scopeLabel_.set_text("Apply to");
  scopeLabel_.set_xalign(0);
  scopeLabel_.add_css_class("quor-git-dialog-text");
  // GTK 4.8 draws check buttons of a group as radio buttons but reads them as check boxes.
  local_.set_group(global_);
  for (Gtk::CheckButton* choice : {&global_, &local_}) {
    AccessibleName::makeOption(*choice);
    AccessibleName::offerClick(*choice);
  }
  global_.set_active(true);
  scopes_.append(scopeLabel_);
  scopes_.append(global_);
  scopes_.append(local_);
  append(scopes_);

  cancel_.signal_clicked().connect(sigc::track_object([this] { ModalCloseAction::closeModal(*this); }, *this));
  save_.signal_clicked().connect(sigc::mem_fun(*this, &IdentitySheet::save));
  Glass::quorGlassButton(cancel_);
  Glass::quorGlassProminentButton(save_);
  auto* space = Gtk::make_managed<Gtk::Box>();
  space->set_hexpand(true);
  buttons_.append(*space);
  buttons_.append(cancel_);
  buttons_.append(save_);
  buttons_.set_margin_top(6);
  append(buttons_);
  // The fields were filled before their signals were connected, so the first state of Save is set
  // here.
  syncSave();
  // The field can't take the focus before it is in a window, so this waits until the form is
  // mapped.
  signal_map().connect(sigc::track_object([this] { name_.grab_focus(); }, *this));
}

void IdentitySheet::syncSave() { save_.set_sensitive(canSave(name_.get_text().raw(), email_.get_text().raw())); }

void IdentitySheet::save() {
  if (!canSave(name_.get_text().raw(), email_.get_text().raw())) return;
  const GitIdentity identity{trimmed(name_.get_text().raw()), trimmed(email_.get_text().raw())};
  const GitScope scope = local_.get_active() ? GitScope::repo : GitScope::global;
  // Runs from a local copy, so the callable lasts through the call whatever happens to the member.
  const auto onSave = onSave_;
  onSave(identity, scope);
  ModalCloseAction::closeModal(*this);
}

}  // namespace quor
