/*
 * Shows a collection receipt in a fixed-size dialog and lets the user print it or save it as a
 * PDF. The opening function at the end reads the company details and the movement, reports read
 * errors itself and hands the data to the dialog. The constructor lays these values out and reads
 * no files. Printing and saving both begin by drawing the PDF again from the same members, so
 * paper and window share one source. What happens next depends on whether the platform offers its
 * own print dialog.
 */
#include "sales/ui/makbuz_penceresi.h"
#include "common/money.h"
#include "common/ui/kisayollar.h"
#include "common/ui/pdf_gosterici.h"
#include "common/ui_hooks.h"
#include "common/veri_dosyalari.h"
#include "platform/pdf_viewer.h"
#include "sales/onizleme_yazdir.h"
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

using namespace satis;

namespace {

// The parent `p` owns the label, so nobody has to delete it.
QLabel* etiket(const QString& metin, QWidget* p, bool kalin = false, Qt::Alignment hiza = Qt::AlignLeft)
{
    auto* l = new QLabel(metin, p);
    l->setAlignment(hiza | Qt::AlignVCenter);
    // Names and descriptions are user data; without this QLabel would guess the format and could
    // render a text such as "<b>A" as markup.
    l->setTextFormat(Qt::PlainText);
    if (kalin)
        l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return l;
}

// The fixed height of one pixel keeps the layout from stretching the line.
QFrame* cizgi(QWidget* p)
{
    auto* f = new QFrame(p);
    f->setFrameShape(QFrame::HLine);
    f->setStyleSheet(QStringLiteral("color: black; background: black;"));
    f->setFixedHeight(1);
    return f;
}

} // namespace

