/*
 * Lets the user find one stock card, adjust its price panel and extra items, and sends it on as a
 * JSON record through the stokSecildi signal. The table is filled once, on construction; choosing
 * a row loads that card's stored prices and extras, looked up again by its code. sec() gathers the
 * selected row, the panel values and the extras, checks the typed numbers, emits the record and
 * closes the window. While a row loads, m_yukleniyor keeps the name box from starting a load of
 * its own. The window deletes itself when closed, so a caller must not use its pointer after that.
 */
#include "stock/ui/stok_secici.h"
#include "common/log.h"
#include "common/money.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/ui/alan_etiketi.h"
#include "common/ui/kisayollar.h"
#include "common/ui/uzun_hucre.h"
#include "common/ui_hooks.h"
#include "stock/fiyat_hesabi.h"
#include "stock/stok_anahtarlari.h"
#include "stock/stok_deposu.h"
#include "stock/stok_girisi.h"
#include "stock/ui/fiyat_panelleri.h"
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The order must match the header labels in the constructor and the degerler array in
// tabloyu_doldur(), which fill the columns by position.
enum Sutun { KOD, AD, BIRIM, FIYAT, BARKOD };
// The name whose kind prices the row's card (its "Fiyat Paneli", else its name).
constexpr int PANEL_ROLU = uzun_hucre::TAM_DEGER + 1;

// The name sits as hidden data on the code cell, under a role next to uzun_hucre::TAM_DEGER so
// that the two do not overwrite each other. A row without one falls back to the text of its name
// cell.
QString panel_adi(const QTableWidget* t, int satir)
{
    const QTableWidgetItem* i = t->item(satir, KOD);
    const QString p = i ? i->data(PANEL_ROLU).toString() : QString();
    return p.isEmpty() ? uzun_hucre::oku(t->item(satir, AD)) : p;
}

// The cells are made by uzun_hucre::yeni(), so they are read back through its counterpart and not
// by the item's text.
QString hucre(const QTableWidget* t, int satir, int sutun)
{
    return uzun_hucre::oku(t->item(satir, sutun));
}

// "Satış Fiyatı" cell: satis_fiyati, else the number price with its own decimals (two to four).
QString fiyat_hucresi(const Json& r)
{
    // A text of spaces alone counts as missing, but a usable text is returned just as stored,
    // untrimmed.
    const QString s = stok::metin(r, stok::anahtar::satis_fiyati);
    if (!s.trimmed().isEmpty())
        return s;
    // Up to four decimals, as the card keeps them; ties to even.
    const Decimal d = stok::sayi_fiyati(r);
    // The number of decimals is chosen from the rounded value, while the text is made from the
    // unrounded one: for 12.34565 the choice is made on 12.3456, the even neighbour.
    return money::para_metni_hane_yarimda_cifte(d, money::birim_fiyati_hanesi(d.rounded_half_even(4)));
}

