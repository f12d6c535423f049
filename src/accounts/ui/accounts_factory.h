#pragma once
// The accounts window ("Cari Hesap Takip") of the --cari-menu process.
class QWidget;

QWidget* cari_penceresi_olustur();
