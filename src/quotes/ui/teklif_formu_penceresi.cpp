/*
 * Shows and edits one quote and drives it from draft through sent and approved to a sale. m_teklif
 * holds the quote: alanlari_doldur copies it into the widgets, alanlardan_al copies a draft's
 * fields back, and line edits change it directly and redraw the table. After a save or status
 * change the form is refilled and degisti is emitted. dugmeleri_ayarla derives from the status and
 * m_satis_no what may be edited or clicked, so m_satis_no has to be current before it runs.
 * Preview, print and PDF export share pdf_yaz, which saves a draft first.
 */
#include "quotes/ui/teklif_formu_penceresi.h"
#include "accounts/cari_deposu.h"
#include "common/money.h"
#include "common/paths.h"
#include "common/saat.h"
#include "common/ui/alan_etiketi.h"
#include "common/ui/bozuk_dosya_sorusu.h"
#include "common/ui/pdf_gosterici.h"
#include "common/ui/tarih_alani.h"
#include "common/ui_hooks.h"
#include "quotes/teklif_anahtarlar.h"
#include "quotes/teklif_pdf.h"
#include "quotes/ui/teklif_kisayollari.h"
#include "quotes/ui/teklif_satir_dialoglari.h"
#include "sales/ui/sales_factory.h"
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace teklif;
namespace A = teklif::anahtar;

