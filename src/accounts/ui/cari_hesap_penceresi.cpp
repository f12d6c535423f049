/*
 * Shows the account card window: a searchable account list on the left, the selected account's
 * card on the right and a movements panel below. Selecting a row runs cari_sec, which copies the
 * row into the card and into m_aktif_kod, m_aktif_unvan, m_aktif_grup and m_aktif_surum; saving,
 * reloading and the change notice work from these. listeyi_doldur rereads the store and renews
 * m_surumler, but selects nothing, so its callers choose a row afterwards. modu_ayarla decides
 * what can be typed or pressed. A save hands back the version the card was opened with, which is
 * how a change made elsewhere in the meantime is noticed.
 */
#include "accounts/ui/cari_hesap_penceresi.h"
#include "accounts/cari_deposu.h"
#include "accounts/son_secilen_cari.h"
#include "accounts/ui/cari_kisayollari.h"
#include "accounts/ui/cari_liste_modeli.h"
#include "accounts/ui/hareket_paneli_widget.h"
#include "accounts/ui/tahsilat_penceresi.h"
#include "accounts/vade.h"
#include "common/depo_izleyici.h"
#include "common/kisayol_tablosu.h"
#include "common/oturum_belirteci.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/ui/alan_etiketi.h"
#include "common/ui/bozuk_dosya_sorusu.h"
#include "common/ui/pencere_fabrikalari.h"
#include "common/ui/yetki_denetimi.h"
#include "common/ui_hooks.h"
#include "platform/process.h"
#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDesktopWidget>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <limits>

namespace {

// Starts the sale as a separate process of the running program and does not wait for it. A pid of
// 0 means the start failed, and then the text collected in h becomes the error. The constructor
// stores this function in m_satis_baslatici, through which satis() calls it.
Sonuclu<std::int64_t> satis_baslat(const QStringList& args)
{
    std::vector<std::string> v;
    for (const QString& a : args)
        v.push_back(a.toStdString());
    std::string h;
    const platform::Surec s = oturum_belirteci::cocuk_baslat(platform::calisan_program(), v, std::string(), &h);
    if (!s.pid)
        return Sonuclu<std::int64_t>::hata(QStringLiteral("Satış"), QString::fromStdString(h));
    return Sonuclu<std::int64_t>::tamam(s.pid);
}

// Hides the rows whose title does not match the search text; returns the titles.
QStringList listeyi_suz(QTableView* liste, const CariListeModeli* model, const QString& arama)
{
    // The titles are collected in model order, so position i here and in the flags below is model
    // row i. Hiding a row does not renumber the others, which lets ara use the position of a found
    // title directly as a row number.
    QStringList unvanlar;
    for (int i = 0; i < model->rowCount(); ++i)
        unvanlar << model->degerler(i).value(1);
    const std::vector<bool> eslesen = cari::unvan_suz(unvanlar, arama);
    for (int r = 0; r < model->rowCount(); ++r)
        liste->setRowHidden(r, !eslesen[size_t(r)]);
    return unvanlar;
}

// The search runs on every key release in its field.
class TusBirakma : public QObject
{
  public:
    // The filter becomes a child of p and is deleted with it, so the callback may use whatever
    // lives at least as long as p.
    TusBirakma(QObject* p, std::function<void()> f) : QObject(p), m_f(std::move(f)) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease)
            m_f();
        // The base class answers false, so the key event still reaches the field after the
        // callback has run.
        return QObject::eventFilter(o, e);
    }

  private:
    std::function<void()> m_f;
};

// The position in this table is the field number used throughout the window: the same index reads
// m_alanlar, HesapAlanlari::deger and the values of a list row. Changing the order here alone
// would put labels beside the wrong fields.
const char* const ETIKETLER[12] = {
    "Cari Kodu: ", "Ünvan: ",    "Müşteri Grubu: ", "Yetkili Kişi: ", "Telefon: ", "Cep Telefonu: ",
    "E-Posta: ",   "Web Site: ", "Vergi Dairesi: ", "Vergi No: ",     "Adres: ",   "Açıklama: "};
// Widths in characters by field number. Entry 2 is 0 because that field is the group's combo box,
// which kart_alanlarini_kur builds without reading a width.
const int GENISLIK[12] = {10, 80, 0, 30, 30, 30, 30, 35, 30, 35, 80, 80};

} // namespace

