#pragma once

namespace quor {

// While a menu or any other popover is open, the control it opened from says nothing on hover,
// nor does anything around that control: GTK 4.8 would show the control's tooltip over the
// open menu, both while the pointer rests on the control and while it is over the menu, whose
// items hand their hover to the control the menu belongs to. The tooltips come back as the menu
// closes.
namespace MenuTooltips {

// Once for the whole application, before its first window.
void quietWhileOpen();

}  // namespace MenuTooltips
}  // namespace quor