namespace {

QString metin(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

// Loads the quote, builds the widgets and only then fills them. An empty number, or one the store
// does not find, opens a new quote dated today.
TeklifFormu::TeklifFormu(const QString& klasor, const QString& teklif_no, QWidget* parent)
    : QDialog(parent), m_klasor(klasor.isEmpty() ? paths::data_dir_env() : klasor)
{
    setWindowTitle(QStringLiteral("Teklif"));
    resize(960, 620);
    // Returns the index of the chosen text, or -1 on cancel. The index is found by comparing text,
    // so the options have to differ from one another.
    secim = [this](const QString& baslik, const QStringList& secenekler) {
        bool ok = false;
        const QString s = QInputDialog::getItem(this, baslik, baslik + QLatin1Char(':'), secenekler, 0, false, &ok);
        return ok ? int(secenekler.indexOf(s)) : -1;
    };

    if (!teklif_no.isEmpty()) {
        if (const auto t = teklif_yukle(m_klasor, teklif_no))
            m_teklif = *t;
    }
    if (m_teklif.teklif_no.isEmpty()) {
        m_teklif = Teklif();
        m_teklif.tarih = saat::bugun();
    }
    // Quotes past the draft stage are left out, so they keep the figures they were stored with.
    if (m_teklif.durum == metin(A::taslak)) {
        // A draft shows the figures of today's definitions.
        const UretimTanimlari t = tanimlari_yukle(m_klasor);
        fiyatlari_hesapla(m_teklif, &t);
    }

    auto* dis = new QVBoxLayout(this);
    auto* baslik = new QLabel(QStringLiteral("TEKLİF"));
    baslik->setStyleSheet(QStringLiteral("font-size: 15pt; font-weight: bold;"));
    dis->addWidget(baslik);

    auto* izgara = new QGridLayout;
    m_no = new QLineEdit;
    m_no->setReadOnly(true);
    m_no->setFixedWidth(110);
    m_no->setPlaceholderText(QStringLiteral("kaydedince"));
    m_tarih = new TarihAlani(saat::bugun());
    m_tarih->setCalendarPopup(true);
    m_tarih->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_gecerlilik = new QSpinBox;
    m_gecerlilik->setRange(0, 365);
    m_gecerlilik->setSuffix(QStringLiteral(" gün"));
    m_cari = new QComboBox;
    m_cari->setMinimumWidth(320);
    // The entry with empty data stands for a prospect. It must stay at index 0, where
    // alanlari_doldur falls back to; accounts without a code are skipped because they would look
    // the same.
    m_cari->addItem(QStringLiteral("(aday müşteri)"), QString());
    for (const Json& h : cari::hesaplari_oku(m_klasor)) {
        const QString kod = cari::alan(h, cari::anahtar::cari_kodu).trimmed();
        if (!kod.isEmpty())
            m_cari->addItem(kod + QStringLiteral(" - ") + cari::alan(h, cari::anahtar::unvan), kod);
    }
    m_musteri = new QLineEdit;
    m_musteri->setMinimumWidth(260);
    m_durum = new QLabel;
    m_durum->setStyleSheet(QStringLiteral("font-weight: bold;"));
    izgara->addWidget(alan_etiketi(QStringLiteral("Teklif No:"), m_no, this, QStringLiteral("Teklif No")), 0, 0);
    izgara->addWidget(m_no, 0, 1);
    izgara->addWidget(alan_etiketi(QStringLiteral("Tarih:"), m_tarih, this, QStringLiteral("Tarih")), 0, 2);
    izgara->addWidget(m_tarih, 0, 3);
    izgara->addWidget(alan_etiketi(QStringLiteral("Geçerlilik:"), m_gecerlilik, this, QStringLiteral("Geçerlilik")), 0,
                      4);
    izgara->addWidget(m_gecerlilik, 0, 5);
    izgara->addWidget(alan_etiketi(QStringLiteral("Cari:"), m_cari, this, QStringLiteral("Cari")), 1, 0);
    izgara->addWidget(m_cari, 1, 1, 1, 3);
    izgara->addWidget(alan_etiketi(QStringLiteral("Müşteri:"), m_musteri, this, QStringLiteral("Müşteri")), 1, 4);
    izgara->addWidget(m_musteri, 1, 5, 1, 2);
    izgara->addWidget(alan_etiketi(QStringLiteral("Durum:"), m_durum, this, QStringLiteral("Durum")), 2, 0);
    izgara->addWidget(m_durum, 2, 1, 1, 5);
    izgara->setColumnStretch(7, 1);
    dis->addLayout(izgara);

    // Table row r shows m_teklif.satirlar[r], and editing and deleting rely on that, so sorting
    // the table would break them. Cells cannot be edited in place since they are only a drawing of
    // the quote.
    m_satirlar = new QTableWidget(0, 5);
    m_satirlar->setHorizontalHeaderLabels({QStringLiteral("Tür"), QStringLiteral("Açıklama"), QStringLiteral("Miktar"),
                                           QStringLiteral("Tutar"), QStringLiteral("Not")});
    m_satirlar->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_satirlar->setSelectionMode(QAbstractItemView::SingleSelection);
    m_satirlar->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_satirlar->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_satirlar->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_satirlar->horizontalHeader()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    dis->addWidget(m_satirlar, 1);
    connect(m_satirlar, &QTableWidget::cellDoubleClicked, this, [this] { satiri_duzenle(); });

    auto* satir_d = new QHBoxLayout;
    m_is_ekle = new QPushButton(QStringLiteral("İş Satırı Ekle"));
    m_stok_ekle = new QPushButton(QStringLiteral("Stok Satırı Ekle"));
    m_duzenle = new QPushButton(QStringLiteral("Satırı Düzenle"));
    m_sil = new QPushButton(QStringLiteral("Satırı Sil"));
    for (QPushButton* b : {m_is_ekle, m_stok_ekle, m_duzenle, m_sil})
        satir_d->addWidget(b);
    satir_d->addStretch();
    dis->addLayout(satir_d);

    m_not = new QPlainTextEdit;
    m_not->setFixedHeight(60);
    auto* not_d = new QHBoxLayout;
    not_d->addWidget(alan_etiketi(QStringLiteral("Not:"), m_not, this, QStringLiteral("Not")), 0, Qt::AlignTop);
    not_d->addWidget(m_not);
    dis->addLayout(not_d);

    auto* dugmeler = new QHBoxLayout;
    m_kaydet = new QPushButton(QStringLiteral("Kaydet"));
    m_gonder = new QPushButton(metin(A::gonderildi));
    m_onayla = new QPushButton(metin(A::onaylandi));
    m_reddet = new QPushButton(metin(A::reddedildi));
    m_satis_d = new QPushButton(QStringLiteral("Satışa Dönüştür"));
    m_kopyala = new QPushButton(QStringLiteral("Kopyala"));
    m_pdf = new QPushButton(QStringLiteral("PDF Kaydet"));
    m_onizle = new QPushButton(QStringLiteral("Önizleme"));
    m_yazdir = new QPushButton(QStringLiteral("Yazdır"));
    auto* kapat = new QPushButton(QStringLiteral("Kapat"));
    for (QPushButton* b : {m_kaydet, m_gonder, m_onayla, m_reddet, m_satis_d, m_kopyala})
        dugmeler->addWidget(b);
    dugmeler->addStretch();
    for (QPushButton* b : {m_pdf, m_onizle, m_yazdir, kapat})
        dugmeler->addWidget(b);
    dis->addLayout(dugmeler);

    connect(m_is_ekle, &QPushButton::clicked, this, &TeklifFormu::is_satiri_ekle);
    connect(m_stok_ekle, &QPushButton::clicked, this, &TeklifFormu::stok_satiri_ekle);
    connect(m_duzenle, &QPushButton::clicked, this, &TeklifFormu::satiri_duzenle);
    connect(m_sil, &QPushButton::clicked, this, &TeklifFormu::satiri_sil);
    connect(m_kaydet, &QPushButton::clicked, this, [this] {
        if (kaydet())
            ui_hooks::bilgi(this, QStringLiteral("Bilgi"), QStringLiteral("Teklif kaydedildi: ") + m_teklif.teklif_no);
    });
    connect(m_gonder, &QPushButton::clicked, this, [this] { durum_ver(metin(A::gonderildi)); });
    connect(m_onayla, &QPushButton::clicked, this, [this] { durum_ver(metin(A::onaylandi)); });
    connect(m_reddet, &QPushButton::clicked, this, [this] { durum_ver(metin(A::reddedildi)); });
    connect(m_satis_d, &QPushButton::clicked, this, &TeklifFormu::satisa_donustur);
    connect(m_kopyala, &QPushButton::clicked, this, &TeklifFormu::kopyala);
    connect(m_pdf, &QPushButton::clicked, this, &TeklifFormu::pdf_kaydet);
    connect(m_onizle, &QPushButton::clicked, this, &TeklifFormu::onizle);
    connect(m_yazdir, &QPushButton::clicked, this, &TeklifFormu::yazdir);
    connect(kapat, &QPushButton::clicked, this, &QDialog::close);

    // Comes after the layout because it writes to the widgets made above, buttons included.
    alanlari_doldur();
    teklif_formu_kisayollari(this);
}

// Overwrites the widgets with m_teklif, so typed text not yet taken by alanlardan_al is lost;
// kaydet takes it first. Line edits avoid this call and only redraw the table and buttons.
void TeklifFormu::alanlari_doldur()
{
    m_no->setText(m_teklif.teklif_no);
    m_tarih->setDate(m_teklif.tarih.isValid() ? m_teklif.tarih : saat::bugun());
    m_gecerlilik->setValue(m_teklif.gecerlilik);
    const int i = m_cari->findData(m_teklif.cari_kodu);
    if (i < 0 && !m_teklif.cari_kodu.isEmpty()) {
        // An account deleted since: still shown.
        m_cari->addItem(m_teklif.cari_kodu + QStringLiteral(" - ") + m_teklif.unvan, m_teklif.cari_kodu);
        m_cari->setCurrentIndex(m_cari->count() - 1);
    } else {
        m_cari->setCurrentIndex(std::max(i, 0));
    }
    m_musteri->setText(m_teklif.musteri);
    m_not->setPlainText(m_teklif.not_);
    // Looked up each time, since a sale may have been saved meanwhile; dugmeleri_ayarla below
    // depends on it.
    m_satis_no = m_teklif.teklif_no.isEmpty() ? QString() : satis_no(m_klasor, m_teklif.teklif_no);
    satirlari_ciz();
    dugmeleri_ayarla();
}

// Only a draft takes values from the widgets; in other statuses m_teklif keeps the fields it has.
void TeklifFormu::alanlardan_al()
{
    if (m_teklif.durum != metin(A::taslak))
        return;
    m_teklif.tarih = m_tarih->date();
    m_teklif.gecerlilik = m_gecerlilik->value();
    m_teklif.cari_kodu = m_cari->currentData().toString();
    m_teklif.unvan.clear();
    // The entry reads "code - title". Taking section 1 to the end keeps titles that contain the
    // separator: "C01 - Ay - Ev" gives "Ay - Ev".
    if (!m_teklif.cari_kodu.isEmpty())
        m_teklif.unvan = m_cari->currentText().section(QStringLiteral(" - "), 1);
    m_teklif.musteri = m_musteri->text().trimmed();
    m_teklif.not_ = m_not->toPlainText();
}

void TeklifFormu::satirlari_ciz()
{
    m_satirlar->setRowCount(int(m_teklif.satirlar.size()));
    for (int r = 0; r < int(m_teklif.satirlar.size()); ++r) {
        const TeklifSatiri& s = m_teklif.satirlar[size_t(r)];
        QString tur, aciklama, miktar, tutar, not_;
        if (s.is_satiri) {
            tur = QStringLiteral("İş");
            // The description is made for the first quantity, and its leading "N adet " is cut
            // because the quantities have a column of their own.
            const long long q = s.is.miktarlar.empty() ? 0 : s.is.miktarlar.front();
            aciklama = is_tanimi_metni(s.is, q);
            const QString onek = adet_metni(q) + QStringLiteral(" adet ");
            if (aciklama.startsWith(onek))
                aciklama = aciklama.mid(onek.size());
            QStringList m, t;
            for (long long x : s.is.miktarlar)
                m << adet_metni(x);
            for (const MiktarFiyati& f : s.is.fiyatlar)
                t << money::para_metni_sabit_hane(f.fiyat, 2);
            miktar = m.join(QStringLiteral(" / "));
            tutar = t.join(QStringLiteral(" / "));
            // Only one remark fits the column, so a calculation error wins over the "Fiyatsız"
            // mark.
            not_ = !s.is.hata.isEmpty() ? s.is.hata : s.is.fiyatsiz ? QStringLiteral("Fiyatsız") : QString();
        } else {
            tur = QStringLiteral("Stok");
            aciklama = s.stok.stok_adi;
            miktar = sayi_metni(s.stok.miktar) + QLatin1Char(' ') + s.stok.birim;
            // Multiplied first and rounded after: 7 pieces at 0,333 make 2,331, shown as 2,33,
            // where a rounded unit price would give 2,31.
            tutar = money::para_metni_sabit_hane((s.stok.fiyat * s.stok.miktar).rounded(2), 2);
        }
        const QString h[5] = {tur, aciklama, miktar, tutar, not_};
        for (int c = 0; c < 5; ++c) {
            auto* it = new QTableWidgetItem(h[c]);
            if (c == 2 || c == 3)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 4 && !h[c].isEmpty())
                it->setForeground(QColor(0xc0, 0, 0));
            m_satirlar->setItem(r, c, it);
        }
    }
}

// Works from three facts: whether the quote has a number, its stored status and whether a sale
// exists. A sale locks editing, sending, approving, rejecting and converting whatever the status
// is; copying needs only a number and the PDF buttons only a line.
void TeklifFormu::dugmeleri_ayarla()
{
    const bool kayitli = !m_teklif.teklif_no.isEmpty();
    const bool donustu = !m_satis_no.isEmpty();
    const bool taslak = m_teklif.durum == metin(A::taslak) && !donustu;
    // The shown status can differ from the stored one, for instance when the validity has run out.
    // An expired quote cannot be approved below but can still be rejected.
    const QString gorunen =
        gorunen_durum(m_teklif.durum, m_teklif.tarih, m_teklif.gecerlilik, m_satis_no, saat::bugun());
    m_durum->setText(gorunen);
    for (QWidget* w : std::initializer_list<QWidget*>{m_tarih, m_gecerlilik, m_cari, m_musteri, m_is_ekle, m_stok_ekle,
                                                      m_duzenle, m_sil, m_kaydet})
        w->setEnabled(taslak);
    m_not->setReadOnly(!taslak);
    m_gonder->setEnabled(taslak && !m_teklif.satirlar.empty());
    const bool gonderildi = m_teklif.durum == metin(A::gonderildi) && !donustu;
    m_onayla->setEnabled(gonderildi && gorunen != metin(A::suresi_doldu));
    m_reddet->setEnabled(gonderildi);
    m_satis_d->setEnabled(m_teklif.durum == metin(A::onaylandi) && !donustu);
    m_kopyala->setEnabled(kayitli);
    for (QPushButton* b : {m_pdf, m_onizle, m_yazdir})
        b->setEnabled(!m_teklif.satirlar.empty());
    setWindowTitle(kayitli ? QStringLiteral("Teklif - ") + m_teklif.teklif_no : QStringLiteral("Yeni Teklif"));
}

// Replaces the line at `sira`, or appends when it is outside the list (-1 for new lines), then
// prices the whole quote with the current definitions before drawing. Nothing is saved, and the
// other fields keep what was typed.
void TeklifFormu::satir_koy(int sira, const TeklifSatiri& s)
{
    if (sira >= 0 && sira < int(m_teklif.satirlar.size()))
        m_teklif.satirlar[size_t(sira)] = s;
    else
        m_teklif.satirlar.push_back(s);
    const UretimTanimlari t = tanimlari_yukle(m_klasor);
    fiyatlari_hesapla(m_teklif, &t);
    satirlari_ciz();
    dugmeleri_ayarla();
}

void TeklifFormu::satir_araya_koy(int sira, const TeklifSatiri& s)
{
    // Held to 0..size so that the insert position is valid: with three lines, 7 appends at 3 and
    // -1 goes to the top.
    const int yer = std::clamp(sira, 0, int(m_teklif.satirlar.size()));
    m_teklif.satirlar.insert(m_teklif.satirlar.begin() + yer, s);
    const UretimTanimlari t = tanimlari_yukle(m_klasor);
    fiyatlari_hesapla(m_teklif, &t);
    satirlari_ciz();
    dugmeleri_ayarla();
    m_satirlar->selectRow(yer);
}

void TeklifFormu::is_satiri_ekle()
{
    const UretimTanimlari t = tanimlari_yukle(m_klasor);
    if (t.makineler.empty() || t.kagitlar.empty()) {
        ui_hooks::uyari(
            this, QStringLiteral("Uyarı"),
            QStringLiteral("Önce Ayarlar > Üretim Tanımları'nda en az bir makine ve bir kağıt tanımlayın."));
        return;
    }
    IsSatiriDialogu d(t, t.kalip_fiyati, nullptr, this);
    if (d.exec() != QDialog::Accepted)
        return;
    TeklifSatiri s;
    s.is = d.satir();
    satir_koy(-1, s);
}

void TeklifFormu::stok_satiri_ekle()
{
    StokSatiriDialogu d(nullptr, this);
    if (d.exec() != QDialog::Accepted)
        return;
    TeklifSatiri s;
    // This flag makes satirlari_ciz and satiri_duzenle use the stok part; a job line leaves it at
    // its default.
    s.is_satiri = false;
    s.stok = d.satir();
    satir_koy(-1, s);
}

void TeklifFormu::satiri_duzenle()
{
    const int r = m_satirlar->currentRow();
    if (r < 0 || r >= int(m_teklif.satirlar.size())) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Düzenlenecek satırı seçin."));
        return;
    }
    // A double click on the table gets here even when the edit button is disabled, so the lock is
    // asked again through m_kaydet, which is enabled for an editable draft only.
    if (!m_kaydet->isEnabled())
        return;
    // The dialogs start from a copy, so a cancelled edit leaves the quote as it was.
    TeklifSatiri s = m_teklif.satirlar[size_t(r)];
    if (s.is_satiri) {
        const UretimTanimlari t = tanimlari_yukle(m_klasor);
        IsSatiriDialogu d(t, t.kalip_fiyati, &s.is, this);
        if (d.exec() != QDialog::Accepted)
            return;
        s.is = d.satir();
    } else {
        StokSatiriDialogu d(&s.stok, this);
        if (d.exec() != QDialog::Accepted)
            return;
        s.stok = d.satir();
    }
    satir_koy(r, s);
}