// Builds the widgets first and fills them last, because listeyi_doldur, alanlari_bosalt and
// modu_ayarla use the list, the card fields and the buttons without checking that they exist. The
// window opens with no active account, so a first save counts as a new one.
CariHesapPenceresi::CariHesapPenceresi(const QString& klasor, const QString& son_cari_klasoru, QWidget* parent)
    : QWidget(parent), m_klasor(klasor), m_son_klasor(son_cari_klasoru), m_satis_baslatici(&satis_baslat)
{
    setWindowTitle(QStringLiteral("Cari Hesap Takip"));
    setObjectName(QStringLiteral("cari_hesap_penceresi"));
    // The result is kept rather than reported here: a statement module that did not load must not
    // stop the window, and hesap_ekstresi shows the stored reason when the button is pressed.
    const IslemSonucu ekstre = ekstre_modulu_yuklu();
    m_ekstre_yuklu = ekstre.ok();
    m_ekstre_hatasi = ekstre.metin;
    resize(1024, 650);
    // White label text only for the window's own labels and panels: message boxes and the
    // collections window opened over it keep their dark text on their light backgrounds.
    setStyleSheet(QStringLiteral("#cari_hesap_penceresi { background: #3399ff; }"
                                 "#cari_hesap_penceresi > QGroupBox { color: white; font-weight: bold; }"
                                 "#cari_hesap_penceresi > QLabel, #cari_hesap_penceresi > QGroupBox > QLabel"
                                 " { color: white; font-weight: bold; }"
                                 "QLineEdit, QComboBox { color: #0000FF; }"
                                 "QComboBox:disabled { color: #0000FF; }"
                                 "QPushButton { background: #E0EEEE; border: 1px solid #8DA0A0; padding: 3px 10px; }"
                                 "QPushButton:hover { background: #C1CDCD; }"
                                 "QPushButton:disabled { color: #808080; }"));
    if (QScreen* ekran = QGuiApplication::primaryScreen()) {
        const QRect r = ekran->availableGeometry();
        // Centred across and 20 pixels below the middle. On a free area of 1920 by 1040 at the
        // origin, x is (1920 - 1024) / 2 = 448 and y is (1040 - 650) / 2 + 20 = 215.
        move(r.x() + (r.width() - width()) / 2, r.y() + (r.height() - 650) / 2 + 20);
    }

    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(8, 4, 8, 0);
    ana->setSpacing(4);
    auto* ust = new QHBoxLayout;
    ana->addLayout(ust, 0);

    QPushButton* ara_dugme = arama_ve_listeyi_kur(ust);

    // Right: the card.
    auto* kart = new QGroupBox(QStringLiteral("Cari Hesap Bilgileri: "), this);
    ust->addWidget(kart, 1);
    auto* kart_duzen = new QVBoxLayout(kart);
    kart_duzen->setContentsMargins(6, 2, 6, 2);
    kart_duzen->setSpacing(3);
    kart_dugmelerini_kur(kart, kart_duzen);
    const std::array<QWidget*, 12> girisler = kart_alanlarini_kur(kart, kart_duzen);
    const std::array<QPushButton*, 3> alt = alt_dugmeleri_kur(kart, kart_duzen);
    // Needs the finished widgets of all three builders, so it comes after them; a tab order can be
    // set only between widgets that already share a window.
    sekme_sirasini_kur(ara_dugme, girisler, alt);

    m_panel = new HareketPaneli(m_klasor, this);
    ana->addWidget(m_panel, 1);

    auto* kartlar = new depo::Izleyici(depo::ac(m_klasor), this);
    connect(kartlar, &depo::Izleyici::degisiklik, this, [this](int tur, const QString&) {
        if (tur == int(depo::Tur::Hesap))
            kartlar_degisti();
    });

    // Filling the list selects no account, so the card starts empty in the mode for a new one. No
    // code is proposed yet; that happens in yeni_cari_ekle or kod_uret.
    listeyi_doldur();
    alanlari_bosalt();
    modu_ayarla(cari::PencereModu::Yeni);
    cari_hesap_kisayollari(this);
}

// Left: the search line and the account list; returns the "Ara" button.
QPushButton* CariHesapPenceresi::arama_ve_listeyi_kur(QHBoxLayout* ust)
{
    auto* sol = new QVBoxLayout;
    ust->addLayout(sol, 0);
    auto* arama_satiri = new QHBoxLayout;
    m_arama = new QLineEdit(this);
    m_arama->setFixedWidth(m_arama->fontMetrics().averageCharWidth() * 30 + 12);
    QLabel* arama_etiket = alan_etiketi(QStringLiteral("Cari Hesap Arama:"), m_arama, this);
    auto* ara_dugme = new QPushButton(QStringLiteral("Ara"), this);
    arama_satiri->addWidget(arama_etiket);
    arama_satiri->addWidget(m_arama);
    arama_satiri->addWidget(ara_dugme);
    arama_satiri->addStretch(1);
    sol->addLayout(arama_satiri);
    // Typing searches quietly, while the button passes true and also gets a message when nothing
    // is found. Otherwise a message box would interrupt the user in the middle of a word.
    m_arama->installEventFilter(new TusBirakma(m_arama, [this] { ara(false); }));
    connect(ara_dugme, &QPushButton::clicked, this, [this] { ara(true); });

    auto* liste_kutu = new QGroupBox(QStringLiteral("Cari Hesap Listesi: "), this);
    auto* liste_duzen = new QVBoxLayout(liste_kutu);
    // A table view over a model: assistive technology reads the rows it asks for, one at a time,
    // instead of walking one widget item per cell of thousands of accounts.
    m_model = new CariListeModeli(this);
    m_liste = new QTableView(liste_kutu);
    m_liste->setModel(m_model);
    m_liste->setAccessibleName(QStringLiteral("Cari Hesap Listesi: "));
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setShowGrid(false);
    m_liste->setWordWrap(false);
    // With this off, Tab leaves the table instead of walking through its cells, which the order
    // set in sekme_sirasini_kur depends on.
    m_liste->setTabKeyNavigation(false);
    m_liste->verticalHeader()->hide();
    m_liste->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_liste->verticalHeader()->setDefaultSectionSize(m_liste->fontMetrics().height() + 2);
    m_liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_liste->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_liste->horizontalHeader()->setHighlightSections(false);
    m_liste->setColumnWidth(0, 100);
    m_liste->setColumnWidth(1, 200);
    m_liste->setColumnWidth(2, 150);
    m_liste->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_liste->horizontalHeader()->setStretchLastSection(false);
    m_liste->setStyleSheet(QStringLiteral("QTableView::item:selected { background: #3399FF; color: black; }"));
    // The three column widths, the vertical scroll bar that is always shown and 6 pixels for the
    // frame, so the columns fit without scrolling sideways. A changed column width has to be
    // changed here too.
    m_liste->setFixedWidth(100 + 200 + 150 + m_liste->verticalScrollBar()->sizeHint().width() + 6);
    liste_duzen->addWidget(m_liste);
    sol->addWidget(liste_kutu, 1);
    // Must come after setModel, which gives the view a new selection model; a connection made
    // earlier would hang on the old one and cari_sec would not run.
    connect(m_liste->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CariHesapPenceresi::cari_sec);

    return ara_dugme;
}

