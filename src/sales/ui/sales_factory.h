#pragma once
// The sales window: four values (code, title, group, balance text) or "--duzenle", number, "goruntule".
#include "sales/satis_hesap.h"
#include <QStringList>
#include <vector>

class QWidget;

QWidget* satis_penceresi_olustur(const QStringList& args);
// The same window for a new sale of the account (code, title, group), filled with lines made
// elsewhere: a quote turned into a sale, whose saved sale keeps `teklif_no`.
QWidget* satis_penceresi_dolu_olustur(const QStringList& args, const std::vector<satis::Satir>& satirlar,
                                      const QString& aciklama, const QString& teklif_no);
