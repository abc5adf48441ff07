#pragma once

namespace quor {

// While a menu or any other popover is open, no control of its window shows a tooltip: GTK 4.8
// would lay any control's tooltip over the open menu, the one under the pointer that stayed where
// it opened the menu (a change's row, the split Run's arrow), and the menu's own control, whose
// items hand their hover up to it. Only the open popover's own controls keep theirs, drawn beside
// the item under the pointer. The tooltips come back as the window's last popover closes.
namespace MenuTooltips {

// Once for the whole application, before its first window.
void quietWhileOpen();

}  // namespace MenuTooltips
}  // namespace quor
