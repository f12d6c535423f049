/*
 * Implements the windows around due dates: an ageing report per account, a list of overdue items,
 * a dialog that turns a late item into an interest sale, and a reminder shown at start. Both
 * report windows work alike: raporla() reads the criteria on the window's thread, ArkaIs computes
 * on another, and the completion stores the result and fills a VadeModeli. Printing, saving and
 * opening a statement then use the stored result and not the fields, so they match what the table
 * shows. The interest dialog is opened from the overdue list, which is reported anew once the
 * dialog is accepted.
 */
#include "reports/ui/vade_pencereleri.h"
#include "common/belge_dosyasi.h"
#include "common/saat.h"
#include "common/ui/bozuk_dosya_sorusu.h"
#include "common/ui/kisayollar.h"
#include "common/ui/pencere_fabrikalari.h"
#include "common/ui/tarih_alani.h"
#include "common/ui_hooks.h"
#include "reports/ui/rapor_kisayollari.h"
#include "reports/ui/rapor_ortak_ui.h"
#include "sales/satis_kayitlari.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace rapor_ui {

// Headers and rows are replaced together in one reset, because a new report may have other
// columns. `kirmizi` goes by row order, and `son_kalin` makes the last row bold for tables that
// end in totals.
void VadeModeli::ata(const QStringList& basliklar, rapor::Tablo tablo, std::vector<bool> kirmizi, bool son_kalin)
{
    beginResetModel();
    m_basliklar = basliklar;
    m_tablo = std::move(tablo);
    m_kirmizi = std::move(kirmizi);
    m_son_kalin = son_kalin;
    endResetModel();
}

int VadeModeli::rowCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : int(m_tablo.size());
}

int VadeModeli::columnCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : int(m_basliklar.size());
}

