#pragma once
namespace ui_hooks {
// Installs the Qt message boxes and file dialogs.
void qt_kancalarini_kur();
} // namespace ui_hooks
