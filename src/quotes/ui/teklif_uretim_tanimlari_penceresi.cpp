/*
 * Puts the production definitions into three tables and a price field, lets the user edit them
 * there, and writes them back as one set. The cells themselves are the working copy: doldur fills
 * them, the add, delete and stock buttons change them alone, and kaydet reads them again, checks
 * them and stores the result in m_klasor. satir_yaz and hucreler are the way in and out of a row,
 * and they hide that some cells hold a combo box instead of an item. The constructor has to build
 * the widgets before doldur runs, since doldur writes straight into them.
 */
#include "quotes/ui/teklif_uretim_tanimlari_penceresi.h"
#include "common/paths.h"
#include "common/ui/alan_etiketi.h"
#include "common/ui/bozuk_dosya_sorusu.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"
#include "quotes/teklif_anahtarlar.h"
#include "stock/stok_deposu.h"
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace teklif;
namespace A = teklif::anahtar;

namespace {

// The table is made without a parent; addTab in the constructor hands it to the tab widget, which
// then owns it. The last column fills the spare width and the others follow their content.
QTableWidget* tablo(const QStringList& basliklar)
{
    auto* t = new QTableWidget(0, basliklar.size());
    t->setHorizontalHeaderLabels(basliklar);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

// The "Tür" column holds a choice.
QComboBox* tur_kutusu(const QStringList& secenekler, const QString& deger)
{
    auto* c = new QComboBox;
    c->addItems(secenekler);
    c->setAccessibleName(QStringLiteral("Tür"));
    // findText gives -1 for a text that is not among the choices, and the box then shows the first
    // one. hucreler reads the box, so that first choice is also what kaydet takes for the row.
    const int i = c->findText(deger);
    c->setCurrentIndex(i >= 0 ? i : 0);
    return c;
}

// Built once and shared by all rows. The order is the order of the drop-down, and the first entry
// is the fallback of tur_kutusu.
const QStringList& makine_turleri()
{
    static const QStringList t = {QString::fromUtf8(A::ofset), QString::fromUtf8(A::dijital)};
    return t;
}

// Same rule as for the machines; the first entry is also the kind satir_ekle gives to a new
// finishing row.
const QStringList& mucellit_turleri()
{
    static const QStringList t = {QString::fromUtf8(A::m_adet), QString::fromUtf8(A::m_tabaka),
                                  QString::fromUtf8(A::m_tabaka_yuzu), QString::fromUtf8(A::m_sabit_bin)};
    return t;
}

} // namespace

// An empty folder means the data folder of the environment. The folder is settled here once, so
// loading and saving use the same place.
UretimTanimlariPenceresi::UretimTanimlariPenceresi(const QString& klasor, QWidget* parent)
    : QDialog(parent), m_klasor(klasor.isEmpty() ? paths::data_dir_env() : klasor)
{
    setWindowTitle(QStringLiteral("Üretim Tanımları"));
    resize(1000, 520);
    auto* dis = new QVBoxLayout(this);

    auto* ust = new QHBoxLayout;
    m_kalip = new QLineEdit;
    m_kalip->setFixedWidth(120);
    m_kalip->setAlignment(Qt::AlignRight);
    ust->addWidget(alan_etiketi(QStringLiteral("Kalıp Fiyatı:"), m_kalip, this, QStringLiteral("Kalıp Fiyatı")));
    ust->addWidget(m_kalip);
    ust->addStretch();
    dis->addLayout(ust);

    m_sekmeler = new QTabWidget;
    m_makine = tablo(makine_basliklari());
    m_kagit = tablo(kagit_basliklari());
    m_mucellit = tablo(mucellit_basliklari());
    // The order of the tabs matters: the machines must stay at index 0, because the handler that
    // enables the stock button tests for that index.
    m_sekmeler->addTab(m_makine, QStringLiteral("Makineler"));
    m_sekmeler->addTab(m_kagit, QStringLiteral("Kağıtlar"));
    m_sekmeler->addTab(m_mucellit, QStringLiteral("Mücellit"));
    dis->addWidget(m_sekmeler);

    auto* dugmeler = new QHBoxLayout;
    auto* ekle = new QPushButton(QStringLiteral("Satır Ekle"));
    auto* sil = new QPushButton(QStringLiteral("Satırı Sil"));
    auto* stok = new QPushButton(QStringLiteral("Stoktan Ekle"));
    stok->setToolTip(QStringLiteral("\"Kağıt / Karton\" ve \"Matbaa Baskısı\" stok kartlarının fiyatlı kalemleri"));
    auto* kaydet_d = new QPushButton(QStringLiteral("Kaydet"));
    auto* kapat = new QPushButton(QStringLiteral("Kapat"));
    for (QPushButton* b : {ekle, sil, stok})
        dugmeler->addWidget(b);
    dugmeler->addStretch();
    dugmeler->addWidget(kaydet_d);
    dugmeler->addWidget(kapat);
    dis->addLayout(dugmeler);
    connect(ekle, &QPushButton::clicked, this, &UretimTanimlariPenceresi::satir_ekle);
    connect(sil, &QPushButton::clicked, this, &UretimTanimlariPenceresi::satiri_sil);
    connect(stok, &QPushButton::clicked, this, &UretimTanimlariPenceresi::stoktan_ekle);
    // The message comes only after a successful save; kaydet shows its own warning for each
    // refusal, so nothing is added here on false.
    connect(kaydet_d, &QPushButton::clicked, this, [this] {
        if (kaydet())
            ui_hooks::bilgi(this, QStringLiteral("Bilgi"), QStringLiteral("Üretim tanımları kaydedildi."));
    });
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    // stoktan_ekle has a branch for papers and one for finishing items but none for machines, so
    // the button is off on tab 0.
    connect(m_sekmeler, &QTabWidget::currentChanged, this, [stok](int i) { stok->setEnabled(i != 0); });
    // Tab 0 became current while the tabs were added, before the connect above, so no signal set
    // this first state.
    stok->setEnabled(false);

    // Without a definitions file the tables start from ilk_tanimlar. Those rows are only shown;
    // they reach the file when the user saves.
    doldur(QFileInfo::exists(tanim_yolu(m_klasor)) ? tanimlari_yukle(m_klasor) : ilk_tanimlar());
    // The shortcut is tied to the button by its caption alone, so a new caption for the save
    // button must be changed here too.
    form_kisayollari(this, {{QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Kaydet"),
                             dugmeye_bas(this, QStringLiteral("Kaydet"))}});
}

// Writes one row, which must already exist in the table. The loop ends at the shorter of the texts
// and the columns, so surplus texts are dropped and missing ones leave their cells as they were.
// The table takes ownership of the items and boxes.
void UretimTanimlariPenceresi::satir_yaz(QTableWidget* t, int satir, const QStringList& h)
{
    for (int c = 0; c < h.size() && c < t->columnCount(); ++c) {
        // Column 1 is the kind in the machine and finishing tables and gets a box there; in the
        // paper table it is an ordinary text cell.
        if (c == 1 && t == m_makine) {
            t->setCellWidget(satir, c, tur_kutusu(makine_turleri(), h[c]));
            continue;
        }
        if (c == 1 && t == m_mucellit) {
            t->setCellWidget(satir, c, tur_kutusu(mucellit_turleri(), h[c]));
            continue;
        }
        auto* it = new QTableWidgetItem(h[c]);
        // Column 0 and column 5 of the paper table keep the default left alignment; the other item
        // cells are set to the right.
        if (c > 0 && !(t == m_kagit && c == 5))
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        t->setItem(satir, c, it);
    }
}

// The reverse of satir_yaz. The result has one text for each column, blank cells included, so the
// row readers called by kaydet can rely on positions.
QStringList UretimTanimlariPenceresi::hucreler(QTableWidget* t, int satir) const
{
    QStringList h;
    for (int c = 0; c < t->columnCount(); ++c) {
        // The cell widget is asked first because a cell with a box has no item; asking for the
        // item alone would lose the kind.
        if (auto* kutu = qobject_cast<QComboBox*>(t->cellWidget(satir, c))) {
            h << kutu->currentText();
            continue;
        }
        const QTableWidgetItem* it = t->item(satir, c);
        h << (it ? it->text() : QString());
    }
    return h;
}

// The row count is set before the rows are written, since satir_yaz does not create rows. It also
// drops rows left over from a longer list.
void UretimTanimlariPenceresi::doldur(const UretimTanimlari& t)
{
    m_kalip->setText(sayi_metni(t.kalip_fiyati));
    m_makine->setRowCount(int(t.makineler.size()));
    for (size_t i = 0; i < t.makineler.size(); ++i)
        satir_yaz(m_makine, int(i), makine_hucreleri(t.makineler[i]));
    m_kagit->setRowCount(int(t.kagitlar.size()));
    for (size_t i = 0; i < t.kagitlar.size(); ++i)
        satir_yaz(m_kagit, int(i), kagit_hucreleri(t.kagitlar[i]));
    m_mucellit->setRowCount(int(t.mucellitler.size()));
    for (size_t i = 0; i < t.mucellitler.size(); ++i)
        satir_yaz(m_mucellit, int(i), mucellit_hucreleri(t.mucellitler[i]));
}

void UretimTanimlariPenceresi::satir_ekle()
{
    auto* t = qobject_cast<QTableWidget*>(m_sekmeler->currentWidget());
    const int r = t->rowCount();
    t->insertRow(r);
    if (t == m_makine) {
        // A default machine passes through the same formatter as a stored one, so the new row
        // shows the default values; only the name is blanked for the user to type.
        Makine m;
        QStringList h = makine_hucreleri(m);
        h[0].clear();
        satir_yaz(t, r, h);
    } else if (t == m_kagit) {
        satir_yaz(t, r, {QString(), QString(), QString(), QString(), QString(), QString()});
    } else {
        satir_yaz(t, r, {QString(), QString::fromUtf8(A::m_adet), QString(), QString()});
    }
    t->setCurrentCell(r, 0);
    // satir_yaz always puts an item in column 0, so there is a name cell to open for typing.
    t->editItem(t->item(r, 0));
}

void UretimTanimlariPenceresi::satiri_sil()
{
    auto* t = qobject_cast<QTableWidget*>(m_sekmeler->currentWidget());
    // currentRow is -1 when no cell is current, as in an empty table. The removal touches the
    // table only and becomes lasting with the next save.
    const int r = t->currentRow();
    if (r < 0) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Silinecek satırı seçin."));
        return;
    }
    t->removeRow(r);
}