QVariant VadeModeli::data(const QModelIndex& i, int rol) const
{
    if (!i.isValid() || size_t(i.row()) >= m_tablo.size())
        return {};
    switch (rol) {
    case Qt::DisplayRole:
        return m_tablo[size_t(i.row())].value(i.column());
    case Qt::TextAlignmentRole:
        // The first two columns hold text and go left; the others are right-aligned, whichever
        // report fills the model.
        return QVariant(int(i.column() < 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return i.row() % 2 == 0 ? QColor(0xDC, 0xDC, 0xDC) : QColor(Qt::white);
    case Qt::ForegroundRole:
        // An empty value leaves the view's normal text colour in place.
        return kirmizi(i.row()) ? QVariant(QColor(0xC0, 0, 0)) : QVariant();
    case Qt::FontRole:
        // With 5 rows and m_son_kalin set, only row 4 is bold; an empty table never gets here.
        if (m_son_kalin && size_t(i.row()) + 1 == m_tablo.size()) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    default:
        return {};
    }
}

QVariant VadeModeli::headerData(int bolum, Qt::Orientation yon, int rol) const
{
    if (yon == Qt::Horizontal && rol == Qt::DisplayRole)
        return m_basliklar.value(bolum);
    return QAbstractTableModel::headerData(bolum, yon, rol);
}

} // namespace rapor_ui

namespace {

// `etiket` needs its text before this call, as the accessible name is copied from it.
QDateEdit* tarih_alani(QLabel* etiket, QWidget* ust)
{
    auto* d = new TarihAlani(saat::bugun(), ust);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setAccessibleName(etiket->text());
    etiket->setBuddy(d);
    return d;
}

// The model has no headers yet and therefore no columns, so the windows set the column widths
// after each ata() and not here.
QTableView* tablo_yap(QAbstractItemModel* model, QWidget* ust)
{
    auto* t = new QTableView(ust);
    t->setModel(model);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return t;
}

// The PDF to the printer: the viewer's print dialog, else ours, else the viewer alone.
void yazdirmaya_gonder(QWidget* p, const QString& yol)
{
    const std::string pdf = yol.toStdString();
    rapor_ui::Yazdirma& y = rapor_ui::yazdirma();
    std::string neden;
    // Success ends the matter: the user prints from the viewer's own dialog. The reason for a
    // failure is not shown, since other ways follow.
    if (y.yazdirma_dialogu(pdf, &neden))
        return;
    const std::vector<std::string> yazicilar = y.yazicilar();
    // Without a printer there is nothing to choose from, so the PDF is only shown, and if that
    // fails too the user is told where it lies.
    if (yazicilar.empty()) {
        if (!y.goster(pdf, &neden))
            ui_hooks::bilgi(p, QStringLiteral("Yazdır"), rapor_ui::goruntuleyici_yok_metni(yol));
        return;
    }
    QString yazici;
    // A cancelled choice stops the condition at its first half: nothing is sent and no error
    // appears.
    if (y.yazici_sec(p, &yazici) && !y.yazdir(pdf, yazici.toStdString(), &neden))
        ui_hooks::hata(p, QStringLiteral("Yazdır"),
                       QStringLiteral("Rapor yazıcıya gönderilemedi:\n") + QString::fromStdString(neden));
}

void ekstreyi_ac(QWidget* ana, const QString& kod, const QString& unvan, const QString& grup)
{
    // Asked first, so that a module that did not load gives the user its reason instead of a click
    // without effect.
    const IslemSonucu yuklu = ekstre_modulu_yuklu();
    if (!yuklu) {
        ui_hooks::hata(ana, QStringLiteral("Ekstre"), QStringLiteral("Ekstre penceresi açılamadı.\n") + yuklu.metin);
        return;
    }
    QWidget* w = ekstre_penceresi_olustur({kod, unvan, grup});
    if (!w)
        return;
    // No pointer to the window is kept here, so it has to free itself when closed.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    rapor_ui::one_getir(w);
}

} // namespace

// ---- Yaşlandırma Raporu ----

YaslandirmaPenceresi::YaslandirmaPenceresi(const QString& veri_klasoru, QWidget* ana)
    : QWidget(ana, Qt::Window), m_klasor(veri_klasoru)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Yaşlandırma Raporu"));
    resize(1080, 560);
    rapor_ui::beyaz_zemin(this);
    auto* kok = new QVBoxLayout(this);
    kok->addWidget(rapor_ui::bant(QStringLiteral("YAŞLANDIRMA RAPORU"), QStringLiteral("#0b87ff"), 11, this));

    auto* grup = new QGroupBox(QStringLiteral("Raporlama Kriterleri"), this);
    auto* g = new QHBoxLayout(grup);
    auto* tarih_e = new QLabel(QStringLiteral("Rapor Tarihi:"), grup);
    m_tarih = tarih_alani(tarih_e, grup);
    auto* esas_e = new QLabel(QStringLiteral("Esas Alınan Tarih:"), grup);
    m_esas = new QComboBox(grup);
    // The order matters: kriter() takes index 1 as Belge and anything else as Vade.
    m_esas->addItems({rapor::esas_metni(vade::Esas::Vade), rapor::esas_metni(vade::Esas::Belge)});
    m_esas->setAccessibleName(esas_e->text());
    esas_e->setBuddy(m_esas);
    auto* grup_e = new QLabel(QStringLiteral("Müşteri Grubu:"), grup);
    m_grup = new QComboBox(grup);
    m_grup->addItems({QStringLiteral("Tümü"), QStringLiteral("Nakit"), QStringLiteral("Cari Hesap")});
    // Being editable, the box can hold a group that is not in the list; kriter() passes on the
    // text as it stands.
    m_grup->setEditable(true);
    m_grup->setAccessibleName(grup_e->text());
    grup_e->setBuddy(m_grup);
    auto* cari_e = new QLabel(QStringLiteral("Cari Seç:"), grup);
    m_cari = rapor_ui::cari_sec_kutusu(cari_e, 180, grup);
    m_raporla = new QPushButton(QStringLiteral("Raporla"), grup);
    auto* yazdir_d = new QPushButton(QStringLiteral("Yazdır"), grup);
    auto* excel_d = new QPushButton(QStringLiteral("Ms Excel"), grup);
    auto* pdf_d = new QPushButton(QStringLiteral("PDF"), grup);
    for (QWidget* w :
         std::initializer_list<QWidget*>{tarih_e, m_tarih, esas_e, m_esas, grup_e, m_grup, cari_e, m_cari, m_raporla})
        g->addWidget(w);
    g->addStretch(1);
    g->addWidget(yazdir_d);
    g->addWidget(excel_d);
    g->addWidget(pdf_d);
    kok->addWidget(grup);

    m_model = new rapor_ui::VadeModeli(this);
    m_tablo = tablo_yap(m_model, this);
    kok->addWidget(m_tablo, 1);
    m_toplam = rapor_ui::alt_bant(kok, QStringLiteral("Toplam: 0,00 TL"), this);

    // Must exist before the raporla() at the end of the constructor, which asks it whether a job
    // is running.
    m_is = new rapor_ui::ArkaIs(this);
    connect(m_raporla, &QPushButton::clicked, this, &YaslandirmaPenceresi::raporla);
    // lineEdit() is there because cari_sec_kutusu() makes the box editable.
    connect(m_cari->lineEdit(), &QLineEdit::returnPressed, this, &YaslandirmaPenceresi::raporla);
    connect(yazdir_d, &QPushButton::clicked, this, &YaslandirmaPenceresi::yazdir);
    connect(excel_d, &QPushButton::clicked, this, &YaslandirmaPenceresi::excel_kaydet);
    connect(pdf_d, &QPushButton::clicked, this, &YaslandirmaPenceresi::pdf_kaydet);
    connect(m_tablo, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { ekstre_ac(i.row()); });
    yaslandirma_kisayollari(this);
    // The window opens with a report on the default criteria; its rows arrive later, through the
    // event loop.
    raporla();
}

