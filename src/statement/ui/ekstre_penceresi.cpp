/*
 * Shows one account's statement in a window, with criteria on the left, rows in a table and four
 * totals underneath, and exports it to PDF, workbook or printer. Buttons, exports and store
 * notices all lead to rapor_olustur, which reads the widgets through kriterler, replaces m_rapor
 * and fills the table and totals from it. The exports write from m_rapor, so they run
 * rapor_olustur first and stop when it returns false. Notices from the store pass through a short
 * timer before they cause a new report, and a deleted account empties the window instead.
 * m_raporlandi keeps notices from building a report before one has been made.
 */
#include "statement/ui/ekstre_penceresi.h"
#include "common/belge_dosyasi.h"
#include "common/depo_izleyici.h"
#include "common/ui/pdf_gosterici.h"
#include "common/ui/tarih_alani.h"
#include "common/ui/uzun_hucre.h"
#include "common/ui_hooks.h"
#include "platform/pdf_viewer.h"
#include "platform/shell.h"
#include "statement/ekstre_excel.h"
#include "statement/ui/ekstre_kisayollari.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopWidget>
#include <QFileInfo>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace ekstre;

namespace {

// Colours of a criterion's field while its box is ticked and, below, while it is not; kutu_bagla
// sets them together with the enabled state.
const char ACIK_STIL[] = "background-color: #ffff99; color: #0048ff;";
const char KAPALI_STIL[] = "background-color: #f0f0f0; color: black;";
// The columns' widths; a column whose heading or texts need more in the face on screen is widened.
const int GENISLIKLER[SUTUN_SAYISI] = {72, 65, 255, 70, 100, 80, 80, 220};
// "Belge No" gives up room down to this so that "Açıklama" keeps its width in the window.
const int BELGE_NO_EN_AZ = 85;
// Floor for the description. When the other columns leave less than 85 + 120 = 205 pixels,
// sutunlari_sigdir stops shrinking and the table scrolls sideways.
const int ACIKLAMA_EN_AZ = 120;

// Windows: the viewer program's print dialog. Elsewhere the Qt print dialog of the PDF viewer
// code, and the printer, copies and pages chosen there.
IslemSonucu varsayilan_yazdir(QWidget* ebeveyn, const QString& pdf)
{
    // The parent widget goes unused on this branch. A failure's text comes back through `h` and
    // becomes the result's message, which yazdir shows.
    if (platform::yazdirma_dialogu_sunar()) {
        std::string h;
        if (platform::ekstre_yazdirma_dialogu(pdf.toStdString(), &h))
            return IslemSonucu::tamam();
        return IslemSonucu::hata(QStringLiteral("Yazdırma Hatası"), QString::fromStdString(h));
    }
    return pdf_gosterici::yazdirma_dialogu(ebeveyn, pdf, QStringLiteral("Yazdır"));
}

// The band's document sign, drawn: no face on a plain system has the "🗎" character.
QPixmap belge_isareti(int boy, qreal olcek)
{
    // The pixmap is allocated in device pixels and then given the scale, so the drawing below
    // works in logical units: boy 20 at scale 2 gives 40 x 40 pixels, still painted as 20 x 20.
    // Without the ratio the sign would cover a quarter of the pixmap.
    QPixmap p(QSize(boy, boy) * olcek);
    p.setDevicePixelRatio(olcek);
    // A new pixmap's contents are undefined, so it is cleared before the painter starts;
    // transparency lets the band's green show through.
    p.fill(Qt::transparent);
    QPainter r(&p);
    r.setRenderHint(QPainter::Antialiasing);
    QPen kalem(Qt::white, qMax(1.2, boy / 14.0));
    kalem.setJoinStyle(Qt::RoundJoin);
    r.setPen(kalem);
    // The shape is designed on a 20-unit grid and scaled by s: the sheet runs from 4 to 16 across
    // and from 2 to 18 down, with a corner fold of 5. At boy = 30, s is 1.5 and the sheet measures
    // 18 x 24.
    const qreal s = boy / 20.0, kat = 5 * s;
    const QRectF k(4 * s, 2 * s, 12 * s, 16 * s);
    QPainterPath sayfa;
    sayfa.moveTo(k.topLeft());
    sayfa.lineTo(k.right() - kat, k.top());
    sayfa.lineTo(k.right(), k.top() + kat);
    sayfa.lineTo(k.bottomRight());
    sayfa.lineTo(k.bottomLeft());
    sayfa.closeSubpath();
    r.drawPath(sayfa);
    const QPointF kivrim[3] = {
        {k.right() - kat, k.top()}, {k.right() - kat, k.top() + kat}, {k.right(), k.top() + kat}};
    r.drawPolyline(kivrim, 3);
    for (int i = 0; i < 3; ++i) {
        // On the 20-unit grid the three text lines lie at 10, 13 and 16, below the fold that ends
        // at 7 and above the sheet's edge at 18.
        const qreal y = k.top() + 8 * s + i * 3 * s;
        r.drawLine(QPointF(k.left() + 2.5 * s, y), QPointF(k.right() - 2.5 * s, y));
    }
    return p;
}

// A total's label starts with the same "0,00 TL" that hesap_silindi puts back, so an empty window
// looks alike before a report and after a deletion.
QLabel* deger_etiketi(const QString& renk)
{
    auto* l = new QLabel(QStringLiteral("0,00 TL"));
    l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold; font-size: 11pt;").arg(renk));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

// Creates the widgets first and calls degisiklikleri_dinle last, because its callbacks write to
// the table, the totals and the note. No report is run here, so the table starts empty.
EkstrePenceresi::EkstrePenceresi(const QString& klasor, const Hesap& hesap, const QString& resim_klasoru,
                                 QWidget* parent)
    : QWidget(parent), m_klasor(klasor), m_hesap(hesap),
      m_dosya_ac([](const QString& yol) { platform::ac(yol.toStdString()); }), m_yazdir(&varsayilan_yazdir)
{
    setWindowTitle(QStringLiteral("Cari Hesap Ekstresi (Detaylı)"));
    // The sizes and column widths are made for a 9-point face.
    QFont yazi = font();
    yazi.setPointSize(9);
    setFont(yazi);
    resize(1024, 670);
    if (QScreen* ekran = QGuiApplication::primaryScreen()) {
        const QRect r = ekran->availableGeometry();
        // Centres on the area left free by the desktop's own bars. On a free area of 1920 x 1040
        // at the origin the centre is (959, 519), which puts the corner at (447, 184).
        move(r.center() - QPoint(width() / 2, height() / 2));
    }

    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->setSpacing(0);

    auto* bant = new QWidget;
    bant->setObjectName(QStringLiteral("ust_bant"));
    bant->setAttribute(Qt::WA_StyledBackground, true);
    // The id selector keeps the colour on the band itself; a rule without a selector would reach
    // the labels inside it too. The left column and the summary band do the same.
    bant->setStyleSheet(QStringLiteral("#ust_bant { background-color: #2ca62c; }"));
    auto* bant_d = new QHBoxLayout(bant);
    bant_d->setContentsMargins(6, 6, 6, 6);
    bant_d->setSpacing(4);
    auto* bant_yazi = new QLabel(QStringLiteral("CARİ HESAP EKSTRESİ (DETAYLI)"));
    bant_yazi->setObjectName(QStringLiteral("ust_bant_yazisi"));
    bant_yazi->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 14pt;"));
    auto* isaret = new QLabel;
    isaret->setObjectName(QStringLiteral("ust_bant_isareti"));
    const int isaret_boyu = bant_yazi->fontMetrics().height();
    isaret->setPixmap(belge_isareti(isaret_boyu, devicePixelRatioF()));
    isaret->setAccessibleName(QStringLiteral("Belge"));
    bant_d->addWidget(isaret);
    bant_d->addWidget(bant_yazi, 1);
    dis->addWidget(bant);

    m_not = new QLabel;
    m_not->setObjectName(QStringLiteral("ekstre_notu"));
    m_not->setStyleSheet(QStringLiteral("background: #FFF3CD; color: black; padding: 4px;"));
    // Hidden explicitly, so that not_metni returns an empty text until hesap_silindi shows the
    // note.
    m_not->hide();
    dis->addWidget(m_not);

    auto* orta = new QHBoxLayout;
    orta->setSpacing(0);
    // The column scrolls rather than push the window past its size where the system's face is large.
    auto* kaydirma = new QScrollArea;
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidgetResizable(true);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QWidget* sol = sol_sutun(resim_klasoru);
    // The vertical bar's width is reserved from the start. With the horizontal bar switched off, a
    // bar appearing inside a width of just 330 would cover part of the fields with no way to
    // scroll to them.
    kaydirma->setFixedWidth(sol->width() + kaydirma->verticalScrollBar()->sizeHint().width());
    kaydirma->setStyleSheet(QStringLiteral("QScrollArea { background-color: #dceeff; }"));
    kaydirma->setWidget(sol);
    orta->addWidget(kaydirma);

    m_tablo = new QTableWidget(0, SUTUN_SAYISI);
    m_tablo->setObjectName(QStringLiteral("ekstre_tablosu"));
    m_tablo->setAccessibleName(QStringLiteral("Ekstre"));
    // These captions, GENISLIKLER and each row's hucre share one column index, so adding or moving
    // a column means changing all of them together.
    const char* const basliklar[SUTUN_SAYISI] = {"  Tarih",       "  Saat",  "  Belge No", "  İşlem Tipi",
                                                 "  Ödeme Şekli", "Borç   ", "Alacak   ",  "  Açıklama"};
    for (int c = 0; c < SUTUN_SAYISI; ++c) {
        auto* h = new QTableWidgetItem(QString::fromUtf8(basliklar[c]));
        h->setTextAlignment((c == Borc || c == Alacak ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        m_tablo->setHorizontalHeaderItem(c, h);
        m_tablo->setColumnWidth(c, GENISLIKLER[c]);
    }
    m_tablo->verticalHeader()->setVisible(false);
    m_tablo->verticalHeader()->setDefaultSectionSize(24);
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tablo->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background-color: #3399FF; color: white; }"));
    uzun_hucre::kesik_ipucu_kur(m_tablo);
    // The columns are fitted again whenever the table's visible width changes.
    m_tablo->viewport()->installEventFilter(this);
    orta->addWidget(m_tablo, 1);
    dis->addLayout(orta, 1);
    dis->addWidget(ozet_bandi());
    ekstre_kisayollari(this);
    degisiklikleri_dinle();
}

// Turns the store's notices into one delayed action: hesap_silindi when a card that existed is
// gone, otherwise a fresh report if one is on screen.
void EkstrePenceresi::degisiklikleri_dinle()
{
    // The watcher is a child of the window, so the raw pointer captured by the timer's lambda
    // stays valid while the window can receive the timeout.
    auto* izleyici = new depo::Izleyici(depo::ac(m_klasor), this);
    // Remembers whether the account had a card at opening. Without this, an account that never had
    // one would be reported as deleted at the first notice.
    m_kart_vardi = izleyici->depo().hesap(m_hesap.kod).has_value();
    // A sale changes movements and sales at once: the notices of one change give one new report.
    m_yenileme = new QTimer(this);
    m_yenileme->setSingleShot(true);
    // Starting a running timer begins the wait anew, so the report follows 150 ms after the last
    // notice: notices at 0, 60 and 120 ms give one report at about 270 ms.
    m_yenileme->setInterval(150);
    connect(m_yenileme, &QTimer::timeout, this, [this, izleyici] {
        // Deletion is tested before the refresh, so no report is run for a card that has gone.
        // hesap_silindi clears m_kart_vardi, which keeps this branch from being taken twice.
        if (m_kart_vardi && !izleyici->depo().hesap(m_hesap.kod)) {
            hesap_silindi();
            return;
        }
        if (m_raporlandi)
            rapor_olustur();
    });
    connect(izleyici, &depo::Izleyici::degisiklik, this, [this](int tur, const QString& anahtar) {
        if (tur != int(depo::Tur::Hareket) && tur != int(depo::Tur::Satis) && tur != int(depo::Tur::Hesap))
            return;
        // A notice with an empty key names no account and is let through. Otherwise the codes are
        // compared without surrounding blanks, so "120 " matches "120".
        if (!anahtar.isEmpty() && anahtar.trimmed() != m_hesap.kod.trimmed())
            return;
        // Before the first report just a card notice matters, since a deletion must be shown even
        // in an empty window. If the card turns out to be still there, the timeout does nothing.
        if (m_raporlandi || (tur == int(depo::Tur::Hesap) && m_kart_vardi))
            m_yenileme->start();
    });
}

void EkstrePenceresi::hesap_silindi()
{
    // Nothing is left to show: the rows and figures go, the window stays for the user to close.
    m_kart_vardi = false;
    // With both flags down, later notices no longer start the timer. A report appears again only
    // when the user asks for one.
    m_raporlandi = false;
    // The stored rows go together with the table's, because sutunlari_sigdir measures m_rapor at
    // every resize and would otherwise fit columns to rows no longer shown.
    m_rapor = {};
    m_tablo->clearContents();
    m_tablo->setRowCount(0);
    for (QLabel* l : {m_devreden, m_borc, m_alacak, m_mevcut})
        l->setText(QStringLiteral("0,00 TL"));
    m_not->setText(
        QStringLiteral("'%1' kodlu cari hesap başka bir yerde silindi; ekstresi gösterilmiyor.").arg(m_hesap.kod));
    m_not->show();
}

// Ties a criterion's field to its box: enabled and coloured while ticked, disabled and grey while
// not. A combo box also becomes editable when ticked, so kriterler can meet text that is not in
// the list. Passing true for sonradan_duzenlenir holds typing back until the box has been cleared
// and ticked again.
void EkstrePenceresi::kutu_bagla(QCheckBox* kutu, QWidget* denetim, bool sonradan_duzenlenir)
{
    auto uygula = [kutu, denetim](bool acik, bool duzenlenir) {
        denetim->setEnabled(acik);
        denetim->setStyleSheet(QString::fromLatin1(acik ? ACIK_STIL : KAPALI_STIL));
        if (auto* c = qobject_cast<QComboBox*>(denetim))
            c->setEditable(acik && duzenlenir);
        Q_UNUSED(kutu);
    };
    // "Sıralama" starts ticked with its list only; ticking it again lets it take typed text too.
    uygula(kutu->isChecked(), !sonradan_duzenlenir);
    // The field is the connection's context, so the captured pointer is not used after the field
    // is destroyed.
    connect(kutu, &QCheckBox::toggled, denetim, [uygula](bool acik) { uygula(acik, true); });
}

// Creates the criteria widgets and stores them in the members that kriterler and baslik read, so
// it has to run before either of them. In the grid, boxes take column 0 and their fields column 1,
// with the dates on a row of their own.
QWidget* EkstrePenceresi::sol_sutun(const QString& resim_klasoru)
{
    auto* sol = new QWidget;
    sol->setObjectName(QStringLiteral("sol_sutun"));
    sol->setAttribute(Qt::WA_StyledBackground, true);
    sol->setStyleSheet(QStringLiteral("#sol_sutun { background-color: #dceeff; }"));
    sol->setFixedWidth(330);
    sol->setMinimumHeight(0);
    auto* v = new QVBoxLayout(sol);

    auto* bilgi = new QGroupBox(QStringLiteral("Cari Hesap Bilgisi"));
    auto* f = new QFormLayout(bilgi);
    m_kod = new QLineEdit(m_hesap.kod);
    // Read-only because the headings and suggested file names take the code from this field while
    // the report itself uses m_hesap; an edit would make the two disagree.
    m_kod->setReadOnly(true);
    auto* kod_e = new QLabel(QStringLiteral("Cari Kodu:"));
    kod_e->setBuddy(m_kod);
    f->addRow(kod_e, m_kod);
    auto mavi = [](const QString& t) {
        auto* l = new QLabel(t);
        l->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
        l->setWordWrap(true);
        return l;
    };
    auto* grup = mavi(m_hesap.grup);
    grup->setObjectName(QStringLiteral("grup"));
    auto* unvan = mavi(m_hesap.unvan);
    unvan->setObjectName(QStringLiteral("unvan"));
    f->addRow(QStringLiteral("Grubu:"), grup);
    f->addRow(QStringLiteral("Ünvanı:"), unvan);
    v->addWidget(bilgi);

    auto* kriter = new QGroupBox(QStringLiteral("→ Raporlama Kriterleri"));
    auto* g = new QGridLayout(kriter);
    auto kutu = [&](const QString& ad, bool acik, int satir) {
        auto* k = new QCheckBox(ad);
        k->setChecked(acik);
        g->addWidget(k, satir, 0);
        return k;
    };
    const QLocale tr(QLocale::Turkish, QLocale::Turkey);
    auto tarih_alani = [&](const QString& ad) {
        auto* d = new TarihAlani(QDate::currentDate());
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setLocale(tr);
        d->setAccessibleName(ad);
        // The measured sample is one digit longer than the dd.MM.yyyy format, so a full date fits
        // with some room, and 28 pixels are added to that.
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 28);
        return d;
    };
    // Ticked from the start with both fields on today, so an untouched window asks for the current
    // day.
    m_tarih_k = kutu(QStringLiteral("Tarih Aralığı"), true, 0);
    m_bas = tarih_alani(QStringLiteral("Başlangıç Tarihi"));
    m_bit = tarih_alani(QStringLiteral("Bitiş Tarihi"));
    auto* tarihler = new QWidget;
    auto* th = new QHBoxLayout(tarihler);
    th->setContentsMargins(20, 0, 0, 0);
    th->addWidget(m_bas);
    th->addWidget(new QLabel(QStringLiteral("İLE")));
    th->addWidget(m_bit);
    th->addStretch(1);
    // The two date fields need the column's whole width: on a line of their own under their box.
    g->addWidget(tarihler, 1, 0, 1, 2);
    // Both date fields follow the one box.
    kutu_bagla(m_tarih_k, m_bas, false);
    kutu_bagla(m_tarih_k, m_bit, false);

    m_belge_k = kutu(QStringLiteral("Belge No"), false, 2);
    m_belge = new QLineEdit;
    m_belge->setAccessibleName(QStringLiteral("Belge No"));
    g->addWidget(m_belge, 2, 1);
    kutu_bagla(m_belge_k, m_belge, false);

    // The pointer carries no length, so adet must not exceed the number of entries in the array
    // passed in.
    auto liste = [](const char* const* ogeler, int adet, const QString& ad) {
        auto* c = new QComboBox;
        for (int i = 0; i < adet; ++i)
            c->addItem(QString::fromUtf8(ogeler[i]));
        c->setAccessibleName(ad);
        return c;
    };
    m_tip_k = kutu(QStringLiteral("İşlem Tipi"), false, 3);
    m_tip = liste(ISLEM_TIPLERI, 3, QStringLiteral("İşlem Tipi"));
    // Done while the combo box is not yet editable, so it selects the matching entry instead of
    // typing a text into the field.
    m_tip->setCurrentText(QStringLiteral("SATIŞ"));
    g->addWidget(m_tip, 3, 1);
    kutu_bagla(m_tip_k, m_tip, false);

    m_odeme_k = kutu(QStringLiteral("Ödeme Şekli"), false, 4);
    m_odeme = liste(ODEME_SEKILLERI, 4, QStringLiteral("Ödeme Şekli"));
    g->addWidget(m_odeme, 4, 1);
    kutu_bagla(m_odeme_k, m_odeme, false);

    m_aciklama_k = kutu(QStringLiteral("Açıklama"), false, 5);
    m_aciklama = new QLineEdit;
    m_aciklama->setAccessibleName(QStringLiteral("Açıklama"));
    g->addWidget(m_aciklama, 5, 1);
    kutu_bagla(m_aciklama_k, m_aciklama, false);

    m_siralama_k = kutu(QStringLiteral("Sıralama"), true, 6);
    m_siralama = liste(SIRALAMALAR, 3, QStringLiteral("Sıralama"));
    // The starting entry comes from the default of Kriterler, which requires SIRALAMALAR to stand
    // in the order of the Siralama values. kriterler relies on the same order when it turns an
    // index back into a value.
    m_siralama->setCurrentIndex(int(Kriterler{}.siralama));
    g->addWidget(m_siralama, 6, 1);
    g->setColumnStretch(1, 1);
    kutu_bagla(m_siralama_k, m_siralama, true);
    v->addWidget(kriter);

    auto* raporla_d = new QPushButton(QStringLiteral("🔎 Raporla"));
    raporla_d->setMinimumHeight(34);
    connect(raporla_d, &QPushButton::clicked, this, &EkstrePenceresi::raporla);
    v->addWidget(raporla_d);

    auto* cikti = new QLabel(QStringLiteral("→ Rapor Çıktısı"));
    cikti->setStyleSheet(QStringLiteral("background-color: #d62828; color: white; font-weight: bold; padding: 4px;"));
    v->addWidget(cikti);
    auto* dugmeler = new QHBoxLayout;
    auto resimli = [&](const QString& yazi, const QString& resim) {
        auto* b = new QToolButton;
        b->setText(yazi);
        b->setAccessibleName(yazi);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        const QString yol = resim_klasoru + QLatin1Char('/') + resim;
        QPixmap p;
        // A missing or unreadable picture is not an error: the button then shows its text alone,
        // and the minimum size below keeps the row even.
        if (QFileInfo::exists(yol) && p.load(yol)) {
            b->setIcon(QIcon(p));
            b->setIconSize(QSize(40, 40));
        }
        b->setMinimumSize(80, 64);
        dugmeler->addWidget(b);
        return b;
    };
    connect(resimli(QStringLiteral("Ms Excel"), QStringLiteral("excel_logo.png")), &QToolButton::clicked, this,
            &EkstrePenceresi::excel_ciktisi);
    connect(resimli(QStringLiteral("PDF"), QStringLiteral("pdf_logo.png")), &QToolButton::clicked, this,
            &EkstrePenceresi::pdf_ciktisi);
    connect(resimli(QStringLiteral("Yazdır"), QStringLiteral("yazici_logo.png")), &QToolButton::clicked, this,
            &EkstrePenceresi::yazdir);
    v->addLayout(dugmeler);
    v->addStretch(1);
    return sol;
}

// Creates the four labels that rapor_olustur fills and hesap_silindi resets. Each member is
// assigned inside the argument of its own ekle call, so removing a call also leaves its pointer
// unset.
QWidget* EkstrePenceresi::ozet_bandi()
{
    auto* bant = new QWidget;
    bant->setObjectName(QStringLiteral("ozet_bandi"));
    bant->setAttribute(Qt::WA_StyledBackground, true);
    bant->setStyleSheet(QStringLiteral("#ozet_bandi { background-color: #84caff; }"));
    auto* h = new QHBoxLayout(bant);
    auto ekle = [&](const QString& baslik, QLabel* deger, const QString& ad) {
        auto* v = new QVBoxLayout;
        auto* b = new QLabel(baslik);
        b->setAlignment(Qt::AlignCenter);
        b->setStyleSheet(QStringLiteral("font-weight: bold;"));
        deger->setObjectName(ad);
        // The value reads as its own text; the heading is its label and its description.
        b->setBuddy(deger);
        deger->setAccessibleDescription(baslik);
        v->addWidget(b);
        v->addWidget(deger);
        h->addLayout(v);
    };
    ekle(QStringLiteral("DEVREDEN BAKİYE"), m_devreden = deger_etiketi(QStringLiteral("red")),
         QStringLiteral("devreden"));
    ekle(QStringLiteral("TOPLAM BORÇ"), m_borc = deger_etiketi(QStringLiteral("blue")), QStringLiteral("toplam_borc"));
    ekle(QStringLiteral("TOPLAM ALACAK"), m_alacak = deger_etiketi(QStringLiteral("blue")),
         QStringLiteral("toplam_alacak"));
    ekle(QStringLiteral("MEVCUT BAKİYE"), m_mevcut = deger_etiketi(QStringLiteral("blue")), QStringLiteral("mevcut"));
    return bant;
}

// Copies every field's value whether or not its box is ticked; the matching _acik flag tells
// raporla if it counts. Sorting has no such flag: with its box cleared, k keeps its default order.
Kriterler EkstrePenceresi::kriterler() const
{
    Kriterler k;
    k.tarih_acik = m_tarih_k->isChecked();
    k.baslangic = m_bas->date();
    k.bitis = m_bit->date();
    k.belge_acik = m_belge_k->isChecked();
    k.belge_no = m_belge->text();
    k.tip_acik = m_tip_k->isChecked();
    k.islem_tipi = m_tip->currentText();
    k.odeme_acik = m_odeme_k->isChecked();
    k.odeme_sekli = m_odeme->currentText();
    k.aciklama_acik = m_aciklama_k->isChecked();
    k.aciklama = m_aciklama->text();
    if (m_siralama_k->isChecked()) {
        // A typed text that is none of the orders keeps the default order.
        const QString s = m_siralama->currentText();
        // An entry's position is its Siralama value, so a match on the second text gives
        // Siralama(1). The comparison is exact, and a typed text differing in case or blanks does
        // not match.
        for (int i = 0; i < 3; ++i)
            if (s == QString::fromUtf8(SIRALAMALAR[i]))
                k.siralama = Siralama(i);
    }
    return k;
}

// Runs the report from the current criteria and shows it. When raporla throws, the user gets the
// message and false is returned before anything is replaced, so the previous rows, totals and
// m_raporlandi stay as they were.
bool EkstrePenceresi::rapor_olustur()
{
    try {
        // The namespace has to be written out: inside the class, plain raporla finds the member
        // function of that name first.
        m_rapor = ekstre::raporla(m_klasor, m_hesap, kriterler());
    } catch (const std::exception& e) {
        ui_hooks::hata(this, QStringLiteral("Hata"),
                       QStringLiteral("Raporla çalışırken hata oluştu:\n") + QString::fromUtf8(e.what()));
        return false;
    }
    // One appearance per row, in the same order, so g[r] belongs to satirlar[r] below.
    const std::vector<Gorunum> g = gorunumler(m_rapor.satirlar);
    // Painting is held back while the cells are replaced and the columns fitted, so the table is
    // redrawn once. No return may come between this and the call that turns it on again.
    m_tablo->setUpdatesEnabled(false);
    m_tablo->clearContents();
    m_tablo->setRowCount(int(m_rapor.satirlar.size()));
    QFont kalin = m_tablo->font();
    kalin.setBold(true);
    for (size_t r = 0; r < m_rapor.satirlar.size(); ++r) {
        const Satir& s = m_rapor.satirlar[r];
        for (int c = 0; c < SUTUN_SAYISI; ++c) {
            auto* it = uzun_hucre::yeni(s.hucre[c]);
            it->setBackground(g[r].arka);
            it->setForeground(g[r].yazi);
            if (g[r].kalin)
                it->setFont(kalin);
            if (c == Borc || c == Alacak)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_tablo->setItem(int(r), c, it);
        }
    }
    // Must follow the new m_rapor, since the widths are measured from its rows and not from the
    // table's items.
    sutunlari_sigdir();
    m_tablo->setUpdatesEnabled(true);
    m_devreden->setText(bakiye_metni(m_rapor.ozet.devreden));
    m_borc->setText(tutar_metni(m_rapor.ozet.toplam_borc));
    m_alacak->setText(tutar_metni(m_rapor.ozet.toplam_alacak));
    m_mevcut->setText(bakiye_metni(m_rapor.ozet.mevcut));
    // Set after a complete run; from here on, changes in the store refresh the window by
    // themselves.
    m_raporlandi = true;
    return true;
}

void EkstrePenceresi::sutunlari_sigdir()
{
    // A cut amount or date ("1.253,2…") misleads: every column but the two text columns is at
    // least as wide as its widest text, measured in the row's own face, and never narrower than
    // its given width. "Belge No" and "Açıklama" share what is left of the table's width, so the
    // description is seen without scrolling sideways; a text they cut shows whole as a tooltip.
    QFont kalin = m_tablo->font();
    kalin.setBold(true);
    const QFontMetrics normal_o(m_tablo->font()), kalin_o(kalin);
    // Follows the margin Qt's item views leave on each side of a text, the style's focus margin
    // plus 1, with 2 pixels to spare: a focus margin of 2 gives 2 * 3 + 2 = 8.
    const int kenar = 2 * (m_tablo->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tablo) + 1) + 2;
    const std::vector<Gorunum> g = gorunumler(m_rapor.satirlar);
    // icerik holds what a column's texts need and gerek what it will get, heading included; the
    // difference is what a column can give back below. Before the first report there are no rows,
    // so icerik is the given width.
    int gerek[SUTUN_SAYISI], icerik[SUTUN_SAYISI];
    int digerleri = 0;
    for (int c = 0; c < SUTUN_SAYISI; ++c) {
        icerik[c] = GENISLIKLER[c];
        if (c == BelgeNo || c == Aciklama) {
            gerek[c] = GENISLIKLER[c];
            continue;
        }
        for (size_t r = 0; r < m_rapor.satirlar.size(); ++r) {
            const QString& t = m_rapor.satirlar[r].hucre[c];
            if (!t.isEmpty())
                icerik[c] = std::max(icerik[c], (g[r].kalin ? kalin_o : normal_o).horizontalAdvance(t) + kenar);
        }
        gerek[c] = std::max(icerik[c], m_tablo->horizontalHeader()->sectionSizeHint(c));
        digerleri += gerek[c];
    }
    // Where the headings would push "Açıklama" out of sight, a column gives back what only its
    // heading needs (the heading is then shortened with "…"); its texts always stay whole.
    for (int c = 0, fazla = digerleri + BELGE_NO_EN_AZ + ACIKLAMA_EN_AZ - m_tablo->viewport()->width();
         c < SUTUN_SAYISI && fazla > 0; ++c) {
        if (c == BelgeNo || c == Aciklama)
            continue;
        // Say the view is 700 wide and the other columns need 520: fazla is 520 + 205 - 700 = 25.
        // A first column of 90 whose texts need 72 gives 18, and a second of 80 needing 65 gives
        // the remaining 7. The difference is never negative, because gerek starts at icerik or
        // more.
        const int ver = std::min(fazla, gerek[c] - icerik[c]);
        gerek[c] -= ver;
        digerleri -= ver;
        fazla -= ver;
    }
    const int kalan = m_tablo->viewport()->width() - digerleri;
    // "Belge No" takes what remains after the description's 220, within 85 and 255. With the
    // others at 467, a view of 900 leaves 433, split into 213 and 220. At 1100 it gets its full
    // 255 and the description 378. At 600 both stay at their floors, 85 and 120, and the table
    // scrolls.
    const int belge = std::clamp(kalan - GENISLIKLER[Aciklama], BELGE_NO_EN_AZ, GENISLIKLER[BelgeNo]);
    gerek[BelgeNo] = belge;
    gerek[Aciklama] = std::max(kalan - belge, ACIKLAMA_EN_AZ);
    // A new width can show or hide the horizontal bar, which resizes the view and leads back here
    // through eventFilter. Equal widths are skipped, so that second call changes nothing and the
    // chain ends.
    for (int c = 0; c < SUTUN_SAYISI; ++c)
        if (m_tablo->columnWidth(c) != gerek[c])
            m_tablo->setColumnWidth(c, gerek[c]);
}

bool EkstrePenceresi::eventFilter(QObject* o, QEvent* e)
{
    // The view already has its new size when this event arrives, so the fit can read it. The event
    // is passed on afterwards, as the table still needs it for its own layout.
    if (o == m_tablo->viewport() && e->type() == QEvent::Resize)
        sutunlari_sigdir();
    return QWidget::eventFilter(o, e);
}

// Tests isHidden and not isVisible, so the note's text is returned even while the window itself is
// not on screen.
QString EkstrePenceresi::not_metni() const
{
    return m_not->isHidden() ? QString() : m_not->text();
}

void EkstrePenceresi::raporla()
{
    // The result can be dropped, because a failure has already been shown to the user.
    rapor_olustur();
}

Baslik EkstrePenceresi::baslik() const
{
    // Hesap is filled by position, so the order here must follow its declaration. The report time
    // is taken at the call, which makes it the time of the export.
    return baslik_olustur({m_kod->text(), m_hesap.unvan, m_hesap.grup}, m_bas->date(), m_bit->date(),
                          QDateTime::currentDateTime());
}

// Each output runs the report again from the current criteria and shows it, so the window, the
// PDF, the print and the workbook carry the same rows and the same figures.

void EkstrePenceresi::pdf_ciktisi()
{
    // The name is asked for before the report runs, so cancelling leaves the rows on screen
    // untouched.
    QString yol =
        ui_hooks::kaydet_dialogu(this, QStringLiteral("PDF olarak kaydet"),
                                 onerilen_ad(m_kod->text(), QDateTime::currentDateTime(), QStringLiteral(".pdf")),
                                 QStringLiteral("PDF Dosyası (*.pdf)"));
    if (yol.isEmpty())
        return;
    // Only a name without any suffix is completed: "rapor" becomes "rapor.pdf", while "rapor.txt"
    // is kept as typed.
    if (QFileInfo(yol).suffix().isEmpty())
        yol += QStringLiteral(".pdf");
    if (!rapor_olustur())
        return;
    const IslemSonucu s = ekstre_pdf_olustur(yol, baslik(), m_rapor.satirlar, m_rapor.ozet, PdfTuru::Kayit);
    if (!s.ok()) {
        ui_hooks::hata(this, QStringLiteral("PDF Hatası"), s.metin);
        return;
    }
    ui_hooks::bilgi(this, QStringLiteral("Başarılı"), QStringLiteral("PDF dosyası oluşturuldu:\n") + yol);
}

void EkstrePenceresi::excel_ciktisi()
{
    // Unlike in pdf_ciktisi the report comes before the dialog, so that an empty one ends with a
    // notice and no name is asked for.
    if (!rapor_olustur())
        return;
    if (m_rapor.satirlar.empty()) {
        ui_hooks::bilgi(this, QStringLiteral("Uyarı"), QStringLiteral("Bu tarih aralığında kayıt bulunamadı."));
        return;
    }
    QString yol =
        ui_hooks::kaydet_dialogu(this, QStringLiteral("Excel olarak kaydet"),
                                 onerilen_ad(m_kod->text(), QDateTime::currentDateTime(), QStringLiteral(".xlsx")),
                                 QStringLiteral("Excel Dosyası (*.xlsx);;CSV (Yedek) (*.csv)"));
    if (yol.isEmpty())
        return;
    // Any other suffix is kept and extended, so "rapor.txt" becomes "rapor.txt.xlsx". "rapor.CSV"
    // passes unchanged, and excel_ciktisi_olustur then writes CSV, because it too ignores case.
    const QString uzanti = QFileInfo(yol).suffix().toLower();
    if (uzanti != QLatin1String("xlsx") && uzanti != QLatin1String("csv"))
        yol += QStringLiteral(".xlsx");
    const IslemSonucu s = excel_ciktisi_olustur(yol, baslik(), m_rapor);
    if (!s.ok()) {
        ui_hooks::goster(this, s);
        return;
    }
    ui_hooks::bilgi(this, QStringLiteral("Başarılı"), QStringLiteral("Excel dosyası oluşturuldu:\n") + yol);
    m_dosya_ac(yol); // a failure to open is not the export's failure
}

void EkstrePenceresi::yazdir()
{
    if (!rapor_olustur())
        return;
    // Printing goes through a PDF file because m_yazdir takes a path. Nothing is handed to it
    // unless the file was written completely.
    const QString dosya = belge_dosyasi::yazdirma_dosyasi(QStringLiteral("ekstre_yazdir.pdf"));
    const IslemSonucu s = ekstre_pdf_olustur(dosya, baslik(), m_rapor.satirlar, m_rapor.ozet, PdfTuru::Yazdirma);
    if (!s.ok()) {
        ui_hooks::hata(this, QStringLiteral("Yazdırma Hatası"), QStringLiteral("PDF yazdırılamadı:\n") + s.metin);
        return;
    }
    const IslemSonucu y = m_yazdir(this, dosya);
    if (!y)
        ui_hooks::hata(this, QStringLiteral("Yazdırma Hatası"), y.metin);
}
