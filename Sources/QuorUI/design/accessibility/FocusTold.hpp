#pragma once

namespace quor {

// GTK 4.8 tells assistive technologies that a control took the keyboard focus only when the
// control is realized at that moment, and never again once it is. A control made inside a part
// of the window that is not drawn yet (a row of cards past the screen, which a key's focus
// scrolls to, a page still to be shown) is realized only when it is first drawn, after the focus
// came: a screen reader would hear nothing. From this call on, every control is realized as the
// focus comes to it, before GTK tells the focus, so the control is heard the first time,
// wherever it was. Call it once, before the first window.
namespace FocusTold {

void realizeWhatTakesTheFocus();

}  // namespace FocusTold
}  // namespace quor
