/*
 * Lists the accounts of one mode, debtors or creditors, in a window and passes the list on to a
 * PDF, a workbook or a print preview. A run takes the search text from the account box, computes
 * the report through the background helper and then fills the table model and the total label.
 * Saving and previewing read those two back instead of computing again, so the output matches what
 * the window shows. Choosing a row puts its title in the account box, ready for a narrower run.
 * The preview writes a new PDF for each print and sends it to the chosen printer, or opens it in a
 * viewer when that cannot be done.
 */
#include "reports/ui/borc_alacak_penceresi.h"
#include "accounts/cari_anahtarlar.h"
#include "common/belge_dosyasi.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"
#include "reports/ui/rapor_kisayollari.h"
#include "reports/ui/rapor_ortak_ui.h"
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

using rapor::BorcAlacakModu;

namespace {

// One entry per column, in the order of the headings below and of the width lists given to
// tablo_gorunumu. The window and the preview share both, so a change of columns has to be made in
// all of these places, and in satir_secildi, which takes the title from cell 1.
const std::vector<Qt::Alignment> HIZALAR{Qt::AlignLeft, Qt::AlignLeft, Qt::AlignRight};

QStringList basliklar(BorcAlacakModu mod)
{
    return {QStringLiteral("Cari Kodu"), QStringLiteral("Ünvanı"), rapor::tutar_basligi(mod)};
}

} // namespace

BorcAlacakPenceresi::BorcAlacakPenceresi(BorcAlacakModu mod, const QString& veri_klasoru, QWidget* ana)
    : QWidget(ana, Qt::Window), m_mod(mod),
      m_hareketler(QDir(veri_klasoru).filePath(QString::fromLatin1(cari::dosya::hareketler)))
{
    // The window deletes itself when closed, so it must be created with new and its pointer not
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Borç/Alacak Raporu"));
    resize(770, 520);
    move(120, 80);
    rapor_ui::beyaz_zemin(this);
    // The selector names the class, so the white background is not handed down to the buttons and
    // fields inside.
    setStyleSheet(QStringLiteral("BorcAlacakPenceresi { background: white; }"));

    auto* kok = new QVBoxLayout(this);
    kok->addWidget(rapor_ui::bant(rapor::rapor_adi(mod), QStringLiteral("#0b87ff"), 11, this));

    auto* grup = new QGroupBox(QStringLiteral("Raporlama Kriterleri"), this);
    auto* g = new QHBoxLayout(grup);
    auto* etiket = new QLabel(QStringLiteral("Cari Seç:"), grup);
    m_cari = rapor_ui::cari_sec_kutusu(etiket, 260, grup);
    m_raporla = new QPushButton(QStringLiteral("Raporla"), grup);
    auto* yazdir_d = new QPushButton(QStringLiteral("Yazdır"), grup);
    auto* excel_d = new QPushButton(QStringLiteral("Ms Excel"), grup);
    auto* pdf_d = new QPushButton(QStringLiteral("PDF"), grup);
    g->addWidget(etiket);
    g->addWidget(m_cari);
    g->addWidget(m_raporla);
    g->addStretch(1);
    g->addWidget(yazdir_d);
    g->addWidget(excel_d);
    g->addWidget(pdf_d);
    kok->addWidget(grup);

    m_model = new rapor_ui::RaporModeli(basliklar(mod), HIZALAR, this);
    m_tablo = rapor_ui::tablo_gorunumu(m_model, {80, 330, 90}, this);
    kok->addWidget(m_tablo, 1);

    m_toplam = rapor_ui::alt_bant(kok, rapor::toplam_etiketi(mod) + QStringLiteral("0,00 TL"), this);

    m_is = new rapor_ui::ArkaIs(this);
    connect(m_raporla, &QPushButton::clicked, this, &BorcAlacakPenceresi::raporla);
    connect(m_cari->lineEdit(), &QLineEdit::returnPressed, this, &BorcAlacakPenceresi::raporla);
    connect(yazdir_d, &QPushButton::clicked, this, &BorcAlacakPenceresi::yazdir);
    connect(excel_d, &QPushButton::clicked, this, &BorcAlacakPenceresi::excel_kaydet);
    connect(pdf_d, &QPushButton::clicked, this, &BorcAlacakPenceresi::pdf_kaydet);
    // The view has its selection model only once a model is set, so this has to follow
    // tablo_gorunumu. Giving the view another model later would replace the selection model and
    // lose this connection.
    connect(m_tablo->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &BorcAlacakPenceresi::satir_secildi);
    // The first report runs as the window opens. It uses the account box, the model, the total
    // label and the background helper, so it has to come after all of them are made.
    raporla();
    borc_alacak_kisayollari(this);
}

bool BorcAlacakPenceresi::hesaplaniyor() const
{
    return m_is->calisiyor();
}
void BorcAlacakPenceresi::hesabi_bekle()
{
    m_is->bekle();
}

