#pragma once
// The accounts window ("Cari Hesap Takip") of the --cari-menu process.
class QWidget;

QWidget* cari_penceresi_olustur();

// "Kasa Hareketi" over `sahip` (the main menu): a new window on every call.
void kasa_hareketi_penceresi_ac(QWidget* sahip);