// The card's buttons and the bar that tells of a change made elsewhere.
void CariHesapPenceresi::kart_dugmelerini_kur(QGroupBox* kart, QVBoxLayout* kart_duzen)
{
    auto* dugmeler = new QHBoxLayout;
    m_cari_ekle = new QPushButton(QStringLiteral("Cari Ekle"), kart);
    m_kaydet = new QPushButton(QStringLiteral("Kaydet"), kart);
    m_duzenle = new QPushButton(QStringLiteral("Düzenle"), kart);
    m_sil = new QPushButton(QStringLiteral("Sil"), kart);
    m_vazgec = new QPushButton(QStringLiteral("Vazgeç"), kart);
    for (QPushButton* b : {m_cari_ekle, m_kaydet, m_duzenle, m_sil, m_vazgec})
        dugmeler->addWidget(b);
    dugmeler->addStretch(1);
    kart_duzen->addLayout(dugmeler);
    m_cubuk = new QWidget(kart);
    // A plain child widget does not paint its own background, so without this the palette colour
    // set below would not show.
    m_cubuk->setAutoFillBackground(true);
    QPalette cubuk_rengi = m_cubuk->palette();
    cubuk_rengi.setColor(QPalette::Window, QColor(255, 243, 205));
    m_cubuk->setPalette(cubuk_rengi);
    auto* cubuk_duzen = new QHBoxLayout(m_cubuk);
    cubuk_duzen->setContentsMargins(6, 2, 6, 2);
    m_cubuk_metni = new QLabel(m_cubuk);
    m_yenile = new QPushButton(QStringLiteral("Yenile"), m_cubuk);
    cubuk_duzen->addWidget(m_cubuk_metni, 1);
    cubuk_duzen->addWidget(m_yenile);
    // Stays hidden until kartlar_degisti has something to tell; cari_sec and yenile hide it again.
    m_cubuk->hide();
    kart_duzen->addWidget(m_cubuk);
    connect(m_yenile, &QPushButton::clicked, this, &CariHesapPenceresi::yenile);
    connect(m_cari_ekle, &QPushButton::clicked, this, &CariHesapPenceresi::yeni_cari_ekle);
    connect(m_kaydet, &QPushButton::clicked, this, &CariHesapPenceresi::kaydet);
    connect(m_duzenle, &QPushButton::clicked, this, &CariHesapPenceresi::duzenle);
    connect(m_sil, &QPushButton::clicked, this, &CariHesapPenceresi::sil);
    yetki_ui::uygula(m_sil, yetki::Hak::HesapStokSil);
    connect(m_vazgec, &QPushButton::clicked, this, &CariHesapPenceresi::vazgec);
}