// Takes a copy of the fields on the window's thread, because the job must not read widgets.
rapor::YaslandirmaKriteri YaslandirmaPenceresi::kriter() const
{
    rapor::YaslandirmaKriteri k;
    k.gun = m_tarih->date();
    k.esas = m_esas->currentIndex() == 1 ? vade::Esas::Belge : vade::Esas::Vade;
    k.grup = m_grup->currentText();
    k.arama = m_cari->currentText();
    return k;
}

void YaslandirmaPenceresi::raporla()
{
    // A second request during a job is dropped, not queued; the shortcut and Enter can get here
    // while the button is disabled.
    if (m_is->calisiyor())
        return;
    // Both functions share ownership of the result: the job writes it, and the completion reads it
    // after the thread has ended, so no lock is needed.
    auto sonuc = std::make_shared<rapor::YaslandirmaRaporu>();
    const rapor::YaslandirmaKriteri k = kriter();
    const QString klasor = m_klasor;
    m_raporla->setEnabled(false);
    setCursor(Qt::BusyCursor);
    // The job captures copies and not `this`, so it touches nothing of the window while it runs.
    m_is->baslat([sonuc, k, klasor] { *sonuc = rapor::yaslandirma_raporu(klasor, k); },
                 [this, sonuc, k] {
                     m_rapor = std::move(*sonuc);
                     // Kept with the report, so that a PDF or workbook made later states the
                     // criteria of these rows even if the fields have changed since.
                     m_rapor_kriteri = k;
                     std::vector<bool> kirmizi;
                     // One flag per account, in the order of the rows; an account whose figures do
                     // not agree is shown in red. The totals row gets no flag.
                     for (const rapor::YaslandirmaSatiri& s : m_rapor.satirlar)
                         kirmizi.push_back(!s.y.tutarli());
                     m_model->ata(m_rapor.basliklar(), m_rapor.tablo(), std::move(kirmizi), true);
                     // Only now does the table have its columns, so the widths are set again after
                     // each report.
                     m_tablo->setColumnWidth(0, 90);
                     m_tablo->setColumnWidth(1, 240);
                     // From column 2 on the widths depend on the column count: 9 columns get 118
                     // pixels each, 10 get 108.
                     for (int c = 2; c < m_model->columnCount(); ++c)
                         m_tablo->setColumnWidth(c, m_model->columnCount() > 9 ? 108 : 118);
                     m_toplam->setText(QStringLiteral("Toplam: ") + vade::kurus_metni(m_rapor.toplam.toplam));
                     m_raporla->setEnabled(true);
                     unsetCursor();
                 });
}

void YaslandirmaPenceresi::bekle()
{
    m_is->bekle();
}

void YaslandirmaPenceresi::ekstre_ac(int satir)
{
    // Table rows and m_rapor.satirlar share their indexes, so the table must stay in the report's
    // order. With 4 accounts, rows 0 to 3 open a statement and row 4 is past the end.
    if (satir < 0 || size_t(satir) >= m_rapor.satirlar.size())
        return; // the totals row
    const rapor::YaslandirmaSatiri& s = m_rapor.satirlar[size_t(satir)];
    ekstreyi_ac(this, s.kod, s.unvan, s.grup);
}

