#pragma once
// Windows of the quotes module, opened by the main menu inside its process.
class QWidget;

// "Teklifler": the list of quotes (one window; a second call brings it to the front).
QWidget* teklifler_penceresi_ac(QWidget* ana);
// "Üretim Tanımları": machines, plate price, papers and finishing items (modal).
void uretim_tanimlari_ac(QWidget* ana);
