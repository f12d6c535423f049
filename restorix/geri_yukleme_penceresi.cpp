/*
 * Leads a restore from choosing a backup to starting the legacy program, in one frameless window
 * whose stacked panels follow each other: selection, confirmation, progress. The read-only path
 * field holds the chosen file throughout: its change handler enables the restore button, and the
 * worker thread gets its source path from it. After confirmation a timer moves the progress bar,
 * and its last step starts the copy on that thread. The thread's finished signal brings the result
 * back to the window's own thread. Finishing a restore and closing the window both go through one
 * guarded start of the legacy program.
 */
#include "geri_yukleme_penceresi.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

#include "baslik_seridi.h"
#include "dizin_gozat_penceresi.h"
#include "mesaj.h"
#include "renkler.h"

namespace restorix {

namespace {

const QString BASARILI = QStringLiteral("Geri Yükleme İşlemi Başarıyla Tamamlandı.");
const QString BASARISIZ = QStringLiteral("Geri Yükleme İşlemi Gerçekleştirilemedi.Lütfen Tekrar Deneyiniz.");

// The picture on the left: a database drum with a returning arrow.
QPixmap resim()
{
    // The pixmap is sized in physical pixels but drawn in logical ones: at a ratio of 2 it has 300
    // x 460 pixels, while the coordinates below still run to 150 x 230.
    const qreal oran = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap p(QSize(150, 230) * oran);
    p.setDevicePixelRatio(oran);
    // A new pixmap has undefined content, so without this fill the corners outside the rounded
    // rectangle could show garbage.
    p.fill(Qt::transparent);
    QPainter r(&p);
    r.setRenderHint(QPainter::Antialiasing);
    QLinearGradient zemin(0, 0, 0, 230);
    zemin.setColorAt(0, QColor(0xb3, 0x26, 0x2e));
    zemin.setColorAt(1, QColor(0xe8, 0x8a, 0x8e));
    r.setPen(Qt::NoPen);
    r.setBrush(zemin);
    r.drawRoundedRect(QRectF(0, 0, 150, 230), 6, 6);

    const QColor beyaz(255, 255, 255, 235);
    r.setBrush(beyaz);
    const qreal x = 35, w = 80, h = 18;
    // The sections start at y = 151, 123 and 95 and are 28 high, so they join without a gap, and
    // the ellipse centred on each lower edge rounds it. The white is slightly translucent, so
    // overlaps come out denser and mark the sections.
    for (int i = 2; i >= 0; --i) {
        const qreal y = 95 + i * 28;
        r.drawRect(QRectF(x, y, w, 28));
        r.drawEllipse(QRectF(x, y + 28 - h / 2, w, h));
    }
    // The lid is drawn after the sections because it has to cover the top edge of the highest one.
    r.setBrush(QColor(0xf6, 0xc9, 0xc9));
    r.drawEllipse(QRectF(x, 95 - h / 2, w, h));

    QPen ok(beyaz, 7, Qt::SolidLine, Qt::RoundCap);
    r.setPen(ok);
    r.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc runs from 30 to 310 degrees and leaves the gap on the right, where the arrow head goes.
    r.drawArc(QRectF(40, 20, 70, 60), 30 * 16, 280 * 16);
    QPainterPath uc;
    uc.moveTo(108, 22);
    uc.lineTo(112, 48);
    uc.lineTo(88, 40);
    uc.closeSubpath();
    r.setPen(Qt::NoPen);
    r.setBrush(beyaz);
    r.drawPath(uc);
    return p;
}

// Both separators count, so a path in Windows notation wraps like one in Qt notation.
bool ayirici_mi(QChar c)
{
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

// `yol` in lines no wider than `genislik`: a line ends after a folder separator where one fits
// in its second half, otherwise inside a name. Word wrapping alone breaks only at spaces,
// so a long folder or file name would be cut off at the panel's edge.
QString yolu_sar(const QString& yol, const QFontMetrics& olcu, int genislik)
{
    // A width of zero or less would otherwise put every character on a line of its own.
    if (genislik <= 0 || olcu.horizontalAdvance(yol) <= genislik)
        return yol;
    QStringList satirlar;
    QString satir;
    // An index into the current line, not into the whole path; -1 means the line has no separator
    // yet.
    int son_ayirici = -1;
    for (const QChar c : yol) {
        satir += c;
        // Requiring more than one character means each finished line takes at least one, even when
        // a single glyph is wider than the panel.
        if (satir.size() > 1 && olcu.horizontalAdvance(satir) > genislik) {
            // After the last separator when that leaves the line at least half full, else inside the name.
            const bool ayiricida = son_ayirici >= 0 && son_ayirici < satir.size() - 1 &&
                                   2 * olcu.horizontalAdvance(satir.left(son_ayirici + 1)) >= genislik;
            // With a width of 100, a separator closing a 60 wide head is used (2 * 60 >= 100); one
            // closing a 40 wide head is not, and the cut falls just before the character that
            // overflowed. Either way `kes` is at most size - 1, so at(kes) stays in range and the
            // rest is not empty.
            int kes = ayiricida ? son_ayirici + 1 : satir.size() - 1;
            // A cut between the two halves of a surrogate pair would break the character on both
            // lines, so the high half moves down with the low one.
            if (kes > 1 && satir.at(kes).isLowSurrogate())
                --kes;
            satirlar << satir.left(kes);
            satir = satir.mid(kes);
            // The old index no longer fits the shortened line. The carried rest is searched again
            // because the overflowing character may itself be a separator.
            son_ayirici = -1;
            for (int i = 0; i < satir.size(); ++i)
                if (ayirici_mi(satir.at(i)))
                    son_ayirici = i;
        } else if (ayirici_mi(c)) {
            son_ayirici = satir.size() - 1;
        }
    }
    satirlar << satir;
    // The panel has room for a few lines; of a longer path the end, with the file name, is kept.
    constexpr int en_cok_satir = 5;
    // Of 8 lines, mid(3) keeps the last 5. The added ellipsis can make the first of them too wide,
    // so that line is shortened again from its left end.
    if (satirlar.size() > en_cok_satir) {
        satirlar = satirlar.mid(satirlar.size() - en_cok_satir);
        satirlar[0] = olcu.elidedText(QChar(0x2026) + satirlar[0], Qt::ElideLeft, genislik);
    }
    return satirlar.join(QLatin1Char('\n'));
}

QLabel* etiket(const QString& metin, QWidget* ebeveyn, bool kalin = false)
{
    auto* l = new QLabel(metin, ebeveyn);
    if (kalin) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// For labels whose text is filled in later; the user can mark and copy it with the mouse. The
// object name also lets the style sheet and findChild reach the label.
QLabel* deger_etiketi(const char* ad, QWidget* ebeveyn)
{
    auto* l = new QLabel(ebeveyn);
    l->setObjectName(QLatin1String(ad));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

// Builds all panels at once and leaves the timer stopped until evet. The copy function is
// yedegi_geri_yukle unless kopyalayici_ayarla replaces it, which must happen before the last timer
// step, since that step takes its own copy of the function.
GeriYuklemePenceresi::GeriYuklemePenceresi(Yollar yollar, QVector<Surucu> suruculer, QWidget* ebeveyn)
    : QWidget(ebeveyn, Qt::Window | Qt::FramelessWindowHint), m_yollar(std::move(yollar)),
      m_suruculer(std::move(suruculer)), m_kopyalayici(&yedegi_geri_yukle)
{
    setObjectName(QStringLiteral("frm_geriyukleme"));
    const QString baslik = QStringLiteral("Yedekten Geri Yükleme | Velkoro Cari Hesap Takip");
    setWindowTitle(baslik);
    // A QWidget subclass does not paint a style sheet background without this attribute. The rule
    // itself matches the object name set above.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(renk::pencere_stili());

    auto* cerceve = new QFrame(this);
    cerceve->setObjectName(QStringLiteral("cerceve"));
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(cerceve);
    auto* yerlesim = new QVBoxLayout(cerceve);
    // One pixel of margin keeps the content off the border that the style sheet draws around this
    // frame.
    yerlesim->setContentsMargins(1, 1, 1, 1);
    yerlesim->setSpacing(0);

    m_serit = new BaslikSeridi(baslik, QStringLiteral("Pencereyi Kapat"), cerceve);
    yerlesim->addWidget(m_serit);
    // Going through close() means closeEvent decides, so the title bar's button is refused too
    // while a copy runs.
    connect(m_serit, &BaslikSeridi::kapat_istendi, this, &QWidget::close);

    auto* govde = new QHBoxLayout;
    govde->setContentsMargins(12, 12, 12, 12);
    govde->setSpacing(12);
    auto* lbl_resim = new QLabel(cerceve);
    lbl_resim->setObjectName(QStringLiteral("lbl_resim"));
    lbl_resim->setPixmap(resim());
    lbl_resim->setAlignment(Qt::AlignTop);
    govde->addWidget(lbl_resim);

    m_paneller = new QStackedWidget(cerceve);
    // Each builder also sets the member pointers of its panel. konum_degisti, connected in the
    // first panel, writes to a label of the second, so all panels must exist before the path can
    // change.
    m_secim = secim_paneli();
    m_onay = onay_paneli();
    m_ilerleme = ilerleme_paneli();
    m_paneller->addWidget(m_secim);
    m_paneller->addWidget(m_onay);
    m_paneller->addWidget(m_ilerleme);
    m_paneller->setCurrentWidget(m_secim);
    govde->addWidget(m_paneller, 1);
    yerlesim->addLayout(govde, 1);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &GeriYuklemePenceresi::zamanlayici_adimi);

    // The size has to be fixed before the move, because centring reads it from rect().
    setFixedSize(600, 290);
    if (const QScreen* ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
}

GeriYuklemePenceresi::~GeriYuklemePenceresi()
{
    // A copy still running finishes before the window goes, so the database is never left half-done.
    if (m_kopya) {
        // The finished handler uses the window, so it is cut off first. The wait must come before
        // the delete, because destroying a QThread that still runs aborts the program; it blocks
        // the caller until the copy is done.
        disconnect(m_kopya, nullptr, this, nullptr);
        m_kopya->wait();
        delete m_kopya;
    }
}

// The panel is returned without a parent; the constructor's addWidget hands it to the stack, which
// then owns it. The other two builders work the same way.
QWidget* GeriYuklemePenceresi::secim_paneli()
{
    auto* panel = new QGroupBox(QStringLiteral("GERI YUKLEME"));
    panel->setObjectName(QStringLiteral("pnl_secim"));
    auto* izgara = new QGridLayout(panel);
    izgara->setContentsMargins(12, 14, 12, 12);
    izgara->setVerticalSpacing(8);

    auto* lbl_yedek = etiket(QStringLiteral("Yedek Dosyası"), panel, true);
    m_txt_konum = new QLineEdit(panel);
    m_txt_konum->setObjectName(QStringLiteral("txt_konum"));
    // The user cannot type here, so paths arrive through setText from the browse window. That
    // still emits textChanged, which runs the check in konum_degisti.
    m_txt_konum->setReadOnly(true);
    lbl_yedek->setBuddy(m_txt_konum);
    m_txt_konum->setAccessibleName(QStringLiteral("Yedek Dosyası"));
    m_gozat_dugmesi = new QPushButton(QStringLiteral("Gözat"), panel);
    m_gozat_dugmesi->setObjectName(QStringLiteral("cmd_gozat"));
    m_gozat_dugmesi->setToolTip(QStringLiteral("Başlık Bul"));
    izgara->addWidget(lbl_yedek, 0, 0, 1, 3);
    izgara->addWidget(m_txt_konum, 1, 0, 1, 2);
    izgara->addWidget(m_gozat_dugmesi, 1, 2);

    auto* cizgi = new QFrame(panel);
    cizgi->setFrameShape(QFrame::HLine);
    cizgi->setFrameShadow(QFrame::Sunken);
    izgara->addWidget(cizgi, 2, 0, 1, 3);
    izgara->addWidget(etiket(QStringLiteral("Dosya Özellikleri"), panel, true), 3, 0, 1, 3);

    m_lbl_filedate = deger_etiketi("lbl_filedate", panel);
    m_lbl_filesize = deger_etiketi("lbl_filesize", panel);
    izgara->addWidget(etiket(QStringLiteral("Yedek Alınan Tarih"), panel), 4, 0);
    izgara->addWidget(m_lbl_filedate, 4, 1, 1, 2);
    izgara->addWidget(etiket(QStringLiteral("Dosya Boyutu"), panel), 5, 0);
    izgara->addWidget(m_lbl_filesize, 5, 1, 1, 2);

    m_geri_yukle = new QPushButton(QStringLiteral("Geri Yükle"), panel);
    m_geri_yukle->setObjectName(QStringLiteral("cmd_geriyukle"));
    m_geri_yukle->setEnabled(false);
    // The empty row 6 takes the spare height and pushes the button to the bottom.
    izgara->setRowStretch(6, 1);
    izgara->addWidget(m_geri_yukle, 7, 2);
    izgara->setColumnStretch(1, 1);

    connect(m_txt_konum, &QLineEdit::textChanged, this, &GeriYuklemePenceresi::konum_degisti);
    connect(m_gozat_dugmesi, &QPushButton::clicked, this, &GeriYuklemePenceresi::gozat);
    connect(m_geri_yukle, &QPushButton::clicked, this, &GeriYuklemePenceresi::geri_yukle_tiklandi);
    return panel;
}

QWidget* GeriYuklemePenceresi::onay_paneli()
{
    auto* panel = new QGroupBox(QStringLiteral("GERI YUKLEME"));
    panel->setObjectName(QStringLiteral("pnl_onay"));
    auto* dikey = new QVBoxLayout(panel);
    dikey->setContentsMargins(12, 14, 12, 12);
    dikey->setSpacing(8);

    m_lbl_fileinfo = deger_etiketi("lbl_fileinfo", panel);
    m_lbl_fileinfo->setWordWrap(true);
    QFont kalin = m_lbl_fileinfo->font();
    kalin.setBold(true);
    m_lbl_fileinfo->setFont(kalin);
    dikey->addWidget(m_lbl_fileinfo);
    auto* soru = etiket(QStringLiteral("Yedek dosyasını geri yüklemek istiyormusunuz."), panel);
    soru->setWordWrap(true);
    dikey->addWidget(soru);
    auto* uyari = etiket(QStringLiteral("Bu işlem programdaki mevcut verilerinizi silecek ve yedek almış "
                                        "oldugunuz dosyadaki tüm verileri geri yükleyecektir."),
                         panel);
    // The style sheet turns the label with this name red.
    uyari->setObjectName(QStringLiteral("lbl_uyari"));
    uyari->setWordWrap(true);
    dikey->addWidget(uyari);
    dikey->addStretch(1);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    m_evet = new QPushButton(QStringLiteral("Evet"), panel);
    m_evet->setObjectName(QStringLiteral("cmd_evet"));
    m_hayir = new QPushButton(QStringLiteral("Hayır"), panel);
    m_hayir->setObjectName(QStringLiteral("cmd_hayir"));
    dugmeler->addWidget(m_evet);
    dugmeler->addWidget(m_hayir);
    dikey->addLayout(dugmeler);

    connect(m_evet, &QPushButton::clicked, this, &GeriYuklemePenceresi::evet);
    connect(m_hayir, &QPushButton::clicked, this, &GeriYuklemePenceresi::hayir);
    return panel;
}

QWidget* GeriYuklemePenceresi::ilerleme_paneli()
{
    auto* panel = new QGroupBox;
    panel->setObjectName(QStringLiteral("pnl_ilerleme"));
    auto* dikey = new QVBoxLayout(panel);
    dikey->setContentsMargins(16, 16, 16, 16);
    dikey->addStretch(1);
    dikey->addWidget(etiket(QStringLiteral("Geri Yükleme Yapılıyor.."), panel, true));
    m_progress = new QProgressBar(panel);
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    // zamanlayici_adimi adds 20 per step and tests for exactly 80, so the start value and the step
    // must keep meeting 80; otherwise the copy would not start.
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_progress->setAccessibleName(QStringLiteral("Geri Yükleme Yapılıyor.."));
    dikey->addWidget(m_progress);
    dikey->addWidget(etiket(QStringLiteral("Lütfen Bekleyiniz.."), panel));
    dikey->addStretch(1);
    return panel;
}

// Disables the button before any check, so each early return leaves it disabled. Only an existing
// backup puts its path into m_lbl_fileinfo, and geri_yukle_tiklandi takes a non-empty label as the
// sign of an accepted file.
void GeriYuklemePenceresi::konum_degisti(const QString& yol)
{
    m_lbl_fileinfo->clear();
    m_lbl_fileinfo->setToolTip(QString());
    m_geri_yukle->setEnabled(false);
    if (!yedek_yolu_mu(yol))
        return;
    const DosyaBilgisi bilgi = dosya_bilgisi(yol, QLocale());
    if (!bilgi.gecerli) {
        // A backup name without a file (deleted meanwhile, or a folder): the details of the
        // previous file would describe something else.
        m_lbl_filesize->clear();
        m_lbl_filedate->clear();
        return;
    }
    m_lbl_filesize->setText(bilgi.boyut);
    m_lbl_filedate->setText(bilgi.tarih);
    m_lbl_fileinfo->setText(yol);
    m_geri_yukle->setEnabled(true);
}

void GeriYuklemePenceresi::gozat()
{
    // m_gozat is a QPointer and the window deletes itself on close, so the pointer falls back to
    // null and the next click builds a new one. While it is open, a click only brings it forward.
    if (m_gozat) {
        m_gozat->raise();
        m_gozat->activateWindow();
        return;
    }
    m_gozat =
        new DizinGozatPenceresi(m_yollar.arac_klasoru, m_suruculer.isEmpty() ? surucu_listesi() : m_suruculer, this);
    m_gozat->setAttribute(Qt::WA_DeleteOnClose);
    // The chosen path goes into the field, whose textChanged then runs konum_degisti; nothing else
    // has to be told.
    connect(m_gozat, &DizinGozatPenceresi::secildi, m_txt_konum, &QLineEdit::setText);
    // open() makes the window modal to this one and returns at once, unlike exec().
    m_gozat->open();
}

void GeriYuklemePenceresi::geri_yukle_tiklandi()
{
    const QString yol = m_txt_konum->text();
    if (!yedek_yolu_mu(yol))
        return;
    m_paneller->setCurrentWidget(m_onay);
    if (!m_lbl_fileinfo->text().isEmpty()) {
        // The panel has only just become visible, so its layout is brought up to date first;
        // otherwise the width read below could be an old one and the path would be wrapped to it.
        m_onay->layout()->activate();
        // Wrapping starts from the field's text, not the label's, so coming back after "Hayır"
        // does not wrap an already wrapped path. The tooltip carries the full path because
        // wrapping may drop its beginning.
        m_lbl_fileinfo->setText(yolu_sar(yol, m_lbl_fileinfo->fontMetrics(), m_lbl_fileinfo->contentsRect().width()));
        m_lbl_fileinfo->setToolTip(yol);
    }
}

// The path and the button's state stay as they were, so the user can go on with the same file or
// pick another.
void GeriYuklemePenceresi::hayir()
{
    m_paneller->setCurrentWidget(m_secim);
}

// Starts only the timer; the copy begins in its last step. Until then closing the window still
// cancels the restore, because closeEvent stops the timer.
void GeriYuklemePenceresi::evet()
{
    m_paneller->setCurrentWidget(m_ilerleme);
    m_timer->start();
}

// Called every 100 ms. The first four calls move the bar to 20, 40, 60 and 80; the fifth finds 80,
// stops the timer and starts the copy, about half a second after the confirmation. The bar
// therefore does not measure the copy itself.
void GeriYuklemePenceresi::zamanlayici_adimi()
{
    if (m_progress->value() != 80) {
        m_progress->setValue(m_progress->value() + 20);
        return;
    }
    m_timer->stop();
    m_progress->setValue(100);
    // Without a valid program folder there is no target path, so the failure is reported without
    // starting a thread.
    if (!m_yollar.gecerli) {
        kopya_bitti(false);
        return;
    }
    // The copy runs beside the event loop: a backup of several gigabytes would otherwise freeze
    // the window (no painting, "not responding") until it is written.
    auto sonuc = std::make_shared<bool>(false);
    // The function and both paths are captured by value, so the worker touches neither widgets nor
    // members. An empty function counts as a failed copy. The result is written before the thread
    // finishes and read after it, and the shared pointer keeps it alive for both lambdas.
    m_kopya = QThread::create([kopyala = m_kopyalayici, yedek = m_txt_konum->text(), veritabani = m_yollar.veritabani,
                               sonuc] { *sonuc = kopyala && kopyala(yedek, veritabani); });
    // With `this` as context the handler runs in the window's thread. m_kopya has to be null
    // before kopya_bitti, whose message box runs an event loop: closeEvent refuses to close while
    // the pointer is set.
    connect(m_kopya, &QThread::finished, this, [this, sonuc] {
        m_kopya->deleteLater();
        m_kopya = nullptr;
        kopya_bitti(*sonuc);
    });
    m_kopya->start();
}

// Reports the result, then hides the window and starts the legacy program, after a failed restore
// as well. bitti comes last because main ends the program on it.
void GeriYuklemePenceresi::kopya_bitti(bool tamam)
{
    if (tamam)
        mesaj::bilgi(this, QStringLiteral("Bilgi"), BASARILI);
    else
        mesaj::hata(this, QStringLiteral("Hata"), BASARISIZ);
    hide();
    eski_programi_bir_kez_baslat();
    emit bitti();
}

// Reached from kopya_bitti and from closeEvent, possibly both in one run. The flag is set before
// the attempt and records that it was made, not that it succeeded, so a failed start is not
// repeated.
void GeriYuklemePenceresi::eski_programi_bir_kez_baslat()
{
    if (m_baslatildi)
        return;
    m_baslatildi = true;
    if (m_yollar.gecerli)
        eski_programi_baslat(m_yollar.eski_program);
}

void GeriYuklemePenceresi::closeEvent(QCloseEvent* olay)
{
    // While the database is being replaced the window stays: the result box and the start of the
    // legacy program follow the copy, and the legacy program must not open a file being written.
    if (m_kopya) {
        olay->ignore();
        return;
    }
    // Stopping the timer drops a confirmed restore whose copy has not begun. The legacy program is
    // started even when nothing was restored.
    m_timer->stop();
    eski_programi_bir_kez_baslat();
    olay->accept();
}

} // namespace restorix