void YaslandirmaPenceresi::yazdir()
{
    // This is also the case while the first report is still being computed.
    if (m_rapor.satirlar.empty()) {
        ui_hooks::bilgi(this, QStringLiteral("Yazdır"), QStringLiteral("Yazdırılacak satır yok."));
        return;
    }
    const QString yol = belge_dosyasi::yazdirma_dosyasi(QStringLiteral("yaslandirma_raporu.pdf"));
    // Built from the stored report and its criteria; only the firm's name and the time are read at
    // this moment.
    const IslemSonucu s = rapor::yaslandirma_pdf(yol, m_rapor, m_rapor_kriteri, rapor::firma_unvani(), saat::simdi());
    if (!s.ok()) {
        // The result speaks of a PDF that could not be saved; the user asked for printing, so the
        // message is reworded first.
        ui_hooks::goster(this, rapor_ui::yazdirma_hatasi(s));
        return;
    }
    yazdirmaya_gonder(this, yol);
}

void YaslandirmaPenceresi::pdf_kaydet()
{
    if (m_rapor.satirlar.empty()) {
        ui_hooks::bilgi(this, QStringLiteral("PDF"), QStringLiteral("Kaydedilecek satır yok."));
        return;
    }
    const QString ad = rapor_ui::kaydet_sor(this, QStringLiteral("yaslandirma_raporu.pdf"),
                                            QStringLiteral("PDF (*.pdf)"), QStringLiteral(".pdf"));
    // An empty name means that the dialog was cancelled, which needs no message.
    if (ad.isEmpty())
        return;
    const IslemSonucu s = rapor::yaslandirma_pdf(ad, m_rapor, m_rapor_kriteri, rapor::firma_unvani(), saat::simdi());
    if (!s.ok())
        ui_hooks::goster(this, s);
    else
        ui_hooks::bilgi(this, QStringLiteral("PDF"), QStringLiteral("PDF kaydedildi:\n") + ad);
}

// Unlike the PDF and the printout this does not ask for rows first: a report without accounts is
// passed on to yaslandirma_xlsx() as well.
void YaslandirmaPenceresi::excel_kaydet()
{
    const QString ad = rapor_ui::kaydet_sor(this, QStringLiteral("yaslandirma_raporu.xlsx"),
                                            QStringLiteral("Excel Çalışma Kitabı (*.xlsx);;Tüm Dosyalar (*.*)"),
                                            QStringLiteral(".xlsx"));
    if (ad.isEmpty())
        return;
    const IslemSonucu s = rapor::yaslandirma_xlsx(ad, m_rapor, m_rapor_kriteri);
    if (!s.ok())
        ui_hooks::goster(this, s);
    else
        ui_hooks::bilgi(this, QStringLiteral("Excel"), QStringLiteral("Excel dosyası kaydedildi:\n") + ad);
}

// ---- Vadesi Geçen Alacaklar ----