void BorcAlacakPenceresi::raporla()
{
    // A request made during a run is dropped, not queued. The disabled button alone would not be
    // enough, because Enter in the account box leads here too.
    if (m_is->calisiyor())
        return;
    // Both functions below hold this pointer, so the result outlives the computation and is still
    // there when the table is filled from it.
    auto sonuc = std::make_shared<rapor::BorcAlacakRaporu>();
    // Everything the computation needs is copied here first. Its function captures no `this` and
    // so stays away from the widgets, which may be used only from the GUI thread; the second
    // function is the one that touches them.
    const QString yol = m_hareketler, arama = m_cari->currentText();
    const BorcAlacakModu mod = m_mod;
    m_raporla->setEnabled(false);
    setCursor(Qt::BusyCursor);
    m_is->baslat([sonuc, yol, mod, arama] { *sonuc = rapor::borc_alacak_raporu(yol, mod, arama); },
                 [this, sonuc] {
                     m_model->tablo_ata(sonuc->tablo());
                     m_toplam->setText(sonuc->toplam_metni);
                     m_raporla->setEnabled(true);
                     unsetCursor();
                 });
}

void BorcAlacakPenceresi::satir_secildi()
{
    // There may be no current row, for instance after the table was replaced, and the row is also
    // checked against the table held now before it is used as an index.
    const QModelIndex i = m_tablo->selectionModel()->currentIndex();
    if (!i.isValid() || size_t(i.row()) >= m_model->tablo().size())
        return;
    // Only the text changes; no report starts until Enter or the button is pressed. value(1) gives
    // an empty text for a row without a second cell.
    m_cari->setEditText(m_model->tablo()[size_t(i.row())].value(1));
    m_cari->lineEdit()->end(false);
}

void BorcAlacakPenceresi::yazdir()
{
    if (m_model->tablo().empty()) {
        ui_hooks::bilgi(this, QStringLiteral("Yazdır"), QStringLiteral("Yazdırılacak satır yok."));
        return;
    }
    // open() returns at once and the dialog stays up after this method ends, so it is made with
    // new; it deletes itself on closing. It gets the total as the text on display, not as a
    // number.
    auto* d = new BorcAlacakOnizleme(m_mod, m_model->tablo(), m_toplam->text(), this);
    m_onizleme = d;
    d->open();
}

void BorcAlacakPenceresi::pdf_kaydet()
{
    if (m_model->tablo().empty()) {
        ui_hooks::bilgi(this, QStringLiteral("PDF"), QStringLiteral("Kaydedilecek satır yok."));
        return;
    }
    const QString ad = rapor_ui::kaydet_sor(this, rapor::dosya_kok_adi(m_mod) + QStringLiteral(".pdf"),
                                            QStringLiteral("PDF (*.pdf)"), QStringLiteral(".pdf"));
    // An empty name means that no target was chosen, so the method ends without a message.
    if (ad.isEmpty())
        return;
    const IslemSonucu s = rapor::borc_alacak_pdf(ad, m_mod, m_model->tablo(), m_toplam->text(), rapor::firma_unvani(),
                                                 QDateTime::currentDateTime());
    if (!s.ok())
        ui_hooks::goster(this, s);
    else
        ui_hooks::bilgi(this, QStringLiteral("PDF"), QStringLiteral("PDF kaydedildi:\n") + ad);
}

// Unlike printing and the PDF, this does not turn an empty table away: the workbook is then made
// with no rows.
void BorcAlacakPenceresi::excel_kaydet()
{
    const QString ad = rapor_ui::kaydet_sor(this, rapor::dosya_kok_adi(m_mod) + QStringLiteral(".xlsx"),
                                            QStringLiteral("Excel Çalışma Kitabı (*.xlsx);;Tüm Dosyalar (*.*)"),
                                            QStringLiteral(".xlsx"));
    if (ad.isEmpty())
        return;
    const IslemSonucu s = rapor::borc_alacak_xlsx(ad, m_mod, m_model->tablo(), m_toplam->text());
    if (!s.ok())
        ui_hooks::goster(this, s);
    else
        ui_hooks::bilgi(this, QStringLiteral("Excel"), QStringLiteral("Excel dosyası kaydedildi:\n") + ad);
}

// ---- Preview ----

