#pragma once
#include <gtkmm/label.h>
#include <gtkmm/widget.h>

#include <string>

namespace quor {

// Where a screen reader hears what changed on screen. GTK 4.8 has no call that makes one speak;
// it reads the focused control's name and then its description, and reads the description again
// whenever it changes. So what a person must hear goes into a control's description: a standing
// text while it holds (the error under a field, the state of a run), or a passing message (a run
// finished, a task added) on the control that has the focus.
namespace Spoken {

// What `control` says after its name while it holds ("Not saved: a port is a number from 1 to
// 65535."); an empty text says nothing more. The control's tooltip, which GTK reads as its
// description too, follows it.
void describe(Gtk::Widget& control, const std::string& text);

// Says `message` once: on the control that has the keyboard focus in `near`'s window, or, when
// nothing there has it, on `near`, which takes it. The message stays before that control's own
// description until the focus leaves it or the next message comes. A control on its way out
// (hidden or made insensitive while it has the focus) passes the message on to the control that
// takes the focus next.
void say(Gtk::Widget& near, const std::string& message);

// Says `message` as `say` does, once the main loop has run: from a page or a panel being made,
// which is not in its window yet, and whose window may still move the focus (to a page's title).
void sayWhenShown(Gtk::Widget& near, const std::string& message);

// Whether `message` is still said in `near`'s window: the control it was said on keeps the focus
// and no other message came since.
bool stillSays(Gtk::Widget& near, const std::string& message);

// Takes `message` back when it is still said in `near`'s window: what it told no longer holds.
void withdraw(Gtk::Widget& near, const std::string& message);

// What `control` says after its name, made again now that its name changed, and from now on
// whenever its tooltip changes: a tooltip that only repeats the name (a label's name is its
// text) is not read a second time. `AccessibleName` calls it whenever it names a control.
void nameChanged(Gtk::Widget& control);

// A label cut to its room shows `whole` as its tooltip; a screen reader, which reads the label's
// whole text as its name, does not hear it a second time as its description.
void showWholeOnHover(Gtk::Label& label, const Glib::ustring& whole);

// The description made of a passing message, a standing text and a tooltip, each a sentence of
// its own; the empty ones are left out, as is a tooltip that repeats the standing text or whose
// words the control's name says already, in their order (the name often adds what it acts on).
std::string description(const std::string& message, const std::string& standing, const std::string& tooltip,
                        const std::string& name = "");

}  // namespace Spoken
}  // namespace quor