VadesiGecenPenceresi::VadesiGecenPenceresi(const QString& veri_klasoru, QWidget* ana)
    : QWidget(ana, Qt::Window), m_klasor(veri_klasoru)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vadesi Geçen Alacaklar"));
    resize(980, 560);
    rapor_ui::beyaz_zemin(this);
    auto* kok = new QVBoxLayout(this);
    kok->addWidget(rapor_ui::bant(QStringLiteral("VADESİ GEÇEN ALACAKLAR"), QStringLiteral("#c1121f"), 11, this));

    auto* grup = new QGroupBox(QStringLiteral("Raporlama Kriterleri"), this);
    auto* g = new QHBoxLayout(grup);
    auto* tarih_e = new QLabel(QStringLiteral("Rapor Tarihi:"), grup);
    m_tarih = tarih_alani(tarih_e, grup);
    auto* gun_e = new QLabel(QStringLiteral("En Az Gecikme (Gün):"), grup);
    // The starting values "0" and "0,00" must be readable by the filters, because the
    // constructor's own raporla() parses them.
    m_gun = new QLineEdit(QStringLiteral("0"), grup);
    m_gun->setMaximumWidth(60);
    m_gun->setAccessibleName(gun_e->text());
    gun_e->setBuddy(m_gun);
    auto* tutar_e = new QLabel(QStringLiteral("En Az Tutar:"), grup);
    m_tutar = new QLineEdit(QStringLiteral("0,00"), grup);
    m_tutar->setMaximumWidth(90);
    m_tutar->setAlignment(Qt::AlignRight);
    m_tutar->setAccessibleName(tutar_e->text());
    tutar_e->setBuddy(m_tutar);
    auto* cari_e = new QLabel(QStringLiteral("Cari Seç:"), grup);
    m_cari = rapor_ui::cari_sec_kutusu(cari_e, 180, grup);
    m_raporla = new QPushButton(QStringLiteral("Raporla"), grup);
    for (QWidget* w :
         std::initializer_list<QWidget*>{tarih_e, m_tarih, gun_e, m_gun, tutar_e, m_tutar, cari_e, m_cari, m_raporla})
        g->addWidget(w);
    g->addStretch(1);
    kok->addWidget(grup);

    m_model = new rapor_ui::VadeModeli(this);
    m_tablo = tablo_yap(m_model, this);
    kok->addWidget(m_tablo, 1);

    auto* dugmeler = new QHBoxLayout;
    auto* ekstre_d = new QPushButton(QStringLiteral("Ekstre"), this);
    auto* hatirlatma_d = new QPushButton(QStringLiteral("Hatırlatma Yazdır"), this);
    auto* hatirlatma_pdf_d = new QPushButton(QStringLiteral("Hatırlatma PDF"), this);
    auto* fark_d = new QPushButton(QStringLiteral("Vade Farkı"), this);
    dugmeler->addWidget(ekstre_d);
    dugmeler->addWidget(hatirlatma_d);
    dugmeler->addWidget(hatirlatma_pdf_d);
    dugmeler->addWidget(fark_d);
    dugmeler->addStretch(1);
    kok->addLayout(dugmeler);
    m_toplam = rapor_ui::alt_bant(kok, QStringLiteral("Toplam Kalan: 0,00 TL"), this);

    m_is = new rapor_ui::ArkaIs(this);
    connect(m_raporla, &QPushButton::clicked, this, &VadesiGecenPenceresi::raporla);
    connect(m_cari->lineEdit(), &QLineEdit::returnPressed, this, &VadesiGecenPenceresi::raporla);
    connect(ekstre_d, &QPushButton::clicked, this, &VadesiGecenPenceresi::ekstre);
    connect(hatirlatma_d, &QPushButton::clicked, this, &VadesiGecenPenceresi::hatirlatma_yazdir);
    connect(hatirlatma_pdf_d, &QPushButton::clicked, this, &VadesiGecenPenceresi::hatirlatma_pdf);
    connect(fark_d, &QPushButton::clicked, this, &VadesiGecenPenceresi::vade_farki);
    // A double click makes its row the current one, so ekstre() finds it through secili() without
    // needing the index.
    connect(m_tablo, &QTableView::doubleClicked, this, &VadesiGecenPenceresi::ekstre);
    vadesi_gecen_kisayollari(this);
    raporla();
}

void VadesiGecenPenceresi::raporla()
{
    if (m_is->calisiyor())
        return;
    rapor::GecikmeKriteri k;
    // Both filters are read before the job starts. An unreadable one shows its message and leaves
    // the previous list, total and date in place.
    const Sonuclu<int> gun = rapor::gun_filtresi_oku(m_gun->text());
    if (!gun.ok()) {
        ui_hooks::goster(this, gun.sonuc);
        return;
    }
    const Sonuclu<long long> tutar = rapor::tutar_filtresi_oku(m_tutar->text());
    if (!tutar.ok()) {
        ui_hooks::goster(this, tutar.sonuc);
        return;
    }
    k.en_az_gun = gun.deger;
    k.en_az_tutar = tutar.deger;
    k.gun = m_tarih->date();
    k.arama = m_cari->currentText();
    auto sonuc = std::make_shared<std::vector<rapor::GecikenKalem>>();
    const QString klasor = m_klasor;
    // From here to the completion the button stays off and the cursor busy; the returns above come
    // before this, so they have nothing to restore.
    m_raporla->setEnabled(false);
    setCursor(Qt::BusyCursor);
    m_is->baslat([sonuc, k, klasor] { *sonuc = rapor::geciken_kalemler(klasor, k); },
                 [this, sonuc, k] {
                     // This replaces the items, so a pointer got from secili() before is no longer
                     // valid.
                     m_kalemler = std::move(*sonuc);
                     // The date the delays were counted for; the reminder letters use it and not
                     // the field, which may have changed.
                     m_gun_degeri = k.gun;
                     long long toplam = 0;
                     for (const rapor::GecikenKalem& g : m_kalemler)
                         toplam += g.kalem.kalan;
                     // This list has no totals row and marks nothing red, hence the empty flags
                     // and `false`; the sum appears in the bottom bar alone.
                     m_model->ata(rapor::geciken_basliklari(), rapor::geciken_tablosu(m_kalemler), {}, false);
                     // Columns 2 and 3 are left at the header's default width.
                     m_tablo->setColumnWidth(0, 300);
                     m_tablo->setColumnWidth(1, 130);
                     m_tablo->setColumnWidth(4, 110);
                     m_tablo->setColumnWidth(5, 130);
                     m_toplam->setText(QStringLiteral("Toplam Kalan: ") + vade::kurus_metni(toplam));
                     m_raporla->setEnabled(true);
                     unsetCursor();
                 });
}