BorcAlacakOnizleme::BorcAlacakOnizleme(BorcAlacakModu mod, const rapor::Tablo& tablo, const QString& toplam_metni,
                                       QWidget* ust)
    : QDialog(ust), m_mod(mod), m_tablo(tablo), m_toplam_metni(toplam_metni)
{
    // As with the report window, closing frees the dialog, so it must be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(
        (mod == BorcAlacakModu::Borclu ? QStringLiteral("BORÇLU CARİLER") : QStringLiteral("ALACAKLI CARİLER")) +
        QStringLiteral(" – Önizleme"));
    resize(720, 520);
    auto* kok = new QVBoxLayout(this);
    auto* model = new rapor_ui::RaporModeli(basliklar(mod), HIZALAR, this);
    model->tablo_ata(tablo);
    kok->addSpacing(14); // room for the "?" of the window's corner
    kok->addWidget(rapor_ui::tablo_gorunumu(model, {120, 420, 120}, this), 1);
    auto* toplam = new QLabel(toplam_metni, this);
    toplam->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    toplam->setStyleSheet(QStringLiteral("font-weight: bold;"));
    kok->addWidget(toplam);

    auto* satir = new QHBoxLayout;
    auto* etiket = new QLabel(QStringLiteral("Yazıcı: "), this);
    m_yazici = new QComboBox(this);
    m_yazici->setMinimumWidth(260);
    m_yazici->setAccessibleName(QStringLiteral("Yazıcı:"));
    etiket->setBuddy(m_yazici);
    std::vector<std::string> liste;
    std::string varsayilan;
    // The two calls succeed or fail together here: if the names arrive but asking for the default
    // printer throws, the names are dropped as well and the box becomes one to type in.
    try {
        liste = rapor_ui::yazdirma().yazicilar();
        varsayilan = rapor_ui::yazdirma().varsayilan_yazici();
    } catch (...) {
        liste.clear(); // a printer list that cannot be had leaves the list empty
    }
    for (const std::string& y : liste)
        m_yazici->addItem(QString::fromStdString(y));
    // When the default printer is not among the names, findText gives -1 and the first printer
    // added stays selected.
    const int i = m_yazici->findText(QString::fromStdString(varsayilan));
    if (i >= 0)
        m_yazici->setCurrentIndex(i);
    m_yazici->setEditable(liste.empty()); // a printer name can be typed when none was found
    auto* yazdir_d = new QPushButton(QStringLiteral("YAZDIR"), this);
    yazdir_d->setStyleSheet(
        QStringLiteral("QPushButton { background: #28a745; color: white; font-weight: bold; padding: 4px 14px; }"));
    auto* kapat_d = new QPushButton(QStringLiteral("KAPAT"), this);
    satir->addWidget(etiket);
    satir->addWidget(m_yazici, 1);
    satir->addWidget(yazdir_d);
    satir->addWidget(kapat_d);
    kok->addLayout(satir);
    connect(yazdir_d, &QPushButton::clicked, this, &BorcAlacakOnizleme::yazdir);
    connect(kapat_d, &QPushButton::clicked, this, &QDialog::close);
    kisayollari_kur(this, {{QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Yazdır"), [this] { yazdir(); }},
                           {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [this] { close(); }}});
    // With the focus on this button the keyboard can print straight away, without first leaving
    // the printer box.
    yazdir_d->setFocus(Qt::OtherFocusReason);
}

void BorcAlacakOnizleme::yazdir()
{
    // A file of its own for every print: a viewer may still be reading the previous one.
    const QString yol = belge_dosyasi::yazdirma_dosyasi(QStringLiteral("borc_alacak_raporu.pdf"));
    // The date line carries the moment of printing, not the moment the report was computed; the
    // rows and the total are those the dialog was opened with.
    const IslemSonucu s = rapor::borc_alacak_pdf(yol, m_mod, m_tablo, m_toplam_metni, rapor::firma_unvani(),
                                                 QDateTime::currentDateTime());
    // Without a PDF there is nothing to print or show, so neither the printer nor the viewer is
    // tried.
    if (!s.ok()) {
        ui_hooks::goster(this, rapor_ui::yazdirma_hatasi(s));
        return;
    }
    m_son_pdf = yol;
    const std::string pdf = yol.toStdString();
    const QString yazici = m_yazici->currentText().trimmed();
    std::string neden;
    // An empty printer name skips this attempt and goes straight to the viewer. A failed attempt
    // leaves its reason in `neden` for the warning further down.
    if (!yazici.isEmpty()) {
        if (rapor_ui::yazdirma().yazdir(pdf, yazici.toStdString(), &neden)) {
            ui_hooks::bilgi(this, QStringLiteral("Yazdır"), QStringLiteral("Rapor yazıcıya gönderildi: ") + yazici);
            return;
        }
    }
    // No printer to be reached: the PDF is shown so that it can be printed from the viewer.
    std::string gosterme_nedeni;
    const bool gosterildi = rapor_ui::yazdirma().goster(pdf, &gosterme_nedeni);
    if (!yazici.isEmpty()) {
        // The two-argument arg() fills both places in one pass, so a "%2" inside a printer name is
        // not taken for a place to fill.
        QString metin =
            QStringLiteral("Rapor yazıcıya gönderilemedi (%1):\n%2").arg(yazici, QString::fromStdString(neden));
        // The failed print is reported in either case; the second part says whether the viewer
        // opened or, if not, gives the text made for the PDF's path.
        metin += gosterildi ? QStringLiteral("\n\nPDF görüntüleyicide açıldı.")
                            : QStringLiteral("\n\n") + rapor_ui::goruntuleyici_yok_metni(yol);
        ui_hooks::uyari(this, QStringLiteral("Yazdır"), metin);
    } else if (!gosterildi) {
        // With no printer named, a message appears only if the viewer failed too. When it opens,
        // the PDF on the screen is the answer and no message follows.
        ui_hooks::uyari(this, QStringLiteral("Yazdır"), rapor_ui::goruntuleyici_yok_metni(yol));
    }
}
