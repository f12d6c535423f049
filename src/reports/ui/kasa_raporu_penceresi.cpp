/*
 * Reports the cash movements that match the typed criteria and turns the shown result into a PDF,
 * a spreadsheet or a print. raporla() and the document methods copy what they need from the
 * widgets, lock the command buttons and give the work to m_is; a second function then puts the
 * result on screen and unlocks them. Documents are built from the table and labels as displayed,
 * not from a new read of the data. The single m_is is shared, so a report and a document are not
 * made at the same time.
 */
#include "reports/ui/kasa_raporu_penceresi.h"
#include "accounts/cari_anahtarlar.h"
#include "accounts/kasa_hareketi.h"
#include "common/belge_dosyasi.h"
#include "common/ui_hooks.h"
#include "reports/ui/rapor_kisayollari.h"
#include "reports/ui/rapor_ortak_ui.h"
#include "reports/ui/tarih_sec.h"
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

// Only lays out the window with blank totals; no report is run until raporla() is called by the
// button or its shortcut.
KasaRaporuPenceresi::KasaRaporuPenceresi(const QString& veri_klasoru, QWidget* ana, const QDate& bugun)
    : QWidget(ana, Qt::Window), m_klasor(veri_klasoru), m_bugun(bugun)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Kasa Raporu"));
    resize(980, 600);
    move(120, 80);
    rapor_ui::beyaz_zemin(this);

    auto* kok = new QVBoxLayout(this);
    kok->addWidget(rapor_ui::bant(QStringLiteral("KASA HAREKET RAPORU"), QStringLiteral("#0b87ff"), 13, this));

    auto* grup = new QGroupBox(QStringLiteral("Raporlama Kriterleri"), this);
    // Two rows, so the window keeps to its 980 pixels: the criteria, then the commands.
    auto* g2 = new QVBoxLayout(grup);
    auto* g = new QHBoxLayout;
    auto* komutlar = new QHBoxLayout;
    g2->addLayout(g);
    g2->addLayout(komutlar);
    auto* tarih_e = new QLabel(QStringLiteral("Tarih:"), grup);
    // The range starts at the first of the current month: with bugun at 17 March 2025 the fields
    // read 01.03.2025 and 17.03.2025.
    m_bas = new QLineEdit(QDate(bugun.year(), bugun.month(), 1).toString(QStringLiteral("dd.MM.yyyy")), grup);
    m_bit = new QLineEdit(bugun.toString(QStringLiteral("dd.MM.yyyy")), grup);
    m_bas->setAccessibleName(QStringLiteral("Başlangıç Tarihi"));
    m_bit->setAccessibleName(QStringLiteral("Bitiş Tarihi"));
    tarih_e->setBuddy(m_bas);
    // The sample has one digit more than a real date, and 16 pixels are added for the frame and
    // margins, so a full date fits in the window's font.
    for (QLineEdit* e : {m_bas, m_bit})
        e->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 16);
    auto* takvim1 = new QPushButton(QStringLiteral("📅"), grup);
    auto* takvim2 = new QPushButton(QStringLiteral("📅"), grup);
    takvim1->setAccessibleName(QStringLiteral("Başlangıç tarihi takvimi"));
    takvim2->setAccessibleName(QStringLiteral("Bitiş tarihi takvimi"));
    auto* tip_e = new QLabel(QStringLiteral("İşlem Tipi:"), grup);
    m_tip = new QComboBox(grup);
    // Being editable, the box can hold text outside its list; raporla() passes on whatever
    // currentText() gives.
    m_tip->setEditable(true);
    m_tip->addItems({QStringLiteral("Tümü"), QStringLiteral("Tahsilat"), QStringLiteral("Ödeme"),
                     QStringLiteral("Kasa Girişi"), QStringLiteral("Kasa Çıkışı")});
    tip_e->setBuddy(m_tip);
    auto* odeme_e = new QLabel(QStringLiteral("Ödeme Şekli:"), grup);
    m_odeme = new QComboBox(grup);
    m_odeme->setEditable(true);
    m_odeme->addItems({QStringLiteral("Tümü"), QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"),
                       QStringLiteral("Banka Havalesi"), QStringLiteral("Açık Hesap")});
    odeme_e->setBuddy(m_odeme);
    auto* raporla_d = new QPushButton(QStringLiteral("Raporla"), grup);
    raporla_d->setStyleSheet(
        QStringLiteral("QPushButton { background: #d40000; color: white; font-weight: bold; padding: 3px 10px; }"));
    auto* yazdir_d = new QPushButton(QStringLiteral("Yazdır"), grup);
    auto* excel_d = new QPushButton(QStringLiteral("Ms Excel"), grup);
    auto* pdf_d = new QPushButton(QStringLiteral("PDF"), grup);
    for (QWidget* w : std::initializer_list<QWidget*>{tarih_e, m_bas, takvim1, m_bit, takvim2})
        g->addWidget(w);
    g->addSpacing(16);
    g->addWidget(tip_e);
    g->addWidget(m_tip, 1);
    g->addSpacing(16);
    g->addWidget(odeme_e);
    g->addWidget(m_odeme, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{raporla_d, yazdir_d, excel_d, pdf_d})
        komutlar->addWidget(w);
    komutlar->addStretch(1);
    kok->addWidget(grup);
    // The commands that dugmeler_acik() locks during a job. The calendar buttons are left out and
    // stay usable.
    m_dugmeler = {raporla_d, yazdir_d, excel_d, pdf_d};

    m_kriter = new QLabel(rapor::bos_kriter_satiri(), this);
    m_kriter->setStyleSheet(QStringLiteral("color: #004a7c;"));
    kok->addWidget(m_kriter);

    const Qt::Alignment orta = Qt::AlignHCenter, sol = Qt::AlignLeft, sag = Qt::AlignRight;
    m_model = new rapor_ui::RaporModeli({QStringLiteral("Tarih"), QStringLiteral("Saat"), QStringLiteral("Hareket"),
                                         QStringLiteral("İşlem Tipi"), QStringLiteral("Ödeme Şekli"),
                                         QStringLiteral("Cari Kodu"), QStringLiteral("Belge No"),
                                         QStringLiteral("Açıklama"), QStringLiteral("Tutar")},
                                        {orta, orta, orta, orta, orta, sol, sol, sol, sag}, this);
    m_tablo = rapor_ui::tablo_gorunumu(m_model, {100, 85, 75, 105, 135, 95, 100, 80, 90}, this);
    m_tablo->setAccessibleName(QStringLiteral("Kasa Hareketleri"));
    kok->addWidget(m_tablo, 1);

    auto* alt = new QFrame(this);
    alt->setObjectName(QStringLiteral("kasa_alt"));
    alt->setStyleSheet(
        QStringLiteral("QFrame#kasa_alt { background: #e6f4ff; border: 1px solid #9cc9f0; }"
                       "QLabel { color: #003a8c; font-family: Calibri; font-weight: bold; font-size: 11pt; }"));
    auto* alt_dikey = new QVBoxLayout(alt);
    auto* a = new QHBoxLayout;
    auto* a2 = new QHBoxLayout;
    alt_dikey->addLayout(a);
    alt_dikey->addLayout(a2);
    const rapor::KasaAltBilgi bos = rapor::bos_alt_bilgi();
    const QString metinler[5] = {bos.kayit, bos.devreden, bos.giris, bos.cikis, bos.kasa};
    // Labels 0 to 3 stand at the left with 24 pixels between them; the stretch added before label
    // 4 pushes it to the right edge.
    for (int i = 0; i < 5; ++i) {
        m_alt[i] = new QLabel(metinler[i], alt);
        if (i == 4)
            a->addStretch(1);
        a->addWidget(m_alt[i]);
        if (i < 3)
            a->addSpacing(24);
    }
    // The net of the listed rows per payment kind; "Diğer" only when another kind moved money.
    for (int i = 0; i < rapor::ODEME_SINIF_SAYISI; ++i) {
        // value(i) gives an empty text past the end of the list, so a missing total is not an
        // error; its label is hidden instead.
        m_odeme_toplam[i] = new QLabel(bos.odeme_toplamlari.value(i), alt);
        m_odeme_toplam[i]->setVisible(i < bos.odeme_toplamlari.size());
        a2->addWidget(m_odeme_toplam[i]);
        a2->addSpacing(24);
    }
    a2->addStretch(1);
    kok->addWidget(alt);

    m_is = new rapor_ui::ArkaIs(this);
    connect(raporla_d, &QPushButton::clicked, this, &KasaRaporuPenceresi::raporla);
    connect(yazdir_d, &QPushButton::clicked, this, &KasaRaporuPenceresi::yazdir);
    connect(excel_d, &QPushButton::clicked, this, &KasaRaporuPenceresi::excel_kaydet);
    connect(pdf_d, &QPushButton::clicked, this, &KasaRaporuPenceresi::pdf_kaydet);
    connect(takvim1, &QPushButton::clicked, this, [this] { takvim_ac(m_bas); });
    connect(takvim2, &QPushButton::clicked, this, [this] { takvim_ac(m_bit); });
    // Looks up the calendar buttons among the children and focuses the start date, so it runs
    // after all widgets exist.
    kasa_raporu_kisayollari(this);
}