void VadesiGecenPenceresi::bekle()
{
    m_is->bekle();
}

// Gives the item of the current row, or warns under the title `baslik` and returns nullptr. The
// pointer goes into m_kalemler and holds only until the next report is stored, so callers use it
// at once or copy what they need.
const rapor::GecikenKalem* VadesiGecenPenceresi::secili(const QString& baslik)
{
    const QModelIndex i = m_tablo->selectionModel() ? m_tablo->selectionModel()->currentIndex() : QModelIndex();
    // The bound check matters because rows and items are matched by index alone.
    if (!i.isValid() || size_t(i.row()) >= m_kalemler.size()) {
        ui_hooks::uyari(this, baslik, QStringLiteral("Lütfen listeden bir kalem seçin."));
        return nullptr;
    }
    return &m_kalemler[size_t(i.row())];
}

void VadesiGecenPenceresi::ekstre()
{
    if (const rapor::GecikenKalem* k = secili(QStringLiteral("Ekstre")))
        ekstreyi_ac(this, k->kod, k->unvan, k->grup);
}

void VadesiGecenPenceresi::hatirlatma_yazdir()
{
    const rapor::GecikenKalem* k = secili(QStringLiteral("Hatırlatma Yazdır"));
    if (!k)
        return;
    const QString yol = belge_dosyasi::yazdirma_dosyasi(QStringLiteral("vade_hatirlatma.pdf"));
    // The letter covers the items of the whole account in this list, not just the selected row;
    // the selection only supplies the account code.
    const IslemSonucu s =
        rapor::hatirlatma_pdf(yol, rapor::hesabin_kalemleri(m_kalemler, k->kod), m_gun_degeri, rapor::firma_unvani());
    if (!s.ok()) {
        ui_hooks::goster(this, rapor_ui::yazdirma_hatasi(s));
        return;
    }
    yazdirmaya_gonder(this, yol);
}

void VadesiGecenPenceresi::hatirlatma_pdf()
{
    const rapor::GecikenKalem* k = secili(QStringLiteral("PDF"));
    if (!k)
        return;
    // Copied before the dialog opens: if a report finished while it is open, m_kalemler would be
    // replaced and `k` would dangle. The code also goes into the suggested name, as in
    // "hatirlatma_120.pdf" for code 120.
    const QString kod = k->kod;
    const QString ad = rapor_ui::kaydet_sor(this, QStringLiteral("hatirlatma_%1.pdf").arg(kod),
                                            QStringLiteral("PDF (*.pdf)"), QStringLiteral(".pdf"));
    if (ad.isEmpty())
        return;
    const IslemSonucu s =
        rapor::hatirlatma_pdf(ad, rapor::hesabin_kalemleri(m_kalemler, kod), m_gun_degeri, rapor::firma_unvani());
    if (!s.ok())
        ui_hooks::goster(this, s);
    else
        ui_hooks::bilgi(this, QStringLiteral("PDF"), QStringLiteral("PDF kaydedildi:\n") + ad);
}