void TeklifFormu::satiri_sil()
{
    const int r = m_satirlar->currentRow();
    if (r < 0 || r >= int(m_teklif.satirlar.size())) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Silinecek satırı seçin."));
        return;
    }
    // The remaining lines keep their prices, since no recalculation runs here, and the deletion
    // reaches the store only with the next save.
    m_teklif.satirlar.erase(m_teklif.satirlar.begin() + r);
    satirlari_ciz();
    dugmeleri_ayarla();
}

// Returns true only when the save succeeded; durum_ver and pdf_yaz depend on that before they go
// on. Failures have been shown to the user before false comes back.
bool TeklifFormu::kaydet()
{
    // Runs first because the check below reads m_teklif and not the widgets. The customer name is
    // trimmed there, so spaces alone count as empty.
    alanlardan_al();
    if (m_teklif.cari_kodu.isEmpty() && m_teklif.musteri.isEmpty()) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Cari seçin ya da Müşteri adını yazın."));
        return false;
    }
    IslemSonucu s = teklif_kaydet(m_klasor, m_teklif);
    // When the hook reports true for the damaged file, the save is tried once more, and `s` then
    // holds the outcome of that second try.
    if (ui_hooks::bozuk_dosyayi_kurtar(this, s.bozuk_dosya))
        s = teklif_kaydet(m_klasor, m_teklif);
    if (!s.ok()) {
        ui_hooks::goster(this, s);
        return false;
    }
    alanlari_doldur();
    emit degisti();
    return true;
}

