/*
 * Builds a fixed-size form for one till movement at a time and stores what is entered. The
 * constructor lays out the fields and wires the two buttons; kaydet() checks the amount first,
 * then the payment kind, gathers the fields into one input record and passes it to
 * kasa::kasa_hareketi_kaydet. A failed check or save leaves the fields as typed. After a
 * successful save, the status line names the stored movement and only the number, amount and
 * description are renewed, so date, time, direction and payment kind carry over to the next entry.
 */
#include "accounts/ui/kasa_hareketi_penceresi.h"
#include "accounts/kasa_hareketi.h"
#include "accounts/ui/cari_kisayollari.h"
#include "common/money.h"
#include "common/saat.h"
#include "common/ui/alan_etiketi.h"
#include "common/ui/bozuk_dosya_sorusu.h"
#include "common/ui/tarih_alani.h"
#include "common/ui_hooks.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <limits>

KasaHareketiPenceresi::KasaHareketiPenceresi(const QString& veri_klasoru, QWidget* sahip)
    : QDialog(sahip), m_klasor(veri_klasoru)
{
    // The dialog deletes itself when it closes, so it has to be created with new; an instance on
    // the stack would be destroyed twice. Pointers taken from the control getters die with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kasa Hareketi"));
    setObjectName(QStringLiteral("kasa_hareketi"));
    setStyleSheet(QStringLiteral("#kasa_hareketi { background: #e6f4ff; }"));
    setFixedSize(400, 330);

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 8);
    auto* bant = new QLabel(QStringLiteral("KASA HAREKETİ"), this);
    bant->setAlignment(Qt::AlignCenter);
    bant->setStyleSheet(QStringLiteral("background: #0b87ff; color: white; font-weight: bold; padding: 6px;"));
    dikey->addWidget(bant);

    auto* g = new QGridLayout;
    g->setContentsMargins(12, 4, 12, 4);
    dikey->addLayout(g);
    // Grid row counter, advanced by the last widget placed in each row: date 0, direction 1,
    // payment kind 2, amount 3, description 4, number 5. A new row needs exactly one increment, or
    // the rows below overlap.
    int satir = 0;

    // One clock reading fills both fields; two readings around midnight could pair the old date
    // with the new time.
    const QDateTime simdi = saat::simdi();
    m_tarih = new TarihAlani(simdi.date(), this);
    m_tarih->setCalendarPopup(true);
    m_tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_tarih->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_tarih->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
    m_saat = new QTimeEdit(simdi.time(), this);
    m_saat->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_saat->setAccessibleName(QStringLiteral("Saat:"));
    g->addWidget(alan_etiketi(QStringLiteral("Tarih:"), m_tarih, this), satir, 0);
    g->addWidget(m_tarih, satir, 1);
    g->addWidget(m_saat, satir++, 2);

    m_giris = new QRadioButton(QStringLiteral("Giriş"), this);
    m_cikis = new QRadioButton(QStringLiteral("Çıkış"), this);
    auto* yonler = new QButtonGroup(this);
    yonler->addButton(m_giris);
    yonler->addButton(m_cikis);
    m_cikis->setChecked(true);
    auto* yon_satiri = new QHBoxLayout;
    yon_satiri->addWidget(m_giris);
    yon_satiri->addWidget(m_cikis);
    yon_satiri->addStretch(1);
    g->addWidget(new QLabel(QStringLiteral("Hareket:"), this), satir, 0);
    g->addLayout(yon_satiri, satir++, 1, 1, 2);

    m_odeme = new QComboBox(this);
    m_odeme->setEditable(true);
    // A typed kind stays out of the list but is still what currentText() returns on saving.
    m_odeme->setInsertPolicy(QComboBox::NoInsert);
    m_odeme->addItems(kasa::odeme_sekilleri());
    g->addWidget(alan_etiketi(QStringLiteral("Ödeme Şekli:"), m_odeme, this), satir, 0);
    g->addWidget(m_odeme, satir++, 1, 1, 2);

    m_tutar = new QLineEdit(QStringLiteral("0,00"), this);
    g->addWidget(alan_etiketi(QStringLiteral("Tutar:"), m_tutar, this), satir, 0);
    g->addWidget(m_tutar, satir, 1);
    g->addWidget(new QLabel(QStringLiteral("TL"), this), satir++, 2);

    m_aciklama = new QLineEdit(this);
    m_aciklama->setMaxLength(std::numeric_limits<int>::max());
    g->addWidget(alan_etiketi(QStringLiteral("Açıklama:"), m_aciklama, this), satir, 0);
    g->addWidget(m_aciklama, satir++, 1, 1, 2);

    // The number is drawn when the movement is saved; the field shows the one it will get.
    m_no = new QLineEdit(kasa::siradaki_kasa_no(m_klasor), this);
    m_no->setReadOnly(true);
    g->addWidget(alan_etiketi(QStringLiteral("Belge No:"), m_no, this), satir, 0);
    g->addWidget(m_no, satir++, 1);
    g->setColumnStretch(1, 1);

    dikey->addStretch(1);
    m_durum = new QLabel(this);
    m_durum->setAccessibleName(QStringLiteral("Durum"));
    m_durum->setContentsMargins(12, 0, 12, 0);
    m_durum->setStyleSheet(QStringLiteral("color: #003a8c;"));
    dikey->addWidget(m_durum);
    auto* cubuk = new QHBoxLayout;
    cubuk->setContentsMargins(12, 0, 12, 0);
    m_kaydet = new QPushButton(QStringLiteral("✔ Kaydet"), this);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    // Without this the button would become the default while it has the focus, and Enter would
    // close the window instead of saving.
    kapat->setAutoDefault(false);
    m_kaydet->setDefault(true);
    cubuk->addStretch(1);
    cubuk->addWidget(kapat);
    cubuk->addWidget(m_kaydet);
    dikey->addLayout(cubuk);
    connect(m_kaydet, &QPushButton::clicked, this, &KasaHareketiPenceresi::kaydet);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    m_tutar->setFocus();
    m_tutar->selectAll();
    kasa_hareketi_kisayollari(this);
}

