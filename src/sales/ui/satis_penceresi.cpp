/*
 * Runs the sales window: it collects lines for one account, shows their totals, and saves,
 * cancels, prints or reopens the sale. m_satirlar is the truth; the labels of the list and the
 * total fields are redrawn from it after each change by listeyi_ciz and toplamlari_hesapla. The
 * m_sahip fields name the stored sale this window owns and the version it last saw, which
 * islemi_kaydet needs to tell a repeated save from a clash. A sale opened for editing is loaded
 * shortly after the window appears and then switched to view mode until "DÜZENLE".
 */
#include "sales/ui/satis_penceresi.h"
#include "accounts/vade.h"
#include "common/kullanicilar.h"
#include "common/log.h"
#include "common/money.h"
#include "common/paths.h"
#include "common/saat.h"
#include "common/settings.h"
#include "common/text.h"
#include "common/ui/alan_etiketi.h"
#include "common/ui/bozuk_dosya_sorusu.h"
#include "common/ui/tarih_alani.h"
#include "common/ui/yetki_denetimi.h"
#include "common/ui_hooks.h"
#include "sales/satis_anahtarlar.h"
#include "sales/satis_kayitlari.h"
#include "sales/ui/onizleme_yazdir_penceresi.h"
#include "sales/ui/satir_duzenleyici.h"
#include "sales/ui/satis_kisayollari.h"
#include "sales/ui/satis_ortak.h"
#include "stock/stok_deposu.h"
#include "stock/ui/stok_secici.h"
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

using namespace satis;
namespace A = satis::anahtar;

namespace {

// Height of a list row in pixels and also the scroll bar's single step, so one wheel notch moves
// exactly one row.
constexpr int SATIR_YUKSEKLIGI = 24;
// Name of the property in which each list cell carries its row index; eventFilter recognises a
// click on a row by it.
const char* const SIRA_OZELLIGI = "satis_satir_sirasi";

QFrame* cizgi()
{
    auto* f = new QFrame;
    f->setFixedHeight(2);
    f->setStyleSheet(QStringLiteral("background: black; border: none;"));
    return f;
}

// The accessible name is the heading without its colon: "Cari Kodu:" is read as "Cari Kodu".
QLabel* etiket(const QString& metin, QWidget* buddy = nullptr)
{
    QString ad = metin;
    if (ad.endsWith(QLatin1Char(':')))
        ad.chop(1);
    QLabel* l = alan_etiketi(metin, buddy, nullptr, ad);
    l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return l;
}

QLineEdit* salt_okunur(int genislik)
{
    auto* e = new QLineEdit;
    e->setReadOnly(true);
    e->setFixedWidth(genislik);
    return e;
}

QLineEdit* sag_hizali(int genislik)
{
    auto* e = new QLineEdit;
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(genislik);
    return e;
}

// Lines below their stock card's price: allowed with the right, else with a manager's approval,
// which counts for those lines until the next save. False: refused (the refusal was shown).
bool fiyat_alti_onayi(QWidget* w, const QString& klasor, const std::vector<Satir*>& satirlar)
{
    // The right itself settles it without marking the lines, so they are judged again if a later
    // save happens under a user who lacks it.
    if (kullanicilar::izin(yetki::Hak::FiyatAltiSatis) == yetki::Karar::Izinli)
        return true;
    Json kayitlar = Json::array();
    std::vector<Satir*> adaylar;
    for (Satir* s : satirlar)
        if (!s->fiyat_onayli) {
            // Lines approved earlier are left out, so adding a line with approval does not bring
            // the question back at the save.
            adaylar.push_back(s);
            Json j = satir_kaydi(*s);
            // The card price remembered from the picker travels with the record; a line whose code
            // was typed by hand goes without this field.
            if (!s->kart_fiyati.isEmpty())
                j[KART_FIYATI] = s->kart_fiyati.toStdString();
            kayitlar.push_back(std::move(j));
        }
    if (kart_fiyati_altindakiler(klasor, kayitlar).isEmpty())
        return true;
    if (!yetki_ui::izin_al(w, klasor, yetki::Hak::FiyatAltiSatis, false))
        return false;
    // All lines examined are marked, including those that were not below their price, since one
    // approval covers the whole set. The pointers lead to the caller's lines, so the mark stays
    // with them.
    for (Satir* s : adaylar)
        s->fiyat_onayli = true;
    return true;
}

// The row shown in the list: number and ten values.
QStringList hucre_metinleri(int sira, const Satir& s)
{
    // The order must match liste_basliklari and sutun_genislikleri, eleven entries each. The row
    // number starts at 1 while `sira` starts at 0. An empty unit or VAT status is shown as its
    // default without changing the line.
    return {QString::number(sira + 1),
            s.stok_kodu,
            s.stok_adi,
            s.birim.trimmed().isEmpty() ? QStringLiteral("Adet") : s.birim,
            para_metni(sayi_oku(s.fiyat), fiyat_ondalik(s.fiyat)),
            olcu_metni(s.en),
            olcu_metni(s.boy),
            miktar_metni(s.miktar),
            QString::number(s.kdv),
            s.kdv_durumu.trimmed().isEmpty() ? QString::fromUtf8(A::kdv_haric) : s.kdv_durumu,
            para_metni(sayi_oku(s.tutar))};
}

// A cell's 1-pixel border and 3-pixel side padding.
constexpr int HUCRE_KENARI = 8;

// Shared with sutun_genislikleri, which measures the bold font of this very style; a larger font
// or padding here changes the widths the headings need.
const char* const BASLIK_STILI = "font-weight: bold; border: 1px solid #808080; background: #d9d9d9; padding: 2px;";

const QStringList& liste_basliklari()
{
    static const QStringList b = {QStringLiteral("No"),         QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"),
                                  QStringLiteral("Birimi"),     QStringLiteral("Fiyatı"),    QStringLiteral("En"),
                                  QStringLiteral("Boy"),        QStringLiteral("Miktarı"),   QStringLiteral("KDV"),
                                  QStringLiteral("KDV Durumu"), QStringLiteral("Tutarı")};
    return b;
}

// Column widths of the list: each column as wide as a typical value of it needs (a code
// "STK00001", "KDV Hariç", amounts in the millions "1.234.567,80 TL") and at least as the longest
// word of its bold heading, which wraps at its blanks. The name takes the room the list has beside
// them (the window is 860 pixels wide: its margins, the group's and the scroll bar come off), so it
// is the widest column.
const int* sutun_genislikleri()
{
    // Measured once per process and then reused, for headings and cells alike, so both stay
    // aligned. Measuring creates labels, so the first call needs a running QApplication.
    static int g[11] = {};
    static bool hazir = false;
    if (!hazir) {
        hazir = true;
        static const char* const ornek[11] = {"99",   "STK00001", "",   "Paket",     "1.234.567,80 TL", "1000",
                                              "1000", "100",      "20", "KDV Hariç", "1.234.567,80 TL"};
        // ensurePolished applies the style before the font is read; without it the metrics could
        // be those of the plain default font, too narrow for bold headings.
        QLabel hucre;
        hucre.ensurePolished();
        QLabel baslik;
        baslik.setStyleSheet(QString::fromLatin1(BASLIK_STILI));
        baslik.ensurePolished();
        for (int i = 0; i < 11; ++i) {
            // A sample text 50 pixels wide asks for 50 + 8 + 6 = 64. If the longest heading word
            // takes 60 in bold, it asks for 60 + 8 + 2 = 70 and wins.
            int gerek = hucre.fontMetrics().horizontalAdvance(QString::fromUtf8(ornek[i])) + HUCRE_KENARI + 6;
            for (const QString& soz : liste_basliklari().at(i).split(QLatin1Char(' ')))
                gerek = std::max(gerek, baslik.fontMetrics().horizontalAdvance(soz) + HUCRE_KENARI + 2);
            g[i] = gerek;
        }
        // With a scroll bar of 16 pixels, 860 - 44 - 16 = 800 remain. If the other ten columns
        // take 600, the name gets 200; if they take nearly everything, it keeps at least the width
        // of its heading.
        const int liste = 860 - 44 - qApp->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        int digerleri = 0;
        for (int i = 0; i < 11; ++i)
            if (i != 2)
                digerleri += g[i];
        g[2] = std::max(liste - digerleri, g[2]);
    }
    return g;
}

// A text wider than its cell is cut at the right with "…" (the whole text in the tooltip): a
// clipped right-aligned label would show only the last digits of an amount, a clipped name no sign
// that more is there.
void hucre_metni(QLabel* l, const QString& metin, int genislik)
{
    const QFontMetrics fm(l->font());
    // The label's border and padding take part of the fixed width: a cell of 100 pixels leaves 92
    // for text.
    const int sigan = genislik - HUCRE_KENARI;
    if (fm.horizontalAdvance(metin) <= sigan) {
        l->setText(metin);
        l->setToolTip(QString());
        return;
    }
    l->setText(fm.elidedText(metin, Qt::ElideRight, sigan));
    l->setToolTip(metin);
}

} // namespace