// Builds the window from top to bottom: title band, white receipt panel, buttons. `veri_klasoru`
// is just kept for pdf_olustur. The shown texts are also entered in m_degerler, so a change to a
// label can change a key there.
MakbuzPenceresi::MakbuzPenceresi(QWidget* sahip, const QString& veri_klasoru, const QString& kod, const QString& grup,
                                 const QString& unvan, const QString& bakiye, const QString& makbuz_no,
                                 const FirmaBilgisi& firma, const TahsilatHareketi& hareket)
    : QDialog(sahip), m_klasor(veri_klasoru), m_kod(kod), m_grup(grup), m_unvan(unvan), m_bakiye(bakiye),
      m_no(makbuz_no), m_firma(firma), m_hareket(hareket)
{
    setWindowTitle(QStringLiteral("Tahsilat Makbuzu"));
    setFixedSize(620, 390);
    setObjectName(QStringLiteral("makbuz_penceresi"));
    // The selector matches the object name set above, so the background applies to the dialog and
    // does not spread to its child widgets.
    setStyleSheet(QStringLiteral("#makbuz_penceresi { background: #00CED1; }"));

    // "1.250,50 TL" becomes 1250.5; an unreadable text becomes 0 and shows as "SıfırTL" in the
    // words row.
    const double tutar = makbuz_tutari(m_hareket.alacak);
    // The date is the part before the first space and the time is all that follows it: "05.03.2024
    // 14:30:00" gives "05.03.2024" and "14:30:00".
    QString tarih = m_hareket.tarih.section(QLatin1Char(' '), 0, 0);
    QString saat =
        m_hareket.tarih.contains(QLatin1Char(' ')) ? m_hareket.tarih.section(QLatin1Char(' '), 1) : QString();
    // Date and time are replaced separately, so a movement that has a date but no time keeps its
    // date and gets the current time.
    const QDateTime simdi = QDateTime::currentDateTime();
    if (tarih.isEmpty())
        tarih = simdi.toString(QStringLiteral("dd.MM.yyyy"));
    if (saat.isEmpty())
        saat = simdi.toString(QStringLiteral("HH:mm:ss"));

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 8);
    auto* bant = etiket(QStringLiteral("TAHSİLAT MAKBUZU YAZDIR"), this, true, Qt::AlignHCenter);
    bant->setStyleSheet(QStringLiteral("background: #3399ff; color: white; font-weight: bold; padding: 6px;"));
    dikey->addWidget(bant);

    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("makbuz_paneli"));
    panel->setStyleSheet(QStringLiteral("#makbuz_paneli { background: white; }"));
    auto* pd = new QVBoxLayout(panel);
    pd->setSpacing(2);
    auto* ust = new QHBoxLayout;
    auto* sol = new QVBoxLayout;
    sol->addWidget(etiket(m_firma.unvan, panel, true));
    auto* adres = etiket(m_firma.adres, panel);
    // Wrapping within 370 pixels lets a long address grow downwards and leaves room for the right
    // column in the 620 pixel window.
    adres->setWordWrap(true);
    adres->setMaximumWidth(370);
    sol->addWidget(adres);
    m_degerler.insert(QStringLiteral("firma"), m_firma.unvan);
    m_degerler.insert(QStringLiteral("adres"), m_firma.adres);
    QStringList iletisim;
    if (!m_firma.telefon.isEmpty())
        iletisim << QStringLiteral("Tel: ") + m_firma.telefon;
    if (!m_firma.vergi_dairesi.isEmpty())
        iletisim << QStringLiteral("V.D.: ") + m_firma.vergi_dairesi;
    if (!m_firma.vergi_no.isEmpty())
        iletisim << QStringLiteral("V.No: ") + m_firma.vergi_no;
    // Without any contact detail there is neither a line in the panel nor an "iletisim" entry in
    // m_degerler.
    if (!iletisim.isEmpty()) {
        sol->addWidget(etiket(iletisim.join(QStringLiteral("   ")), panel));
        m_degerler.insert(QStringLiteral("iletisim"), iletisim.join(QStringLiteral("   ")));
    }
    sol->addStretch();
    auto* sag = new QVBoxLayout;
    const QStringList sag_satirlar = {QStringLiteral("Tarih : ") + tarih, QStringLiteral("Saat  : ") + saat,
                                      QStringLiteral("Makbuz No: ") + m_no};
    sag->addWidget(etiket(QStringLiteral("Tahsilat Makbuzu"), panel, true));
    for (const QString& s : sag_satirlar) {
        sag->addWidget(etiket(s, panel));
        // The key is the text before the first colon, trimmed: "Saat  : 14:30:00" is stored under
        // "Saat" with the whole line as its value. The colons inside the time do not matter.
        m_degerler.insert(s.section(QLatin1Char(':'), 0, 0).trimmed(), s);
    }
    sag->addStretch();
    ust->addLayout(sol, 1);
    ust->addLayout(sag);
    pd->addLayout(ust);
    pd->addWidget(cizgi(panel));

    auto satirlar = [&](const QList<QPair<QString, QString>>& l) {
        auto* g = new QGridLayout;
        g->setVerticalSpacing(1);
        // The value column takes the spare width, so the labels stay as narrow as their texts.
        g->setColumnStretch(1, 1);
        int r = 0;
        for (const auto& p : l) {
            g->addWidget(etiket(p.first, panel, false, Qt::AlignRight), r, 0);
            auto* v = etiket(p.second, panel, true);
            // The value does not wrap and the window cannot be enlarged, so the tool tip offers
            // the text that a narrow label would cut off.
            v->setToolTip(p.second);
            g->addWidget(v, r++, 1);
            // Here the key is the label as displayed, colon included, such as "Cari Kodu :",
            // unlike the trimmed keys of the right column.
            m_degerler.insert(p.first, p.second);
        }
        pd->addLayout(g);
    };
    satirlar({{QStringLiteral("Cari Kodu :"), m_kod},
              {QStringLiteral("Grubu :"), m_grup},
              {QStringLiteral("Ünvanı :"), m_unvan},
              {QStringLiteral("Hesap Bakiye :"), m_bakiye}});
    pd->addWidget(cizgi(panel));
    // Figures and words come from the same two functions the PDF uses, so the window and the
    // printed receipt agree.
    satirlar({{QStringLiteral("Tahsilat Tutarı:"), money::para_metni_yuvarla_cift(tutar)},
              {QStringLiteral("Yalnız:"), sayi_yazi_ile(tutar)},
              {QStringLiteral("Açıklama:"), m_hareket.aciklama},
              {QStringLiteral("Ödeme Şekli:"), m_hareket.odeme_sekli}});
    pd->addStretch();
    auto* alt_p = new QVBoxLayout;
    alt_p->setContentsMargins(10, 4, 10, 0);
    alt_p->addWidget(panel);
    dikey->addLayout(alt_p, 1);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    m_yazdir = new QPushButton(QStringLiteral("🖨 Yazdır"), this);
    // Gives assistive tools the plain word without the printer sign of the caption.
    m_yazdir->setAccessibleName(QStringLiteral("Yazdır"));
    m_kaydet = new QPushButton(QStringLiteral("PDF Kaydet"), this);
    for (QPushButton* b : {m_yazdir, m_kaydet}) {
        // Buttons in a QDialog are auto-default, so Enter could otherwise start a print or a save.
        b->setAutoDefault(false);
        dugmeler->addWidget(b);
    }
    dugmeler->addStretch();
    dikey->addLayout(dugmeler);
    connect(m_yazdir, &QPushButton::clicked, this, &MakbuzPenceresi::yazdir);
    connect(m_kaydet, &QPushButton::clicked, this, &MakbuzPenceresi::pdf_kaydet);
    // The shortcuts run the same methods as the buttons, so both ways share the checks made there.
    form_kisayollari(this,
                     {{QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Yazdır"), [this] { yazdir(); }},
                      {QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("PDF Kaydet"), [this] { pdf_kaydet(); }}});
}

