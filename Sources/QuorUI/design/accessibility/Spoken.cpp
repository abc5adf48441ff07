#include "QuorUI/design/accessibility/Spoken.hpp"

#include <glibmm/main.h>
#include <gtkmm/editable.h>
#include <gtkmm/text.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "QuorKit/TextCut.hpp"
#include "QuorUI/design/accessibility/AccessibleName.hpp"
#include "QuorUI/design/Tooltip.hpp"

namespace quor::Spoken {
namespace {

constexpr const char* voiceKey = "quor-spoken";
constexpr const char* speakerKey = "quor-spoken-window";

// What one control says besides its name.
struct Voice {
  std::string standing;
  std::string passing;
  bool followsTooltip = false;
};

// The control a window's last passing message went to, kept without keeping it alive, and a
// message said while the focus was on a control on its way out, for the control that takes it.
struct Speaker {
  GWeakRef holder{};
  std::string waiting;
  ~Speaker() { g_weak_ref_clear(&holder); }
};

Voice& voiceOf(Gtk::Widget& control) {
  auto* voice = static_cast<Voice*>(g_object_get_data(G_OBJECT(control.gobj()), voiceKey));
  if (!voice) {
    voice = new Voice;
    g_object_set_data_full(G_OBJECT(control.gobj()), voiceKey, voice,
                           [](gpointer data) { delete static_cast<Voice*>(data); });
  }
  return *voice;
}

// What the control is called: the name given to it, else a label's own text.
std::string nameOf(Gtk::Widget& control) {
  std::string name = AccessibleName::given(control);
  if (auto* label = dynamic_cast<Gtk::Label*>(&control); label && name.empty()) name = label->get_text();
  return name;
}

void speak(Gtk::Widget& control) {
  Voice& voice = voiceOf(control);
  // Messages often carry outside text (a file's name, git's own words): read as they are drawn.
  const std::string text =
      shownText(description(voice.passing, voice.standing, control.get_tooltip_text(), nameOf(control)));
  if (text.empty()) {
    gtk_accessible_reset_property(GTK_ACCESSIBLE(control.gobj()), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION);
    return;
  }
  gtk_accessible_update_property(GTK_ACCESSIBLE(control.gobj()), GTK_ACCESSIBLE_PROPERTY_DESCRIPTION, text.c_str(),
                                 -1);
}

// GTK makes a tooltip the description whenever it changes: what the control says is put back
// after it.
void followTooltip(Gtk::Widget& control) {
  Voice& voice = voiceOf(control);
  if (voice.followsTooltip) return;
  voice.followsTooltip = true;
  control.property_tooltip_text().signal_changed().connect(
      sigc::track_object([&control] { speak(control); }, control));
}

// A text field's typing part stands for no object of its own: its field is what is read.
Gtk::Widget* readAs(Gtk::Widget* focus) {
  if (focus && GTK_IS_TEXT(focus->gobj()))
    if (auto* field = focus->get_parent(); field && GTK_IS_EDITABLE(field->gobj())) return field;
  return focus;
}

// A control hidden or made insensitive keeps the focus until the window's keeper moves it on: a
// message said there would go with it.
bool isLeaving(Gtk::Widget& control) { return !control.get_mapped() || !control.is_sensitive(); }

void tell(Speaker& speaker, Gtk::Widget& control, const std::string& message) {
  followTooltip(control);
  voiceOf(control).passing = message;
  g_weak_ref_set(&speaker.holder, control.gobj());
  speak(control);
}

// The control that holds the window's passing message, while its C++ side is still there: a
// page on its way out has let its controls go, though a cross-fade still holds them.
Gtk::Widget* holderOf(Speaker& speaker) {
  auto* holder = static_cast<GObject*>(g_weak_ref_get(&speaker.holder));
  if (!holder) return nullptr;
  auto* control = dynamic_cast<Gtk::Widget*>(Glib::ObjectBase::_get_current_wrapper(holder));
  g_object_unref(holder);
  return control;
}

void forget(Speaker& speaker) {
  Gtk::Widget* control = holderOf(speaker);
  g_weak_ref_set(&speaker.holder, nullptr);
  if (!control) return;
  voiceOf(*control).passing.clear();
  speak(*control);
}

// The window's speaker, which forgets the passing message once the focus moves on.
Speaker& speakerOf(Gtk::Window& window) {
  auto* speaker = static_cast<Speaker*>(g_object_get_data(G_OBJECT(window.gobj()), speakerKey));
  if (speaker) return *speaker;
  speaker = new Speaker;
  g_object_set_data_full(G_OBJECT(window.gobj()), speakerKey, speaker,
                         [](gpointer data) { delete static_cast<Speaker*>(data); });
  window.property_focus_widget().signal_changed().connect(sigc::track_object(
      [&window, speaker] {
        Gtk::Widget* focus = readAs(window.get_focus());
        if (!speaker->waiting.empty() && focus && !isLeaving(*focus))
          return tell(*speaker, *focus, std::exchange(speaker->waiting, {}));
        auto* holder = static_cast<GtkWidget*>(g_weak_ref_get(&speaker->holder));
        if (!holder) return;
        const bool stays = focus && focus->gobj() == holder;
        g_object_unref(holder);
        if (!stays) forget(*speaker);
      },
      window));
  return *speaker;
}

// The window's speaker when something was said there; none before.
Speaker* existingSpeaker(Gtk::Widget& near) {
  auto* window = dynamic_cast<Gtk::Window*>(near.get_root());
  return window ? static_cast<Speaker*>(g_object_get_data(G_OBJECT(window->gobj()), speakerKey)) : nullptr;
}

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text + ' ') {
    if (c != ' ') {
      word += c;
    } else if (!word.empty()) {
      words.push_back(std::exchange(word, {}));
    }
  }
  return words;
}