void VadesiGecenPenceresi::vade_farki()
{
    const rapor::GecikenKalem* k = secili(QStringLiteral("Vade Farkı"));
    if (!k)
        return;
    auto* d = new VadeFarkiPenceresi(m_klasor, *k, this);
    // accepted comes only after the interest was saved, so closing the dialog in another way
    // leaves the list as it is.
    connect(d, &QDialog::accepted, this, &VadesiGecenPenceresi::raporla);
    // open() returns at once, so nothing after it may count on an answer; the dialog frees itself
    // on closing.
    d->open();
}

// ---- Vade Farkı ----

VadeFarkiPenceresi::VadeFarkiPenceresi(const QString& veri_klasoru, const rapor::GecikenKalem& kalem, QWidget* ust)
    : QDialog(ust), m_klasor(veri_klasoru), m_kalem(kalem)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Vade Farkı"));
    auto* kok = new QVBoxLayout(this);
    auto* f = new QFormLayout;
    const QString no = QString::fromStdString(kalem.kalem.belge_no);
    f->addRow(QStringLiteral("Cari:"), new QLabel(kalem.kod + QStringLiteral(" - ") + kalem.unvan, this));
    f->addRow(QStringLiteral("Belge No:"), new QLabel(no, this));
    f->addRow(QStringLiteral("Vade:"), new QLabel(vade::tarih_metni(kalem.kalem.vade), this));
    f->addRow(QStringLiteral("Gecikme (Gün):"), new QLabel(QString::number(kalem.gecikme), this));
    f->addRow(QStringLiteral("Kalan:"), new QLabel(vade::kurus_metni(kalem.kalem.kalan), this));
    m_oran = new QLineEdit(this);
    // The rate is shown with a decimal comma: 2.5 becomes "2,5".
    const QString oran =
        QString::fromStdString(vade::vade_farki_orani().to_string()).replace(QLatin1Char('.'), QLatin1Char(','));
    m_oran->setText(oran);
    m_oran->setMaximumWidth(80);
    auto* oran_e = new QLabel(QStringLiteral("Aylık Vade Farkı Oranı (%):"), this);
    oran_e->setBuddy(m_oran);
    m_oran->setAccessibleName(oran_e->text());
    f->addRow(oran_e, m_oran);
    m_tutar = new QLabel(this);
    m_tutar->setStyleSheet(QStringLiteral("font-weight: bold;"));
    f->addRow(QStringLiteral("Vade Farkı:"), m_tutar);
    kok->addLayout(f);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    m_kaydet = new QPushButton(QStringLiteral("Satış Olarak Kaydet"), this);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    dugmeler->addWidget(m_kaydet);
    dugmeler->addWidget(kapat);
    kok->addLayout(dugmeler);

    // The sale is loaded once here and reused at each change of the rate. If it cannot be loaded,
    // m_satis becomes an empty Json value; for an item that is not a sale it is not set at all.
    if (kalem.kalem.satis)
        m_satis = satis::satis_verisini_yukle(veri_klasoru, no, nullptr, kalem.kod).value_or(rapor::Json());
    // Connected after the field got its first text, so the first calculation is the explicit call
    // below, when the sale has been loaded and all widgets exist.
    connect(m_oran, &QLineEdit::textChanged, this, &VadeFarkiPenceresi::hesapla);
    connect(m_kaydet, &QPushButton::clicked, this, &VadeFarkiPenceresi::kaydet);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    hesapla();
    odakta_tumunu_sec(m_oran);
    form_kisayollari(this, {{QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Satış Olarak Kaydet"),
                             dugmeye_bas(this, QStringLiteral("Satış Olarak Kaydet"))}});
    m_oran->setFocus(Qt::OtherFocusReason);
}

