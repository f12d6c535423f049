#pragma once
// The sales window: four values (code, title, group, balance text) or "--duzenle", number, "goruntule".
#include <QStringList>

class QWidget;

QWidget* satis_penceresi_olustur(const QStringList& args);