SatisPenceresi::SatisPenceresi(const QStringList& args, const QString& klasor, QWidget* parent)
    : QWidget(parent), m_klasor(klasor.isEmpty() ? paths::data_dir_env() : klasor)
{
    // In this mode the second argument is the document number and the fourth, if given, the
    // account code. QStringList::value gives an empty string for an argument that was not passed,
    // so short lists do no harm.
    if (!args.isEmpty() && args.value(0) == QLatin1String("--duzenle")) {
        m_duzenleme_modu = true;
        m_acilan_no = args.value(1);
        // Numbers are unique per account only: the account, when handed over, picks the sale.
        m_acilan_kod = args.value(3).trimmed();
        // The account of the stored sale, read once before the window is shown.
        if (const auto k = satis_verisini_yukle(m_klasor, m_acilan_no, nullptr, m_acilan_kod)) {
            // Reads a text field of the stored record; a field that is absent or not a string
            // counts as empty.
            auto metin = [&](const char* a) {
                const auto it = k->find(a);
                return it != k->end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
            };
            m_cari_kodu = metin(A::cari_kodu).trimmed();
            m_unvan = metin(A::unvan);
            m_grup_adi = metin(A::musteri_grubu);
            // Records without a customer group fall back to their plain group field.
            if (m_grup_adi.isEmpty())
                m_grup_adi = metin(A::grup);
        }
    } else {
        m_cari_kodu = args.value(0);
        m_unvan = args.value(1);
        m_grup_adi = args.value(2);
    }
    // The order matters: the shortcuts use the fields built here, and the event filter uses the
    // scroll area, so it is installed last.
    arayuzu_kur();
    satis_kisayollarini_kur(this); // Enter along the input line, the line list and window keys
    // Installed on the application, so it sees the events of all its widgets, other windows
    // included; eventFilter therefore checks the window itself.
    qApp->installEventFilter(this);
}

SatisPenceresi::~SatisPenceresi()
{
    // The application object may already be gone when the window is destroyed at shutdown.
    if (qApp)
        qApp->removeEventFilter(this);
}

void SatisPenceresi::arayuzu_kur()
{
    setWindowTitle(QStringLiteral("Satış İşlemi"));
    // The width of 860 is also built into sutun_genislikleri; changing it here alone would leave
    // the name column too wide or too narrow.
    setFixedSize(860, 720);
    setObjectName(QStringLiteral("satis_penceresi"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(QStringLiteral("#66CCFF")));
    setPalette(p);
    setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));

    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(10, 6, 10, 6);
    dis->setSpacing(4);

    auto* baslik = new QLabel(QStringLiteral("SATIŞ İŞLEMİ"));
    baslik->setAlignment(Qt::AlignCenter);
    baslik->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    dis->addWidget(baslik);
    dis->addWidget(cizgi());

    cari_alanlarini_kur(dis);
    islem_alanlarini_kur(dis);
    stok_secimini_kur(dis);
    satis_listesini_kur(dis);
    odeme_ve_toplamlari_kur(dis);
    dugmeleri_kur(dis);
    // Connected after all parts exist, because the connections reach across them: payment, totals
    // and date all lead to vade_guncelle.
    baglantilari_kur();
    // Hiding the after-save buttons also sets the window's state, since kayit_sonrasi reads it
    // from the save button.
    dugme_seti(false);
    girdi_tutarini_hesapla();
    m_g_tutar->clear();
}

// The account: code, group and title, read-only.
void SatisPenceresi::cari_alanlarini_kur(QVBoxLayout* dis)
{
    m_kod = salt_okunur(140);
    m_kod->setStyleSheet(QStringLiteral("color: blue;"));
    m_grup = salt_okunur(120);
    m_unvan_alani = salt_okunur(330);
    m_kod->setText(m_cari_kodu);
    m_grup->setText(m_grup_adi);
    m_unvan_alani->setText(m_unvan);
    auto* cari = new QHBoxLayout;
    cari->addWidget(etiket(QStringLiteral("Cari Kodu:"), m_kod));
    cari->addWidget(m_kod);
    cari->addWidget(etiket(QStringLiteral("Grubu:"), m_grup));
    cari->addWidget(m_grup);
    cari->addWidget(etiket(QStringLiteral("Ünvanı:"), m_unvan_alani));
    cari->addWidget(m_unvan_alani);
    cari->addStretch();
    dis->addLayout(cari);
    dis->addWidget(cizgi());
}

