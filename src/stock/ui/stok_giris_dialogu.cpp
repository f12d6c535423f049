/*
 * Collects the fields of a new card in a modal dialog and turns them into a mapping on OK. The OK
 * button leads to accept(), which takes a snapshot of the texts, has stok::giris_denetle check it
 * and stok::giris_sonucu convert it. The result waits in m_sonuc for the caller; until a
 * successful OK it is an empty object.
 */
#include "stock/ui/stok_giris_dialogu.h"
#include "common/ui/alan_etiketi.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"
#include "stock/stok_anahtarlari.h"
#include "stock/stok_girisi.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

StokGirisDialogu::StokGirisDialogu(QWidget* ebeveyn) : QDialog(ebeveyn)
{
    setWindowTitle(QStringLiteral("Yeni Stok"));
    setModal(true);
    resize(420, 240);
    auto* form = new QFormLayout(this);
    auto satir = [&](const QString& etiket, QWidget* w) { form->addRow(alan_etiketi(etiket, w, this), w); };
    m_kod = new QLineEdit(this);
    satir(QStringLiteral("Stok Kodu:"), m_kod);
    m_ad = new QLineEdit(this);
    satir(QStringLiteral("Stok Adı:"), m_ad);
    m_birim = new QComboBox(this);
    m_birim->addItems(stok::birimler());
    satir(QStringLiteral("Birim:"), m_birim);
    m_adet = new QLineEdit(QStringLiteral("1"), this);
    m_adet->setPlaceholderText(QStringLiteral("1"));
    satir(QStringLiteral("Adet:"), m_adet);
    const QString ipucu = QStringLiteral("Örn: 1.230,00 TL veya 1230");
    m_birim_fiyati = new QLineEdit(this);
    m_birim_fiyati->setPlaceholderText(ipucu);
    satir(QStringLiteral("Fiyatı (birim):"), m_birim_fiyati);
    m_satis_fiyati = new QLineEdit(this);
    m_satis_fiyati->setPlaceholderText(ipucu);
    satir(QStringLiteral("Satış Fiyatı:"), m_satis_fiyati);

    auto* barkod_satiri = new QHBoxLayout;
    m_barkod = new QLineEdit(this);
    m_barkod->setAccessibleName(QStringLiteral("Barkod"));
    auto* barkod_dugmesi = new QPushButton(QStringLiteral("Barkod Oluştur"), this);
    barkod_satiri->addWidget(m_barkod);
    barkod_satiri->addWidget(barkod_dugmesi);
    form->addRow(barkod_satiri);
    connect(barkod_dugmesi, &QPushButton::clicked, this, [this] { m_barkod->setText(stok::barkod_olustur()); });

    auto* dugmeler = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(dugmeler, &QDialogButtonBox::accepted, this, &StokGirisDialogu::accept);
    connect(dugmeler, &QDialogButtonBox::rejected, this, &StokGirisDialogu::reject);
    form->addRow(dugmeler);
    form_kisayollari(this);
}

void StokGirisDialogu::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Posted to the event loop, so that raising and activating happen after the show event has
    // been handled.
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
}

void StokGirisDialogu::accept()
{
    // The values must follow the member order of GirisAlanlari. All seven are strings, so a
    // swapped pair would still compile and put a price into the count.
    stok::GirisAlanlari a{m_kod->text(),          m_ad->text(),           m_birim->currentText(), m_adet->text(),
                          m_birim_fiyati->text(), m_satis_fiyati->text(), m_barkod->text()};
    // A field that does not read keeps the dialog open for correction.
    const QString sorun = stok::giris_denetle(a);
    if (!sorun.isEmpty()) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), sorun);
        return;
    }
    m_sonuc = stok::giris_sonucu(a);
    // giris_sonucu may have changed these three texts. With 12,50 as the unit price and no sale
    // price, the sale field now shows the same amount as the result.
    m_birim_fiyati->setText(a.birim_fiyati);
    m_satis_fiyati->setText(a.satis_fiyati);
    m_adet->setText(a.adet);
    // Comes last because it ends exec() with Accepted, after which the caller reads m_sonuc.
    QDialog::accept();
}
