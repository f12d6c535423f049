#pragma once
// While a save waits for another process's lock on a data file, the window shows it: a busy
// cursor at once, and after a second a small notice that says what it waits for.
namespace ui_hooks {
void bekleme_gostergesini_kur();
}