// Returns early on each refusal, before anything is reset, so the user can correct the input and
// press the button again.
void KasaHareketiPenceresi::kaydet()
{
    const kasa::KasaTutari t = kasa::kasa_tutari_denetle(m_tutar->text());
    if (!t.tutar) {
        if (t.baslik == QLatin1String("Hata"))
            ui_hooks::hata(this, t.baslik, t.metin);
        else
            ui_hooks::uyari(this, t.baslik, t.metin);
        return;
    }
    if (m_odeme->currentText().trimmed().isEmpty()) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Ödeme Şekli boş olamaz."));
        return;
    }
    kasa::KasaGirdisi gd;
    // The moment comes from the fields, not from the clock, and a save does not move them on.
    gd.tarih = QDateTime(m_tarih->date(), m_saat->time());
    gd.yon = m_giris->isChecked() ? kasa::Yon::Giris : kasa::Yon::Cikis;
    gd.odeme_sekli = m_odeme->currentText();
    gd.aciklama = m_aciklama->text();
    gd.tutar = *t.tutar;
    kasa::KasaKaydi r = kasa::kasa_hareketi_kaydet(m_klasor, gd);
    // When the recovery hook reports true, the same input is saved once more; r then holds the
    // second result, which the check below judges.
    if (ui_hooks::bozuk_dosyayi_kurtar(this, r.sonuc.bozuk_dosya))
        r = kasa::kasa_hareketi_kaydet(m_klasor, gd);
    if (!r.sonuc.ok()) {
        ui_hooks::hata(this, QStringLiteral("Hata"), QStringLiteral("Kasa hareketi kaydedilemedi:\n") + r.sonuc.metin);
        return;
    }
    // The number is taken from the save's result, since the one in the field was only a forecast
    // made before it.
    m_durum->setText(QStringLiteral("%1 kaydedildi (%2 %3).")
                         .arg(r.belge_no,
                              gd.yon == kasa::Yon::Giris ? QStringLiteral("Giriş") : QStringLiteral("Çıkış"),
                              money::para_metni_yuvarla_cift(gd.tutar, true)));
    // Asked again after the save, so that the number just used is counted.
    m_no->setText(kasa::siradaki_kasa_no(m_klasor));
    m_tutar->setText(QStringLiteral("0,00"));
    m_aciklama->clear();
    m_tutar->setFocus();
    m_tutar->selectAll();
}
