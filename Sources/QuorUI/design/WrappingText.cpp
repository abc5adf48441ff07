#include "QuorUI/design/WrappingText.hpp"

#include "QuorKit/TextCut.hpp"

namespace quor::WrappingText {
namespace {

Gtk::WrapMode textViewMode(Pango::WrapMode mode) {
  return mode == Pango::WrapMode::CHAR ? Gtk::WrapMode::CHAR : Gtk::WrapMode::WORD_CHAR;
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
}

void setText(Gtk::Label& label, const Glib::ustring& text) {
  const auto mode = modeFor(text.raw());
  if (label.get_wrap_mode() != mode) label.set_wrap_mode(mode);
  label.set_text(text);
}

void setOutsideText(Gtk::Label& label, std::string_view text) {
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
  view.get_buffer()->signal_changed().connect(sigc::track_object(sync, view));
  sync();
}

}  // namespace quor::WrappingText