void TeklifFormu::durum_ver(const QString& durum)
{
    // Sending a draft saves it first, so the quote marked as sent is the one on the screen; a
    // failed save stops the change. This path emits degisti twice, once from kaydet and once
    // below.
    if (m_teklif.durum == metin(A::taslak) && durum == metin(A::gonderildi) && !kaydet())
        return;
    const IslemSonucu s = durum_degistir(m_klasor, m_teklif, durum, saat::bugun());
    if (!s.ok()) {
        ui_hooks::goster(this, s);
        return;
    }
    alanlari_doldur();
    emit degisti();
}

void TeklifFormu::satisa_donustur()
{
    // Read afresh, as a sale may have been made since the form was drawn. With a sale present or
    // the quote not approved, both questions below are skipped and the result of satis_taslagi
    // decides.
    m_satis_no = satis_no(m_klasor, m_teklif.teklif_no);
    if (m_teklif.cari_kodu.isEmpty() && m_satis_no.isEmpty() && m_teklif.durum == metin(A::onaylandi)) {
        // A prospect's quote: the account first.
        QStringList adlar, kodlar;
        for (const Json& h : cari::hesaplari_oku(m_klasor)) {
            const QString kod = cari::alan(h, cari::anahtar::cari_kodu).trimmed();
            if (kod.isEmpty())
                continue;
            kodlar << kod;
            adlar << kod + QStringLiteral(" - ") + cari::alan(h, cari::anahtar::unvan);
        }
        if (kodlar.isEmpty()) {
            ui_hooks::uyari(this, QStringLiteral("Uyarı"),
                            QStringLiteral("Bu teklif bir aday müşteriye ait. Önce Cari Hesaplar'da bir hesap açın."));
            return;
        }
        // adlar and kodlar were filled in step, so the index chosen among the names picks the
        // code.
        const int i = secim(QStringLiteral("Cari Seç"), adlar);
        if (i < 0)
            return;
        const IslemSonucu s = cari_ata(m_klasor, m_teklif, kodlar.at(i));
        if (!s.ok()) {
            ui_hooks::goster(this, s);
            return;
        }
        alanlari_doldur();
        emit degisti();
    }
    int sira = 0;
    const int n = miktar_sutunu(m_teklif);
    if (n > 1 && m_satis_no.isEmpty() && m_teklif.durum == metin(A::onaylandi)) {
        QStringList secenekler;
        // The leading number keeps the options distinct when two totals are equal, which `secim`
        // needs to find the index: choosing the one that starts with "2. miktar" gives 1.
        for (int i = 0; i < n; ++i)
            secenekler << QStringLiteral("%1. miktar (%2)")
                              .arg(i + 1)
                              .arg(money::para_metni_sabit_hane(toplam(m_teklif, i), 2));
        sira = secim(QStringLiteral("Miktar Seç"), secenekler);
        if (sira < 0)
            return;
    }
    SatisTaslagi d;
    const IslemSonucu s = satis_taslagi(m_klasor, m_teklif, sira, kdv_orani(), d);
    if (!s.ok()) {
        ui_hooks::goster(this, s);
        return;
    }
    // The sales window gives the sale the account's due date (d.vade) by itself.
    QWidget* w =
        satis_penceresi_dolu_olustur({d.cari_kodu, d.unvan, d.grup, QString()}, d.satirlar, d.aciklama, d.teklif_no);
    if (!w)
        return;
    m_satis = w;
    // The list and this form learn of the saved sale when they are shown again.
    connect(w, &QObject::destroyed, this, [this] {
        // Runs when the sales window is destroyed, whether or not a sale was saved.
        // alanlari_doldur looks the sale number up again and so locks the form if there is one
        // now. With `this` as context the call is dropped if the form has gone first.
        m_satis = nullptr;
        alanlari_doldur();
        emit degisti();
    });
    w->show();
    w->raise();
}