// The operation: date and time, payment, document number and description.
void SatisPenceresi::islem_alanlarini_kur(QVBoxLayout* dis)
{
    m_tarih = new TarihAlani(QDate::currentDate());
    m_tarih->setCalendarPopup(true);
    m_tarih->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_tarih->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
    m_saat = new QLineEdit(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    // Wide enough for the whole time in the font in use (a narrow field hides the hours).
    m_saat->setFixedWidth(std::max(70, m_saat->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 16));
    m_saat->setAccessibleName(QStringLiteral("İşlem Saati"));
    m_odeme = new QComboBox;
    m_odeme->setEditable(true);
    m_odeme->addItems({QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Havale")});
    m_odeme->setCurrentText(QStringLiteral("Nakit"));
    m_belge_no = new QLineEdit;
    m_belge_no->setFixedWidth(110);
    m_yenile = new QPushButton(QStringLiteral("↻"));
    m_yenile->setFixedWidth(30);
    m_yenile->setAccessibleName(QStringLiteral("Yeni Belge No"));
    m_yenile->setToolTip(QStringLiteral("Yeni Belge No"));
    m_aciklama = new QLineEdit;
    // Room for about fifty characters in the font in use; longer text scrolls inside the field.
    m_aciklama->setFixedWidth(m_aciklama->fontMetrics().averageCharWidth() * 50 + 10);
    // The default limit of 32767 characters would cut a longer stored text on the next save.
    for (QLineEdit* e : {m_belge_no, m_aciklama})
        e->setMaxLength(std::numeric_limits<int>::max());
    auto* islem = new QGridLayout;
    islem->addWidget(etiket(QStringLiteral("İşlem Tarihi:"), m_tarih), 0, 0);
    auto* tarih_satiri = new QHBoxLayout;
    tarih_satiri->addWidget(m_tarih);
    tarih_satiri->addWidget(m_saat);
    tarih_satiri->addStretch();
    islem->addLayout(tarih_satiri, 0, 1);
    islem->addWidget(etiket(QStringLiteral("Ödeme Şekli:"), m_odeme), 0, 2);
    // A combo box gives a reader no label relation of its own: it carries its heading as its name.
    m_odeme->setAccessibleName(QStringLiteral("Ödeme Şekli"));
    islem->addWidget(m_odeme, 0, 3);
    islem->addWidget(etiket(QStringLiteral("Belge No:"), m_belge_no), 1, 0);
    auto* no_satiri = new QHBoxLayout;
    no_satiri->addWidget(m_belge_no);
    no_satiri->addWidget(m_yenile);
    no_satiri->addStretch();
    islem->addLayout(no_satiri, 1, 1);
    islem->addWidget(etiket(QStringLiteral("Açıklama:"), m_aciklama), 2, 0);
    islem->addWidget(m_aciklama, 2, 1, 1, 3, Qt::AlignLeft);
    islem->setColumnStretch(4, 1);
    dis->addLayout(islem);
}

// "Stok Seçimi": the "Bul" button and the input line with its headings.
void SatisPenceresi::stok_secimini_kur(QVBoxLayout* dis)
{
    auto* secim = new QGroupBox(QStringLiteral("Stok Seçimi"));
    auto* secim_d = new QVBoxLayout(secim);
    secim_d->setContentsMargins(6, 4, 6, 4);
    m_bul = new QPushButton(QStringLiteral("Bul"));
    m_bul->setFixedWidth(70);
    secim_d->addWidget(m_bul, 0, Qt::AlignLeft);
    m_g_kod = new QLineEdit;
    m_g_ad = new QLineEdit;
    // Code and name may be longer than a line edit's default limit, which would cut them silently
    // when a card is picked.
    for (QLineEdit* e : {m_g_kod, m_g_ad})
        e->setMaxLength(std::numeric_limits<int>::max());
    m_g_birim = satis_ui::birim_kutusu();
    m_g_fiyat = new QLineEdit;
    m_g_fiyat->setAlignment(Qt::AlignRight);
    m_g_en = new QLineEdit;
    m_g_boy = new QLineEdit;
    m_g_miktar = new QLineEdit;
    m_g_kdv = new QLineEdit;
    m_g_durum = satis_ui::kdv_durumu_kutusu();
    m_g_tutar = new QLineEdit;
    m_g_tutar->setReadOnly(true);
    m_g_tutar->setAlignment(Qt::AlignRight);
    auto* girdi_izgara = new QGridLayout;
    girdi_izgara->setHorizontalSpacing(4);
    QWidget* alanlar[] = {m_g_kod, m_g_ad,     m_g_birim, m_g_fiyat, m_g_en,
                          m_g_boy, m_g_miktar, m_g_kdv,   m_g_durum, m_g_tutar};
    // The fields with the "Ekle" button fit the group's width: each at most its width and at least
    // as wide as its heading, the name taking what is left, so headings and fields never overlap.
    const int genislik[] = {75, 0, 70, 80, 40, 40, 50, 36, 90, 90};
    const QStringList basliklar = satis_ui::girdi_basliklari();
    for (int i = 0; i < 10; ++i) {
        QLabel* l = etiket(basliklar[i], alanlar[i]);
        // Combo boxes get the heading as their own accessible name, as with the payment box above.
        if (qobject_cast<QComboBox*>(alanlar[i]))
            alanlar[i]->setAccessibleName(basliklar[i]);
        girdi_izgara->addWidget(l, 0, i);
        girdi_izgara->addWidget(alanlar[i], 1, i);
        // A heading of 30 pixels over a field of 75 gives a minimum of 30 and a maximum of 75; a
        // heading of 90 over a field of 80 gives 80 and 90. The name has width 0 in the table: its
        // minimum is at most 60, it has no maximum, and its column takes the stretch.
        alanlar[i]->setMinimumWidth(std::min(l->sizeHint().width(), genislik[i] ? genislik[i] : 60));
        // Line edits ask for extra width by default; with Preferred the spare room goes to the
        // stretched name column.
        alanlar[i]->setSizePolicy(QSizePolicy::Preferred, alanlar[i]->sizePolicy().verticalPolicy());
        if (genislik[i])
            alanlar[i]->setMaximumWidth(std::max(genislik[i], l->sizeHint().width()));
    }
    m_ekle = new QPushButton(QStringLiteral("Ekle"));
    m_ekle->setFixedWidth(56);
    girdi_izgara->addWidget(m_ekle, 1, 10);
    girdi_izgara->setColumnStretch(1, 1);
    secim_d->addLayout(girdi_izgara);
    dis->addWidget(secim);
}

// "Satış Listesi": headings, the scrolling rows of boxed cells and the row buttons.
void SatisPenceresi::satis_listesini_kur(QVBoxLayout* dis)
{
    auto* liste_grubu = new QGroupBox(QStringLiteral("Satış Listesi"));
    auto* liste_d = new QVBoxLayout(liste_grubu);
    liste_d->setContentsMargins(6, 4, 6, 4);
    liste_d->setSpacing(0);
    auto* baslik_satiri = new QHBoxLayout;
    baslik_satiri->setSpacing(0);
    for (int i = 0; i < liste_basliklari().size(); ++i) {
        auto* b = new QLabel(liste_basliklari().at(i));
        b->setWordWrap(true);
        b->setFixedWidth(sutun_genislikleri()[i]);
        b->setStyleSheet(QString::fromLatin1(BASLIK_STILI));
        baslik_satiri->addWidget(b);
    }
    baslik_satiri->addStretch();
    liste_d->addLayout(baslik_satiri);
    m_alan = new QScrollArea;
    m_alan->setFixedHeight(150);
    // The bar is shown even for a short list, because the column widths already subtract its
    // extent; if it came and went, the rows would shift against the headings.
    m_alan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_alan->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_alan->setWidgetResizable(true);
    m_liste = new QWidget;
    m_liste->setObjectName(QStringLiteral("satis_listesi"));
    // The selector names this one widget, so the white background is not inherited by the cell
    // labels, which renkleri_ciz colours themselves.
    m_liste->setStyleSheet(QStringLiteral("QWidget#satis_listesi { background: white; }"));
    auto* liste_dis = new QVBoxLayout(m_liste);
    liste_dis->setContentsMargins(0, 0, 0, 0);
    liste_dis->setSpacing(0);
    m_liste_izgara = new QGridLayout;
    m_liste_izgara->setSpacing(0);
    m_liste_izgara->setContentsMargins(0, 0, 0, 0);
    liste_dis->addLayout(m_liste_izgara);
    // The stretch below the grid keeps a few rows at the top at their fixed height instead of
    // spreading them over the area.
    liste_dis->addStretch();
    m_alan->setWidget(m_liste);
    m_alan->verticalScrollBar()->setSingleStep(SATIR_YUKSEKLIGI);
    liste_d->addWidget(m_alan);
    dis->addWidget(liste_grubu);

    auto* satir_dugmeleri = new QHBoxLayout;
    m_sil = new QPushButton(QStringLiteral("Seçileni Sil"));
    m_duzenle_satir = new QPushButton(QStringLiteral("Seçileni Düzenle"));
    // Nothing is selected yet; satir_sec turns both buttons on, and whatever clears the selection
    // turns them off.
    m_sil->setEnabled(false);
    m_duzenle_satir->setEnabled(false);
    satir_dugmeleri->addWidget(m_sil);
    satir_dugmeleri->addWidget(m_duzenle_satir);
    satir_dugmeleri->addStretch();
    dis->addLayout(satir_dugmeleri);
}

// Payment (with the due date) and the totals side by side.
void SatisPenceresi::odeme_ve_toplamlari_kur(QVBoxLayout* dis)
{
    auto* alt = new QHBoxLayout;
    auto* odeme = new QGroupBox(QStringLiteral("Ödeme Durumu"));
    auto* odeme_d = new QGridLayout(odeme);
    m_tamami = new QCheckBox(QStringLiteral("Tamamı Ödendi"));
    m_odenen = sag_hizali(120);
    m_odenen->setText(QStringLiteral("0,00 TL"));
    odeme_d->addWidget(m_tamami, 0, 0, 1, 3);
    odeme_d->addWidget(etiket(QStringLiteral("Ödenen Tutar:"), m_odenen), 1, 0);
    // The field's money text carries " TL" itself.
    odeme_d->addWidget(m_odenen, 1, 1);
    // Heading, date and term buttons share one container, so that vade_guncelle can show or hide
    // them together and duzenlenebilir can lock them in one call.
    m_vade_kutusu = new QWidget;
    auto* vade_d = new QHBoxLayout(m_vade_kutusu);
    vade_d->setContentsMargins(0, 0, 0, 0);
    m_vade = new TarihAlani(saat::bugun());
    m_vade->setCalendarPopup(true);
    m_vade->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_vade->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The range runs ten years past that of the sale date, so a long term added to a late date
    // still fits.
    m_vade->setDateRange(QDate(2000, 1, 1), QDate(2109, 12, 31));
    vade_d->addWidget(etiket(QStringLiteral("Vade Tarihi:"), m_vade));
    vade_d->addWidget(m_vade);
    for (int gun : {30, 60}) {
        auto* b = new QPushButton(QStringLiteral("+%1").arg(gun));
        b->setFixedWidth(40);
        // `gun` is captured by value, as the loop variable is gone when the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, gun] { vade_ekle(gun); });
        vade_d->addWidget(b);
    }
    odeme_d->addWidget(m_vade_kutusu, 2, 0, 1, 3);
    alt->addWidget(odeme);
    alt->addStretch();
    auto* toplamlar_izgara = new QGridLayout;
    m_toplam = sag_hizali(140);
    m_kdv_toplam = sag_hizali(140);
    m_genel = sag_hizali(140);
    int r = 0;
    for (auto [ad, alan] : {std::pair<QString, QLineEdit*>{QStringLiteral("Toplam:"), m_toplam},
                            {QStringLiteral("KDV Tutarı:"), m_kdv_toplam},
                            {QStringLiteral("Genel Toplam:"), m_genel}}) {
        alan->setReadOnly(true);
        alan->setText(QStringLiteral("0,00 TL"));
        toplamlar_izgara->addWidget(etiket(ad, alan), r, 0);
        toplamlar_izgara->addWidget(alan, r, 1);
        ++r;
    }
    alt->addLayout(toplamlar_izgara);
    dis->addLayout(alt);
}

// The two button sets and the status line.
void SatisPenceresi::dugmeleri_kur(QVBoxLayout* dis)
{
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    m_kaydet = new QPushButton(QStringLiteral("İŞLEMİ KAYDET"));
    m_iptal = new QPushButton(QStringLiteral("İPTAL"));
    m_yeni = new QPushButton(QStringLiteral("YENİ İŞLEM"));
    m_duzenle = new QPushButton(QStringLiteral("DÜZENLE"));
    m_yazdir = new QPushButton(QStringLiteral("YAZDIR"));
    m_tamam = new QPushButton(QStringLiteral("TAMAM"));
    // Both button sets sit in one row; dugme_seti hides one of them, so the hidden buttons take no
    // room.
    for (QPushButton* b : {m_kaydet, m_iptal, m_yeni, m_duzenle, m_yazdir, m_tamam}) {
        b->setMinimumWidth(110);
        b->setMinimumHeight(32);
        b->setStyleSheet(QStringLiteral("font-weight: bold;"));
        dugmeler->addWidget(b);
    }
    dugmeler->addStretch();
    dis->addLayout(dugmeler);
    // The status line: what the last save did.
    m_durum = new QLabel;
    m_durum->setAccessibleName(QStringLiteral("Durum"));
    m_durum->setStyleSheet(QStringLiteral("font-weight: bold;"));
    dis->addWidget(m_durum);
    dis->addStretch();
}

// What the buttons and fields do.
void SatisPenceresi::baglantilari_kur()
{
    connect(m_yenile, &QPushButton::clicked, this, &SatisPenceresi::belge_no_al);
    connect(m_bul, &QPushButton::clicked, this, &SatisPenceresi::stok_bul);
    connect(m_ekle, &QPushButton::clicked, this, &SatisPenceresi::ekle);
    connect(m_sil, &QPushButton::clicked, this, &SatisPenceresi::secileni_sil);
    connect(m_duzenle_satir, &QPushButton::clicked, this, &SatisPenceresi::secileni_duzenle);
    connect(m_kaydet, &QPushButton::clicked, this, &SatisPenceresi::islemi_kaydet);
    connect(m_iptal, &QPushButton::clicked, this, &SatisPenceresi::iptal_et);
    yetki_ui::uygula(m_iptal, yetki::Hak::KayitDuzeltIptal);
    connect(m_yeni, &QPushButton::clicked, this, &SatisPenceresi::yeni_islem);
    connect(m_duzenle, &QPushButton::clicked, this, &SatisPenceresi::duzenle);
    connect(m_yazdir, &QPushButton::clicked, this, &SatisPenceresi::yazdir);
    connect(m_tamam, &QPushButton::clicked, this, &QWidget::close);
    // textEdited reports typing alone. Code that fills these fields, such as stok_secildi, has to
    // call girdi_tutarini_hesapla itself.
    for (QLineEdit* e : {m_g_fiyat, m_g_en, m_g_boy, m_g_miktar, m_g_kdv})
        connect(e, &QLineEdit::textEdited, this, &SatisPenceresi::girdi_tutarini_hesapla);
    connect(m_g_durum, &QComboBox::currentTextChanged, this, &SatisPenceresi::girdi_tutarini_hesapla);
    connect(m_tamami, &QCheckBox::toggled, this, &SatisPenceresi::odenen_guncelle);
    connect(m_odenen, &QLineEdit::textEdited, this, &SatisPenceresi::odenen_guncelle);
    // textChanged, unlike textEdited, also fires when the program sets the text, so the due date
    // follows a paid amount copied from the total.
    connect(m_odenen, &QLineEdit::textChanged, this, &SatisPenceresi::vade_guncelle);
    connect(m_genel, &QLineEdit::textChanged, this, &SatisPenceresi::vade_guncelle);
    connect(m_tarih, &QDateEdit::dateChanged, this, &SatisPenceresi::vade_guncelle);
    // This signal also comes with setDate, so vade_guncelle blocks the field's signals while it
    // writes the proposed date; otherwise its own proposal would count as chosen by hand.
    connect(m_vade, &QDateEdit::userDateChanged, this, [this] { m_vade_elle = true; });
    // Sets the starting state: without lines nothing is owed, so the due date box begins hidden.
    vade_guncelle();
}

// The saved state is not stored but read from the buttons: a hidden save button means the sale
// stands as saved or loaded. isVisibleTo answers this even before the window itself is on screen,
// where isVisible would say no.
bool SatisPenceresi::kayit_sonrasi() const
{
    return !m_kaydet->isVisibleTo(this);
}

// Gives null for a row or column outside the list. The pointer is good only until the next
// listeyi_ciz, which deletes the labels.
QLabel* SatisPenceresi::hucre(int sira, int sutun) const
{
    if (sira < 0 || sira >= int(m_hucreler.size()) || sutun < 0 || sutun >= int(m_hucreler[size_t(sira)].size()))
        return nullptr;
    return m_hucreler[size_t(sira)][size_t(sutun)];
}

void SatisPenceresi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // A window can be shown again after being hidden; centring and loading belong to the first
    // time.
    if (m_gosterildi)
        return;
    m_gosterildi = true;
    if (const QScreen* ekran = screen())
        move(ekran->availableGeometry().center() - rect().center());
    if (m_duzenleme_modu) {
        // The window is painted first and the stored sale read afterwards. The switch to view mode
        // follows 300 ms later and depends on m_yuklendi, so a failed load leaves the window as it
        // was.
        QTimer::singleShot(500, this, &SatisPenceresi::satisi_yukle);
        QTimer::singleShot(800, this, &SatisPenceresi::goruntuleme_moduna_gec);
    }
}

void SatisPenceresi::closeEvent(QCloseEvent* e)
{
    if (kaydedilmemis_satir_var() &&
        !ui_hooks::soru_hayir_varsayilan(this, QStringLiteral("Satış İşlemi"),
                                         QStringLiteral("Kaydedilmemiş satış satırları var. Pencere kapatılsın mı?"))) {
        // Ignoring the event keeps the window open; with a plain return the event would stay
        // accepted and the window would close.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

// Called after each change to the lines: it marks them as unsaved and removes the status text,
// which spoke of the earlier save.
void SatisPenceresi::satirlar_degisti()
{
    m_kaydedilmemis = true;
    m_durum->clear();
}

void SatisPenceresi::stok_sifir_uyarisi(const Satir& s)
{
    try {
        // The warning is opt-in: a missing setting, or one that is not true or false, counts as
        // off.
        const Json secenek = settings::get_setting(QStringLiteral("secenek.stok_sifir_uyar"), false);
        if (!secenek.is_boolean() || !secenek.get<bool>())
            return;
        // Sums all lines of this stock, including the one just added or changed: with lines of 3
        // and 2 pieces the balance is tested against 5. For that reason the callers run this after
        // m_satirlar has been updated.
        double alinan = 0.0;
        for (const Satir& r : m_satirlar)
            if (r.stok_kodu.trimmed() == s.stok_kodu.trimmed())
                alinan += r.miktar;
        const auto liste = stok::oku(paths::stock_file_env());
        const std::optional<stok::EksiMiktar> e = stok::eksiye_duser(*liste, s.stok_kodu, alinan);
        if (!e)
            return;
        ui_hooks::uyari(this, QStringLiteral("Stok Uyarısı"),
                        QStringLiteral("%1 (%2) stok bakiyesi sıfırın altına düşüyor.\nStokta: %3, bu satışta: %4")
                            .arg(e->ad, s.stok_kodu.trimmed(), e->stokta, e->alinan));
    } catch (const std::exception& ex) {
        // The warning is an extra: if the stock file cannot be read, the line stays in the sale
        // and the reason goes to the log.
        applog::hata(QStringLiteral("Stok uyarısı: ") + QString::fromUtf8(ex.what()));
    }
}

bool SatisPenceresi::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::Wheel && o->isWidgetType()) {
        // The wheel scrolls the line list wherever the pointer is in this window.
        auto* w = static_cast<QWidget*>(o);
        if (w->window() == this) {
            auto* we = static_cast<QWheelEvent*>(e);
            // One notch is 120 units, so a turn up gives 1 and moves the list 24 pixels up; -240
            // gives -2 and moves it 48 down.
            const int adim = we->angleDelta().y() / 120;
            if (adim != 0) {
                QScrollBar* bar = m_alan->verticalScrollBar();
                bar->setValue(bar->value() - adim * bar->singleStep());
            }
            // Taking the event also keeps the wheel from changing a date or combo box that happens
            // to lie under the pointer.
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonPress && o->isWidgetType()) {
        const QVariant sira = o->property(SIRA_OZELLIGI);
        // A second sales window has cells with the same property, and its filter sees this click
        // too; the window test leaves each click to its own list.
        if (sira.isValid() && static_cast<QWidget*>(o)->window() == this) {
            satir_sec(sira.toInt());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

Girdi SatisPenceresi::girdi() const
{
    Girdi g;
    g.stok_kodu = m_g_kod->text();
    g.stok_adi = m_g_ad->text();
    g.birim = m_g_birim->currentText();
    g.fiyat = m_g_fiyat->text();
    g.en = m_g_en->text();
    g.boy = m_g_boy->text();
    g.miktar = m_g_miktar->text();
    g.kdv = m_g_kdv->text();
    g.kdv_durumu = m_g_durum->currentText();
    return g;
}

// Shows a preview for the input line; the amount stored in a line comes from satir_olustur when it
// is added.
void SatisPenceresi::girdi_tutarini_hesapla()
{
    m_g_tutar->setText(girdi_tutari(girdi()));
}

void SatisPenceresi::girdiyi_temizle()
{
    for (QLineEdit* e : {m_g_kod, m_g_ad, m_g_fiyat, m_g_en, m_g_boy, m_g_miktar, m_g_kdv})
        e->clear();
    m_g_durum->setCurrentIndex(0); // "KDV Hariç"
    m_g_tutar->clear();
}

void SatisPenceresi::belge_no_al()
{
    const depo::Deger<QString> no = belge_no_uret(m_klasor);
    // On failure the number already in the field is left alone.
    if (!no.ok()) {
        ui_hooks::goster(this, no.sonuc);
        return;
    }
    m_belge_no->setText(no.deger);
}

void SatisPenceresi::stok_bul()
{
    auto* secici = new StokSecici(this);
    connect(secici, &StokSecici::stokSecildi, this, &SatisPenceresi::stok_secildi);
    secici->ac();
}

void SatisPenceresi::stok_secildi(const Json& kayit)
{
    const Girdi g = stok_satirindan(kayit);
    // Code and price of the card are remembered together, so that ekle can tell whether the line
    // being added still belongs to this card.
    m_secici_kodu = g.stok_kodu.trimmed();
    m_secici_fiyati = QString::fromStdString(kayit.value("unit_price_dec", std::string()));
    m_g_kod->setText(g.stok_kodu);
    m_g_ad->setText(g.stok_adi);
    m_g_fiyat->setText(g.fiyat);
    m_g_birim->setCurrentText(g.birim);
    m_g_miktar->setText(g.miktar);
    m_g_en->setText(g.en);
    m_g_boy->setText(g.boy);
    m_g_kdv->setText(g.kdv);
    // A status the box does not know gives -1, which would empty the selection; the first entry is
    // taken instead.
    const int i = m_g_durum->findText(g.kdv_durumu);
    m_g_durum->setCurrentIndex(i >= 0 ? i : 0);
    girdi_tutarini_hesapla();
}

// Checks the input line step by step and leaves its text in place on each refusal, so that it can
// be corrected. Once the line is accepted, it enters m_satirlar and then the display is rebuilt.
// satir_ekle_ve_don relies on this: an unchanged number of lines means refusal.
void SatisPenceresi::ekle()
{
    try {
        bool ok = false;
        Satir s = satir_olustur(girdi(), &ok);
        // The card price is attached only while the code is still the picked one; if another code
        // was typed over it, the remembered price would be that of a different card.
        if (s.stok_kodu.trimmed() == m_secici_kodu && !m_secici_kodu.isEmpty())
            s.kart_fiyati = m_secici_fiyati;
        if (!ok) {
            ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Stok kodu ve stok adı boş olamaz!"));
            return;
        }
        const QString sorun = girdi_denetle(girdi());
        if (!sorun.isEmpty()) {
            ui_hooks::uyari(this, QStringLiteral("Uyarı"), sorun);
            return;
        }
        if (!tutar_hesaplanir(s)) {
            ui_hooks::hata(this, QStringLiteral("Hata"), QStringLiteral("Satış eklenirken bir sorun oluştu."));
            return;
        }
        // Asked before the insertion, so a refusal leaves the list untouched, and the approval
        // mark is copied into the list with the line.
        if (!fiyat_alti_onayi(this, m_klasor, {&s}))
            return;
        // New lines go to the top, where they are in view without scrolling.
        m_satirlar.insert(m_satirlar.begin(), s);
        if (m_secili >= 0)
            ++m_secili; // the selected line moved one down
        satirlar_degisti();
        listeyi_ciz();
        toplamlari_hesapla();
        girdiyi_temizle();
        // The next line starts with the unit of the card chosen for it, not this line's.
        m_g_birim->setCurrentText(QStringLiteral("Adet"));
        stok_sifir_uyarisi(s);
    } catch (const std::exception&) {
        ui_hooks::hata(this, QStringLiteral("Hata"), QStringLiteral("Satış eklenirken bir sorun oluştu."));
    }
}

// Shared by mouse clicks, the arrow keys and undo. View mode and indexes outside the list are
// ignored. The rows are only recoloured, not rebuilt, which matters for a click: the pressed label
// must still exist when the event filter returns.
void SatisPenceresi::satir_sec(int sira)
{
    if (m_goruntuleme || sira < 0 || sira >= int(m_satirlar.size()))
        return;
    m_secili = sira;
    m_sil->setEnabled(true);
    m_duzenle_satir->setEnabled(true);
    renkleri_ciz();
}

void SatisPenceresi::secileni_sil()
{
    if (m_secili < 0 || m_secili >= int(m_satirlar.size()))
        return;
    m_satirlar.erase(m_satirlar.begin() + m_secili);
    satirlar_degisti();
    // Cleared before the list is drawn, or the row that moved up into this place would appear
    // selected.
    m_secili = -1;
    m_sil->setEnabled(false);
    m_duzenle_satir->setEnabled(false);
    listeyi_ciz();
    toplamlari_hesapla();
}

void SatisPenceresi::secileni_duzenle()
{
    if (m_secili < 0 || m_secili >= int(m_satirlar.size()))
        return;
    // An editor still open for another line is closed first, so that there is one at a time.
    if (m_duzenleyici)
        m_duzenleyici->close();
    // The editor refers to its line by index, fixed here, since the selection may differ by the
    // time "Uygula" is pressed.
    const int sira = m_secili;
    m_duzenleyici = new SatirDuzenleyici(m_satirlar[size_t(sira)], this);
    m_duzenleyici->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_duzenleyici, &SatirDuzenleyici::uygulandi, this, [this, sira](const Girdi& g) {
        try {
            // The list may have become shorter while the editor was open; an index past its end
            // drops the change.
            if (sira >= int(m_satirlar.size()))
                return;
            // The new line is built beside the old one and replaces it only after the amount and
            // price checks, so a refusal keeps the old line whole.
            Satir yeni = satir_duzenle(m_satirlar[size_t(sira)], g);
            if (!tutar_hesaplanir(yeni)) {
                ui_hooks::hata(this, QStringLiteral("Hata"),
                               QStringLiteral("Satır güncelleme hatası: tutar hesaplanamayacak kadar büyük."));
                return;
            }
            if (!fiyat_alti_onayi(this, m_klasor, {&yeni}))
                return;
            m_satirlar[size_t(sira)] = yeni;
            satirlar_degisti();
            listeyi_ciz();
            toplamlari_hesapla();
            stok_sifir_uyarisi(yeni);
        } catch (const std::exception& e) {
            ui_hooks::hata(this, QStringLiteral("Hata"),
                           QStringLiteral("Satır güncelleme hatası: ") + QString::fromUtf8(e.what()));
        }
    });
    m_duzenleyici->show();
}

void SatisPenceresi::listeyi_ciz()
{
    // The input line is left alone here: a stock picked but not yet added survives deleting or
    // editing another row ("Ekle" clears the input line itself).
    for (auto& satir : m_hucreler)
        for (QLabel* l : satir)
            delete l;
    m_hucreler.clear();
    for (int i = 0; i < int(m_satirlar.size()); ++i) {
        const QStringList metinler = hucre_metinleri(i, m_satirlar[size_t(i)]);
        std::vector<QLabel*> hucreler;
        for (int j = 0; j < metinler.size(); ++j) {
            auto* l = new QLabel;
            l->setFixedSize(sutun_genislikleri()[j], SATIR_YUKSEKLIGI);
            hucre_metni(l, metinler[j], sutun_genislikleri()[j]);
            // Read by eventFilter. The indexes are fresh after each redraw, so inserting or
            // deleting a line cannot leave a cell pointing at its old row.
            l->setProperty(SIRA_OZELLIGI, i);
            // Columns 4 and 10 are price and amount, right-aligned so that their decimals stand
            // under each other.
            if (j == 4 || j == 10)
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_liste_izgara->addWidget(l, i, j);
            hucreler.push_back(l);
        }
        m_hucreler.push_back(std::move(hucreler));
    }
    // An empty twelfth column takes the spare width, so the fixed columns stay at the left under
    // their headings.
    m_liste_izgara->setColumnStretch(11, 1);
    if (m_secili >= int(m_satirlar.size()))
        m_secili = -1;
    renkleri_ciz();
}

// Colours follow from m_goruntuleme and m_secili alone, so it can be called after either changes.
// With row 2 selected, rows 0 and 4 are white, 1 and 3 grey, and 2 is light blue.
void SatisPenceresi::renkleri_ciz()
{
    for (int i = 0; i < int(m_hucreler.size()); ++i) {
        QString arka, yazi;
        if (m_goruntuleme) {
            arka = QStringLiteral("#f0f0f0");
            yazi = QStringLiteral("#808080");
        } else {
            // White until a row is selected; then the others alternate white and #f0f0f0.
            if (m_secili < 0)
                arka = QStringLiteral("white");
            else
                arka = i == m_secili ? QStringLiteral("#add8e6")
                                     : (i % 2 ? QStringLiteral("#f0f0f0") : QStringLiteral("white"));
            yazi = QStringLiteral("blue");
        }
        const QString stil =
            QStringLiteral("border: 1px solid #a0a0a0; padding: 1px 3px; background: %1; color: %2;").arg(arka, yazi);
        for (QLabel* l : m_hucreler[size_t(i)])
            l->setStyleSheet(stil);
    }
}

void SatisPenceresi::toplamlari_hesapla()
{
    // The stored rules (each line's VAT rounded), so the screen shows what is saved.
    const Toplamlar t = toplamlar(m_satirlar);
    m_toplam->setText(para_metni(t.toplam, 2));
    m_kdv_toplam->setText(para_metni(t.kdv_tutari, 2));
    m_genel->setText(para_metni(t.genel_toplam, 2));
    // With "Tamamı Ödendi" ticked the paid amount follows the total. The new total has already
    // triggered vade_guncelle with the old payment; this setText triggers it again with the
    // matching one.
    if (m_tamami->isChecked())
        m_odenen->setText(m_genel->text());
}

void SatisPenceresi::odenen_guncelle()
{
    // While the box is ticked, a typed amount is replaced by the total at once. setText does not
    // emit textEdited, so this slot does not call itself.
    if (m_tamami->isChecked())
        m_odenen->setText(m_genel->text());
}

bool SatisPenceresi::vade_gorunur() const
{
    // isHidden tells whether the box was hidden on purpose; isVisible would also be false while
    // the whole window is not shown.
    return m_vade_kutusu && !m_vade_kutusu->isHidden();
}

void SatisPenceresi::vade_guncelle()
{
    if (!m_vade)
        return;
    // A paid amount that cannot be read counts as 0 while it is being typed; islemi_kaydet refuses
    // it later.
    const double kalan = toplamlar(m_satirlar).genel_toplam - sayi_denetle(m_odenen->text()).value_or(0.0);
    // The limit of half a kuruş absorbs rounding noise of the subtraction: 100.00 less 99.99
    // leaves about 0.01 and shows the box, a remainder such as 0.0000001 does not.
    m_vade_kutusu->setVisible(kalan > 0.005);
    if (!m_vade_elle) {
        // This runs on each keystroke in the paid amount, so the account's term is read once and
        // kept until the account changes; a negative value stands for not read yet.
        if (m_vade_gunu < 0 || m_vade_kodu != m_cari_kodu) {
            m_vade_kodu = m_cari_kodu;
            m_vade_gunu = vade::hesabin_vade_gunu(m_klasor, m_cari_kodu);
        }
        const QSignalBlocker engel(m_vade);
        m_vade->setDate(vade::vade_tarihi(m_tarih->date(), m_vade_gunu));
    }
}

void SatisPenceresi::vade_ekle(int gun)
{
    // Counted from the sale date, not from the date shown: pressing +30 twice still gives 30 days,
    // and +60 after +30 gives 60.
    m_vade->setDate(vade::vade_tarihi(m_tarih->date(), gun));
    // Set explicitly, because setDate emits nothing when the date is already the same; the choice
    // must still hold when the sale date changes later.
    m_vade_elle = true;
}

// Besides the buttons this sets the state that kayit_sonrasi reports, on which the shortcuts for
// saving and printing and the question at Escape depend.
void SatisPenceresi::dugme_seti(bool kayit_sonrasi)
{
    m_kaydet->setVisible(!kayit_sonrasi);
    for (QPushButton* b : {m_iptal, m_yeni, m_duzenle, m_yazdir, m_tamam})
        b->setVisible(kayit_sonrasi);
}

void SatisPenceresi::duzenlenebilir(bool evet)
{
    // Set first, because renkleri_ciz at the end chooses the grey colours by it and satir_sec
    // refuses selections by it.
    m_goruntuleme = !evet;
    // Line edits become read-only, so their text can still be selected and copied; the other
    // widgets are disabled as a whole.
    for (QLineEdit* e :
         {m_saat, m_belge_no, m_aciklama, m_g_kod, m_g_ad, m_g_fiyat, m_g_en, m_g_boy, m_g_miktar, m_g_kdv, m_odenen})
        e->setReadOnly(!evet);
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_tarih, m_odeme, m_g_birim, m_g_durum, m_tamami, m_yenile, m_bul, m_ekle})
        w->setEnabled(evet);
    m_vade_kutusu->setEnabled(evet);
    if (!evet) {
        m_secili = -1;
        m_sil->setEnabled(false);
        m_duzenle_satir->setEnabled(false);
    }
    renkleri_ciz();
}

// Saves in three stages: check the typed fields and ask for approvals, build the record, then test
// its number against the stored sales and write it. Each refusal returns before the write, with
// the window still editable. The owner fields, the unsaved mark and the buttons change only after
// the write has succeeded, so a failed save can simply be repeated.
void SatisPenceresi::islemi_kaydet()
{
    try {
        // Typed header fields are checked before anything is built; nothing is written on a bad one.
        if (!text::tarih_oku(m_tarih->text() + QLatin1Char(' ') + m_saat->text())) {
            ui_hooks::uyari(this, QStringLiteral("Uyarı"),
                            QStringLiteral("İşlem Tarihi geçerli bir gün ve saat değil: %1 %2")
                                .arg(m_tarih->text(), m_saat->text()));
            return;
        }
        const std::optional<double> odenen = sayi_denetle(m_odenen->text());
        // The order protects the access: a number that cannot be read ends the test before the
        // value is used. The message below is chosen in the same order.
        if (!odenen || *odenen < 0 || !money::tutar_kesin(*odenen)) {
            ui_hooks::uyari(this, QStringLiteral("Uyarı"),
                            !odenen ? QStringLiteral("Ödenen Tutar geçerli bir sayı değil: %1").arg(m_odenen->text())
                            : *odenen < 0 ? QStringLiteral("Ödenen Tutar eksi olamaz.")
                                          : QStringLiteral("Ödenen Tutar çok büyük; kuruşları doğru saklanamaz."));
            return;
        }
        const double genel = toplamlar(m_satirlar).genel_toplam;
        // Paying more than the total is possible, but needs a clear yes; the default answer is no.
        if (odenen_toplami_asiyor(*odenen, genel) &&
            !ui_hooks::soru_hayir_varsayilan(
                this, QStringLiteral("Ödenen Tutar"),
                QStringLiteral("Ödenen tutar (%1) genel toplamdan (%2) fazla.\nBu tutar yine de tahsil edilsin mi?")
                    .arg(money::para_metni_yuvarla_cift(*odenen, true), money::para_metni_yuvarla_cift(genel, true))))
            return;
        // Pointers into m_satirlar, so an approval is marked on the window's own lines. They stay
        // valid because the list does not change in between.
        std::vector<Satir*> satirlar;
        for (Satir& x : m_satirlar)
            satirlar.push_back(&x);
        if (!fiyat_alti_onayi(this, m_klasor, satirlar))
            return;
        Baslik b;
        b.cari_kodu = m_cari_kodu;
        b.unvan = m_unvan;
        b.musteri_grubu = m_grup_adi;
        b.tarih = m_tarih->text();
        b.saat = m_saat->text();
        b.belge_no = m_belge_no->text();
        b.aciklama = m_aciklama->text();
        b.odeme_sekli = m_odeme->currentText();
        b.odenen = m_odenen->text();
        Json kayit = satis_kaydi_olustur(b, m_satirlar, QDateTime::currentDateTime());
        // A sale paid in full is due on the day the save gives it (its date plus the term).
        if (vade_gorunur()) {
            const QString red = vade::vade_denetle(m_tarih->date(), m_vade->date());
            if (!red.isEmpty()) {
                ui_hooks::uyari(this, QStringLiteral("Uyarı"), red);
                return;
            }
            kayit[A::vade_tarihi] = vade::tarih_metni(m_vade->date()).toStdString();
        }
        const QString kod = m_cari_kodu.trimmed(), no = m_belge_no->text().trimmed();
        if (!m_teklif_no.isEmpty()) {
            // A quote becomes one sale: another stored sale made from it stops this one.
            const QString baska = teklif_satislari(m_klasor).value(m_teklif_no);
            // If the quote became sale 5, saving sale 5 again passes while the account has it
            // stored; saving under number 6 is stopped.
            if (!baska.isEmpty() && !(baska == no && satis_var(m_klasor, kod, no))) {
                ui_hooks::uyari(this, QStringLiteral("Uyarı"),
                                QStringLiteral("Bu teklif zaten %1 satışına dönüştürüldü.").arg(baska));
                return;
            }
            kayit[A::teklif_no] = m_teklif_no.toStdString();
        }

        // Saving under the number of another stored sale of this account would replace it; a number
        // another account's sale has would make two sales share it.
        const bool kendi = kod == m_sahip_kod && no == m_sahip_no;
        if (!kod.isEmpty() && !no.isEmpty() && !kendi) {
            const NoKullanimi n = satis_no_kullanimi(m_klasor, kod, no);
            // The two cases differ in their result: within the same account the stored sale is
            // replaced, with another account both sales stay and share the number.
            if (n.bu_hesapta &&
                !ui_hooks::soru_hayir_varsayilan(this, QStringLiteral("Satış Kaydı"),
                                                 QStringLiteral("Bu cariye ait %1 numaralı kayıtlı bir satış var.\n"
                                                                "Kayıtlı satış bu satışla değiştirilsin mi?")
                                                     .arg(no)))
                return;
            if (!n.bu_hesapta && !n.baska_kod.isEmpty() &&
                !ui_hooks::soru_hayir_varsayilan(
                    this, QStringLiteral("Satış Kaydı"),
                    QStringLiteral("%1 numarası başka bir carinin (%2) kayıtlı satışında kullanılıyor.\n"
                                   "Bu satış yine de bu numarayla kaydedilsin mi?")
                        .arg(no, n.baska_kod)))
                return;
        }

        // The window's own stored sale is saved only over the version it opened or last saved.
        const depo::Surum acilan = kendi ? m_sahip_surum : depo::Surum{};
        KayitSonucu ks = kaydi_yaz_cariye_ve_dosyaya(m_klasor, kayit, acilan, false, true);
        // If the write failed on a damaged file and the user had it recovered, the same record is
        // written once more. A second failure is reported below like any other.
        if (ui_hooks::bozuk_dosyayi_kurtar(this, ks.sonuc.bozuk_dosya))
            ks = kaydi_yaz_cariye_ve_dosyaya(m_klasor, kayit, acilan, false, true);
        const IslemSonucu& s = ks.sonuc;
        if (!s.ok()) {
            ui_hooks::goster(this, s);
            return;
        }
        for (Satir& x : m_satirlar)
            x.fiyat_onayli = false; // the approval counted for this save
        m_sahip_kod = kod;
        m_sahip_no = no;
        // The version just written becomes the one the next save compares with; keeping the old
        // one would make the window's own change look like somebody else's.
        m_sahip_surum = ks.surum;
        m_kaydedilmemis = false;
        m_durum->setText(no.isEmpty() ? QStringLiteral("Satış kaydedildi.")
                                      : QStringLiteral("Satış kaydedildi: %1").arg(no));
        // Done last: it turns kayit_sonrasi true, by which "Kaydet ve Fişi Göster" knows that the
        // slip can be opened.
        dugme_seti(true);
    } catch (const std::exception& e) {
        ui_hooks::hata(this, QStringLiteral("Hata"),
                       QStringLiteral("İşlem kaydı hatası: ") + QString::fromUtf8(e.what()));
    }
}

// Cancels the stored sale named by the account and the number in the field. The user confirms
// first and the right is checked after that, so no manager is called for a cancellation the user
// then gives up.
void SatisPenceresi::iptal_et()
{
    const QString kod = m_cari_kodu.trimmed(), no = m_belge_no->text().trimmed();
    if (kod.isEmpty() || no.isEmpty()) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Cari kodu veya belge numarası boş!"));
        return;
    }
    if (!ui_hooks::soru(this, QStringLiteral("Satış İptali"),
                        QStringLiteral("Satış işlemini tamamen iptal etmek istediğinize emin misiniz?")))
        return;
    yetki_ui::Onay onay; // a manager's approval counts for this one cancellation
    if (!yetki_ui::izin_al(this, m_klasor, yetki::Hak::KayitDuzeltIptal, true, &onay))
        return;
    // The qualified name is needed: inside this method a plain iptal_et would mean the method
    // itself. Reason and approval are passed on, and the retry after a recovered file uses the
    // same ones without asking again.
    IptalSonucu s = satis::iptal_et(m_klasor, kod, no, onay.neden, onay.verildi);
    if (ui_hooks::bozuk_dosyayi_kurtar(this, s.sonuc.bozuk_dosya))
        s = satis::iptal_et(m_klasor, kod, no, onay.neden, onay.verildi);
    if (!s.sonuc.ok()) {
        ui_hooks::goster(this, s.sonuc);
        return;
    }
    // The window no longer owns a stored sale, so saving these lines again goes through the number
    // check like a new sale.
    if (kod == m_sahip_kod && no == m_sahip_no) {
        m_sahip_kod.clear();
        m_sahip_no.clear();
    }
    // Success without a removal means that no such sale was stored; this gets its own message,
    // since nothing was cancelled.
    if (!s.kaldirildi) {
        ui_hooks::bilgi(this, QStringLiteral("Bilgi"),
                        QStringLiteral("İptal edilecek kayıtlı satış bulunamadı: ") + no);
        return;
    }
    ui_hooks::bilgi(this, QStringLiteral("Bilgi"), QStringLiteral("Satış iptal edildi."));
}

// Returns the window to an empty sale for the same account. The lines go first, because the date
// and amount fields trigger vade_guncelle, which calculates from them. Number, quote and ownership
// are dropped as well; keeping the ownership would let the new sale pass for an update of the old
// one.
void SatisPenceresi::yeni_islem()
{
    // Keeps a view-mode switch still waiting on its timer from locking the new sale.
    m_yuklendi = false;
    m_satirlar.clear();
    m_kaydedilmemis = false;
    m_durum->clear();
    m_secili = -1;
    m_sil->setEnabled(false);
    m_duzenle_satir->setEnabled(false);
    m_aciklama->clear();
    m_sahip_kod.clear();
    m_sahip_no.clear();
    m_teklif_no.clear();
    duzenlenebilir(true);
    listeyi_ciz();
    m_tamami->setChecked(false);
    m_toplam->setText(QStringLiteral("0,00 TL"));
    m_kdv_toplam->setText(QStringLiteral("0,00 TL"));
    m_genel->setText(QStringLiteral("0,00 TL"));
    m_odenen->setText(QStringLiteral("0,00 TL"));
    m_odeme->setCurrentText(QStringLiteral("Nakit"));
    // Released before the sale date is set, so that the due date is proposed again from the
    // account's term.
    m_vade_elle = false;
    m_tarih->setDate(QDate::currentDate());
    m_saat->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    // Called explicitly, because setDate emits nothing if the sale was already dated today.
    vade_guncelle();
    girdiyi_temizle();
    m_g_birim->setCurrentText(QStringLiteral("Adet"));
    // Emptied before a new number is asked for: if none can be made, the field stays empty and
    // does not keep the number of the finished sale.
    m_belge_no->clear();
    belge_no_al();
    dugme_seti(false);
}

void SatisPenceresi::duzenle()
{
    m_yuklendi = false; // "DÜZENLE" before the switch to view mode: the switch no longer happens
    if (!m_sahip_no.isEmpty()) {
        // The paid amount stays as saved (its payment is posted; saving again posts only what is
        // added). "Tamamı" is let go, so that added lines do not count as paid unasked.
        const QSignalBlocker engel(m_tamami);
        m_tamami->setChecked(false);
    }
    // The owner fields stay as they are, so the next save updates the stored sale and compares its
    // version.
    duzenlenebilir(true);
    dugme_seti(false);
}

void SatisPenceresi::yazdir()
{
    // Tested here as well, because the number can be missing even in a saved window and the print
    // dialog finds its document by it.
    if (m_belge_no->text().trimmed().isEmpty()) {
        ui_hooks::uyari(this, QStringLiteral("Yazdırma"), QStringLiteral("Belge No boş olamaz."));
        return;
    }
    ac_yazdir_penceresi(m_belge_no->text().trimmed(), this, m_klasor);
}

// Fills the window from the stored sale, fetched again in full; the constructor had taken only the
// account from it. The lines are set before the totals are calculated, and the paid amount after
// them, so that nothing derived overwrites the stored payment. A failure shows its reason and
// leaves m_yuklendi unset.
void SatisPenceresi::satisi_yukle()
{
    try {
        const AcilanSatis a = satisi_ac(m_klasor, m_acilan_no, m_acilan_kod);
        if (!a.sonuc.ok()) {
            ui_hooks::goster(this, a.sonuc);
            return;
        }
        const SaklananSatis& k = a.satis;
        m_cari_kodu = k.cari_kodu;
        m_unvan = k.unvan;
        m_grup_adi = k.grup;
        m_kod->setText(m_cari_kodu);
        m_unvan_alani->setText(m_unvan);
        m_grup->setText(m_grup_adi);
        m_belge_no->setText(k.belge_no);
        m_odeme->setCurrentText(k.odeme_sekli);
        m_aciklama->setText(k.aciklama);
        // The stored date and time, so that saving the edited sale keeps them.
        if (k.gun.isValid()) {
            // Setting the date already proposes a due date; the stored one below replaces it.
            m_tarih->setDate(k.gun);
            if (!k.saat.isEmpty())
                m_saat->setText(k.saat);
        }
        m_satirlar = k.satirlar;
        // The stored due date is kept when the edited sale is saved again, unless changed.
        m_vade_elle = k.vade.isValid();
        if (k.vade.isValid())
            m_vade->setDate(k.vade);
        m_kaydedilmemis = false;
        m_secili = -1;
        listeyi_ciz();
        toplamlari_hesapla();
        m_tamami->setChecked(false);
        // What was paid for the sale; saving posts only what is added to it.
        m_odenen->setText(money::para_metni_yuvarla_cift(k.odenen, true));
        m_sahip_kod = m_cari_kodu;
        m_sahip_no = m_belge_no->text().trimmed();
        // The version read together with the data; the next save is measured against it to notice
        // a change made elsewhere meanwhile.
        m_sahip_surum = a.surum;
        m_teklif_no = k.teklif_no;
        // Set after all fields are filled, so that an exception on the way leaves the window out
        // of view mode.
        m_yuklendi = true;
        // A loaded sale counts as saved: printing, cancelling and "DÜZENLE" are offered, saving is
        // not.
        dugme_seti(true);
    } catch (const std::exception& e) {
        ui_hooks::hata(this, QStringLiteral("Hata"),
                       QStringLiteral("Satış verisi yüklenemedi:\n") + QString::fromUtf8(e.what()));
    }
}

// Replaces all lines at once, for a quote turned into a sale and also for the undo of a deleted
// line. The selection is dropped, since the indexes may have moved; the undo selects its line
// again afterwards. Ownership, payment and document number are not touched.
void SatisPenceresi::hazir_satis(const std::vector<Satir>& satirlar, const QString& aciklama, const QString& teklif_no)
{
    m_satirlar = satirlar;
    m_kaydedilmemis = !m_satirlar.empty(); // lines that came from a quote are not saved yet
    m_secili = -1;
    m_aciklama->setText(aciklama);
    m_teklif_no = teklif_no.trimmed();
    listeyi_ciz();
    toplamlari_hesapla();
}

void SatisPenceresi::goruntuleme_moduna_gec()
{
    // Runs from the timer started in showEvent. The flag is unset if loading failed, or if
    // "DÜZENLE" or "YENİ İŞLEM" was pressed first; the fields then stay open.
    if (m_yuklendi)
        duzenlenebilir(false);
}