// Appends the stock items whose names are not in the shown table yet. Rows already there are left
// alone, so prices typed by hand survive a second import.
void UretimTanimlariPenceresi::stoktan_ekle()
{
    const Json stok = stok::hepsini_yukle(paths::stock_file_env());
    // Compares with the live table, ignoring case and outer blanks in the cell: " karton " in a
    // cell matches "Karton" from the stock. Since added rows are seen too, a name that occurs
    // twice in the stock list is added once.
    auto var = [](QTableWidget* t, const QString& ad) {
        for (int r = 0; r < t->rowCount(); ++r)
            if (t->item(r, 0) && t->item(r, 0)->text().trimmed().compare(ad, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    int eklenen = 0;
    if (m_sekmeler->currentWidget() == m_kagit) {
        for (const Kagit& k : stoktan_kagitlar(stok))
            if (!var(m_kagit, k.ad)) {
                const int r = m_kagit->rowCount();
                m_kagit->insertRow(r);
                satir_yaz(m_kagit, r, kagit_hucreleri(k));
                ++eklenen;
            }
    } else if (m_sekmeler->currentWidget() == m_mucellit) {
        for (const Mucellit& m : stoktan_mucellitler(stok))
            if (!var(m_mucellit, m.ad)) {
                const int r = m_mucellit->rowCount();
                m_mucellit->insertRow(r);
                satir_yaz(m_mucellit, r, mucellit_hucreleri(m));
                ++eklenen;
            }
    }
    // The count is also zero when priced items exist but all of them are in the table already.
    if (eklenen == 0)
        ui_hooks::bilgi(this, QStringLiteral("Bilgi"), QStringLiteral("Stok kartlarında eklenecek fiyatlı kalem yok."));
}

// Collects the whole screen into a fresh set and stops at the first refusal. All checks come
// before the write, so a refused row leaves the stored definitions as they were.
bool UretimTanimlariPenceresi::kaydet()
{
    UretimTanimlari t;
    // A blank field counts as a price of zero; any other text must be read as a number, and a
    // negative one is refused below.
    const auto kalip =
        m_kalip->text().trimmed().isEmpty() ? std::optional<Decimal>(Decimal()) : sayi_oku(m_kalip->text());
    if (!kalip || kalip->negative()) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"),
                        QStringLiteral("Kalıp Fiyatı geçerli bir sayı değil: %1").arg(m_kalip->text().trimmed()));
        return false;
    }
    t.kalip_fiyati = *kalip;
    // One name list per table: 0 machines, 1 papers, 2 finishing. The labels in listeler follow
    // the same order.
    QStringList adlar[3];
    for (int r = 0; r < m_makine->rowCount(); ++r) {
        Makine m;
        // The reader returns the warning text, and an empty text means the row was accepted and m
        // is filled. The tab is switched before the warning, so the user sees the table it speaks
        // of.
        const QString u = makine_satirindan(hucreler(m_makine, r), r, m);
        if (!u.isEmpty()) {
            m_sekmeler->setCurrentWidget(m_makine);
            ui_hooks::uyari(this, QStringLiteral("Uyarı"), u);
            return false;
        }
        t.makineler.push_back(m);
        adlar[0] << m.ad;
    }
    for (int r = 0; r < m_kagit->rowCount(); ++r) {
        Kagit k;
        const QString u = kagit_satirindan(hucreler(m_kagit, r), r, k);
        if (!u.isEmpty()) {
            m_sekmeler->setCurrentWidget(m_kagit);
            ui_hooks::uyari(this, QStringLiteral("Uyarı"), u);
            return false;
        }
        t.kagitlar.push_back(k);
        adlar[1] << k.ad;
    }
    for (int r = 0; r < m_mucellit->rowCount(); ++r) {
        Mucellit m;
        const QString u = mucellit_satirindan(hucreler(m_mucellit, r), r, m);
        if (!u.isEmpty()) {
            m_sekmeler->setCurrentWidget(m_mucellit);
            ui_hooks::uyari(this, QStringLiteral("Uyarı"), u);
            return false;
        }
        t.mucellitler.push_back(m);
        adlar[2] << m.ad;
    }
    const QString listeler[3] = {QStringLiteral("Makine"), QStringLiteral("Kağıt"), QStringLiteral("Mücellit")};
    // Each list is checked by itself, so a paper and a machine may carry the same name.
    for (int i = 0; i < 3; ++i) {
        const QString u = ad_tekrari(adlar[i], listeler[i]);
        if (!u.isEmpty()) {
            ui_hooks::uyari(this, QStringLiteral("Uyarı"), u);
            return false;
        }
    }
    IslemSonucu s = tanimlari_kaydet(m_klasor, t);
    // When the user agrees to rescue a damaged file, the same set is saved a second time. s then
    // holds the second result, and the test below judges the last attempt.
    if (ui_hooks::bozuk_dosyayi_kurtar(this, s.bozuk_dosya))
        s = tanimlari_kaydet(m_klasor, t);
    if (!s.ok()) {
        ui_hooks::goster(this, s);
        return false;
    }
    return true;
}