// True during a report as well as during a PDF or spreadsheet, since they share m_is.
bool KasaRaporuPenceresi::calisiyor() const
{
    return m_is->calisiyor();
}
void KasaRaporuPenceresi::bekle()
{
    m_is->bekle();
}

// Each job calls this with false before it starts and with true when it ends; a path that missed
// the second call would leave the commands locked and the busy cursor on.
void KasaRaporuPenceresi::dugmeler_acik(bool acik)
{
    for (QPushButton* d : m_dugmeler)
        d->setEnabled(acik);
    if (acik)
        unsetCursor();
    else
        setCursor(Qt::BusyCursor);
}

void KasaRaporuPenceresi::takvim_ac(QLineEdit* alan)
{
    auto* t = new TarihSec(alan, m_bugun);
    t->open();
}

// Collects the footer back from the labels, so a document carries the same totals as the screen.
rapor::KasaAltBilgi KasaRaporuPenceresi::alt_bilgi() const
{
    rapor::KasaAltBilgi a{m_alt[0]->text(), m_alt[1]->text(), m_alt[2]->text(), m_alt[3]->text(), m_alt[4]->text()};
    // isHidden() tells whether the label itself was hidden. isVisible() would also be false while
    // the whole window is not shown, and the totals would be lost.
    for (QLabel* l : m_odeme_toplam)
        if (!l->isHidden())
            a.odeme_toplamlari << l->text();
    return a;
}