// The card's fields (the group a combo box, the code with "Kod Üret", the term beside the group);
// returns the twelve fields in their order.
std::array<QWidget*, 12> CariHesapPenceresi::kart_alanlarini_kur(QGroupBox* kart, QVBoxLayout* kart_duzen)
{
    auto* izgara = new QGridLayout;
    izgara->setVerticalSpacing(1);
    kart_duzen->addLayout(izgara);
    const int cw = fontMetrics().averageCharWidth();
    std::array<QWidget*, 12> girisler = {};
    for (int i = 0; i < 12; ++i) {
        if (i == 2) {
            m_grup = new QComboBox(kart);
            m_grup->addItems({QStringLiteral("Nakit"), QStringLiteral("Cari Hesap")});
            girisler[i] = m_grup;
        } else {
            m_alanlar[i] = new QLineEdit(kart);
            // The default limit of 32767 characters would cut a longer stored value on the next save.
            m_alanlar[i]->setMaxLength(std::numeric_limits<int>::max());
            // Widths in characters as upper bounds, so the card still fits 1024 pixels with wide fonts.
            m_alanlar[i]->setMaximumWidth(cw * GENISLIK[i] + 12);
            // The lower bound is the field's full width when that is small, otherwise 130 or 260
            // pixels. With 7 pixels a character, the 10-character code gets 82 as both bounds, a
            // 30-character field 130 to 222, and an 80-character one 260 to 572.
            m_alanlar[i]->setMinimumWidth(std::min(cw * GENISLIK[i] + 12, GENISLIK[i] >= 80 ? 260 : 130));
            m_alanlar[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            girisler[i] = m_alanlar[i];
        }
        QLabel* l = alan_etiketi(QString::fromUtf8(ETIKETLER[i]), girisler[i], kart);
        // Rows 7 and 8 hold two fields each.
        const bool ikinci = i == 7 || i == 9;
        // Grid row of a field, counted from 0: fields 0 to 6 take rows 0 to 6, field 7 joins field
        // 6 in row 6, fields 8 and 9 share row 7, and 10 and 11 go to rows 8 and 9. The second
        // field of a shared row uses columns 2 and 3 instead of 0 and 1.
        const int satir = i <= 6 ? i : i <= 7 ? 6 : i <= 9 ? 7 : i - 2;
        izgara->addWidget(l, satir, ikinci ? 2 : 0);
        if (i == 0) {
            auto* kod_satiri = new QHBoxLayout;
            m_kod_uret = new QPushButton(QStringLiteral("Kod Üret"), kart);
            kod_satiri->addWidget(m_alanlar[0]);
            kod_satiri->addWidget(m_kod_uret);
            kod_satiri->addStretch(1);
            izgara->addLayout(kod_satiri, satir, 1, 1, 3);
        } else if (i == 1 || i == 10 || i == 11) {
            // The long fields stretch over columns 1 to 3, the full width of the card, since
            // nothing else stands in their rows.
            izgara->addWidget(girisler[i], satir, 1, 1, 3);
        } else {
            // The combo box is aligned left and keeps its natural width; an empty alignment lets a
            // text field fill its cell up to its maximum width.
            izgara->addWidget(girisler[i], satir, ikinci ? 3 : 1, i == 2 ? Qt::AlignLeft : Qt::Alignment());
        }
    }
    // The account's term beside its group.
    m_vade_gun = new QLineEdit(kart);
    // The term is not part of m_alanlar, so loops over that array miss it. alanlari_bosalt,
    // modu_ayarla, cari_sec and kaydet therefore handle it in lines of their own, and a new step
    // over the card's fields has to do the same.
    m_vade_gun->setMaximumWidth(cw * 8 + 12);
    izgara->addWidget(alan_etiketi(QStringLiteral("Vade (Gün):"), m_vade_gun, kart), 2, 2);
    izgara->addWidget(m_vade_gun, 2, 3, Qt::AlignLeft);
    izgara->setColumnStretch(1, 1);
    izgara->setColumnStretch(3, 1);
    connect(m_kod_uret, &QPushButton::clicked, this, &CariHesapPenceresi::kod_uret);
    // Enter in a card field saves, as "Kaydet" does, while the card can be saved.
    for (QLineEdit* e : m_alanlar)
        if (e)
            connect(e, &QLineEdit::returnPressed, this, [this] {
                if (m_kaydet->isEnabled())
                    kaydet();
            });
    return girisler;
}

// "Satış", "Tahsilat" and "Hesap Ekstresi" under the card.
std::array<QPushButton*, 3> CariHesapPenceresi::alt_dugmeleri_kur(QGroupBox* kart, QVBoxLayout* kart_duzen)
{
    auto* alt_dugmeler = new QHBoxLayout;
    auto* satis_d = new QPushButton(QStringLiteral("Satış"), kart);
    auto* tahsilat_d = new QPushButton(QStringLiteral("Tahsilat"), kart);
    auto* ekstre_d = new QPushButton(QStringLiteral("Hesap Ekstresi"), kart);
    alt_dugmeler->addWidget(satis_d);
    alt_dugmeler->addWidget(tahsilat_d);
    alt_dugmeler->addWidget(ekstre_d);
    alt_dugmeler->addStretch(1);
    kart_duzen->addLayout(alt_dugmeler);
    kart_duzen->addStretch(1);
    connect(satis_d, &QPushButton::clicked, this, &CariHesapPenceresi::satis);
    connect(tahsilat_d, &QPushButton::clicked, this, &CariHesapPenceresi::tahsilat);
    connect(ekstre_d, &QPushButton::clicked, this, &CariHesapPenceresi::hesap_ekstresi);
    // sekme_sirasini_kur takes the buttons by position, so this order is also their tab order.
    return {satis_d, tahsilat_d, ekstre_d};
}

void CariHesapPenceresi::sekme_sirasini_kur(QWidget* ara_dugme, const std::array<QWidget*, 12>& g,
                                            const std::array<QPushButton*, 3>& alt)
{
    // Tab follows the visual order: search, list, the card's buttons, the code with "Kod Üret",
    // the other fields row by row, then the buttons under the card.
    QWidget* sira[] = {m_arama, ara_dugme,  m_liste, m_cari_ekle, m_kaydet, m_duzenle, m_sil,  m_vazgec,
                       g[0],    m_kod_uret, g[1],    g[2],        g[3],     g[4],      g[5],   g[6],
                       g[7],    g[8],       g[9],    g[10],       g[11],    alt[0],    alt[1], alt[2]};
    // Links neighbours pairwise: 24 widgets need 23 calls, and the bound i + 1 keeps the last pair
    // at entries 22 and 23.
    for (size_t i = 0; i + 1 < std::size(sira); ++i)
        setTabOrder(sira[i], sira[i + 1]);
}

// Finds a button by its visible text, searching nested widgets too. The mnemonic mark is taken off
// the button's text before comparing, so `metin` has to be given without one. The first match
// wins, and no match gives nullptr.
QPushButton* CariHesapPenceresi::dugme(const QString& metin) const
{
    for (QPushButton* b : findChildren<QPushButton*>())
        if (kisayol::mnemoniksiz(b->text()) == metin)
            return b;
    return nullptr;
}

// Rereads the accounts into the model and renews the code-to-version table. The fields,
// m_aktif_kod and m_aktif_surum stay as they are: the version the card was opened with must
// outlive a refill, or a change made elsewhere would go unnoticed at the next save.
void CariHesapPenceresi::listeyi_doldur()
{
    // Keeps cari_sec from running while the rows are replaced; it would overwrite text being typed
    // and take over the new version unseen.
    const QSignalBlocker engel(m_liste->selectionModel());
    const Json liste = cari::hesaplari_oku(m_klasor);
    std::vector<QStringList> satirlar;
    satirlar.reserve(liste.size());
    m_surumler.clear();
    for (const Json& h : liste) {
        const cari::HesapAlanlari a = cari::hesap_alanlari(h);
        // When a code occurs twice, the first record gives the version, matching satiri_sec, which
        // also stops at the first row with the code.
        if (!m_surumler.contains(a.deger[0]))
            m_surumler.insert(a.deger[0], depo::surum(h));
        QStringList degerler;
        for (const QString& v : a.deger)
            degerler << v;
        degerler << cari::alan(h, cari::anahtar::vade_gun); // the 13th value: the term
        satirlar.push_back(std::move(degerler));
    }
    m_model->doldur(std::move(satirlar));
    // A refilled list keeps the search's filter.
    if (m_arama)
        listeyi_suz(m_liste, m_model, m_arama->text());
}

// Selects by row number, and a row outside the model clears the selection. Unless the caller
// blocks the selection model's signals, a changed selection goes on to cari_sec.
void CariHesapPenceresi::satir_sec(int satir)
{
    if (satir < 0 || satir >= m_model->rowCount()) {
        m_liste->selectionModel()->clear();
        return;
    }
    // The whole row has to be selected, not just its first cell: secili_satir asks for
    // selectedRows, which counts a row only when all its columns are selected.
    m_liste->selectionModel()->setCurrentIndex(m_model->index(satir, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int CariHesapPenceresi::secili_satir() const
{
    const QModelIndexList s = m_liste->selectionModel()->selectedRows();
    return s.isEmpty() ? -1 : s.first().row();
}

// Applies what cari::mod_durumu allows in the mode and remembers the mode for ara and
// kartlar_degisti. It changes neither the field texts nor the active account, so callers do that
// themselves.
void CariHesapPenceresi::modu_ayarla(cari::PencereModu m)
{
    m_mod = m;
    const cari::ModDurumu d = cari::mod_durumu(m);
    m_alanlar[0]->setReadOnly(!d.kod_duzenlenebilir);
    for (int i = 1; i < 12; ++i)
        if (m_alanlar[i])
            m_alanlar[i]->setReadOnly(!d.alanlar_duzenlenebilir);
    m_vade_gun->setReadOnly(!d.alanlar_duzenlenebilir);
    // A combo box has no read-only state, so it is disabled instead; the window's style sheet
    // keeps its text in the same blue.
    m_grup->setEnabled(d.alanlar_duzenlenebilir);
    m_cari_ekle->setEnabled(d.cari_ekle);
    m_kod_uret->setEnabled(d.kod_uret);
    m_duzenle->setEnabled(d.duzenle);
    m_kaydet->setEnabled(d.kaydet);
    m_sil->setEnabled(true);
    m_vazgec->setEnabled(true);
}

// Clears the text fields and the term, but not the group, the mode or the active account. Callers
// that start a new card also empty m_aktif_kod and set the group.
void CariHesapPenceresi::alanlari_bosalt()
{
    for (QLineEdit* e : m_alanlar)
        if (e)
            e->clear();
    m_vade_gun->clear();
}

// `secili` must not be null. It tells "no row selected" apart from a selected row whose values are
// empty, since both return an empty list.
QStringList CariHesapPenceresi::secili_degerler(bool* secili) const
{
    const int satir = secili_satir();
    *secili = satir >= 0;
    return satir < 0 ? QStringList() : m_model->degerler(satir);
}

// Makes the selected row the active account. It runs from the selection signal and is also called
// directly where that signal is blocked or would not come. Any text typed in the card is replaced
// and the mode returns to viewing. Without a selection, or with fewer than code, title and group
// in the row, nothing changes.
void CariHesapPenceresi::cari_sec()
{
    bool secili = false;
    const QStringList d = secili_degerler(&secili);
    if (!secili || d.size() < 3)
        return;
    m_aktif_kod = d.at(0);
    m_aktif_unvan = d.at(1);
    m_aktif_grup = d.at(2);
    // This is the version from the last filling of the list, the same reading the fields below are
    // taken from. kaydet passes it on so the store can tell whether the card has changed since.
    m_aktif_surum = m_surumler.value(m_aktif_kod);
    m_cubuk->hide();
    for (int i = 0; i < 12; ++i) {
        if (i == 2)
            // A group outside the list shows blank rather than the previous account's group, so an
            // edit cannot store that one unseen.
            m_grup->setCurrentIndex(m_grup->findText(d.value(2)));
        else
            m_alanlar[i]->setText(d.value(i));
    }
    // Position 12 is the term that listeyi_doldur appended after the twelve fields; a missing
    // value reads as empty text.
    m_vade_gun->setText(d.value(12));
    m_panel->hesap_ayarla(m_aktif_kod, m_aktif_unvan, m_aktif_grup);
    modu_ayarla(cari::PencereModu::Goruntule);
    son_secilen_cariyi_kaydet(m_son_klasor, m_aktif_kod, m_aktif_unvan, m_aktif_grup);
}

void CariHesapPenceresi::ara(bool dugmeden)
{
    // The list shows only the accounts whose title matches, as the user types.
    const QStringList unvanlar = listeyi_suz(m_liste, m_model, m_arama->text());
    const int i = cari::unvan_ara(unvanlar, m_arama->text());
    if (i < 0) {
        // The account found by an earlier letter must not stay selected: the next sale or
        // collection would go to it.
        if (secili_satir() >= 0 || !m_aktif_kod.isEmpty()) {
            {
                // The view learns of a cleared selection through the same signal that is blocked
                // here, so the repaint below is needed to remove the old highlight.
                const QSignalBlocker engel(m_liste->selectionModel());
                m_liste->selectionModel()->clear();
            }
            m_liste->viewport()->update();
            m_aktif_kod.clear();
            m_aktif_unvan.clear();
            m_aktif_grup.clear();
            m_panel->bosalt();
            // Fields are emptied only while an account is being viewed. In the other modes they
            // may hold text the user is typing, which a search must not wipe.
            if (m_mod == cari::PencereModu::Goruntule)
                alanlari_bosalt();
        }
        if (dugmeden) {
            m_cari_ekle->setEnabled(true);
            ui_hooks::bilgi(this, QStringLiteral("Arama"),
                            QStringLiteral("Aranan cari hesap bulunamadı. Yeni cari hesap ekleyebilirsiniz."));
        }
        return;
    }
    // Selecting a row that is already selected gives no signal, so the card is loaded by a direct
    // call in that case.
    if (secili_satir() == i)
        cari_sec();
    else
        satir_sec(i);
    m_liste->scrollTo(m_model->index(i, 0));
}

void CariHesapPenceresi::yeni_cari_ekle()
{
    // An empty active code is what makes kaydet treat the card as a new account, so it has to go
    // before anything can be saved.
    m_aktif_kod.clear();
    m_aktif_unvan.clear();
    m_aktif_grup.clear();
    {
        const QSignalBlocker engel(m_liste->selectionModel());
        m_liste->selectionModel()->clear();
    }
    m_liste->viewport()->update();
    // No account is shown: neither its movements nor its balance stay in the panel.
    m_panel->bosalt();
    modu_ayarla(cari::PencereModu::Yeni);
    alanlari_bosalt();
    // Comes after the fields are cleared, or the proposed code would be wiped with them. It is
    // only a proposal in the field; nothing is stored until kaydet.
    m_alanlar[0]->setText(cari::generate_cari_kodu(m_klasor));
    m_grup->setCurrentText(QStringLiteral("Nakit"));
    m_alanlar[0]->setFocus();
}

void CariHesapPenceresi::kod_uret()
{
    // A locked code field belongs to a card whose code must not change, so no new code is put into
    // it.
    if (m_alanlar[0]->isReadOnly())
        return;
    m_alanlar[0]->clear();
    m_alanlar[0]->setText(cari::generate_cari_kodu(m_klasor));
}

// Selects by account code and always reloads the card, even when the row was selected before. The
// signal is blocked during the selection and cari_sec is called once by hand, so the card is
// neither skipped nor loaded twice. The code must match exactly; without a match nothing changes.
void CariHesapPenceresi::satiri_sec(const QString& kod)
{
    for (int i = 0; i < m_model->rowCount(); ++i) {
        if (m_model->degerler(i).value(0) == kod) {
            {
                const QSignalBlocker engel(m_liste->selectionModel());
                satir_sec(i);
            }
            m_liste->viewport()->update();
            cari_sec();
            m_liste->scrollTo(m_model->index(i, 0));
            m_liste->setFocus();
            return;
        }
    }
}

// Checks the fields, saves, then shows the card again from the store. With "C1" active, a typed "
// C1 " is still an edit because both codes are compared trimmed, while "C2" is saved as a new
// account and carries an empty version. A failed check or save leaves the fields as typed.
void CariHesapPenceresi::kaydet()
{
    cari::HesapAlanlari a;
    for (int i = 0; i < 12; ++i)
        a.deger[i] = i == 2 ? m_grup->currentText() : m_alanlar[i]->text();
    // Only code, title and group are required. A group that cari_sec showed as blank is stopped
    // here until the user picks one.
    if (a.deger[0].trimmed().isEmpty() || a.deger[1].trimmed().isEmpty() || a.deger[2].trimmed().isEmpty()) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Tüm alanlar doldurulmalıdır!"));
        return;
    }
    Json kayit = cari::hesap_kaydi(a);
    const Sonuclu<int> vade_okunan = vade::vade_gunu_oku(m_vade_gun->text(), QStringLiteral("Vade (Gün):"), -1);
    if (!vade_okunan) {
        ui_hooks::goster(this, vade_okunan.sonuc);
        return;
    }
    const int vade_gun = vade_okunan.deger;
    // A negative value, such as the -1 passed above as the default, leaves the term out of the
    // record. 0 is a term of its own and is stored as the text "0".
    if (vade_gun >= 0)
        kayit[cari::anahtar::vade_gun] = QString::number(vade_gun).toStdString();
    // An edit saves over the active account only. A different code (typed after "Vazgeç" opened
    // the code field) is a new account, refused when another account already has it.
    const bool yeni = m_aktif_kod.isEmpty() || a.deger[0].trimmed() != m_aktif_kod.trimmed();
    // The card as it was opened: a save over one changed since is refused, the fields keep what was typed.
    const depo::Surum acilan = yeni ? depo::Surum{} : m_aktif_surum;
    IslemSonucu r = cari::hesap_kaydet(m_klasor, kayit, yeni, acilan);
    // When the damaged file was dealt with, the same save is tried once more, and its result
    // replaces the first. The second result is not offered for recovery again.
    if (ui_hooks::bozuk_dosyayi_kurtar(this, r.bozuk_dosya))
        r = cari::hesap_kaydet(m_klasor, kayit, yeni, acilan);
    ui_hooks::goster(this, r);
    // On a conflict the list and m_surumler are renewed while m_aktif_surum keeps the old version.
    // Pressing "Kaydet" again therefore still carries the version of the card as opened, until the
    // account is loaded anew.
    if (depo::cakisma(r))
        listeyi_doldur(); // so that the card opened again is the stored one; the fields keep what was typed
    if (!r.ok())
        return;
    // The list has to be refilled first: only then does it hold the saved account and its new
    // version, which satiri_sec takes over for the next edit.
    listeyi_doldur();
    satiri_sec(a.deger[0].trimmed());
    modu_ayarla(cari::PencereModu::Goruntule);
    ui_hooks::bilgi(this, QStringLiteral("Başarılı"), QStringLiteral("Cari hesap başarıyla kaydedildi!"));
}

// Reacts to an account change reported by the store's watcher. The list is refilled in any case;
// what happens to the card depends on whether the active account is gone, unchanged or changed,
// and whether it is being edited. Typed text is never replaced here, which is why an edited card
// gets a notice instead of a reload.
void CariHesapPenceresi::kartlar_degisti()
{
    const QString kod = m_aktif_kod;
    listeyi_doldur();
    if (kod.isEmpty())
        return;
    // Puts the highlight back after the refill without going through cari_sec, so neither the
    // typed fields nor m_aktif_surum are touched.
    auto secimi_koru = [&] {
        for (int i = 0; i < m_model->rowCount(); ++i)
            if (m_model->degerler(i).value(0) == kod) {
                const QSignalBlocker engel(m_liste->selectionModel());
                satir_sec(i);
                return;
            }
    };
    const bool duzenleniyor = m_mod == cari::PencereModu::Duzenle;
    // m_surumler was rebuilt by the refill above, so a code missing from it is no longer stored.
    if (!m_surumler.contains(kod)) {
        // Deleted elsewhere: a card being edited keeps what was typed (its save is refused).
        if (!duzenleniyor) {
            alanlari_bosalt();
            m_aktif_kod.clear();
            m_aktif_unvan.clear();
            m_aktif_grup.clear();
            m_panel->bosalt();
            modu_ayarla(cari::PencereModu::Yeni);
        }
        m_cubuk_metni->setText(QStringLiteral("Bu kayıt başka bir yerde silindi."));
        // A deleted account has nothing to load again, so the notice appears without its button.
        m_yenile->hide();
        m_cubuk->show();
        return;
    }
    // The same version means another account was changed, and the card shown is still current.
    if (m_surumler.value(kod) == m_aktif_surum) {
        secimi_koru();
        return;
    }
    // The old m_aktif_surum is kept on purpose: the user sees the notice, and a save still reports
    // which version the edit began from.
    if (duzenleniyor) {
        secimi_koru();
        m_cubuk_metni->setText(QStringLiteral("Bu kayıt başka bir yerde değiştirildi —"));
        m_yenile->show();
        m_cubuk->show();
        return;
    }
    satiri_sec(kod); // the card shown follows the stored one
}

// Gives up what was typed: satiri_sec loads the stored card, takes over its version and returns to
// viewing. The list is filled first so that the row holds the new values.
void CariHesapPenceresi::yenile()
{
    m_cubuk->hide();
    listeyi_doldur();
    if (!m_aktif_kod.isEmpty())
        satiri_sec(m_aktif_kod);
}

QString CariHesapPenceresi::degisiklik_cubugu_metni() const
{
    // isHidden asks whether the bar itself was hidden, not whether it is on screen, so the answer
    // is also right while the window has not been shown.
    if (m_cubuk->isHidden())
        return {};
    return m_yenile->isHidden() ? m_cubuk_metni->text() : m_cubuk_metni->text() + QStringLiteral(" [Yenile]");
}

void CariHesapPenceresi::duzenle()
{
    // Only the mode changes; the active code and version set by cari_sec stay, and kaydet needs
    // both to save this as an edit of that account.
    modu_ayarla(cari::PencereModu::Duzenle);
}

// Deletes the account selected in the list, not the one named by m_aktif_kod or typed in the code
// field. The permission is asked for first, then the selection is checked, then the user confirms;
// nothing is removed before all three have passed.
void CariHesapPenceresi::sil()
{
    if (!yetki_ui::izin_al(this, m_klasor, yetki::Hak::HesapStokSil, false))
        return;
    bool secili = false;
    const QStringList d = secili_degerler(&secili);
    if (!secili) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Silmek için bir kayıt seçin!"));
        return;
    }
    if (d.isEmpty()) {
        ui_hooks::hata(this, QStringLiteral("Hata"), QStringLiteral("Seçili kayıt bulunamadı!"));
        return;
    }
    const QString kod = d.at(0);
    if (!ui_hooks::soru(
            this, QStringLiteral("Onay"),
            QStringLiteral("'%1' kodlu cariyi ve bu cariye bağlı hareket/satış kayıtlarını silmek istiyor musunuz?")
                .arg(kod)))
        return;
    // Called by the deletion with the number of accounts that remain, so the user is warned when
    // the last one goes. It is kept in a variable because the retry below needs it again.
    const auto bos_uyarisi = [this](int kalan) {
        if (kalan == 0)
            ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("JSON dosyasına boş liste kaydediliyor!"));
    };
    IslemSonucu r = cari::hesap_sil(m_klasor, kod, bos_uyarisi);
    if (ui_hooks::bozuk_dosyayi_kurtar(this, r.bozuk_dosya))
        r = cari::hesap_sil(m_klasor, kod, bos_uyarisi);
    if (!r.ok()) {
        ui_hooks::goster(this, r);
        return;
    }
    // After the refill no row is selected on purpose. Emptying m_aktif_kod next also means that a
    // later change notice for this deletion just refills the list and leaves the card alone.
    listeyi_doldur();
    m_panel->bosalt();
    // The deleted card is not shown any more: the window is ready for a new account.
    m_aktif_kod.clear();
    m_aktif_unvan.clear();
    m_aktif_grup.clear();
    alanlari_bosalt();
    m_grup->setCurrentText(QStringLiteral("Nakit"));
    modu_ayarla(cari::PencereModu::Yeni);
    ui_hooks::bilgi(this, QStringLiteral("Başarılı"),
                    QStringLiteral("'%1' cari kodlu kayıt ve bağlı hareketler başarıyla silindi!").arg(kod));
}

// Empties and unlocks the card without changing the mode or the active account. A code typed
// afterwards is therefore still compared with m_aktif_kod in kaydet, and a different one becomes a
// new account.
void CariHesapPenceresi::vazgec()
{
    alanlari_bosalt();
    for (QLineEdit* e : m_alanlar)
        if (e)
            e->setReadOnly(false);
    ui_hooks::bilgi(this, QStringLiteral("Vazgeç"), QStringLiteral("İşlem iptal edildi"));
}

// Shared check of the buttons that need an account. True means `d`, which must not be null, holds
// at least code, title and group, so callers may use positions 0 to 2 directly. Otherwise one of
// the two given messages has already been shown.
bool CariHesapPenceresi::secili_cari(const QString& secimsiz, const QString& eksik, QStringList* d)
{
    bool secili = false;
    *d = secili_degerler(&secili);
    if (!secili) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), secimsiz);
        return false;
    }
    if (d->size() < 3) {
        ui_hooks::hata(this, QStringLiteral("Hata"), eksik);
        return false;
    }
    return true;
}