// Date and time are left unset, so the drawing function takes them from the movement. Company
// title and address are both set, which spares it the settings lookup.
Sonuclu<QString> MakbuzPenceresi::pdf_olustur() const
{
    MakbuzGirdisi g;
    g.makbuz_no = m_no;
    g.cari_kodu = m_kod;
    g.grup = m_grup;
    g.unvan = m_unvan;
    g.tutar = makbuz_tutari(m_hareket.alacak);
    g.odeme_sekli = m_hareket.odeme_sekli;
    g.aciklama = m_hareket.aciklama;
    g.bakiye = m_bakiye;
    g.firma_unvan = m_firma.unvan;
    g.firma_adres = m_firma.adres;
    g.telefon = m_firma.telefon;
    g.vergi_dairesi = m_firma.vergi_dairesi;
    g.vergi_no = m_firma.vergi_no;
    // Passing the movement along saves a second search through the store.
    g.hareket = m_hareket;
    return tahsilat_makbuzu_olustur(m_klasor, g);
}

void MakbuzPenceresi::yazdir()
{
    const Sonuclu<QString> olusan = pdf_olustur();
    const QString& pdf = olusan.deger;
    // The path is empty when drawing failed; the file test also catches a path with no file behind
    // it.
    if (pdf.isEmpty() || !QFileInfo(pdf).isFile()) {
        ui_hooks::hata(this, QStringLiteral("Yazdırma"), QStringLiteral("PDF oluşturulamadı:\n") + olusan.sonuc.metin);
        return;
    }
    // Where the platform has its own print dialog the file goes there, and the method ends whether
    // or not that worked. Elsewhere the application's own dialog is shown.
    if (platform::yazdirma_dialogu_sunar()) {
        std::string h;
        if (!platform::makbuz_yazdir(pdf.toStdString(), &h))
            ui_hooks::hata(this, QStringLiteral("Yazdırma"),
                           QStringLiteral("Yazdırma penceresi açılamadı:\n") + QString::fromStdString(h));
        return;
    }
    ui_hooks::goster(this, pdf_gosterici::yazdirma_dialogu(this, pdf, QStringLiteral("Yazdırma")));
}

