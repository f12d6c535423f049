/*
 * Shows a PDF and prints it, going to the platform's viewer and print dialog first and to Qt
 * windows otherwise. Showing builds the preview window when no outside viewer starts; that window
 * draws the current page through a Belge, which comes from a library resolved at run time.
 * Printing either leaves the whole job to the platform dialog or collects the user's choices in a
 * QPrinter and submits the file itself with them. Nothing is painted on that QPrinter: it just
 * carries printer name, copies and pages. The library entry and the dialog hook are statics shared
 * by the whole process.
 */
#include "common/ui/pdf_gosterici.h"
#include "common/ui/kisayollar.h"
#include "common/ui/pdf_onizleme_eklentisi.h"
#include "common/ui_hooks.h"
#include "platform/pdf_viewer.h"
#include "platform/printers.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLibrary>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace {

std::function<bool(QPrinter&)>& dialog_kancasi()
{
    // Built on the first call, so the hook can be set at any time. While it is empty,
    // yazdirma_dialogu opens the real Qt dialog.
    static std::function<bool(QPrinter&)> k;
    return k;
}

int sayfa_sayisi_of(const QString& pdf)
{
    // Opened just for the count and closed again on return. A missing module, an unreadable file
    // and a locked one all give 0, which the caller treats as "page count unknown" and not as a
    // failure.
    const std::unique_ptr<pdf_onizleme::Belge> d = pdf_onizleme::ac(pdf).deger;
    return d && !d->kilitli() ? d->sayfa_sayisi() : 0;
}

} // namespace

namespace pdf_onizleme {

namespace {

// Loaded once, from the executable's folder, and kept for the rest of the process.
AcIslevi ac_islevi(QString* hata)
{
    // Must stay above `islev`: the initializer below writes into it, so it has to be constructed
    // first.
    static QString yukleme_hatasi;
    static const AcIslevi islev = [] {
        // The QLibrary object goes away here but its destructor does not unload the library, so
        // the resolved pointer stays valid. The full path keeps the lookup to the executable's
        // folder. A failed attempt is kept too: later calls get the same null and the same stored
        // message, without another try.
        QLibrary modul(QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(MODUL_ADI)));
        auto f = reinterpret_cast<AcIslevi>(modul.resolve(AC_ISLEVI));
        if (!f)
            yukleme_hatasi = modul.errorString();
        return f;
    }();
    if (!islev && hata)
        *hata = yukleme_hatasi;
    return islev;
}

} // namespace

IslemSonucu modul_yuklu()
{
    QString hata;
    if (!ac_islevi(&hata))
        return IslemSonucu::hata(QStringLiteral("Hata"), hata);
    return IslemSonucu::tamam();
}

Sonuclu<std::unique_ptr<Belge>> ac(const QString& pdf)
{
    QString hata;
    const AcIslevi islev = ac_islevi(&hata);
    if (!islev)
        return Sonuclu<std::unique_ptr<Belge>>::hata(QStringLiteral("Hata"), hata);
    // The entry point hands over a raw owning pointer, wrapped at once. A null one still travels
    // as a success, so callers must test `deger` as well as the result.
    return Sonuclu<std::unique_ptr<Belge>>::tamam(std::unique_ptr<Belge>(islev(pdf)));
}

} // namespace pdf_onizleme