// Runs at each keystroke, so an unreadable rate is reported in the amount's place and not in a
// message box, and saving is turned off until the rate can be read again.
void VadeFarkiPenceresi::hesapla()
{
    const Sonuclu<Decimal> okunan = vade::oran_oku(m_oran->text(), QStringLiteral("Aylık Vade Farkı Oranı (%):"));
    if (!okunan) {
        m_tutar->setText(okunan.sonuc.metin);
        m_kaydet->setEnabled(false);
        return;
    }
    const Decimal oran = okunan.deger;
    const rapor::VadeFarki v = rapor::vade_farki_hesapla(m_kalem, oran, m_satis);
    // In the pattern below the first % of "%%2" stays as a plain sign, so a rate of 20 reads "%20
    // KDV".
    QStringList parca;
    for (const rapor::VadeFarkiSatiri& s : v.satirlar)
        parca << QStringLiteral("%1 + %%2 KDV").arg(vade::kurus_metni(s.net)).arg(s.kdv);
    // The parts follow in brackets when there are several or when the single one carries KDV; one
    // part with a rate of 0 would only repeat the total.
    m_tutar->setText(vade::kurus_metni(v.tutar) +
                     (v.satirlar.size() > 1 || (!v.satirlar.empty() && v.satirlar[0].kdv)
                          ? QStringLiteral(" (") + parca.join(QStringLiteral(", ")) + QLatin1Char(')')
                          : QString()));
    // An amount of zero or less leaves nothing to record as a sale.
    m_kaydet->setEnabled(v.tutar > 0);
}

// The rate is not kept between calls, so it is read again from the field with the same rules as in
// hesapla().
void VadeFarkiPenceresi::kaydet()
{
    const Sonuclu<Decimal> okunan = vade::oran_oku(m_oran->text(), QStringLiteral("Aylık Vade Farkı Oranı (%):"));
    if (!okunan) {
        ui_hooks::goster(this, okunan.sonuc);
        return;
    }
    const Decimal oran = okunan.deger;
    QString no;
    IslemSonucu s = rapor::vade_farki_kaydet(m_klasor, m_kalem, oran, saat::simdi(), &no);
    // When the damaged file named in the result has been dealt with, the same save is tried once
    // more, and the second result replaces the first.
    if (ui_hooks::bozuk_dosyayi_kurtar(this, s.bozuk_dosya))
        s = rapor::vade_farki_kaydet(m_klasor, m_kalem, oran, saat::simdi(), &no);
    // On failure the dialog stays open with the rate still in it, so the user can try again.
    if (!s.ok()) {
        ui_hooks::goster(this, s);
        return;
    }
    // Set before accept(), so that whoever reacts to the accepted signal already finds the number.
    m_no = no;
    ui_hooks::bilgi(this, QStringLiteral("Vade Farkı"), QStringLiteral("Vade farkı satış olarak kaydedildi: ") + no);
    accept();
}

// ---- Reminder at start ----

VadeHatirlatmaPenceresi::VadeHatirlatmaPenceresi(const rapor::VadesiGelenler& v, const QString& hafiza_yolu,
                                                 const QDate& bugun, std::function<void()> listeyi_ac, QWidget* ust)
    : QDialog(ust)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vadesi Gelen Alacaklar"));
    auto* kok = new QVBoxLayout(this);
    m_metin = new QLabel(rapor::hatirlatma_metni(v), this);
    m_metin->setStyleSheet(QStringLiteral("font-weight: bold; padding: 12px;"));
    kok->addWidget(m_metin);
    auto* dugmeler = new QHBoxLayout;
    auto* ac = new QPushButton(QStringLiteral("Listeyi Aç"), this);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"), this);
    auto* gizle = new QPushButton(QStringLiteral("Bugün tekrar gösterme"), this);
    dugmeler->addWidget(ac);
    dugmeler->addStretch(1);
    dugmeler->addWidget(gizle);
    dugmeler->addWidget(kapat);
    kok->addLayout(dugmeler);
    // Enter opens the list, the same button that gets the focus at the end.
    ac->setDefault(true);
    // The reminder is closed before the list opens, so it does not lie over the new window.
    // Deletion on closing waits for the event loop, which keeps the captured function alive for
    // the call; it may also be empty.
    connect(ac, &QPushButton::clicked, this, [this, listeyi_ac] {
        accept();
        if (listeyi_ac)
            listeyi_ac();
    });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    // Only this button records the day in the file at `hafiza_yolu`; "Kapat" and Esc close the
    // reminder without writing anything.
    connect(gizle, &QPushButton::clicked, this, [this, hafiza_yolu, bugun] {
        rapor::bugun_gizle(hafiza_yolu, bugun); // a memory that cannot be written only shows it again
        reject();
    });
    QWidget::setTabOrder(ac, gizle); // along the row: "Listeyi Aç", then the two on the right
    QWidget::setTabOrder(gizle, kapat);
    kisayollari_kur(this, {{QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [this] { reject(); }}});
    ac->setFocus(Qt::OtherFocusReason);
}