void KasaRaporuPenceresi::raporla()
{
    // Disabled buttons do not stop F5, which calls this method directly, so the running job is
    // checked here too.
    if (m_is->calisiyor())
        return;
    // The criteria are copied out of the widgets now, because the job runs off the window's thread
    // and must not touch them.
    const rapor::KasaKriteri kr{m_bas->text(), m_bit->text(), m_tip->currentText(), m_odeme->currentText()};
    // Shared by both functions below: the job fills it, the second one reads it, and it lives
    // until the last of them is gone.
    auto sonuc = std::make_shared<rapor::KasaRaporu>();
    const QString klasor = m_klasor;
    dugmeler_acik(false);
    m_is->baslat([sonuc, klasor, kr] { *sonuc = rapor::kasa_raporu(klasor, kr); },
                 [this, sonuc] {
                     // The report may have used another end date than the one typed; the field
                     // then shows the date it really used.
                     if (sonuc->bitis_degisti)
                         m_bit->setText(sonuc->bitis);
                     const rapor::KasaAltBilgi a = sonuc->alt_bilgi();
                     const QString metinler[5] = {a.kayit, a.devreden, a.giris, a.cikis, a.kasa};
                     for (int i = 0; i < 5; ++i)
                         m_alt[i]->setText(metinler[i]);
                     // Labels beyond the returned totals are emptied and hidden. With three
                     // totals, index 3 is hidden and alt_bilgi() later collects just three.
                     for (int i = 0; i < rapor::ODEME_SINIF_SAYISI; ++i) {
                         m_odeme_toplam[i]->setText(a.odeme_toplamlari.value(i));
                         m_odeme_toplam[i]->setVisible(i < a.odeme_toplamlari.size());
                     }
                     m_kriter->setText(sonuc->kriter_satiri);
                     // The rows are moved out last, after the totals and the criteria line have
                     // been taken from the result.
                     m_model->tablo_ata(std::move(sonuc->tablo));
                     dugmeler_acik(true);
                 });
}

// Writes the shown report to `yol` in the background, then calls `bitti` with the outcome. If a
// job is already running it returns at once and `bitti` is never called.
void KasaRaporuPenceresi::pdf_yap(const QString& yol, const std::function<void(const IslemSonucu&)>& bitti)
{
    if (m_is->calisiyor())
        return;
    auto sonuc = std::make_shared<IslemSonucu>();
    // The table's rows are shared with the job (implicitly shared texts, copied once here).
    auto tablo = std::make_shared<rapor::Tablo>(m_model->tablo());
    // This and the next lines copy everything into locals, so the job below captures values and
    // does not reach into the window.
    const rapor::KasaAltBilgi alt = alt_bilgi();
    const QString firma = rapor::firma_unvani();
    const QDateTime an = QDateTime::currentDateTime();
    const QString kriter = m_kriter->text(); // the criteria of the rows shown
    dugmeler_acik(false);
    m_is->baslat([=] { *sonuc = rapor::kasa_pdf(yol, *tablo, alt, firma, an, kriter); },
                 [this, sonuc, bitti] {
                     // Unlocked before `bitti`, which may open a message or a print dialog; the
                     // commands would otherwise stay disabled as long as that is open.
                     dugmeler_acik(true);
                     bitti(*sonuc);
                 });
}