PdfOnizlemePenceresi::PdfOnizlemePenceresi(const QString& pdf, QWidget* parent) : QDialog(parent), m_pdf(pdf)
{
    Sonuclu<std::unique_ptr<pdf_onizleme::Belge>> acilan = pdf_onizleme::ac(pdf);
    // Taken before the first ciz(), which appends this text to its message when there is no
    // document to draw.
    m_hata = acilan.sonuc.metin;
    m_belge = std::move(acilan.deger);
    setWindowTitle(QStringLiteral("Önizleme - ") + QFileInfo(pdf).fileName());
    auto* dikey = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_onceki = new QPushButton(QStringLiteral("◀"), this);
    m_onceki->setAccessibleName(QStringLiteral("Önceki sayfa"));
    m_sonraki = new QPushButton(QStringLiteral("▶"), this);
    m_sonraki->setAccessibleName(QStringLiteral("Sonraki sayfa"));
    auto* kucult = new QPushButton(QStringLiteral("−"), this);
    kucult->setAccessibleName(QStringLiteral("Uzaklaştır"));
    auto* buyut = new QPushButton(QStringLiteral("+"), this);
    buyut->setAccessibleName(QStringLiteral("Yakınlaştır"));
    m_durum = new QLabel(this);
    m_yazdir = new QPushButton(QStringLiteral("Yazdır"), this);
    for (QWidget* w :
         {static_cast<QWidget*>(m_onceki), static_cast<QWidget*>(m_sonraki), static_cast<QWidget*>(m_durum)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(kucult);
    bar->addWidget(buyut);
    bar->addSpacing(12);
    bar->addWidget(m_yazdir);
    bar->addSpacing(18); // room for the "?" of the window's corner
    dikey->addLayout(bar);
    m_alan = new QScrollArea(this);
    m_alan->setAlignment(Qt::AlignHCenter);
    m_alan->setBackgroundRole(QPalette::Dark);
    // No parent needed: setWidget() below makes the scroll area its owner.
    m_goruntu = new QLabel;
    m_goruntu->setAccessibleName(QStringLiteral("Sayfa"));
    m_alan->setWidget(m_goruntu);
    dikey->addWidget(m_alan, 1);
    connect(m_onceki, &QPushButton::clicked, this, [this] { sayfaya_git(m_sayfa - 1); });
    connect(m_sonraki, &QPushButton::clicked, this, [this] { sayfaya_git(m_sayfa + 1); });
    // The exact inverse of the zoom-in factor, so one step out undoes one step in: 100% to 125%
    // and back to 100%.
    connect(kucult, &QPushButton::clicked, this, [this] { yakinlastir(1 / 1.25); });
    connect(buyut, &QPushButton::clicked, this, [this] { yakinlastir(1.25); });
    connect(m_yazdir, &QPushButton::clicked, this, &PdfOnizlemePenceresi::yazdir);
    resize(640, 720);
    // Needs the document, the labels and the buttons in place, since it sets all of their states.
    // It also runs for a document that did not open, and then shows the error text.
    ciz();
    kisayollari_kur(
        this,
        {
            {QKeySequence(Qt::Key_PageUp), QStringLiteral("Önceki sayfa"), [this] { sayfaya_git(m_sayfa - 1); }},
            {QKeySequence(Qt::Key_PageDown), QStringLiteral("Sonraki sayfa"), [this] { sayfaya_git(m_sayfa + 1); }},
            {QKeySequence(Qt::CTRL | Qt::Key_Minus), QStringLiteral("Uzaklaştır"), [this] { yakinlastir(1 / 1.25); }},
            {QKeySequence(Qt::CTRL | Qt::Key_Plus), QStringLiteral("Yakınlaştır"), [this] { yakinlastir(1.25); }},
            {QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Yazdır"), [this] { yazdir(); }},
            {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [this] { reject(); }},
        });
    // Focus starts on the page area, so the arrow keys scroll the page instead of moving between
    // the buttons.
    m_alan->setFocus(Qt::OtherFocusReason);
}

// Defined here because the header only forward-declares Belge, and deleting through the unique_ptr
// needs the complete type.
PdfOnizlemePenceresi::~PdfOnizlemePenceresi() = default;

bool PdfOnizlemePenceresi::acildi() const
{
    // The order matters: the pointer may be null, and the page count is asked only of a document
    // that is not locked.
    return m_belge && !m_belge->kilitli() && m_belge->sayfa_sayisi() > 0;
}

int PdfOnizlemePenceresi::sayfa_sayisi() const
{
    return acildi() ? m_belge->sayfa_sayisi() : 0;
}

void PdfOnizlemePenceresi::sayfaya_git(int sayfa)
{
    const int n = sayfa_sayisi();
    if (n == 0)
        return;
    // std::clamp needs low <= high, which the return for n == 0 guarantees. With 5 pages, a
    // request for page 5 stays on 4 and one for -1 stays on 0, so callers may pass m_sayfa ± 1
    // unchecked.
    m_sayfa = std::clamp(sayfa, 0, n - 1);
    ciz();
}

void PdfOnizlemePenceresi::yakinlastir(double carpan)
{
    // Keeps the scale between 25% and 600%. A step cut by a limit is not undone exactly: 5.96 *
    // 1.25 is held at 6.0, and one step back gives 4.8.
    m_olcek = std::clamp(m_olcek * carpan, 0.25, 6.0);
    ciz();
}

void PdfOnizlemePenceresi::yazdir()
{
    // A cancelled dialog comes back as a success, so a message box appears only for a real
    // failure.
    ui_hooks::goster(this, pdf_gosterici::yazdirma_dialogu(this, m_pdf));
}

void PdfOnizlemePenceresi::ciz()
{
    const int n = sayfa_sayisi();
    // m_sayfa counts from 0: on the last of 3 pages it is 2, and 2 + 1 < 3 is false, so "▶" is
    // off. With n == 0 all three buttons end up disabled.
    m_onceki->setEnabled(m_sayfa > 0);
    m_sonraki->setEnabled(m_sayfa + 1 < n);
    m_yazdir->setEnabled(n > 0);
    if (n == 0) {
        m_goruntu->setText(QStringLiteral("PDF açılamadı: ") + QFileInfo(m_pdf).fileName() +
                           (m_hata.isEmpty() ? QString() : QStringLiteral("\n") + m_hata));
        // The scroll area does not resize its widget by itself, so the label has to take the size
        // of its new content here and after each pixmap.
        m_goruntu->adjustSize();
        m_durum->clear();
        return;
    }
    const qreal oran = devicePixelRatioF();
    // 100% means 96 dpi in logical pixels. At scale 1.25 on a screen with ratio 2, the page is
    // rendered at 240 dpi; marking the image with ratio 2 then shows it at the size of 120 dpi,
    // but sharp.
    const double dpi = 96.0 * m_olcek * oran;
    QImage resim = m_belge->sayfa_ciz(m_sayfa, dpi);
    resim.setDevicePixelRatio(oran);
    m_goruntu->setPixmap(QPixmap::fromImage(resim));
    m_goruntu->adjustSize();
    m_durum->setText(QStringLiteral("Sayfa %1 / %2   %3%").arg(m_sayfa + 1).arg(n).arg(qRound(m_olcek * 100)));
}

namespace pdf_gosterici {

void dialog_kancasi_kur(std::function<bool(QPrinter&)> kanca)
{
    dialog_kancasi() = std::move(kanca);
}

IslemSonucu goster(QWidget* parent, const QString& pdf, const QString& baslik)
{
    if (!QFileInfo(pdf).isFile())
        return IslemSonucu::uyari(baslik, QStringLiteral("PDF oluşturulamadı."));
    if (platform::goruntuleyici_var()) {
        std::string hata;
        if (platform::pdf_goster(pdf.toStdString(), &hata))
            return IslemSonucu::tamam();
        // The viewer is there but would not start: the preview of our own still shows the file.
    }
    auto* p = new PdfOnizlemePenceresi(pdf, parent);
    p->setAttribute(Qt::WA_DeleteOnClose);
    if (!p->acildi()) {
        // The window was never shown, so no close event would trigger WA_DeleteOnClose; it is
        // deleted by hand.
        delete p;
        // The constructor has already tried to load the module, so this only reads the stored
        // outcome, to tell a missing module from a file that cannot be opened.
        const IslemSonucu modul = pdf_onizleme::modul_yuklu();
        if (!modul.ok())
            return IslemSonucu::hata(baslik, QStringLiteral("PDF önizleme modülü yüklenemedi:\n") + modul.metin);
        return IslemSonucu::hata(baslik, QStringLiteral("PDF açılamadı: ") + QDir::toNativeSeparators(pdf));
    }
    p->show();
    p->raise();
    p->activateWindow();
    return IslemSonucu::tamam();
}

IslemSonucu secimle_yazdir(const QString& pdf, const QPrinter& secim, const QString& baslik)
{
    platform::YazdirmaSecenekleri s;
    // A copy count below 1 is raised to 1.
    s.kopya = std::max(1, secim.copyCount());
    // Any other range leaves `sayfalar` at its default.
    if (secim.printRange() == QPrinter::PageRange && secim.fromPage() > 0) {
        // An end before the start is raised to the start: from 3 to 0 gives "3", while from 2 to 5
        // gives "2-5".
        const int son = std::max(secim.fromPage(), secim.toPage());
        s.sayfalar = secim.fromPage() == son ? std::to_string(son)
                                             : std::to_string(secim.fromPage()) + "-" + std::to_string(son);
    }
    std::string hata;
    if (!platform::pdf_yazdir_secenekli(pdf.toStdString(), secim.printerName().toStdString(), s, &hata))
        return IslemSonucu::hata(baslik, QStringLiteral("Yazdırılamadı:\n") + QString::fromStdString(hata));
    return IslemSonucu::tamam();
}

IslemSonucu yazdirma_dialogu(QWidget* parent, const QString& pdf, const QString& baslik)
{
    if (!QFileInfo(pdf).isFile())
        return IslemSonucu::uyari(baslik, QStringLiteral("PDF oluşturulamadı."));
    // The platform dialog does the printing as well, so neither the page count nor secimle_yazdir
    // is needed on this path.
    if (platform::yazdirma_dialogu_sunar()) {
        std::string hata;
        if (platform::pdf_yazdirma_dialogu(pdf.toStdString(), &hata))
            return IslemSonucu::tamam();
        return IslemSonucu::hata(baslik,
                                 QStringLiteral("Yazdırma penceresi açılamadı:\n") + QString::fromStdString(hata));
    }
    QPrinter yazici(QPrinter::HighResolution);
    const int n = sayfa_sayisi_of(pdf);
    if (n > 0) {
        // Set before the branch, so a hook sees the same preset range as the real dialog.
        yazici.setFromTo(1, n);
    }
    bool tamam = false;
    if (dialog_kancasi()) {
        tamam = dialog_kancasi()(yazici);
    } else {
        QPrintDialog d(&yazici, parent);
        d.setWindowTitle(baslik);
        // The file is submitted to a named printer and never painted, so choices that need this
        // program to produce the output are switched off.
        d.setOption(QAbstractPrintDialog::PrintToFile, false);
        d.setOption(QAbstractPrintDialog::PrintSelection, false);
        d.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        // A page range makes sense only with more than one page; an unknown count (0) turns it off
        // too.
        d.setOption(QAbstractPrintDialog::PrintPageRange, n > 1);
        if (n > 0)
            d.setMinMax(1, n);
        tamam = d.exec() == QDialog::Accepted;
    }
    if (!tamam)
        return IslemSonucu::tamam();
    // Can be checked only now, since the dialog or the hook may have changed the printer.
    if (yazici.printerName().trimmed().isEmpty())
        return IslemSonucu::uyari(baslik, QStringLiteral("Sistemde tanımlı yazıcı bulunamadı."));
    return secimle_yazdir(pdf, yazici, baslik);
}

} // namespace pdf_gosterici
