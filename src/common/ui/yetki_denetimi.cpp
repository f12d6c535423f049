/*
 * Applies the signed-in user's rights to controls and actions. kullanicilar::izin gives one of
 * three decisions: uygula turns it into the state of a widget when a window is set up, and izin_al
 * acts on it when the action is started, asking for a manager's approval if one is needed. The
 * approval dialog closes as accepted only after the name and password have been checked.
 */
#include "common/ui/yetki_denetimi.h"
#include "common/kullanicilar.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace yetki_ui {

void uygula(QWidget* w, yetki::Hak h)
{
    if (!w)
        return;
    // Only ever restricts: an allowed right returns without touching the widget, so a control
    // disabled earlier, for this or another reason, is not enabled again.
    switch (kullanicilar::izin(h)) {
    case yetki::Karar::Izinli:
        return;
    case yetki::Karar::OnayGerekir:
        w->setToolTip(QStringLiteral("%1: yönetici onayı gerekir").arg(yetki::hak_adi(h)));
        return;
    case yetki::Karar::Yasak:
        w->setEnabled(false);
        w->setToolTip(yetki::yetki_ipucu(h));
        return;
    }
}

Onay yonetici_onayi_al(QWidget* sahip, const QString& klasor, bool neden_sor)
{
    Onay o;
    QDialog d(sahip);
    d.setObjectName(QStringLiteral("yonetici_onayi"));
    d.setWindowTitle(QString::fromUtf8(yetki::ONAY_BASLIGI));
    auto* dis = new QVBoxLayout(&d);
    dis->addWidget(new QLabel(QString::fromUtf8(yetki::ONAY_METNI)));
    auto* form = new QFormLayout;
    auto* ad = new QLineEdit;
    auto* parola = new QLineEdit;
    parola->setEchoMode(QLineEdit::Password);
    auto* neden = new QLineEdit;
    ad->setAccessibleName(QStringLiteral("Yönetici:"));
    parola->setAccessibleName(QStringLiteral("Parola:"));
    neden->setAccessibleName(QStringLiteral("Neden:"));
    form->addRow(QStringLiteral("Yönetici:"), ad);
    form->addRow(QStringLiteral("Parola:"), parola);
    if (neden_sor)
        form->addRow(QStringLiteral("Neden:"), neden);
    else
        neden->hide();
    dis->addLayout(form);
    auto* dugmeler = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    dugmeler->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Onayla"));
    dugmeler->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    dis->addWidget(dugmeler);
    QObject::connect(dugmeler, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // A question, not a form: Escape answers "Vazgeç".
    kisayollari_kur(&d, {{QKeySequence(Qt::Key_Escape), QStringLiteral("Vazgeç"), [&d] { d.reject(); }}});
    ad->setFocus(Qt::OtherFocusReason);
    // Connected to this check and not straight to accept(), so a missing reason or a refused
    // password keeps the dialog open with the entries intact. The reason is tested first, before
    // the password is checked at all. Capturing locals by reference works because exec() below
    // does not return while the dialog is in use.
    QObject::connect(dugmeler, &QDialogButtonBox::accepted, &d, [&] {
        if (neden_sor && neden->text().trimmed().isEmpty()) {
            ui_hooks::uyari(&d, QString::fromUtf8(yetki::ONAY_BASLIGI), QStringLiteral("İptal nedenini yazın."));
            neden->setFocus();
            return;
        }
        const IslemSonucu r = kullanicilar::yonetici_onayi(klasor, ad->text(), parola->text());
        if (!r.ok()) {
            ui_hooks::goster(&d, r);
            // Selected whole, so typing replaces the refused password.
            parola->selectAll();
            parola->setFocus();
            return;
        }
        d.accept();
    });
    // A cancelled dialog returns the untouched `o`, with verildi false and both texts empty.
    if (d.exec() != QDialog::Accepted)
        return o;
    o.verildi = true;
    o.yonetici = kullanicilar::ad_duzelt(ad->text());
    o.neden = neden->text().trimmed();
    return o;
}

bool izin_al(QWidget* sahip, const QString& klasor, yetki::Hak h, bool neden_sor, Onay* onay)
{
    const yetki::Karar k = kullanicilar::izin(h);
    if (k == yetki::Karar::Izinli)
        return true;
    if (k == yetki::Karar::Yasak) {
        ui_hooks::goster(sahip, yetki::denetle(kullanicilar::oturum().rol, h));
        return false;
    }
    // Only OnayGerekir is left here. `onay` is written on this path alone, also after a cancel;
    // when the right is allowed or forbidden outright it keeps its old content, so callers should
    // decide by the return value.
    const Onay o = yonetici_onayi_al(sahip, klasor, neden_sor);
    if (onay)
        *onay = o;
    return o.verildi;
}

} // namespace yetki_ui