void TeklifFormu::kopyala()
{
    Teklif yeni;
    IslemSonucu s = teklif::kopyala(m_klasor, m_teklif, yeni);
    if (ui_hooks::bozuk_dosyayi_kurtar(this, s.bozuk_dosya))
        s = teklif::kopyala(m_klasor, m_teklif, yeni);
    if (!s.ok()) {
        ui_hooks::goster(this, s);
        return;
    }
    emit degisti();
    // The copy gets this form's parent and not this form, so it stays open when this one goes. Its
    // degisti is passed on through this form, so whoever listens here hears of the copy's changes
    // too.
    auto* f = new TeklifFormu(m_klasor, yeni.teklif_no, parentWidget());
    f->setAttribute(Qt::WA_DeleteOnClose);
    connect(f, &TeklifFormu::degisti, this, &TeklifFormu::degisti);
    f->show();
    m_kopya = f;
}

// A draft without a sale is saved first, so the PDF matches the store; if that fails no PDF is
// written. Other quotes are written as they stand in m_teklif.
bool TeklifFormu::pdf_yaz(const QString& hedef)
{
    if (m_teklif.durum == metin(A::taslak) && m_satis_no.isEmpty() && !kaydet())
        return false;
    const IslemSonucu s = teklif_pdf_yaz(m_teklif, hedef, saat::simdi(), kdv_orani());
    if (!s.ok()) {
        ui_hooks::goster(this, s);
        return false;
    }
    return true;
}

