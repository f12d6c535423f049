/*
 * Lists the account cards in a table narrowed by a search text, and writes the listed rows to PDF
 * or Excel. The cards are read into m_kartlar once, in the constructor; listele() filters that
 * copy and hands the result to m_model, which printing and both exports read. A document therefore
 * holds the rows last listed, even when the text in the box has changed since. No background job
 * is used: reading and writing happen inside the handler that asks for them.
 */
#include "reports/ui/cari_kartlar_penceresi.h"
#include "accounts/cari_anahtarlar.h"
#include "common/belge_dosyasi.h"
#include "common/ui_hooks.h"
#include "reports/ui/rapor_kisayollari.h"
#include "reports/ui/rapor_ortak_ui.h"
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The cards are read before any widget is made. listele() works on this copy, so a card changed on
// disk shows up only in a newly opened window.
CariKartlarPenceresi::CariKartlarPenceresi(const QString& veri_klasoru, QWidget* ana)
    : QWidget(ana, Qt::Window), m_kartlar(rapor::cari_kartlari_oku(veri_klasoru))
{
    // Closing deletes the window and its child widgets, so a plain pointer to it must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cari Kartlar Listesi"));
    resize(980, 560);
    move(120, 80);
    rapor_ui::beyaz_zemin(this);

    auto* kok = new QVBoxLayout(this);
    QLabel* b = rapor_ui::bant(QStringLiteral("CARİ KARTLARI LİSTESİ"), QStringLiteral("#0b87ff"), 12, this);
    b->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    kok->addWidget(b);

    auto* grup = new QGroupBox(QStringLiteral("Listeleme Kriterleri"), this);
    auto* g = new QHBoxLayout(grup);
    auto* etiket = new QLabel(QStringLiteral("Cari Seç:"), grup);
    m_cari = rapor_ui::cari_sec_kutusu(etiket, 300, grup);
    auto* listele_d = new QPushButton(QStringLiteral("LİSTELE"), grup);
    auto* yazdir_d = new QPushButton(QStringLiteral("Yazdır"), grup);
    auto* excel_d = new QPushButton(QStringLiteral("Ms Excel"), grup);
    auto* pdf_d = new QPushButton(QStringLiteral("PDF"), grup);
    g->addWidget(etiket);
    g->addWidget(m_cari);
    g->addWidget(listele_d);
    g->addStretch(1);
    g->addWidget(yazdir_d);
    g->addWidget(excel_d);
    g->addWidget(pdf_d);
    kok->addWidget(grup);

    m_model = new rapor_ui::RaporModeli(
        {QStringLiteral("Ünvanı"), QStringLiteral("Yetkili Kişi"), QStringLiteral("Cari Kodu"),
         QStringLiteral("Telefon"), QStringLiteral("Cep Telefonu")},
        {Qt::AlignLeft, Qt::AlignLeft, Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignHCenter}, this);
    m_tablo = rapor_ui::tablo_gorunumu(m_model, {300, 160, 80, 100, 100}, this);
    kok->addWidget(m_tablo, 1);

    m_sayi = rapor_ui::alt_bant(kok, rapor::kart_sayisi_metni(0), this);

    connect(listele_d, &QPushButton::clicked, this, &CariKartlarPenceresi::listele);
    connect(m_cari->lineEdit(), &QLineEdit::returnPressed, this, &CariKartlarPenceresi::listele);
    connect(yazdir_d, &QPushButton::clicked, this, &CariKartlarPenceresi::yazdir);
    connect(excel_d, &QPushButton::clicked, this, &CariKartlarPenceresi::excel_kaydet);
    connect(pdf_d, &QPushButton::clicked, this, &CariKartlarPenceresi::pdf_kaydet);
    connect(m_tablo, &QTableView::doubleClicked, this, &CariKartlarPenceresi::cift_tiklandi);
    // Reads m_cari and writes m_sayi and m_model, so it has to come after all three are made. It
    // replaces the zero count above.
    listele();
    cari_kartlar_kisayollari(this);
}

void CariKartlarPenceresi::listele()
{
    rapor::Tablo t = rapor::cari_kartlari_listele(m_kartlar, m_cari->currentText());
    // The size is taken before the next line moves the rows out of t.
    m_sayi->setText(rapor::kart_sayisi_metni(int(t.size())));
    m_model->tablo_ata(std::move(t));
}

// Fills the search box without filtering; the list stays as it is until listele() runs. A row
// outside the table is ignored: with five rows, row 5 fails the 5 < 5 test.
void CariKartlarPenceresi::cift_tiklandi(const QModelIndex& i)
{
    if (i.isValid() && size_t(i.row()) < m_model->tablo().size())
        m_cari->setEditText(m_model->tablo()[size_t(i.row())].value(rapor::KartUnvan));
}

void CariKartlarPenceresi::yazdir()
{
    const QString yol = belge_dosyasi::yazdirma_dosyasi(QStringLiteral("cari_kartlar_listesi.pdf"));
    const IslemSonucu s =
        rapor::cari_kartlar_pdf(yol, m_model->tablo(), rapor::firma_unvani(), QDateTime::currentDateTime());
    if (!s.ok()) {
        ui_hooks::goster(this, rapor_ui::yazdirma_hatasi(s));
        return;
    }
    // Set only after the PDF is written, so a failed attempt leaves son_pdf() at the previous
    // file, or empty if there was none.
    m_son_pdf = yol;
    std::string neden;
    if (!rapor_ui::yazdirma().kart_listesi_goster(yol.toStdString(), &neden))
        ui_hooks::bilgi(this, QStringLiteral("Yazdır"), rapor_ui::goruntuleyici_yok_metni(yol));
}

void CariKartlarPenceresi::pdf_kaydet()
{
    const QString ad = rapor_ui::kaydet_sor(this, QStringLiteral("cari_kartlar_listesi.pdf"),
                                            QStringLiteral("PDF (*.pdf)"), QStringLiteral(".pdf"));
    // An empty name ends the save with no file and no message.
    if (ad.isEmpty())
        return;
    const IslemSonucu s =
        rapor::cari_kartlar_pdf(ad, m_model->tablo(), rapor::firma_unvani(), QDateTime::currentDateTime());
    if (!s.ok())
        ui_hooks::goster(this, s);
    else
        ui_hooks::bilgi(this, QStringLiteral("PDF"), QStringLiteral("PDF kaydedildi:\n") + ad);
}

void CariKartlarPenceresi::excel_kaydet()
{
    const QString ad = rapor_ui::kaydet_sor(this, QStringLiteral("cari_kartlar_listesi.xlsx"),
                                            QStringLiteral("Excel Çalışma Kitabı (*.xlsx);;Tüm Dosyalar (*.*)"),
                                            QStringLiteral(".xlsx"));
    if (ad.isEmpty())
        return;
    // Takes the rows alone; the PDF also gets the firm's title and the current time.
    const IslemSonucu s = rapor::cari_kartlar_xlsx(ad, m_model->tablo());
    if (!s.ok())
        ui_hooks::goster(this, s);
    else
        ui_hooks::bilgi(this, QStringLiteral("Excel"), QStringLiteral("Excel dosyası kaydedildi:\n") + ad);
}