// The receipt is first drawn into the pdfler folder and then copied to the chosen place, so the
// file there remains even when the user cancels.
void MakbuzPenceresi::pdf_kaydet()
{
    const QString pdf = pdf_olustur().deger;
    if (pdf.isEmpty() || !QFileInfo(pdf).isFile()) {
        ui_hooks::uyari(this, QStringLiteral("PDF"), QStringLiteral("PDF oluşturulamadı."));
        return;
    }
    QString hedef = ui_hooks::kaydet_dialogu(this, QStringLiteral("PDF Kaydet"), makbuz_dosya_adi(m_no),
                                             QStringLiteral("PDF (*.pdf)"));
    // An empty name means the dialog was cancelled, which is no error and needs no message.
    if (hedef.isEmpty())
        return;
    // "makbuz" becomes "makbuz.pdf", while "MAKBUZ.PDF" stays as typed because case is ignored.
    if (!hedef.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        hedef += QLatin1String(".pdf");
    // The user may pick the very file that was just drawn; source and target are then the same and
    // there is nothing to copy.
    if (QFileInfo(hedef).absoluteFilePath() != QFileInfo(pdf).absoluteFilePath()) {
        const IslemSonucu s = onizleme::kopyala(pdf, hedef);
        if (!s.ok()) {
            ui_hooks::hata(this, QStringLiteral("PDF"), QStringLiteral("PDF kaydetme hatası: ") + s.metin);
            return;
        }
    }
    // The saved copy is opened for viewing, by the platform if it can and otherwise in the
    // built-in viewer. A failure at this point comes after the file was written.
    if (platform::yazdirma_dialogu_sunar()) {
        std::string h;
        if (!platform::makbuz_kopyasini_goster(hedef.toStdString(), &h))
            ui_hooks::hata(this, QStringLiteral("PDF"),
                           QStringLiteral("PDF kaydetme hatası: ") + QString::fromStdString(h));
        return;
    }
    const IslemSonucu s = pdf_gosterici::goster(this, hedef, QStringLiteral("PDF"));
    if (!s.ok())
        ui_hooks::hata(this, QStringLiteral("PDF"), QStringLiteral("PDF kaydetme hatası: ") + s.metin);
}

// Read problems found here are shown to the user at once and still return success. An error result
// is kept for exceptions, which have not been shown yet. In both cases `pencere` stays null, so a
// caller that needs the window must test the pointer and not the result.
IslemSonucu makbuz_penceresi_ac(QWidget* sahip, const QString& veri_klasoru, const QString& kod, const QString& grup,
                                const QString& unvan, const QString& bakiye, const QString& makbuz_no,
                                MakbuzPenceresi** pencere)
{
    // Cleared before anything can fail, so that an early return leaves no stale pointer with the
    // caller.
    if (pencere)
        *pencere = nullptr;
    try {
        const FirmaBilgisi firma = firma_bilgileri(veri_klasoru);
        const QString hesaplar = QDir(veri_klasoru).filePath(QLatin1String(veri_dosyasi::cari_hesaplar));
        const QFileInfo hf(hesaplar);
        // A missing account file is accepted; a folder under that name or a file without read
        // permission stops the opening.
        if (hf.exists() && (!hf.isFile() || !hf.isReadable())) {
            ui_hooks::hata(sahip, QStringLiteral("Makbuz Hatası"),
                           QStringLiteral("Cari bilgileri alınamadı:\nDosya okunamadı: ") +
                               QDir::toNativeSeparators(hesaplar));
            return IslemSonucu::tamam();
        }
        // A number without a movement is no error: the window then opens with the defaults, "0,00
        // TL" and "Nakit".
        const Sonuclu<TahsilatHareketi> bulunan = tahsilat_hareketi_bul(veri_klasoru, makbuz_no);
        if (!bulunan.ok()) {
            ui_hooks::hata(sahip, QStringLiteral("Makbuz Hatası"),
                           QStringLiteral("Tahsilat bilgisi alınamadı:\n") + bulunan.sonuc.metin);
            return IslemSonucu::tamam();
        }
        const TahsilatHareketi& h = bulunan.deger;
        auto* p = new MakbuzPenceresi(sahip, veri_klasoru, kod, grup, unvan, bakiye, makbuz_no, firma, h);
        // The window deletes itself when closed, so the pointer handed out is valid until then and
        // no longer.
        p->setAttribute(Qt::WA_DeleteOnClose);
        if (sahip)
            p->move(sahip->frameGeometry().center() - p->rect().center());
        // show returns at once, so this function ends while the window is still open.
        p->show();
        p->raise();
        p->activateWindow();
        // Raised once more a moment later, over the window that opened it.
        QPointer<MakbuzPenceresi> zayif(p);
        // With `p` as context the timer call is dropped if the window is destroyed within the 200
        // ms.
        QTimer::singleShot(200, p, [zayif] {
            if (zayif) {
                zayif->raise();
                zayif->activateWindow();
            }
        });
        // Handed out last, when the window is complete and visible.
        if (pencere)
            *pencere = p;
        return IslemSonucu::tamam();
    } catch (const std::exception& e) {
        // Exceptions end here as error results, so they do not pass into the caller's event
        // handling.
        return IslemSonucu::hata(QStringLiteral("Makbuz Hatası"), QString::fromUtf8(e.what()));
    } catch (...) {
        return IslemSonucu::hata(QStringLiteral("Makbuz Hatası"), QStringLiteral("Bilinmeyen hata"));
    }
}
