/*
 * Chooses how labels and text views wrap, and turns off the hyphens drawn at breaks. Outside text
 * is cut and cleaned, then goes through `setText`, which picks the mode from the text; `follow`
 * does the like for a text view at each change of its buffer. The hyphen rule is skipped where it
 * already stands, so `setText` can run for every new text.
 */
#include "QuorUI/design/WrappingText.hpp"

#include "QuorKit/TextCut.hpp"

namespace quor::WrappingText {
namespace {

Gtk::WrapMode textViewMode(Pango::WrapMode mode) {
  return mode == Pango::WrapMode::CHAR ? Gtk::WrapMode::CHAR : Gtk::WrapMode::WORD_CHAR;
}

constexpr const char* unhyphenatedTag = "quor-no-hyphens";

bool holdsNoHyphens(PangoAttrList* attributes) {
  if (!attributes) return false;
  // The list and its attributes are copies, so both are freed here.
  GSList* all = pango_attr_list_get_attributes(attributes);
  bool found = false;
  for (GSList* each = all; each; each = each->next) {
    auto* attribute = static_cast<PangoAttribute*>(each->data);
    found = found || (attribute->klass->type == PANGO_ATTR_INSERT_HYPHENS &&
                      reinterpret_cast<PangoAttrInt*>(attribute)->value == FALSE);
  }
  g_slist_free_full(all, reinterpret_cast<GDestroyNotify>(pango_attribute_destroy));
  return found;
}

}  // namespace

Pango::WrapMode modeFor(std::string_view text) {
  return holdsWordLongerThan(text, longestWordBytes) ? Pango::WrapMode::CHAR : Pango::WrapMode::WORD_CHAR;
}

void apply(Gtk::Label& label) {
  label.set_xalign(0);
  label.set_wrap(true);
  label.set_wrap_mode(Pango::WrapMode::WORD_CHAR);
  label.set_width_chars(minimumCharacters);
  breakWithoutHyphens(label);
}

void breakWithoutHyphens(Gtk::Label& label) {
  PangoAttrList* current = gtk_label_get_attributes(label.gobj());
  if (holdsNoHyphens(current)) return;
  // Copied so that the label's other attributes stay; the new one spans the whole text by default,
  // later texts too.
  PangoAttrList* attributes = current ? pango_attr_list_copy(current) : pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
  gtk_label_set_attributes(label.gobj(), attributes);
  pango_attr_list_unref(attributes);
}

// A text view has no attributes of its own: a tag over the whole text carries the rule, and
// each insert takes it on (text inserted at the end of a tagged stretch would not).
void breakWithoutHyphens(Gtk::TextView& view) {
  const auto buffer = view.get_buffer();
  // The tag doubles as the mark that the insert handler is connected.
  if (buffer->get_tag_table()->lookup(unhyphenatedTag)) return;
  const auto tag = buffer->create_tag(unhyphenatedTag);
  tag->property_insert_hyphens() = false;
  buffer->apply_tag(tag, buffer->begin(), buffer->end());
  buffer->signal_insert().connect(
      [](Gtk::TextBuffer::iterator& end, const Glib::ustring& text, int bytes) {
        auto start = end;
        // The handler runs after the insert, so `end` is past the new text. Iterators step by
        // characters, not bytes: "é" is two bytes but one step back.
        start.backward_chars(static_cast<int>(g_utf8_strlen(text.data(), bytes)));
        end.get_buffer()->apply_tag_by_name(unhyphenatedTag, start, end);
      },
      true);
}

void setText(Gtk::Label& label, const Glib::ustring& text) {
  breakWithoutHyphens(label);
  const auto mode = modeFor(text.raw());
  // Set before the text, so a new long word is never held under word wrapping.
  if (label.get_wrap_mode() != mode) label.set_wrap_mode(mode);
  label.set_text(text);
}

void setOutsideText(Gtk::Label& label, std::string_view text) {
  // Cut first, so that only the part to be shown is cleaned.
  setText(label, shownText(cutToBytes(text, shownBytes)));
}

void follow(Gtk::TextView& view) {
  const auto sync = [&view] {
    const auto buffer = view.get_buffer();
    // A text this short costs little however it wraps: only a longer one is read.
    const auto mode = buffer->size() <= static_cast<int>(longestWordBytes)
                          ? Gtk::WrapMode::WORD_CHAR
                          : textViewMode(modeFor(buffer->get_text(true).raw()));
    if (view.get_wrap_mode() != mode) view.set_wrap_mode(mode);
  };
  // Hangs on the buffer the view has now, so the view needs its buffer first; tracking drops the
  // handler with the view.
  view.get_buffer()->signal_changed().connect(sigc::track_object(sync, view));
  sync();
  breakWithoutHyphens(view);
}

}  // namespace quor::WrappingText
