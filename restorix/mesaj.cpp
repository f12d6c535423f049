/*
 * Sends each message to a replaceable function if one is set, otherwise to a modal message box.
 * The function sits in one static shared by all callers and is looked up per message, so a
 * replacement applies from the next message on. Access to it is not locked.
 */
#include "mesaj.h"

#include <QMessageBox>

namespace restorix::mesaj {

namespace {

void kutu_goster(QWidget* ebeveyn, Tur tur, const QString& baslik, const QString& metin)
{
    QMessageBox kutu(tur == Tur::Hata ? QMessageBox::Critical : QMessageBox::Information, baslik, metin,
                     QMessageBox::Ok, ebeveyn);
    kutu.setButtonText(QMessageBox::Ok, QStringLiteral("Tamam"));
    kutu.exec();
}

Gosterici& gosterici()
{
    static Gosterici g;
    return g;
}

void goster(QWidget* ebeveyn, Tur tur, const QString& baslik, const QString& metin)
{
    if (gosterici())
        gosterici()(ebeveyn, tur, baslik, metin);
    else
        kutu_goster(ebeveyn, tur, baslik, metin);
}

} // namespace

void bilgi(QWidget* ebeveyn, const QString& baslik, const QString& metin)
{
    goster(ebeveyn, Tur::Bilgi, baslik, metin);
}

void hata(QWidget* ebeveyn, const QString& baslik, const QString& metin)
{
    goster(ebeveyn, Tur::Hata, baslik, metin);
}

Gosterici degistir(Gosterici yeni)
{
    // A moved-from std::function has an unspecified state, so the slot is assigned again at once.
    Gosterici eski = std::move(gosterici());
    gosterici() = std::move(yeni);
    return eski;
}

} // namespace restorix::mesaj