void KasaRaporuPenceresi::yazdir()
{
    const QString yol = belge_dosyasi::yazdirma_dosyasi(QStringLiteral("kasa_raporu.pdf"));
    pdf_yap(yol, [this, yol](const IslemSonucu& s) {
        if (!s.ok()) {
            ui_hooks::goster(this, rapor_ui::yazdirma_hatasi(s));
            return;
        }
        // Reached only when the PDF was written; after a failure son_pdf() keeps its earlier
        // value.
        m_son_pdf = yol;
        yazdirmaya_gonder(yol);
    });
}

// Tries the ways to print in order: the viewer's print dialog, then a printer picked from our own
// list, then, with no printer, just showing the PDF. If even that fails, the message is given the
// file's path.
void KasaRaporuPenceresi::yazdirmaya_gonder(const QString& yol)
{
    // A window kept on top would hide the viewer's print dialog: off while it starts.
    const bool ustte = windowFlags() & Qt::WindowStaysOnTopHint;
    if (ustte) {
        // Changing a window flag hides the window in Qt, so show() is needed straight after.
        // `ustte` keeps the old state for the restore below.
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
    }
    const std::string pdf = yol.toStdString();
    rapor_ui::Yazdirma& y = rapor_ui::yazdirma();
    std::string neden;
    if (!y.yazdirma_dialogu(pdf, &neden)) {
        // No viewer with a print dialog here: our own dialog, then the file goes to the printer.
        std::vector<std::string> yazicilar = y.yazicilar();
        if (yazicilar.empty()) {
            if (!y.goster(pdf, &neden))
                ui_hooks::bilgi(this, QStringLiteral("Yazdır"), rapor_ui::goruntuleyici_yok_metni(yol));
        } else {
            QString yazici;
            // Cancelling the choice makes yazici_sec() false, so nothing is sent and no error
            // appears; the message is for a printer that was chosen and could not be reached.
            if (y.yazici_sec(this, &yazici) && !y.yazdir(pdf, yazici.toStdString(), &neden))
                ui_hooks::hata(this, QStringLiteral("Yazdır"),
                               QStringLiteral("Rapor yazıcıya gönderilemedi:\n") + QString::fromStdString(neden));
        }
    }
    QPointer<QWidget> p(this);
    if (ustte) {
        // The flag comes back after 1.5 seconds, again followed by show(). With `this` as context,
        // the timer call is dropped if the window is destroyed first.
        QTimer::singleShot(1500, this, [p] {
            if (!p)
                return;
            p->setWindowFlag(Qt::WindowStaysOnTopHint, true);
            p->show();
            p->raise();
        });
    } else {
        raise();
    }
}

void KasaRaporuPenceresi::pdf_kaydet()
{
    const QString ad = rapor_ui::kaydet_sor(this, QStringLiteral("kasa_raporu.pdf"), QStringLiteral("PDF (*.pdf)"),
                                            QStringLiteral(".pdf"));
    // A cancelled save dialog writes nothing and brings this window back to the front.
    if (ad.isEmpty()) {
        raise();
        return;
    }
    pdf_yap(ad, [this, ad](const IslemSonucu& s) {
        if (!s.ok())
            ui_hooks::goster(this, s);
        else
            ui_hooks::bilgi(this, QStringLiteral("PDF"), QStringLiteral("PDF kaydedildi:\n") + ad);
    });
}

void KasaRaporuPenceresi::excel_kaydet()
{
    // Checked before the dialog, so no file name is asked for while another job runs.
    if (m_is->calisiyor())
        return;
    const QString ad = rapor_ui::kaydet_sor(this, QStringLiteral("kasa_raporu.xlsx"),
                                            QStringLiteral("Excel Çalışma Kitabı (*.xlsx);;CSV (Yedek) (*.csv)"),
                                            QStringLiteral(".xlsx"));
    if (ad.isEmpty())
        return;
    auto sonuc = std::make_shared<IslemSonucu>();
    // The job gets its own copy of the rows, separate from the model the window goes on
    // displaying.
    auto tablo = std::make_shared<rapor::Tablo>(m_model->tablo());
    const rapor::KasaAltBilgi alt = alt_bilgi();
    dugmeler_acik(false);
    m_is->baslat([=] { *sonuc = rapor::kasa_excel_kaydet(ad, *tablo, alt); },
                 [this, sonuc] {
                     dugmeler_acik(true);
                     // Success brings its own title and text in the result, unlike the PDF, whose
                     // message is composed here.
                     if (sonuc->tur == SonucTuru::Tamam)
                         ui_hooks::bilgi(this, sonuc->baslik, sonuc->metin);
                     else
                         ui_hooks::goster(this, *sonuc);
                 });
}