// One fixed name for preview and print, so each run replaces the file of the run before.
QString TeklifFormu::gecici_pdf() const
{
    return QDir::temp().filePath(QStringLiteral("Mizanor_teklif.pdf"));
}

void TeklifFormu::pdf_kaydet()
{
    const QString onerilen = QDir::home().filePath(pdf_onerilen_ad(m_teklif));
    QString yol =
        ui_hooks::kaydet_dialogu(this, QStringLiteral("PDF Kaydet"), onerilen, QStringLiteral("PDF Dosyası (*.pdf)"));
    if (yol.isEmpty())
        return;
    // Letter case is ignored, so "teklif.PDF" stays as it is and "teklif" becomes "teklif.pdf".
    if (!yol.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        yol += QStringLiteral(".pdf");
    if (pdf_yaz(yol))
        ui_hooks::bilgi(this, QStringLiteral("Bilgi"), QStringLiteral("PDF kaydedildi:\n") + yol);
}

void TeklifFormu::onizle()
{
    const QString yol = gecici_pdf();
    if (!pdf_yaz(yol))
        return;
    const IslemSonucu s = pdf_gosterici::goster(this, yol, QStringLiteral("Teklif Önizleme"));
    if (!s.ok())
        ui_hooks::goster(this, s);
}

// Writes the same file as onizle and hands it to the print dialog. pdf_yaz has shown its own
// errors, so only the dialog's result is left to report.
void TeklifFormu::yazdir()
{
    const QString yol = gecici_pdf();
    if (!pdf_yaz(yol))
        return;
    const IslemSonucu s = pdf_gosterici::yazdirma_dialogu(this, yol);
    if (!s.ok())
        ui_hooks::goster(this, s);
}
