/*
 * Edits one sales line in a modal dialog. The constructor fills the fields from the line's editing
 * text, and each change of a number or of the VAT status recalculates the amount shown. "Uygula"
 * checks the fields and hands them out through the uygulandi signal; the dialog does not touch the
 * sale's list itself. Whoever opened it builds the new line from that Girdi and decides whether to
 * take it.
 */
#include "sales/ui/satir_duzenleyici.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"
#include "sales/ui/satis_ortak.h"
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <limits>

using namespace satis;

// The stock code is kept in m_kod, because it is shown in a label and cannot be edited; girdi()
// returns it from there unchanged.
SatirDuzenleyici::SatirDuzenleyici(const Satir& satir, QWidget* parent) : QDialog(parent), m_kod(satir.stok_kodu)
{
    setWindowTitle(QStringLiteral("Kayıt Düzenle"));
    setFixedSize(780, 180);
    setModal(true);
    setObjectName(QStringLiteral("kayit_duzenle"));
    setStyleSheet(QStringLiteral("QDialog#kayit_duzenle { background: cyan; }"));

    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 8);
    auto* serit = new QLabel(QStringLiteral("Kayıt Düzenle"));
    serit->setAlignment(Qt::AlignCenter);
    serit->setStyleSheet(QStringLiteral("background: red; color: white; font-weight: bold; padding: 4px;"));
    dis->addWidget(serit);

    auto* izgara = new QGridLayout;
    izgara->setContentsMargins(8, 4, 8, 4);
    dis->addLayout(izgara);
    // The fields hold text, so the line is first turned into the same Girdi form that girdi()
    // gives back.
    const Girdi g = duzenleme_girdisi(satir);
    m_kod_etiketi = new QLabel(g.stok_kodu);
    m_ad = new QLineEdit;
    m_ad->setMaxLength(std::numeric_limits<int>::max()); // the default 32767 would cut a longer name
    m_ad->setText(g.stok_adi);
    m_birim = satis_ui::birim_kutusu();
    m_birim->setCurrentText(g.birim);
    m_fiyat = new QLineEdit(g.fiyat);
    m_fiyat->setAlignment(Qt::AlignRight);
    m_en = new QLineEdit(g.en);
    m_boy = new QLineEdit(g.boy);
    m_miktar = new QLineEdit(g.miktar);
    m_kdv = new QLineEdit(g.kdv);
    m_durum = satis_ui::kdv_durumu_kutusu();
    m_durum->setCurrentText(g.kdv_durumu);
    m_tutar = new QLineEdit;
    m_tutar->setReadOnly(true);
    m_tutar->setAlignment(Qt::AlignRight);

    // Fields, headings and widths are matched by position: ten entries each, and a new field needs
    // its place in all three.
    QWidget* alanlar[] = {m_kod_etiketi, m_ad, m_birim, m_fiyat, m_en, m_boy, m_miktar, m_kdv, m_durum, m_tutar};
    const QStringList basliklar = satis_ui::girdi_basliklari();
    const int genislik[] = {80, 150, 70, 80, 45, 45, 50, 40, 90, 90};
    for (int i = 0; i < 10; ++i) {
        auto* b = new QLabel(basliklar[i]);
        b->setStyleSheet(QStringLiteral("font-weight: bold;"));
        izgara->addWidget(b, 0, i);
        izgara->addWidget(alanlar[i], 1, i);
        alanlar[i]->setMinimumWidth(genislik[i]);
        b->setBuddy(alanlar[i]);
        // The stock code is shown, not typed: a reader hears the code itself, with its heading as
        // the label and the description.
        if (i == 0)
            alanlar[i]->setAccessibleDescription(basliklar[i]);
        else
            alanlar[i]->setAccessibleName(basliklar[i]);
    }

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    m_vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    m_uygula = new QPushButton(QStringLiteral("Uygula"));
    // Enter in a field presses "Uygula"; "Vazgeç" gives up auto-default so that it cannot take
    // this role when it has the focus.
    m_uygula->setDefault(true);
    m_uygula->setAutoDefault(true);
    m_vazgec->setAutoDefault(false);
    dugmeler->addWidget(m_vazgec);
    dugmeler->addWidget(m_uygula);
    dugmeler->addSpacing(8);
    dis->addLayout(dugmeler);
    // The fields' minimum widths need a little more than 780 pixels: wide enough for all of them.
    setFixedWidth(std::max(780, minimumSizeHint().width()));

    // textEdited fires for typing but not for setText, so filling a field from code does not
    // recalculate. Name and unit are missing here because the amount does not depend on them.
    for (QLineEdit* e : {m_fiyat, m_en, m_boy, m_miktar, m_kdv})
        connect(e, &QLineEdit::textEdited, this, &SatirDuzenleyici::tutari_hesapla);
    connect(m_durum, &QComboBox::currentTextChanged, this, &SatirDuzenleyici::tutari_hesapla);
    connect(m_vazgec, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_uygula, &QPushButton::clicked, this, [this] {
        // A field that does not read stays open for correction; nothing is applied.
        const QString sorun = girdi_denetle(girdi());
        if (!sorun.isEmpty()) {
            ui_hooks::uyari(this, QStringLiteral("Uyarı"), sorun);
            return;
        }
        // The signal goes out before accept(), so the receiver runs while the editor and its
        // fields still exist.
        emit uygulandi(girdi());
        accept();
    });
    // The fields were filled before the connections were made, so the first amount has to be
    // calculated explicitly.
    tutari_hesapla();
    form_kisayollari(this);
    odakta_tumunu_sec(m_fiyat);
}

// Collects the raw texts without checking them; girdi_denetle judges them when "Uygula" is
// pressed, and tutari_hesapla reads them even while half typed.
Girdi SatirDuzenleyici::girdi() const
{
    Girdi g;
    g.stok_kodu = m_kod;
    g.stok_adi = m_ad->text();
    g.birim = m_birim->currentText();
    g.fiyat = m_fiyat->text();
    g.en = m_en->text();
    g.boy = m_boy->text();
    g.miktar = m_miktar->text();
    g.kdv = m_kdv->text();
    g.kdv_durumu = m_durum->currentText();
    return g;
}

void SatirDuzenleyici::tutari_hesapla()
{
    // The editor shows the amount with two decimals.
    Girdi g = girdi();
    // An empty quantity counts as one piece: with the quantity cleared, the amount shown is that
    // of a single unit. A typed 0 is read as 0 and is not replaced.
    const double q = g.miktar.trimmed().isEmpty() ? 1.0 : sayi_oku(g.miktar);
    const double net = net_tutar(sayi_oku(g.fiyat), sayi_oku(g.en), sayi_oku(g.boy), q, sayi_oku(g.kdv),
                                 g.kdv_durumu == QStringLiteral("KDV Dahil"));
    m_tutar->setText(para_metni(net, 2));
}