void CariHesapPenceresi::satis()
{
    QStringList d;
    if (!secili_cari(QStringLiteral("Lütfen bir cari seçin."),
                     QStringLiteral("Cari satırındaki veriler eksik görünüyor."), &d))
        return;
    // The started process gets its values by position: code, title, group and the balance as the
    // panel shows it. The balance is text from this moment and does not follow later changes.
    const QStringList args{QStringLiteral("--satis"), d.at(0), d.at(1), d.at(2), m_panel->bakiye_metni()};
    const Sonuclu<std::int64_t> baslayan = m_satis_baslatici(args);
    if (!baslayan)
        ui_hooks::hata(this, QStringLiteral("Satış"),
                       QStringLiteral("Satış penceresi başlatılamadı:\n") + baslayan.sonuc.metin);
}

void CariHesapPenceresi::tahsilat()
{
    QStringList d;
    if (!secili_cari(QStringLiteral("Lütfen bir cari seçin."), QStringLiteral("Cari satırındaki veriler eksik."), &d))
        return;
    // The group goes before the title here, unlike the order in the row and in satis(); swapping
    // the two would still compile, since both are texts.
    tahsilat_penceresi_ac(this, m_klasor, d.at(0), d.at(2), d.at(1), QString());
    // The watch would see the change too; loading now shows it at once.
    m_panel->hareketleri_yukle();
}