// Whether the name already says every word of `text`, in its order: a tooltip that only leaves
// out what the name adds ("Pin to tray and widget" beside "Pin shop to tray and widget") tells
// nothing new.
bool nameSays(const std::string& name, const std::string& text) {
  const std::vector<std::string> said = wordsOf(name);
  auto next = said.begin();
  for (const std::string& word : wordsOf(text)) {
    next = std::find(next, said.end(), word);
    if (next == said.end()) return false;
    ++next;
  }
  return true;
}

bool endsSentence(const std::string& text) {
  if (text.empty()) return false;
  const char last = text.back();
  return last == '.' || last == '!' || last == '?' || text.ends_with("\u2026");
}

}  // namespace

std::string description(const std::string& message, const std::string& standing, const std::string& tooltip,
                        const std::string& name) {
  std::vector<std::string> parts;
  for (const std::string* part : {&message, &standing, &tooltip})
    if (!part->empty() && !(part == &tooltip && (tooltip == standing || nameSays(name, tooltip)))) parts.push_back(*part);
  std::string joined;
  for (const auto& part : parts) {
    if (!joined.empty()) joined += endsSentence(joined) ? " " : ". ";
    joined += part;
  }
  return joined;
}

void describe(Gtk::Widget& control, const std::string& text) {
  Voice& voice = voiceOf(control);
  if (voice.standing == text) return;
  voice.standing = text;
  followTooltip(control);
  speak(control);
}

void say(Gtk::Widget& near, const std::string& message) {
  auto* window = dynamic_cast<Gtk::Window*>(near.get_root());
  if (!window) return;
  Gtk::Widget* target = readAs(window->get_focus());
  if (!target) {
    near.grab_focus();
    target = readAs(window->get_focus());
  }
  Speaker& speaker = speakerOf(*window);
  speaker.waiting.clear();
  if (target && isLeaving(*target)) {
    forget(speaker);
    speaker.waiting = message;
    return;
  }
  Gtk::Widget& hearer = target ? *target : near;
  // The control that says the last message goes straight on to the next (a run's steps, one
  // after another): taken back first, each message would be told twice, as nothing, then anew.
  if (holderOf(speaker) != &hearer) forget(speaker);
  tell(speaker, hearer, message);
}

// Ahead of redraws, as the window's own page switch runs: a page sliding in draws every frame.
void sayWhenShown(Gtk::Widget& near, const std::string& message) {
  Glib::signal_idle().connect_once(sigc::track_object([&near, message] { say(near, message); }, near),
                                   Glib::PRIORITY_HIGH_IDLE);
}

bool stillSays(Gtk::Widget& near, const std::string& message) {
  Speaker* speaker = existingSpeaker(near);
  Gtk::Widget* holder = speaker ? holderOf(*speaker) : nullptr;
  return holder && voiceOf(*holder).passing == message;
}

void withdraw(Gtk::Widget& near, const std::string& message) {
  if (stillSays(near, message)) forget(*existingSpeaker(near));
}

void nameChanged(Gtk::Widget& control) {
  followTooltip(control);
  speak(control);
}

void showWholeOnHover(Gtk::Label& label, const Glib::ustring& whole) {
  Tooltip::set(label, whole);
  nameChanged(label);
}

}  // namespace quor::Spoken
