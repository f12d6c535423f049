/*
 * Builds the small dialog that previews, prints or saves the PDF of one document, and the two
 * functions that open it. Each action asks onizleme::pdf_hazirla for a file, shows the messages it
 * gathered and stops when no path came back. Preview and printing then continue from a short
 * timer, while saving asks for a target and copies the file there. The dialog is application modal
 * but opened with show(), so the opener returns at once and the dialog deletes itself when closed.
 */
#include "sales/ui/onizleme_yazdir_penceresi.h"
#include "common/ui/kisayollar.h"
#include "common/ui/pdf_gosterici.h"
#include "common/ui_hooks.h"
#include "sales/satis_fisi.h"
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

void hepsini_goster(QWidget* p, const std::vector<IslemSonucu>& mesajlar)
{
    for (const IslemSonucu& m : mesajlar)
        ui_hooks::goster(p, m);
}

} // namespace

// Both producers are kept as members because each button press passes them to pdf_hazirla again;
// the constructor itself makes no PDF.
OnizlemeYazdirPenceresi::OnizlemeYazdirPenceresi(QWidget* sahip, const QString& belge_no, const QString& tur,
                                                 onizleme::PdfUretici uretici, onizleme::PdfUretici yazdirma_uretici)
    : QDialog(sahip), m_no(belge_no), m_tur(tur), m_uretici(std::move(uretici)),
      m_yazdirma_uretici(std::move(yazdirma_uretici))
{
    setWindowTitle(QStringLiteral("Fiş Önizleme / Yazdır"));
    // Above its owner and holding the input of the whole application while open.
    setWindowModality(Qt::ApplicationModal);
    auto* dikey = new QVBoxLayout(this);
    dikey->addWidget(new QLabel(QStringLiteral("Belge No: ") + m_no, this));
    dikey->addWidget(new QLabel(QStringLiteral("Tip: ") + onizleme::tur_adi(m_tur), this));

    auto* satir = new QHBoxLayout;
    auto* etiket = new QLabel(QStringLiteral("Yazıcı:"), this);
    m_yazici = new QComboBox(this);
    etiket->setBuddy(m_yazici);
    m_yazici->setAccessibleName(QStringLiteral("Yazıcı:"));
    const QStringList yazicilar = onizleme::yazici_listesi();
    // With no printer found the box would offer nothing to choose, so it becomes a text field;
    // yazdir() reads currentText(), which covers both a listed and a typed name.
    if (yazicilar.isEmpty()) {
        m_yazici->setEditable(true); // a printer name can be typed
    } else {
        m_yazici->addItems(yazicilar);
        m_yazici->setCurrentIndex(0);
    }
    // Widths follow the font: with an average character of 7 pixels the printer box is 7 * 38 + 24
    // = 290 wide and each button 7 * 26 + 16 = 198.
    const QFontMetrics fm(font());
    m_yazici->setFixedWidth(fm.averageCharWidth() * 38 + 24);
    satir->addWidget(etiket);
    satir->addWidget(m_yazici);
    dikey->addLayout(satir);

    const int dugme_eni = fm.averageCharWidth() * 26 + 16;
    // Adds the button to the column as it is made, so the order of the calls below is the order on
    // screen. Auto-default is off so that Enter in the printer box does not press one of them.
    auto dugme = [&](const QString& metin) {
        auto* b = new QPushButton(metin, this);
        b->setFixedWidth(dugme_eni);
        b->setAutoDefault(false);
        dikey->addWidget(b, 0, Qt::AlignHCenter);
        return b;
    };
    m_onizleme = dugme(QStringLiteral("Önizleme Aç"));
    m_yazdir = dugme(QStringLiteral("Yazdır"));
    m_kaydet = dugme(QStringLiteral("PDF Kaydet"));
    dikey->addSpacing(10);
    m_kapat = dugme(QStringLiteral("Kapat"));
    connect(m_onizleme, &QPushButton::clicked, this, &OnizlemeYazdirPenceresi::onizleme_ac);
    connect(m_yazdir, &QPushButton::clicked, this, &OnizlemeYazdirPenceresi::yazdir);
    connect(m_kaydet, &QPushButton::clicked, this, &OnizlemeYazdirPenceresi::pdf_kaydet);
    connect(m_kapat, &QPushButton::clicked, this, &QDialog::close);
    dikey->setSizeConstraint(QLayout::SetFixedSize); // not resizable
    form_kisayollari(this,
                     {{QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Yazdır"), [this] { yazdir(); }},
                      {QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("PDF Kaydet"), [this] { pdf_kaydet(); }}});
}

void OnizlemeYazdirPenceresi::onizleme_ac()
{
    const onizleme::Hazirlik h = onizleme::pdf_hazirla(m_uretici, m_no, m_tur, onizleme::Amac::Onizleme);
    hepsini_goster(this, h.mesajlar);
    // Messages can come with a usable path as well as without one; the path alone decides whether
    // the action goes on.
    if (h.yol.isEmpty())
        return;
    onizleme::goruntuleyici_aramasini_kaydet();
    QPointer<OnizlemeYazdirPenceresi> ben(this);
    const QString yol = h.yol;
    // The path is copied into the timer's function because `h` is gone by then. The QPointer turns
    // null if the dialog is deleted in the meantime, and nothing is opened.
    QTimer::singleShot(50, this, [ben, yol] {
        if (ben)
            ui_hooks::goster(ben, pdf_gosterici::goster(ben, yol, QStringLiteral("Önizleme")));
    });
}

void OnizlemeYazdirPenceresi::yazdir()
{
    // Printing may use a PDF of its own; without a print producer the one used for preview and
    // saving serves here too.
    const onizleme::PdfUretici& u = m_yazdirma_uretici ? m_yazdirma_uretici : m_uretici;
    const onizleme::Hazirlik h = onizleme::pdf_hazirla(u, m_no, m_tur, onizleme::Amac::Yazdirma);
    hepsini_goster(this, h.mesajlar);
    if (h.yol.isEmpty())
        return;
    onizleme::goruntuleyici_aramasini_kaydet();
    const QString yol = h.yol;
    // Read before the delay, so a later change in the box does not redirect this print job.
    const QString yazici = m_yazici->currentText().trimmed();
    QPointer<OnizlemeYazdirPenceresi> ben(this);
    QTimer::singleShot(50, this, [ben, yol, yazici] {
        if (ben)
            ui_hooks::goster(ben, onizleme::sessiz_yazdir(yol, yazici));
    });
}

void OnizlemeYazdirPenceresi::pdf_kaydet()
{
    const onizleme::Hazirlik h = onizleme::pdf_hazirla(m_uretici, m_no, m_tur, onizleme::Amac::Kaydetme);
    hepsini_goster(this, h.mesajlar);
    if (h.yol.isEmpty())
        return;
    QString hedef = ui_hooks::kaydet_dialogu(this, QStringLiteral("PDF Kaydet"), QFileInfo(h.yol).fileName(),
                                             QStringLiteral("PDF Dosyası (*.pdf)"));
    // An empty name means the save dialog was cancelled; nothing is reported.
    if (hedef.isEmpty())
        return;
    // "fis" becomes "fis.pdf", while "fis.PDF" is left as it is.
    if (!hedef.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        hedef += QLatin1String(".pdf");
    // The user chose the very file that was just prepared: it already stands there, so copying it
    // onto itself is skipped and the save is reported as done.
    if (QFileInfo(hedef).absoluteFilePath() == QFileInfo(h.yol).absoluteFilePath()) {
        ui_hooks::bilgi(this, QStringLiteral("PDF Kaydet"), QStringLiteral("PDF kaydedildi."));
        return;
    }
    const IslemSonucu s = onizleme::kopyala(h.yol, hedef);
    if (!s.ok()) {
        ui_hooks::goster(this, s);
        return;
    }
    ui_hooks::bilgi(this, QStringLiteral("PDF Kaydet"), QStringLiteral("PDF kaydedildi."));
}

OnizlemeYazdirPenceresi* ac_onizleme_yazdir_penceresi(QWidget* sahip, const QString& belge_no, const QString& tur,
                                                      onizleme::PdfUretici uretici,
                                                      onizleme::PdfUretici yazdirma_uretici, bool otomatik)
{
    if (belge_no.trimmed().isEmpty()) {
        ui_hooks::uyari(sahip, QStringLiteral("Yazdırma"), QStringLiteral("Belge No boş olamaz."));
        return nullptr;
    }
    auto* d = new OnizlemeYazdirPenceresi(sahip, belge_no, tur, std::move(uretici), std::move(yazdirma_uretici));
    // The returned pointer is valid only until the dialog closes; a caller that keeps it needs a
    // QPointer.
    d->setAttribute(Qt::WA_DeleteOnClose);
    // The final size has to be known before the frame is centred and clamped.
    d->adjustSize();
    // Centred over the owner, inside the screen.
    QRect alan = d->frameGeometry();
    if (sahip)
        alan.moveCenter(sahip->frameGeometry().center());
    if (QScreen* ekran = sahip && sahip->screen() ? sahip->screen() : QGuiApplication::primaryScreen()) {
        const QRect e = ekran->availableGeometry();
        // On a screen from 0 to 1919 a dialog 300 wide gets a left edge of at most 1619. For one
        // 2000 wide the upper limit would be -81, below the lower one, which std::clamp does not
        // allow; std::max lifts it to 0, so the left edge stays visible.
        alan.moveLeft(std::clamp(alan.left(), e.left(), std::max(e.left(), e.right() - alan.width())));
        alan.moveTop(std::clamp(alan.top(), e.top(), std::max(e.top(), e.bottom() - alan.height())));
    }
    d->move(alan.topLeft());
    d->show();
    d->raise();
    d->activateWindow();
    if (otomatik) {
        QPointer<OnizlemeYazdirPenceresi> p(d);
        QTimer::singleShot(150, d, [p] {
            if (p)
                p->onizleme_ac();
        });
    }
    return d;
}

OnizlemeYazdirPenceresi* ac_yazdir_penceresi(const QString& belge_no, QWidget* sahip, const QString& veri_klasoru)
{
    if (belge_no.trimmed().isEmpty()) {
        ui_hooks::uyari(sahip, QStringLiteral("Yazdırma"), QStringLiteral("Belge No boş olamaz."));
        return nullptr;
    }
    // The producers run long after this function has returned, so they hold their own copy of the
    // folder, not the reference.
    const QString klasor = veri_klasoru;
    return ac_onizleme_yazdir_penceresi(
        sahip, belge_no.trimmed(), QStringLiteral("satisfis"),
        [klasor](const QString& no, const QString& tur) { return satis::_pdf_path_resolver(klasor, no, tur); },
        [klasor](const QString& no, const QString& tur) { return satis::_pdf_print_path_resolver(klasor, no, tur); },
        false);
}