// The #sec rules match the object name given to the "Seç" button in the constructor. The blue
// background of the StokSecici rule needs WA_StyledBackground, since a plain QWidget subclass does
// not paint a style sheet background by itself.
const char* const STIL = R"(
StokSecici { background-color: #3399ff; }
QLabel, QCheckBox, QGroupBox { color: black; font-weight: 600; }
QLineEdit, QComboBox, QTableWidget { background-color: white; border: 1px solid #2b7bd8; }
QHeaderView::section { background-color: #2b7bd8; color: white; font-weight: bold; border: none; padding: 3px; }
QTableWidget::item:selected { background-color: #99c9ff; color: black; }
QPushButton { border-radius: 6px; padding: 4px 14px; background-color: white; border: 1px solid #2b7bd8; }
QPushButton#sec { background-color: orange; color: white; font-weight: bold; border: none; }
QPushButton#sec:hover { background-color: darkorange; }
)";

} // namespace

// The path of the stock file and the extras now on screen. The boxes and price fields in ekler
// have Qt parents, yet ekleri_kur() deletes them itself for each new card, so pointers to them
// last only until the next load.
struct StokSecici::Ozel
{
    struct EkOge
    {
        QString ad;
        QCheckBox* kutu;
        QLineEdit* fiyat;
    };
    QString yol;
    std::vector<EkOge> ekler;
    QGridLayout* ek_izgara = nullptr;
};

StokSecici::StokSecici(QWidget* sahip, const QString& stok_dosyasi) : QWidget(sahip, Qt::Window), d(new Ozel)
{
    // A signal argument must be a registered type to travel over a queued connection; stokSecildi
    // carries a Json.
    qRegisterMetaType<Json>("Json");
    // The process log of the sales process, unless that process has set it up already.
    applog::kur();
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_StyledBackground);
    setWindowTitle(QStringLiteral("Stok Bul"));
    setStyleSheet(QString::fromUtf8(STIL));
    d->yol = stok_dosyasi.isEmpty() ? paths::stock_file_env() : stok_dosyasi;
    // Has to come before tabloyu_doldur() below, which reads this file.
    stok::dosyayi_hazirla(d->yol);

    auto* kok = new QVBoxLayout(this);
    auto* form = new QGridLayout;
    auto* kl = new QLabel(QStringLiteral("Stok Kodu:"), this);
    m_kod = new QLineEdit(this);
    m_kod->setReadOnly(true);
    m_kod->setFixedWidth(120);
    m_kod->setAccessibleName(QStringLiteral("Stok Kodu:"));
    kl->setBuddy(m_kod);
    auto* al = new QLabel(QStringLiteral("Stok Adı:"), this);
    m_ad = new QComboBox(this);
    // The box starts with the "choose" entry and the kind names; satiri_yukle() appends other card
    // names as they are met. It is filled before its signal is connected, so filling it loads
    // nothing.
    m_ad->addItem(stok::STOK_SEC);
    m_ad->addItems(stok::tur_adlari());
    m_ad->setMinimumWidth(180);
    m_ad->setAccessibleName(QStringLiteral("Stok Adı:"));
    al->setBuddy(m_ad);
    form->addWidget(kl, 0, 0);
    form->addWidget(m_kod, 0, 1, Qt::AlignLeft);
    form->addWidget(al, 1, 0);
    form->addWidget(m_ad, 1, 1, Qt::AlignLeft);
    form->setColumnStretch(2, 1);
    kok->addLayout(form);

    // The panel and the extras above the list keep one height whichever card is selected: a panel
    // or extras appearing would push the list down between the two clicks of a double-click, and
    // the second would land on another card.
    auto* panel_yeri = new QWidget(this);
    auto* panel_duzeni = new QVBoxLayout(panel_yeri);
    panel_duzeni->setContentsMargins(0, 0, 0, 0);
    m_paneller = new FiyatPanelleri(FiyatPanelleri::Mod::Secici, panel_yeri);
    panel_duzeni->addWidget(m_paneller);
    panel_duzeni->addStretch(1);
    panel_yeri->setFixedHeight(m_paneller->en_yuksek_panel());
    kok->addWidget(panel_yeri);

    m_ek_grup = new QGroupBox(QStringLiteral("Ek Maddeler"), this);
    auto* ek_kok = new QVBoxLayout(m_ek_grup);
    auto* kaydirma = new QScrollArea(m_ek_grup);
    kaydirma->setObjectName(QStringLiteral("ek_maddeler_alani"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setStyleSheet(QStringLiteral("QScrollArea#ek_maddeler_alani, QScrollArea#ek_maddeler_alani > QWidget > "
                                           "QWidget { background: transparent; }"));
    kaydirma->viewport()->setAutoFillBackground(false);
    auto* ek_ic = new QWidget(kaydirma);
    ek_ic->setAutoFillBackground(false);
    d->ek_izgara = new QGridLayout(ek_ic);
    d->ek_izgara->setContentsMargins(0, 0, 0, 0);
    kaydirma->setWidget(ek_ic);
    ek_kok->addWidget(kaydirma);
    // Two rows of items are shown; more scroll.
    const int satir_boyu = std::max(QLineEdit().sizeHint().height(), QCheckBox().sizeHint().height());
    kaydirma->setFixedHeight(2 * satir_boyu + d->ek_izgara->verticalSpacing());
    // Taken after the scroll area has its fixed height, because the group's size hint is built
    // from it.
    m_ek_grup->setFixedHeight(m_ek_grup->sizeHint().height());
    QSizePolicy ek_boyu = m_ek_grup->sizePolicy();
    // A hidden widget normally gives its room back to the layout. Retaining the size lets
    // ekleri_kur() hide the group for a card without extras while the list stays where it is.
    ek_boyu.setRetainSizeWhenHidden(true);
    m_ek_grup->setSizePolicy(ek_boyu);
    m_ek_grup->setVisible(false);
    kok->addWidget(m_ek_grup);

    m_tablo = new QTableWidget(0, 5, this);
    m_tablo->setHorizontalHeaderLabels({QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"),
                                        QStringLiteral("Birim"), QStringLiteral("Satış Fiyatı"),
                                        QStringLiteral("Barkod")});
    m_tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->horizontalHeader()->setSectionResizeMode(AD, QHeaderView::Stretch);
    m_tablo->verticalHeader()->setVisible(false);
    // The search over the table: it shows only the cards whose code, name or barcode holds the
    // typed text, with or without Turkish letters.
    auto* arama = new QHBoxLayout;
    m_arama = new QLineEdit(this);
    m_arama->setClearButtonEnabled(true);
    m_arama->setMinimumWidth(240);
    arama->addWidget(alan_etiketi(QStringLiteral("Ara:"), m_arama, this));
    arama->addWidget(m_arama);
    arama->addStretch(1);
    kok->addLayout(arama);
    kok->addWidget(m_tablo, 1);

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    m_sec = new QPushButton(QStringLiteral("Seç"), this);
    m_sec->setObjectName(QStringLiteral("sec"));
    alt->addWidget(m_sec);
    kok->addLayout(alt);

    connect(m_sec, &QPushButton::clicked, this, &StokSecici::sec);
    // Clearing the selection also arrives here, with no rows. The last card then stays in the
    // form, but sec() sends nothing until a row is chosen again.
    connect(m_tablo->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList l = m_tablo->selectionModel()->selectedRows();
        if (!l.isEmpty())
            satiri_yukle(l.first().row());
    });
    // A row that is already selected gives no selectionChanged, so a double-click loads it
    // explicitly. This brings back the stored choices over whatever was typed in the panel and the
    // extras.
    connect(m_tablo, &QTableWidget::cellDoubleClicked, this, [this](int satir, int) { satiri_yukle(satir); });
    connect(m_ad, &QComboBox::currentTextChanged, this, &StokSecici::ad_degisti);
    connect(m_arama, &QLineEdit::textChanged, this, &StokSecici::suz);
    // Enter in the search takes the first card shown, ready for "Seç".
    connect(m_arama, &QLineEdit::returnPressed, this, [this] {
        // Hidden rows keep their row numbers, so the first shown card is found by walking the
        // whole table. If the search hides them all, Enter does nothing.
        for (int r = 0; r < m_tablo->rowCount(); ++r) {
            if (!m_tablo->isRowHidden(r)) {
                m_tablo->selectRow(r);
                m_tablo->setFocus();
                return;
            }
        }
    });

    tabloyu_doldur();
    resize(980, 640);
    // Escape closes the picker without sending anything, as it closes a dialog; Enter in the list
    // takes the highlighted row.
    kisayollari_kur(this, {{QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [this] { close(); }},
                           {QKeySequence(Qt::Key_Return), QStringLiteral("Seç"), [this] { sec(); }, m_tablo}});
    // The search field is created after the table, so the default tab order would reach it second.
    QWidget::setTabOrder(m_arama, m_tablo); // the search field stands over the list
    m_tablo->setFocus();
}

// Opens the picker's list already searched and selects the first card found, which also loads it.
// Returns how many cards are shown; at 0 no row is left selected.
int StokSecici::aranmis_ac(const QString& metin)
{
    m_arama->setText(metin.trimmed());
    // setText() runs the filter through textChanged only when the text differs, for example not
    // for an empty text in an empty field. The direct call covers that case and gives the count.
    const int gorunen = suz(m_arama->text());
    for (int r = 0; r < m_tablo->rowCount(); ++r) {
        if (!m_tablo->isRowHidden(r)) {
            satir_sec(r);
            break;
        }
    }
    m_tablo->setFocus();
    return gorunen;
}

StokSecici::~StokSecici() = default;

void StokSecici::ac()
{
    show();
    // Raising waits for the next turn of the event loop, after the show has been handled. If the
    // window is destroyed before then, the call is dropped.
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
}

void StokSecici::tabloyu_doldur()
{
    // liste refers into what paylasilan holds, so paylasilan must stay in scope as long as the
    // list or one of its records is used. The other readers of the file below follow the same
    // pattern.
    const auto paylasilan = stok::oku(d->yol);
    const Json& liste = *paylasilan;
    m_tablo->setRowCount(static_cast<int>(liste.size()));
    for (size_t i = 0; i < liste.size(); ++i) {
        const Json& r = liste[i];
        QString birim = stok::metin(r, stok::anahtar::birim);
        // The default is not just for show: sec() takes the unit from this cell, so a card without
        // one is sent with "Adet".
        if (birim.isEmpty())
            birim = QStringLiteral("Adet");
        const QString degerler[] = {stok::metin(r, stok::anahtar::stok_kodu), stok::metin(r, stok::anahtar::stok_adi),
                                    birim, fiyat_hucresi(r), stok::metin(r, stok::anahtar::barkod)};
        for (int c = 0; c < 5; ++c)
            m_tablo->setItem(static_cast<int>(i), c, uzun_hucre::yeni(degerler[c]));
        // setItem() must have run first, as the panel name is attached to the code cell it
        // created.
        m_tablo->item(static_cast<int>(i), KOD)->setData(PANEL_ROLU, stok::panel_adi(r));
    }
    // Code, unit, price and barcode fit their widest cell (a 13-digit barcode was cut with "…");
    // the name column stretches over the rest.
    for (int c : {0, 2, 3, 4}) {
        // The fitted width is kept only when it exceeds the header's default: with a default of
        // 100, a column fitted to 60 becomes 100 and one fitted to 130 stays 130.
        m_tablo->resizeColumnToContents(c);
        m_tablo->setColumnWidth(c,
                                std::max(m_tablo->columnWidth(c), m_tablo->horizontalHeader()->defaultSectionSize()));
    }
}

// Selecting the row is enough to load its card, through the selectionChanged handler. A row
// outside the table returns false and leaves the selection alone.
bool StokSecici::satir_sec(int satir)
{
    if (satir < 0 || satir >= m_tablo->rowCount())
        return false;
    m_tablo->selectRow(satir);
    return true;
}

// Fills the form in two steps: code, name and panel come from the table row, then prices and
// extras from the first card in the file with the same code. An exception is logged and the window
// stays open with whatever was filled by then.
void StokSecici::satiri_yukle(int satir)
{
    if (m_yukleniyor)
        return;
    // Setting the name box below emits currentTextChanged, and ad_degisti() would answer by
    // looking the card up by name. With codes 5 and 9 both named alike, choosing row 5 would end
    // up showing code 9.
    m_yukleniyor = true;
    try {
        const QString kod = hucre(m_tablo, satir, KOD);
        const QString ad = hucre(m_tablo, satir, AD);
        m_kod->setText(kod);
        // A name in other letter case chooses its kind ("KLİŞE" is "Klişe"), by the Turkish rule.
        int i = -1;
        const QString katli = text::tr_katla(ad);
        for (int j = 0; j < m_ad->count() && i < 0; ++j)
            if (text::tr_katla(m_ad->itemText(j)) == katli)
                i = j;
        if (i < 0) {
            // The added name stays in the box, so the next card with it is found by the loop above
            // and not added twice.
            m_ad->addItem(ad);
            i = m_ad->count() - 1;
        }
        m_ad->setCurrentIndex(i);
        const QString panel = panel_adi(m_tablo, satir);
        m_paneller->goster(panel);
        const auto paylasilan = stok::oku(d->yol);
        const Json& liste = *paylasilan;
        bool bulundu = false;
        for (const Json& r : liste) {
            // Codes are compared exactly as stored, and the search stops at the first match, so a
            // repeated code loads the earlier card.
            if (stok::metin(r, stok::anahtar::stok_kodu) != kod)
                continue;
            // The card's stored choices: its prices, ticked boxes, paper kind, gloss and grams.
            m_paneller->yukle(stok::fiyat_detaylari(r), panel);
            // A plain card's price holds its ticked extras; they open ticked, so that the line
            // costs what the card does. Other kinds price their extras only when ticked here.
            ekleri_kur(r, stok::tur(panel) == stok::Tur::Duz);
            bulundu = true;
            break;
        }
        // A card gone from the file keeps the panel, but not the previous card's extra items.
        if (!bulundu)
            ekleri_kur(Json::object(), false);
    } catch (const std::exception& e) {
        applog::hata(QStringLiteral("Stok satırı doldurulurken hata: ") + QString::fromUtf8(e.what()));
    }
    // Stands after the catch so that a failed load also releases the flag; otherwise no later row
    // or name would load.
    m_yukleniyor = false;
}

// Runs when the user picks a name in the box: shows the panel for it and, if a card has exactly
// this name, that card's code and prices. With no such card the code field keeps its old text. The
// table selection is left alone, and sec() goes by that selection.
void StokSecici::ad_degisti(const QString& ad)
{
    if (m_yukleniyor)
        return;
    m_paneller->goster(ad);
    try {
        const auto paylasilan = stok::oku(d->yol);
        const Json& liste = *paylasilan;
        // Walks from the end, so of several cards with one name the last in the file is taken,
        // unlike the lookup by code, which takes the first.
        for (auto it = liste.rbegin(); it != liste.rend(); ++it) {
            if (stok::metin(*it, stok::anahtar::stok_adi) != ad)
                continue;
            m_kod->setText(stok::metin(*it, stok::anahtar::stok_kodu));
            m_paneller->yukle(stok::fiyat_detaylari(*it), ad);
            break;
        }
    } catch (const std::exception& e) {
        applog::hata(QStringLiteral("Stok satırı doldurulurken hata: ") + QString::fromUtf8(e.what()));
    }
}

// Replaces the extras on screen with those of kayit. With saklanan_secim false every box starts
// unticked, whatever the card stores; the prices are filled in either way.
void StokSecici::ekleri_kur(const Json& kayit, bool saklanan_secim)
{
    // Deleting a widget also takes it out of its layout, so the grid can be filled again from its
    // first cell. The list is cleared right after, before anyone can reach the deleted widgets
    // through it.
    for (const Ozel::EkOge& o : d->ekler) {
        delete o.kutu;
        delete o.fiyat;
    }
    d->ekler.clear();
    const std::vector<stok::EkMadde> ekler = stok::ek_maddeler(kayit);
    for (size_t i = 0; i < ekler.size(); ++i) {
        QWidget* ic = d->ek_izgara->parentWidget();
        auto* kutu = new QCheckBox(ekler[i].ad, ic);
        kutu->setChecked(saklanan_secim && ekler[i].secili);
        auto* alan = new QLineEdit(ekler[i].fiyat, ic);
        alan->setFixedWidth(80);
        alan->setAlignment(Qt::AlignRight);
        alan->setAccessibleName(ekler[i].ad);
        // Four extras to a row, each taking two grid columns, the box and its price. The sixth one
        // (i = 5) goes to row 1, with its box in column 2 and its price in column 3.
        const int satir = static_cast<int>(i / 4), sutun = static_cast<int>(i % 4) * 2;
        d->ek_izgara->addWidget(kutu, satir, sutun);
        d->ek_izgara->addWidget(alan, satir, sutun + 1);
        d->ekler.push_back({ekler[i].ad, kutu, alan});
    }
    m_ek_grup->setVisible(!d->ekler.empty());
}

// Hides the rows in which neither code, name nor barcode holds the text and returns how many
// remain. Rows are hidden, not removed, so row numbers stay valid during a search.
int StokSecici::suz(const QString& aranan)
{
    int gorunen = 0;
    for (int r = 0; r < m_tablo->rowCount(); ++r) {
        bool var = false;
        for (int c : {KOD, AD, BARKOD})
            var = var || text::arama_iceriyor(hucre(m_tablo, r, c), aranan);
        m_tablo->setRowHidden(r, !var);
        gorunen += var ? 1 : 0;
    }
    const QModelIndexList l = m_tablo->selectionModel()->selectedRows();
    // A selected card that the search has hidden is deselected, so that sec() cannot send a card
    // the user no longer sees.
    if (!l.isEmpty() && m_tablo->isRowHidden(l.first().row()))
        m_tablo->clearSelection();
    return gorunen;
}

// Null when the loaded card has no extra of this name. The pointer is good only until another card
// is loaded, and the same holds for ek_fiyati().
QCheckBox* StokSecici::ek_kutusu(const QString& ad) const
{
    for (const Ozel::EkOge& o : d->ekler)
        if (o.ad == ad)
            return o.kutu;
    return nullptr;
}

QLineEdit* StokSecici::ek_fiyati(const QString& ad) const
{
    for (const Ozel::EkOge& o : d->ekler)
        if (o.ad == ad)
            return o.fiyat;
    return nullptr;
}

// Sends the selected card and closes the window. Without a selected row it does nothing, and when
// a number does not pass the check it warns and keeps everything as typed.
void StokSecici::sec()
{
    const QModelIndexList l = m_tablo->selectionModel()->selectedRows();
    if (l.isEmpty())
        return;
    const int satir = l.first().row();
    stok::SeciciGirdisi g;
    // Identity, unit, barcode and list price come from the table row, not from the code and name
    // fields above it, which a pick in the name box can change.
    g.kod = hucre(m_tablo, satir, KOD);
    g.ad = hucre(m_tablo, satir, AD);
    g.birim = hucre(m_tablo, satir, BIRIM);
    g.barkod = hucre(m_tablo, satir, BARKOD);
    g.tablo_fiyati = hucre(m_tablo, satir, FIYAT);
    g.panel_adi = panel_adi(m_tablo, satir);
    g.panel = m_paneller->degerler(g.panel_adi);
    // Unticked extras go along too, marked as not chosen.
    for (const Ozel::EkOge& o : d->ekler)
        g.ekler.push_back({o.ad, o.fiyat->text(), o.kutu->isChecked()});
    // A typed count or price that does not read would silently count as 0: the picker stays open.
    QString sorun = stok::tur(g.panel_adi) == stok::Tur::Duz ? QString() : stok::panel_denetle(g.panel_adi, g.panel);
    // Only the first problem is kept, with the panel's ahead of the extras'. An unticked extra is
    // not checked, so an unreadable price in it does not stop the sending; a plain card has no
    // panel check at all.
    for (const stok::EkMadde& e : g.ekler)
        if (sorun.isEmpty() && e.secili)
            sorun = stok::sayi_alani_denetle(e.ad, e.fiyat);
    if (!sorun.isEmpty()) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), sorun);
        return;
    }
    const auto paylasilan = stok::oku(d->yol);
    const Json& liste = *paylasilan;
    // Here both codes are trimmed before comparing, so "12 " in the file matches "12" in the row.
    const QString kod = g.kod.trimmed();
    for (const Json& r : liste) {
        if (stok::metin(r, stok::anahtar::stok_kodu).trimmed() == kod) {
            // Points into the list held by paylasilan, which must therefore live until the record
            // has been built below. If no card has the code any more, the field is left as it was
            // and the record is built from the row and the form.
            g.kayit = &r;
            break;
        }
    }
    const Json kayit = stok::secici_satir_kaydi(g);
    // Emitted before close(), so directly connected receivers run while the picker still exists;
    // closing starts its deletion.
    emit stokSecildi(kayit);
    close();
}
