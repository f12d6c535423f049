/*
 * Supplies the headings and the two choice boxes, so that both input forms offer the same entries
 * in the same order.
 */
#pragma once
// Controls shared by the sales window and its line editor.
#include <QComboBox>
#include <QStringList>

namespace satis_ui {

// Ten headings in field order; both forms index them from 0 to 9 beside their own field arrays.
inline QStringList girdi_basliklari()
{
    return {QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"), QStringLiteral("Birimi"),
            QStringLiteral("Fiyatı"),    QStringLiteral("En"),       QStringLiteral("Boy"),
            QStringLiteral("Miktarı"),   QStringLiteral("KDV"),      QStringLiteral("KDV Durumu"),
            QStringLiteral("Tutar")};
}

// Editable, so a unit outside the list can be typed or loaded. The box has no parent; the caller's
// layout takes it over.
inline QComboBox* birim_kutusu()
{
    auto* c = new QComboBox;
    c->setEditable(true);
    c->addItems({QStringLiteral("Adet"), QStringLiteral("Litre"), QStringLiteral("Kg"), QStringLiteral("cm2"),
                 QStringLiteral("Metre"), QStringLiteral("Paket"), QStringLiteral("Top"), QStringLiteral("Kutu")});
    c->setCurrentText(QStringLiteral("Adet"));
    return c;
}

inline QComboBox* kdv_durumu_kutusu()
{
    auto* c = new QComboBox;
    c->addItems({QStringLiteral("KDV Hariç"), QStringLiteral("KDV Dahil")});
    return c;
}

} // namespace satis_ui