// Opens the statement for the selected account. Three failures are told apart: the module did not
// load at start, creating the window threw an exception, or no window came back.
void CariHesapPenceresi::hesap_ekstresi()
{
    if (!m_ekstre_yuklu) {
        QString metin = QStringLiteral("Ekstre modülü yüklenemedi.");
        if (!m_ekstre_hatasi.isEmpty())
            metin += QStringLiteral("\n\nDetay: ") + m_ekstre_hatasi;
        ui_hooks::hata(this, QStringLiteral("Hata"), metin);
        return;
    }
    QStringList d;
    if (!secili_cari(QStringLiteral("Lütfen önce bir cari seçin."),
                     QStringLiteral("Cari satırındaki veriler eksik görünüyor."), &d))
        return;
    // Stored before the window is created, so the account counts as last selected even when the
    // statement cannot be opened.
    son_secilen_cariyi_kaydet(m_son_klasor, d.at(0), d.at(1), d.at(2));
    QWidget* w = nullptr;
    try {
        w = ekstre_penceresi_olustur({d.at(0), d.at(1), d.at(2)});
    } catch (const std::exception& e) {
        ui_hooks::hata(this, QStringLiteral("Hata"),
                       QStringLiteral("Hesap ekstresi penceresi açılamadı:\n") + QString::fromUtf8(e.what()));
        return;
    }
    if (!w) {
        ui_hooks::hata(this, QStringLiteral("Hata"),
                       QStringLiteral("Hesap ekstresi penceresi açılamadı:\nPencere oluşturulamadı."));
        return;
    }
    // No pointer to the window is kept here, so it has to delete itself when the user closes it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->show();
    w->raise();
}
