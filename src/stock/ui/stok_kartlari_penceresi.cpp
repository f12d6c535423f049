/*
 * Shows the stored cards in a table with a form for one card, and loads, saves and deletes them
 * through the stok functions. Selecting a row loads its card; saving puts the form into its table
 * row and hands over the whole table. m_yukleniyor marks changes made by code, so that their
 * signals do not load or price anything. m_acilan_kod and m_acilan hold the loaded card's code and
 * version, against which saves and outside changes are compared.
 */
#include "stock/ui/stok_kartlari_penceresi.h"
#include "common/depo_izleyici.h"
#include "common/log.h"
#include "common/money.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/ui/alan_etiketi.h"
#include "common/ui/bozuk_dosya_sorusu.h"
#include "common/ui/uzun_hucre.h"
#include "common/ui/yetki_denetimi.h"
#include "common/ui_hooks.h"
#include "stock/fiyat_hesabi.h"
#include "stock/stok_anahtarlari.h"
#include "stock/stok_girisi.h"
#include "stock/ui/fiyat_panelleri.h"
#include "stock/ui/stok_giris_dialogu.h"
#include "stock/ui/stok_kisayollari.h"
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>
#include <limits>

using stok::Tur;

namespace {

// Column positions of the card table. The header texts, the value array in tablo_satiri and the
// row built in satirlar all follow this order, so a change here must be made there too.
enum Sutun { KOD, AD, BIRIM, FIYAT, BARKOD };
constexpr int ALAN_GENISLIGI = 80;

// A cell shows a short form of a long value; the whole value, which the save writes back, stays in it.
QString hucre(const QTableWidget* t, int satir, int sutun)
{
    return uzun_hucre::oku(t->item(satir, sutun));
}

// Runs the dialog and tells Cancel (nullopt) from a result. The mapping is copied out because
// sonuc() refers to a member of the dialog, which is destroyed on return. The constructor stores
// this function in m_giris, and stok_ekle calls it through that member.
std::optional<Json> giris_dialogu(QWidget* ebeveyn)
{
    StokGirisDialogu d(ebeveyn);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.sonuc();
}

// Keeps Cancel (nullopt) apart from OK with an empty text. ek_ekle depends on the difference: an
// empty price counts as 0, a cancelled one adds nothing.
std::optional<QString> metin_sor(QWidget* ebeveyn, const QString& baslik, const QString& etiket)
{
    bool ok = false;
    const QString s = QInputDialog::getText(ebeveyn, baslik, etiket, QLineEdit::Normal, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return s;
}

QString hata_metni(const std::exception& e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

StokKartlariPenceresi::StokKartlariPenceresi(const QString& stok_dosyasi, QWidget* ebeveyn)
    : QWidget(ebeveyn), m_yol(stok_dosyasi.isEmpty() ? paths::stock_file() : stok_dosyasi), m_giris(giris_dialogu),
      m_metin_sor(metin_sor)
{
    // Comes before the first reading of the file, which yeniden_yukle does further down.
    stok::dosyayi_hazirla(m_yol);
    setWindowTitle(QStringLiteral("Stok Kartları"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::cyan);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* kok = new QVBoxLayout(this);

    dugmeleri_kur(kok);
    // The bar that says the card in the form was changed or deleted elsewhere.
    m_cubuk = new QWidget(this);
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
    m_cubuk->hide();
    kok->addWidget(m_cubuk);
    connect(m_yenile, &QPushButton::clicked, this, &StokKartlariPenceresi::yenile);
    formu_kur(kok);
    ek_maddeleri_kur(kok);
    kok->addWidget(new QLabel(QStringLiteral("Kayıtlı Stok Kartları"), this));
    tabloyu_kur(kok);
    // Needs the table, the combo boxes and the panels made above, since it connects their signals.
    baglantilari_kur();

    // Room for the stretching name column beside the four that fit their content.
    resize(900, 720);
    if (QScreen* ekran = QGuiApplication::primaryScreen()) // centred, as the other windows open
        move(ekran->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    // The connections are already live here, so the filling relies on the guards inside
    // yeniden_yukle to keep its signals from being taken for user input.
    yeniden_yukle();
    auto* izleyici = new depo::Izleyici(stok::depo_ac(m_yol), this);
    // The watcher reports other kinds of record as well; only stock cards concern this window. It
    // is a child of the window and is destroyed with it.
    connect(izleyici, &depo::Izleyici::degisiklik, this, [this](int tur, const QString&) {
        if (tur == int(depo::Tur::StokKarti))
            kartlar_degisti();
    });
    m_paneller->goster(stok::STOK_SEC);
    QTimer::singleShot(0, this, [this] {
        raise();
        activateWindow();
    });
    stok_kartlari_kisayollari(this);
}

// The button row: add, save, delete, edit, cancel.
void StokKartlariPenceresi::dugmeleri_kur(QVBoxLayout* kok)
{
    auto* dugmeler = new QHBoxLayout;
    // Connects a button to a member function and returns it, so that the caller can attach a
    // permission to it.
    auto dugme = [&](const QString& metin, void (StokKartlariPenceresi::*f)()) {
        auto* b = new QPushButton(metin, this);
        connect(b, &QPushButton::clicked, this, f);
        dugmeler->addWidget(b);
        return b;
    };
    yetki_ui::uygula(dugme(QStringLiteral("Stok Ekle"), &StokKartlariPenceresi::stok_ekle),
                     yetki::Hak::FiyatStokDegistir);
    yetki_ui::uygula(dugme(QStringLiteral("Kaydet"), &StokKartlariPenceresi::kaydet), yetki::Hak::FiyatStokDegistir);
    yetki_ui::uygula(dugme(QStringLiteral("Sil"), &StokKartlariPenceresi::sil), yetki::Hak::HesapStokSil);
    yetki_ui::uygula(dugme(QStringLiteral("Düzenle"), &StokKartlariPenceresi::duzenle), yetki::Hak::FiyatStokDegistir);
    // Takes no permission, because vazgec resets the form and writes nothing.
    dugme(QStringLiteral("Vazgeç"), &StokKartlariPenceresi::vazgec);
    dugmeler->addStretch(1);
    kok->addLayout(dugmeler);
}

// The card form: barcode, code, name, price panel with its fields, unit, price, quantity.
void StokKartlariPenceresi::formu_kur(QVBoxLayout* kok)
{
    auto* form = new QGridLayout;
    int satir = 0;
    auto etiketli = [&](const QString& etiket, QWidget* w) {
        form->addWidget(alan_etiketi(etiket, w, this), satir, 0);
        form->addWidget(w, satir, 1, Qt::AlignLeft);
        ++satir;
    };
    m_barkod = new QLineEdit(this);
    m_barkod->setFixedWidth(ALAN_GENISLIGI * 2);
    {
        // Placed by hand and not with etiketli: the cell holds a container with the field and its
        // button, while the label is made for the field itself.
        auto* kap = new QWidget(this);
        auto* h = new QHBoxLayout(kap);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(m_barkod);
        auto* b = new QPushButton(QStringLiteral("Barkod Oluştur"), kap);
        connect(b, &QPushButton::clicked, this, &StokKartlariPenceresi::barkod_olustur);
        h->addWidget(b);
        form->addWidget(alan_etiketi(QStringLiteral("Barkod:"), m_barkod, this), satir, 0);
        form->addWidget(kap, satir, 1, Qt::AlignLeft);
        ++satir;
    }
    m_kod = new QLineEdit(this);
    m_kod->setFixedWidth(ALAN_GENISLIGI);
    etiketli(QStringLiteral("Stok Kodu:"), m_kod);
    m_ad = new QComboBox(this);
    m_ad->setEditable(false);
    m_ad->setMinimumWidth(ALAN_GENISLIGI * 2);
    // Sized by a number of characters, not by its longest name: a name of many thousand characters
    // would otherwise stretch the form and be measured on every layout.
    m_ad->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_ad->setMinimumContentsLength(22);
    etiketli(QStringLiteral("Stok Adı:"), m_ad);
    // The price panel of the card: by default the one its name selects; any card can take another
    // ("Kartvizit Kuşe 350 gr Selefonlu" priced by the "Dijital Baskı" panel).
    m_panel = new QComboBox(this);
    m_panel->addItems(stok::panel_adlari());
    m_panel->setMinimumWidth(ALAN_GENISLIGI * 2);
    etiketli(QStringLiteral("Fiyat Paneli:"), m_panel);
    m_paneller = new FiyatPanelleri(FiyatPanelleri::Mod::Kartlar, this);
    // Spanning the stretching third column too, so that a wide panel widens that column and not
    // the label column: the fields stay next to their labels whichever panel is shown.
    form->addWidget(m_paneller, satir++, 0, 1, 3);
    m_birim = new QComboBox(this);
    m_birim->addItems(stok::birimler());
    m_birim->setFixedWidth(ALAN_GENISLIGI);
    etiketli(QStringLiteral("Birim:"), m_birim);
    m_satis = new QLineEdit(this);
    m_satis->setFixedWidth(ALAN_GENISLIGI * 2);
    // The default limit of 32767 characters would cut a longer stored value on the next save.
    for (QLineEdit* e : {m_barkod, m_kod, m_satis})
        e->setMaxLength(std::numeric_limits<int>::max());
    m_satis->setAlignment(Qt::AlignRight);
    etiketli(QStringLiteral("Satış Fiyatı:"), m_satis);
    // The quantity on hand, for cards that keep one (the sales window's "Stok sıfır uyarısı");
    // empty: the card holds none.
    m_miktar = new QLineEdit(this);
    m_miktar->setFixedWidth(ALAN_GENISLIGI);
    m_miktar->setAlignment(Qt::AlignRight);
    etiketli(QStringLiteral("Stok Miktarı:"), m_miktar);
    form->setColumnStretch(2, 1);
    kok->addLayout(form);
}

// "Ek Maddeler": the ticked extras and the table of extras with its buttons (hidden until a card has them).
void StokKartlariPenceresi::ek_maddeleri_kur(QVBoxLayout* kok)
{
    // The tick of this group opens and closes its content, while the visibility of the group as a
    // whole is set by ek_grubunu_goster.
    m_ek_grup = new QGroupBox(QStringLiteral("Ek Maddeler"), this);
    m_ek_grup->setCheckable(true);
    m_ek_grup->setChecked(false);
    auto* ek_kok = new QVBoxLayout(m_ek_grup);
    m_ek_icerik = new QWidget(m_ek_grup);
    ek_kok->addWidget(m_ek_icerik);
    auto* ek_v = new QVBoxLayout(m_ek_icerik);
    ek_v->setContentsMargins(0, 0, 0, 0);
    m_tikli_grup = new QGroupBox(QStringLiteral("Tıklı Ek Maddeler"), m_ek_icerik);
    m_izgara = new QGridLayout(m_tikli_grup);
    ek_v->addWidget(m_tikli_grup);
    m_ek_tablo = new QTableWidget(0, 2, m_ek_icerik);
    m_ek_tablo->setHorizontalHeaderLabels({QStringLiteral("Ad"), QStringLiteral("Fiyat")});
    m_ek_tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ek_tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ek_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ek_tablo->horizontalHeader()->setStretchLastSection(true);
    m_ek_tablo->setMaximumHeight(120);
    ek_v->addWidget(m_ek_tablo);
    auto* ek_dugmeler = new QHBoxLayout;
    auto* ek_ekle_d = new QPushButton(QStringLiteral("+ Ekle"), m_ek_icerik);
    auto* ek_sil_d = new QPushButton(QStringLiteral("Sil"), m_ek_icerik);
    auto* ek_kaydet_d = new QPushButton(QStringLiteral("Kaydet"), m_ek_icerik);
    connect(ek_ekle_d, &QPushButton::clicked, this, &StokKartlariPenceresi::ek_ekle);
    connect(ek_sil_d, &QPushButton::clicked, this, &StokKartlariPenceresi::ek_sil);
    connect(ek_kaydet_d, &QPushButton::clicked, this, &StokKartlariPenceresi::ek_kaydet);
    ek_dugmeler->addWidget(ek_ekle_d);
    ek_dugmeler->addWidget(ek_sil_d);
    ek_dugmeler->addStretch(1);
    ek_dugmeler->addWidget(ek_kaydet_d);
    ek_v->addLayout(ek_dugmeler);
    // The inner group also needs at least one extra; opening the outer one would otherwise show an
    // empty frame above the table.
    connect(m_ek_grup, &QGroupBox::toggled, this, [this](bool acik) {
        m_ek_icerik->setVisible(acik);
        m_tikli_grup->setVisible(acik && !m_ekler.empty());
    });
    m_ek_icerik->setVisible(false);
    m_ek_grup->setVisible(false);
    kok->addWidget(m_ek_grup);
}

// The table of stored cards.
void StokKartlariPenceresi::tabloyu_kur(QVBoxLayout* kok)
{
    m_tablo = new QTableWidget(0, 5, this);
    m_tablo->setHorizontalHeaderLabels({QStringLiteral("Stok Kodu"), QStringLiteral("Stok Adı"),
                                        QStringLiteral("Birim"), QStringLiteral("Fiyatı"), QStringLiteral("Barkod")});
    QFont kalin = m_tablo->horizontalHeader()->font();
    kalin.setBold(true);
    m_tablo->horizontalHeader()->setFont(kalin);
    for (int c = 0; c < 5; ++c)
        m_tablo->horizontalHeader()->setSectionResizeMode(c, c == AD ? QHeaderView::Stretch
                                                                     : QHeaderView::ResizeToContents);
    m_tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    kok->addWidget(m_tablo, 1);
}

// What selecting a row, a name or a panel does.
void StokKartlariPenceresi::baglantilari_kur()
{
    connect(m_tablo->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &StokKartlariPenceresi::secim_degisti);
    // The signal comes only when the text changes, which is why ad_sec can be asked to call
    // ad_degisti itself for a name that is already chosen.
    connect(m_ad, &QComboBox::currentTextChanged, this, &StokKartlariPenceresi::ad_degisti);
    connect(m_panel, &QComboBox::currentTextChanged, this, [this](const QString& panel) {
        // During loading panel_sec shows the panel itself, and pricing here would use fields that
        // are only half filled.
        if (m_yukleniyor)
            return;
        m_paneller->goster(panel);
        fiyati_guncelle();
    });
    connect(m_paneller, &FiyatPanelleri::degisti, this, [this](Tur t) { panel_degisti(static_cast<int>(t)); });
}

StokKartlariPenceresi::~StokKartlariPenceresi() = default;

// ---- reading ----

void StokKartlariPenceresi::yeniden_yukle()
{
    // Rebuilds the table and the name list from the file and drops the selection; tabloyu_yenile
    // is the variant that keeps both. The shared pointer is held to the end of the method because
    // liste refers into it.
    const auto paylasilan = stok::oku(m_yol);
    const Json& liste = *paylasilan;
    // The former value is put back at the end, not simply false, so that a caller which is itself
    // loading stays guarded after the return.
    const bool onceki = m_yukleniyor;
    m_yukleniyor = true;
    m_tablo->clearSelection();
    m_tablo->setUpdatesEnabled(false);
    // Going through 0 rows discards the old cells, so tablo_satiri makes new ones for each card.
    m_tablo->setRowCount(0);
    m_tablo->setRowCount(static_cast<int>(liste.size()));
    QStringList adlar{stok::STOK_SEC};
    adlar += stok::tur_adlari();
    // m_bilinen holds the codes this window has read from the file. It is rebuilt with each
    // reading and goes along with each save.
    m_bilinen.clear();
    for (size_t i = 0; i < liste.size(); ++i) {
        const Json& r = liste[i];
        m_bilinen.insert(stok::metin(r, stok::anahtar::stok_kodu).trimmed());
        const QString ad = stok::metin(r, stok::anahtar::stok_adi);
        tablo_satiri(static_cast<int>(i), stok::metin(r, stok::anahtar::stok_kodu), ad, stok::birim(r),
                     stok::fiyat_hucresi(r), stok::metin(r, stok::anahtar::barkod));
        // Several cards can carry the same name, and a card can be named like a kind; each name is
        // listed once, and blank names are left out.
        if (!ad.trimmed().isEmpty() && !adlar.contains(ad))
            adlar.append(ad);
    }
    m_tablo->setUpdatesEnabled(true);
    {
        // The flag is not enough here: ad_degisti does not test m_yukleniyor, so refilling the box
        // without the blocker would look up a card and overwrite the form.
        const QSignalBlocker b(m_ad);
        m_ad->clear();
        m_ad->addItems(adlar);
        m_ad->setCurrentIndex(0);
    }
    m_yukleniyor = onceki;
    ek_grubunu_goster(false);
}

// Brings the rows, the known codes and the names up to the state of the file without touching the
// form's fields. The selection is found again by code and not by row number, as rows may have
// moved: a card selected in row 3 that is now in row 5 is selected there.
void StokKartlariPenceresi::tabloyu_yenile()
{
    const auto paylasilan = stok::oku(m_yol);
    const Json& liste = *paylasilan;
    const QString secili = secili_satir() >= 0 ? hucre(m_tablo, secili_satir(), KOD).trimmed() : QString();
    const bool onceki = m_yukleniyor;
    m_yukleniyor = true;
    {
        // Keeps secim_degisti from running in between. With no row selected it hides the extras
        // group before it looks at m_yukleniyor, so the flag alone would not prevent that.
        const QSignalBlocker b(m_tablo->selectionModel());
        m_tablo->setUpdatesEnabled(false);
        m_tablo->setRowCount(static_cast<int>(liste.size()));
        m_bilinen.clear();
        int secilecek = -1;
        for (size_t i = 0; i < liste.size(); ++i) {
            const Json& r = liste[i];
            const QString kod = stok::metin(r, stok::anahtar::stok_kodu);
            m_bilinen.insert(kod.trimmed());
            // The first row with the code wins. A selected row without a code cannot be found
            // again, so its selection is dropped.
            if (secilecek < 0 && !secili.isEmpty() && kod.trimmed() == secili)
                secilecek = static_cast<int>(i);
            tablo_satiri(static_cast<int>(i), kod, stok::metin(r, stok::anahtar::stok_adi), stok::birim(r),
                         stok::fiyat_hucresi(r), stok::metin(r, stok::anahtar::barkod));
        }
        m_tablo->clearSelection();
        if (secilecek >= 0)
            m_tablo->selectRow(secilecek);
        m_tablo->setUpdatesEnabled(true);
    }
    {
        const QSignalBlocker b(m_ad);
        // Names are only appended, so the current choice keeps its index and the form is not
        // disturbed. Names no longer used by a card stay in the list until the next yeniden_yukle.
        for (const Json& r : liste) {
            const QString ad = stok::metin(r, stok::anahtar::stok_adi);
            if (!ad.trimmed().isEmpty() && m_ad->findText(ad) < 0)
                m_ad->addItem(ad);
        }
    }
    m_yukleniyor = onceki;
    if (secili_satir() < 0)
        ek_grubunu_goster(false);
}

// Puts the form's texts, the details of the chosen panel and the extras into one array, so that
// two states compare with a single test. satiri_yukle and hepsini_kaydet store such a picture; a
// later difference means edits that are not yet saved.
Json StokKartlariPenceresi::form_goruntusu() const
{
    Json j = Json::array();
    for (const QString& t : {m_kod->text(), m_ad->currentText(), m_panel->currentText(), m_birim->currentText(),
                             m_satis->text(), m_miktar->text(), m_barkod->text()})
        j.push_back(t.toStdString());
    j.push_back(m_paneller->topla(m_panel->currentText()));
    for (const stok::EkMadde& m : izgaradaki_ekler())
        j.push_back(Json::array({m.ad.toStdString(), m.fiyat.toStdString(), m.secili}));
    return j;
}

void StokKartlariPenceresi::cubugu_goster(const QString& metin, bool yenile_var)
{
    m_cubuk_metni->setText(metin);
    m_yenile->setVisible(yenile_var);
    m_cubuk->show();
}

// Asks isHidden and not isVisible, because isVisible is also false while the window itself is not
// on screen. The button, when offered, appears as " [Yenile]" after the text.
QString StokKartlariPenceresi::degisiklik_cubugu_metni() const
{
    if (m_cubuk->isHidden())
        return {};
    return m_yenile->isHidden() ? m_cubuk_metni->text() : m_cubuk_metni->text() + QStringLiteral(" [Yenile]");
}

// After the table is refreshed the loaded card is either gone from the file, stored at another
// version, or unchanged. In the first two cases a form without edits follows the file, while an
// edited one keeps its contents and gets only the bar.
void StokKartlariPenceresi::kartlar_degisti()
{
    // The card loaded into the form from its row, and whether the user has changed it since.
    const QString kod = m_ekleniyor ? QString() : m_acilan_kod;
    const bool duzenleniyor = !kod.isEmpty() && form_goruntusu() != m_form_goruntusu;
    tabloyu_yenile();
    if (kod.isEmpty())
        return;
    const auto paylasilan = stok::oku(m_yol);
    const Json* k = nullptr;
    for (const Json& r : *paylasilan)
        if (stok::metin(r, stok::anahtar::stok_kodu).trimmed() == kod) {
            k = &r;
            break;
        }
    if (!k) {
        // Deleted elsewhere: a card being edited keeps what was typed (its save is refused).
        if (!duzenleniyor) {
            vazgec();
            // vazgec leaves the remembered code in place. Without this line the next change of any
            // card would report the same deletion again.
            m_acilan_kod.clear();
            m_acilan = {};
        }
        cubugu_goster(QStringLiteral("Bu kayıt başka bir yerde silindi."), false);
        return;
    }
    // An empty version means that none was recorded at loading, so there is nothing to compare.
    // Equal versions also cover this window's own saves, as hepsini_kaydet takes over the version
    // it has just written.
    if (m_acilan.bos() || depo::surum(*k) == m_acilan)
        return;
    if (duzenleniyor) {
        cubugu_goster(QStringLiteral("Bu kayıt başka bir yerde değiştirildi —"), true);
        return;
    }
    // Untouched: the form follows the stored card.
    if (const int r = stok::satir_bul(satirlar(), kod); r >= 0)
        satiri_yukle(r);
}

// Gives up the edits in the form and loads the stored card again; a card that no longer has a row
// empties the form. For a new card, or with nothing loaded, only the table is refreshed.
void StokKartlariPenceresi::yenile()
{
    m_cubuk->hide();
    const QString kod = m_ekleniyor ? QString() : m_acilan_kod;
    tabloyu_yenile();
    if (kod.isEmpty())
        return;
    const int r = stok::satir_bul(satirlar(), kod);
    if (r < 0) {
        vazgec();
        return;
    }
    if (secili_satir() != r) {
        m_tablo->selectRow(r);
        return; // the selection loads the card
    }
    // The row is already selected, so no selection signal will come and the card has to be loaded
    // directly.
    satiri_yukle(r);
}

// The row must exist already, because setting an item does not add one. Cells that are present are
// reused and only get new text, so a refresh does not have to rebuild the row.
void StokKartlariPenceresi::tablo_satiri(int satir, const QString& kod, const QString& ad, const QString& birim,
                                         const QString& fiyat, const QString& barkod)
{
    const QString degerler[] = {kod, ad, birim, fiyat, barkod};
    for (int c = 0; c < 5; ++c) {
        QTableWidgetItem* i = m_tablo->item(satir, c);
        if (!i) {
            i = new QTableWidgetItem;
            m_tablo->setItem(satir, c, i);
        }
        uzun_hucre::yaz(i, degerler[c]);
    }
}

// Gives -1 when nothing is selected. The table allows a single selected row, so the first index is
// the whole answer.
int StokKartlariPenceresi::secili_satir() const
{
    const QModelIndexList l = m_tablo->selectionModel()->selectedRows();
    return l.isEmpty() ? -1 : l.first().row();
}

void StokKartlariPenceresi::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The file may have changed while the window was hidden. The selection is dropped by this, but
    // the texts in the form stay.
    yeniden_yukle();
}

void StokKartlariPenceresi::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        auto* w = static_cast<QWindowStateChangeEvent*>(e);
        // Only the step out of the minimised state counts. Maximising arrives as a state change
        // too, and reloading then would drop the selection for no reason.
        if ((w->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized))
            yeniden_yukle();
    }
}

// Sets three nested parts: the group follows the selection, its content follows the tick, and the
// grid of ticked extras also needs at least one entry. izgarayi_kur applies the last rule again
// when the grid changes.
void StokKartlariPenceresi::ek_grubunu_goster(bool secili_var)
{
    m_ek_grup->setVisible(secili_var);
    m_ek_icerik->setVisible(m_ek_grup->isChecked());
    m_tikli_grup->setVisible(m_ek_grup->isChecked() && !m_ekler.empty());
}

// Losing the selection hides the extras but leaves the form alone, so a card being typed survives
// it. That branch stands before the flag test, so it also applies while loading; filling the form
// from a row does not.
void StokKartlariPenceresi::secim_degisti()
{
    const int satir = secili_satir();
    if (satir < 0) {
        ek_grubunu_goster(false);
        return;
    }
    if (m_yukleniyor)
        return;
    satiri_yukle(satir);
}

// The unit is normalised before the search, so that its spelling matches the list. A unit that is
// not listed selects the first entry, as an index of -1 would leave the box without a choice.
void StokKartlariPenceresi::birim_sec(const QString& birim)
{
    const int i = m_birim->findText(money::normalize_birim(birim));
    m_birim->setCurrentIndex(i < 0 ? 0 : i);
}

// Chooses a name and adds it when the list lacks it. With zorla set, ad_degisti runs even for the
// name already chosen, for which Qt sends no signal; stok_ekle needs that because the panel may
// still belong to the previous card.
void StokKartlariPenceresi::ad_sec(const QString& ad, bool zorla)
{
    // Names compare by the Turkish letter case: "DİJİTAL BASKI" is the "Dijital Baskı" kind.
    int i = -1;
    const QString katli = text::tr_katla(ad);
    for (int j = 0; j < m_ad->count() && i < 0; ++j)
        if (text::tr_katla(m_ad->itemText(j)) == katli)
            i = j;
    if (i < 0) {
        m_ad->addItem(ad);
        i = m_ad->count() - 1;
    }
    if (m_ad->currentIndex() == i) {
        if (zorla)
            ad_degisti(m_ad->currentText());
        return;
    }
    // This runs ad_degisti through the signal, also while m_yukleniyor is set.
    m_ad->setCurrentIndex(i);
}

// The flag stops the handler of m_panel from pricing a half-filled form. goster is called here in
// any case: an unchanged choice sends no signal, yet the visible panel may be a different one.
void StokKartlariPenceresi::panel_sec(const QString& ad)
{
    const bool onceki = m_yukleniyor;
    m_yukleniyor = true;
    m_panel->setCurrentText(stok::varsayilan_panel(ad));
    m_yukleniyor = onceki;
    m_paneller->goster(m_panel->currentText());
}

// Fills everything but the code and the name. The panel must be chosen before yukle, which loads
// the details for the panel then current. Both callers hold m_yukleniyor while this runs, so the
// filled fields do not start a price update.
void StokKartlariPenceresi::kayittan_doldur(const Json& kayit)
{
    birim_sec(stok::metin(kayit, stok::anahtar::birim));
    m_barkod->setText(stok::metin(kayit, stok::anahtar::barkod));
    m_satis->setText(money::para_metni_sabit_hane(stok::kayitli_fiyat(kayit), stok::ondalik(kayit)));
    const std::optional<Decimal> miktar = stok::stok_miktari(kayit);
    m_miktar->setText(miktar ? stok::virgullu_sayi(miktar->to_double()) : QString());
    panel_sec(stok::panel_adi(kayit));
    m_paneller->yukle(stok::fiyat_detaylari(kayit), m_panel->currentText());
}

// Loads a card in two stages. First the form takes the cells of the row, then the stored record
// over them, so that something is shown even when the record cannot be read. The extras and the
// price follow from a timer, once the selection signal has been dealt with.
void StokKartlariPenceresi::satiri_yukle(int satir)
{
    m_yukleniyor = true;
    m_ekleniyor = false;
    const QString kod = hucre(m_tablo, satir, KOD);
    try {
        // yukle starts from what the panels hold, so values of the previous card must be gone
        // before the new details arrive.
        m_paneller->temizle();
        m_miktar->clear();
        // Set before the name: ad_sec may run ad_degisti, which looks the card up by the code in
        // this field.
        m_kod->setText(kod);
        ad_sec(hucre(m_tablo, satir, AD), false);
        birim_sec(hucre(m_tablo, satir, BIRIM));
        m_barkod->setText(hucre(m_tablo, satir, BARKOD));
        const auto paylasilan = stok::oku(m_yol);
        const Json& liste = *paylasilan;
        m_acilan_kod = kod.trimmed();
        // Emptied before the search, so that a card that is not found does not inherit the version
        // of the one loaded before it.
        m_acilan = {};
        if (const Json* k = stok::kart_bul(liste, kod, hucre(m_tablo, satir, AD))) {
            kayittan_doldur(*k);
            // The search is also given the name. The version is kept only when the code matches as
            // well, so a save is not compared with the version of a different card.
            if (stok::metin(*k, stok::anahtar::stok_kodu).trimmed() == m_acilan_kod)
                m_acilan = depo::surum(*k);
        }
        // When the record gave no price or a price of zero, the one shown in the row is used.
        const QString s = m_satis->text().trimmed();
        if (s.isEmpty() || s == QLatin1String("0,00 TL"))
            m_satis->setText(hucre(m_tablo, satir, FIYAT));
    } catch (const std::exception& e) {
        applog::hata(QStringLiteral("Satırdan yükleme hatası: ") + hata_metni(e));
    }
    m_yukleniyor = false;
    // After the selection handling has finished: the extras of the card, then its price.
    QTimer::singleShot(0, this, [this, kod] {
        // The extras come before the price, because fiyati_guncelle reads them from the grid.
        ekleri_yukle(kod);
        fiyati_guncelle();
        // Taken last, when the extras and the computed price are in place. Taken any earlier,
        // these would look like edits by the user and kartlar_degisti would stop following the
        // file.
        m_form_goruntusu = form_goruntusu();
    });
}

// Refills both views of the extras, the table and the grid, for the card with this code. A code
// that is not found leaves both empty.
void StokKartlariPenceresi::ekleri_yukle(const QString& kod)
{
    m_ek_tablo->setRowCount(0);
    // m_ekler holds plain pointers, so the widgets are deleted before the list is cleared.
    // Deleting a widget also takes it out of the grid layout.
    for (const EkOge& o : m_ekler) {
        delete o.kutu;
        delete o.fiyat;
    }
    m_ekler.clear();
    ek_grubunu_goster(secili_satir() >= 0);
    try {
        const auto paylasilan = stok::oku(m_yol);
        const Json& liste = *paylasilan;
        const Json* k = stok::kart_bul(liste, kod, QString());
        if (k) {
            // Matters when a card lists a name twice: ek_ogesi_ekle then writes into a field that
            // is already connected, and would start a price update in the middle of loading.
            const bool onceki = m_yukleniyor;
            m_yukleniyor = true;
            for (const stok::EkMadde& m : stok::ek_maddeler(*k)) {
                const int r = m_ek_tablo->rowCount();
                m_ek_tablo->insertRow(r);
                m_ek_tablo->setItem(r, 0, new QTableWidgetItem(m.ad));
                m_ek_tablo->setItem(r, 1, new QTableWidgetItem(m.fiyat));
                ek_ogesi_ekle(m.ad, m.fiyat, m.secili);
            }
            m_yukleniyor = onceki;
        }
    } catch (const std::exception& e) {
        ui_hooks::uyari(this, QStringLiteral("Hata"), QStringLiteral("Ek maddeler yüklenemedi: ") + hata_metni(e));
    }
    ek_grubunu_goster(secili_satir() >= 0);
}

// Runs when the user picks a name and when ad_sec changes the choice. It shows the default panel
// of the name first; if a matching card is found, kayittan_doldur then switches to the panel of
// that card and fills the form from it.
void StokKartlariPenceresi::ad_degisti(const QString& ad)
{
    panel_sec(ad);
    const bool onceki = m_yukleniyor;
    m_yukleniyor = true;
    try {
        static const QRegularExpression rakam(QStringLiteral("^[0-9]+$"));
        // A choice made of digits alone is treated as a code. With the code field empty, choosing
        // "1001" searches for the code 1001 and passes no name; a code already typed takes
        // precedence over it.
        const bool kod_mu = rakam.match(ad).hasMatch();
        QString kod = m_kod->text().trimmed();
        if (kod.isEmpty() && kod_mu)
            kod = ad;
        const auto paylasilan = stok::oku(m_yol);
        const Json& liste = *paylasilan;
        if (const Json* k = stok::kart_bul(liste, kod, kod_mu ? QString() : ad))
            kayittan_doldur(*k);
    } catch (const std::exception& e) {
        applog::hata(QStringLiteral("Fiyat detayları yüklenirken hata: ") + hata_metni(e));
    }
    m_yukleniyor = onceki;
}

// ---- price ----

std::vector<stok::EkMadde> StokKartlariPenceresi::izgaradaki_ekler() const
{
    // Prices come from the edit fields and not from m_ek_tablo, so an amount changed in the grid
    // counts before it is saved.
    std::vector<stok::EkMadde> out;
    for (const EkOge& o : m_ekler)
        out.push_back({o.ad, o.fiyat->text(), o.kutu->isChecked()});
    return out;
}

// Computes the price from the panel and the extras and writes it over m_satis. The text in that
// field is not an input, so a price typed there by hand lasts until the next call.
void StokKartlariPenceresi::fiyati_guncelle(bool gorunen_tur)
{
    QString ad = m_panel->currentText();
    // A reload sets the choice to "Stok Seç" without switching the panel: live edits of the panel
    // still shown are priced by that panel's kind.
    const Tur g = m_paneller->gorunen();
    // The plain kind has no entry in tur_adlari, so it is mapped separately. The other names start
    // with the kind of value 1 at index 0, hence the subtraction.
    if (gorunen_tur && stok::tur(ad) != g)
        ad = g == Tur::Duz ? stok::STOK_SEC : stok::tur_adlari().value(static_cast<int>(g) - 1);
    m_satis->setText(stok::kart_fiyati_metni(ad, m_paneller->degerler(ad), izgaradaki_ekler(), ekler_formda()));
}

bool StokKartlariPenceresi::ekler_formda() const
{
    // The extras shown are those of the selected row; a form holding another code ("Stok Ekle"
    // with a row selected, or a code typed over) describes a card they do not belong to.
    const int satir = secili_satir();
    // With the row of "A1" selected and "A2" typed as the code this is false. Blanks around either
    // code make no difference.
    return satir >= 0 && hucre(m_tablo, satir, KOD).trimmed() == m_kod->text().trimmed();
}

// Hidden panels send degisti too, for example when temizle empties them all, and must not change
// the price. Matbaa inputs start no live update either; their price is computed at the next call
// of fiyati_guncelle, such as the one in kaydet.
void StokKartlariPenceresi::panel_degisti(int tur)
{
    const Tur t = static_cast<Tur>(tur);
    if (m_yukleniyor || t != m_paneller->gorunen() || t == Tur::Matbaa)
        return;
    fiyati_guncelle(true);
}

// ---- extras grid ----

void StokKartlariPenceresi::ek_ogesi_ekle(const QString& ad, const QString& fiyat, bool secili)
{
    // A name that is already in the grid takes the new price but keeps its tick and its place;
    // secili is ignored then.
    for (EkOge& o : m_ekler) {
        if (o.ad == ad) {
            o.fiyat->setText(fiyat);
            return;
        }
    }
    auto* kutu = new QCheckBox(ad, m_tikli_grup);
    auto* alan = new QLineEdit(fiyat, m_tikli_grup);
    alan->setFixedWidth(ALAN_GENISLIGI);
    alan->setAlignment(Qt::AlignRight);
    alan->setAccessibleName(ad);
    // Set before the connections are made, so that the initial tick starts no price update.
    kutu->setChecked(secili);
    auto yenile = [this] {
        if (!m_yukleniyor)
            fiyati_guncelle(true);
    };
    connect(kutu, &QCheckBox::toggled, this, yenile);
    connect(alan, &QLineEdit::textChanged, this, yenile);
    m_ekler.push_back({ad, kutu, alan});
    izgarayi_kur();
}

// Takes all widgets out of the layout and places them again, so that a removal leaves no gap. Of
// five extras the fifth stands in row 1, column 0; once an earlier one is removed it moves to row
// 0, column 6. removeWidget does not delete anything, so the pointers in m_ekler stay good.
void StokKartlariPenceresi::izgarayi_kur()
{
    for (const EkOge& o : m_ekler) {
        m_izgara->removeWidget(o.kutu);
        m_izgara->removeWidget(o.fiyat);
    }
    for (size_t i = 0; i < m_ekler.size(); ++i) {
        const int satir = static_cast<int>(i / 4), sutun = static_cast<int>(i % 4) * 2;
        m_izgara->addWidget(m_ekler[i].kutu, satir, sutun);
        m_izgara->addWidget(m_ekler[i].fiyat, satir, sutun + 1);
    }
    m_tikli_grup->setVisible(m_ek_grup->isChecked() && !m_ekler.empty());
}

// The pointer is good until the extras are reloaded or this one is removed, since both delete the
// widget.
QCheckBox* StokKartlariPenceresi::ek_kutusu(const QString& ad) const
{
    for (const EkOge& o : m_ekler)
        if (o.ad == ad)
            return o.kutu;
    return nullptr;
}

QLineEdit* StokKartlariPenceresi::ek_fiyati(const QString& ad) const
{
    for (const EkOge& o : m_ekler)
        if (o.ad == ad)
            return o.fiyat;
    return nullptr;
}

// ---- saving ----

std::vector<stok::Satir> StokKartlariPenceresi::satirlar() const
{
    // Entry r of the result is table row r, blank codes included. Callers rely on that when they
    // use an index found in this list as a table row.
    std::vector<stok::Satir> out;
    out.reserve(static_cast<size_t>(m_tablo->rowCount()));
    for (int r = 0; r < m_tablo->rowCount(); ++r)
        out.push_back({hucre(m_tablo, r, KOD), hucre(m_tablo, r, AD), hucre(m_tablo, r, BIRIM),
                       hucre(m_tablo, r, FIYAT), hucre(m_tablo, r, BARKOD)});
    return out;
}

// Lays the cards just written over the table by position and not by code. Rows with an empty code
// go first, then each remaining row takes the next entry of the list, and entries left over are
// appended. A caller that deleted a card must therefore have removed its row already.
void StokKartlariPenceresi::tabloyu_guncelle(const Json& yazilan)
{
    const bool onceki = m_yukleniyor;
    m_yukleniyor = true;
    size_t j = 0;
    for (int r = 0; r < m_tablo->rowCount();) {
        if (hucre(m_tablo, r, KOD).trimmed().isEmpty()) {
            // The next row moves up into this place, so r is not advanced.
            m_tablo->removeRow(r);
            continue;
        }
        if (j < yazilan.size()) {
            const Json& k = yazilan[j++];
            tablo_satiri(r, stok::metin(k, stok::anahtar::stok_kodu), stok::metin(k, stok::anahtar::stok_adi),
                         stok::metin(k, stok::anahtar::birim), stok::metin(k, stok::anahtar::satis_fiyati),
                         stok::metin(k, stok::anahtar::barkod));
        }
        ++r;
    }
    // Cards that another process added to the file while the window was open were kept by the
    // save; they get rows of their own at the end.
    for (; j < yazilan.size(); ++j) {
        const Json& k = yazilan[j];
        const int r = m_tablo->rowCount();
        m_tablo->insertRow(r);
        tablo_satiri(r, stok::metin(k, stok::anahtar::stok_kodu), stok::metin(k, stok::anahtar::stok_adi),
                     stok::birim(k), stok::fiyat_hucresi(k), stok::metin(k, stok::anahtar::barkod));
    }
    m_bilinen.clear();
    for (const Json& k : yazilan)
        m_bilinen.insert(stok::metin(k, stok::anahtar::stok_kodu).trimmed());
    m_yukleniyor = onceki;
}

// Hands the whole table to the save and attaches what the form adds for one row: panel details,
// panel name and quantity. Extras go along only when ekler_pencereden says that those shown belong
// to this row. With a negative row just the table and the known codes are passed. Afterwards the
// window is brought in line with what was really written.
IslemSonucu StokKartlariPenceresi::hepsini_kaydet(int duzenlenen_satir, bool ekler_pencereden)
{
    stok::Duzenlenen d;
    d.satir = duzenlenen_satir;
    if (duzenlenen_satir >= 0) {
        d.detaylar = m_paneller->topla(m_panel->currentText());
        d.fiyat_paneli = m_panel->currentText();
        d.stok_miktari = m_miktar->text();
    }
    if (duzenlenen_satir >= 0 && ekler_pencereden) {
        std::vector<stok::EkMadde> ekler = izgaradaki_ekler();
        // The grid is preferred because it carries the ticks and the edited prices. The table is
        // used when the grid has no entries, and then counts each extra as unticked.
        if (ekler.empty())
            for (int r = 0; r < m_ek_tablo->rowCount(); ++r)
                ekler.push_back({hucre(m_ek_tablo, r, 0), hucre(m_ek_tablo, r, 1), false});
        d.ekler = stok::ek_maddeler_json(ekler);
    }
    d.bilinen = m_bilinen;
    // An edit of the card loaded from its row saves only over the card as it was then.
    if (duzenlenen_satir >= 0 && !m_ekleniyor && !m_acilan_kod.isEmpty() &&
        hucre(m_tablo, duzenlenen_satir, KOD).trimmed() == m_acilan_kod) {
        // Left unset for a new card or a row other than the loaded one, because m_acilan is the
        // version of the card with m_acilan_kod and would not fit another.
        d.acilan_kod = m_acilan_kod;
        d.acilan = m_acilan;
    }
    std::shared_ptr<const Json> yazilan;
    IslemSonucu s = stok::hepsini_kaydet(m_yol, satirlar(), d, &yazilan);
    // When the helper returns true the same save is tried once more, and s then describes that
    // second attempt.
    if (ui_hooks::bozuk_dosyayi_kurtar(this, s.bozuk_dosya))
        s = stok::hepsini_kaydet(m_yol, satirlar(), d, &yazilan);
    if (s.ok()) {
        // The form's card is now at the version just written.
        if (!m_acilan_kod.isEmpty()) {
            // Taken from the written list, so that the notice about this very save finds equal
            // versions in kartlar_degisti and raises no bar.
            const Json* k = stok::kart_bul(*yazilan, m_acilan_kod, QString());
            m_acilan = k ? depo::surum(*k) : depo::Surum{};
        }
        m_cubuk->hide();
        // The form now equals the stored card, so this becomes the state against which later edits
        // are measured.
        m_form_goruntusu = form_goruntusu();
        tabloyu_guncelle(*yazilan);
        if (!s.bozuk_kopya.isEmpty())
            ui_hooks::bilgi(this, QStringLiteral("Bilgi"),
                            QStringLiteral("Stok dosyası okunamadığı için eski hali şu adla saklandı:\n") +
                                s.bozuk_kopya);
    }
    return s;
}

// Checks the inputs, computes the price, asks before replacing another card, puts the form into
// the table and then writes. The checks and the question come before any change to the table rows,
// so refusing or answering no leaves them as they were.
void StokKartlariPenceresi::kaydet()
{
    try {
        // A count or price of the panel that does not read would be priced as 0: nothing is saved.
        QString sorun = stok::panel_denetle(m_panel->currentText(), m_paneller->degerler(m_panel->currentText()));
        if (sorun.isEmpty())
            sorun = stok::sayi_alani_denetle(QStringLiteral("Stok Miktarı"), m_miktar->text());
        if (!sorun.isEmpty()) {
            ui_hooks::uyari(this, QStringLiteral("Uyarı"), sorun);
            return;
        }
        // Has to run before the price is read below: edits in the Matbaa panel do not update it
        // live.
        fiyati_guncelle();
        const QString kod = m_kod->text().trimmed();
        const QString ad = m_ad->currentText().trimmed();
        const QString birim = m_birim->currentText();
        const QString barkod = m_barkod->text();
        QString fiyat = m_satis->text();
        if (fiyat.trimmed().isEmpty())
            fiyat = QStringLiteral("0,00 TL");
        if (kod.isEmpty() || ad.isEmpty() || ad == stok::STOK_SEC) {
            ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Stok kodu ve stok adı zorunludur."));
            return;
        }
        if (m_ad->findText(ad) < 0) {
            const QSignalBlocker b(m_ad);
            m_ad->addItem(ad);
        }
        // A new card ("Stok Ekle", or a code typed with no row or another row selected) whose code
        // is already in the table would replace that card: ask first.
        const int var_olan = stok::satir_bul(satirlar(), kod);
        if (var_olan >= 0 && (m_ekleniyor || var_olan != secili_satir()) &&
            !ui_hooks::soru_hayir_varsayilan(this, QStringLiteral("Soru"),
                                             QStringLiteral("'%1' kodlu bir stok kartı zaten var.\n"
                                                            "Kaydederseniz o kartın yerine geçecek. Devam edilsin mi?")
                                                 .arg(kod)))
            return;
        std::vector<stok::Satir> tablo = satirlar();
        // Works on a copy of the rows and gives the place for the card. A result equal to the row
        // count means a new card; the table gets a row for it before its cells are written.
        int satir = stok::satir_yerlestir(tablo, {kod, ad, birim, fiyat, barkod});
        // Asked before the table is changed, since the answer compares the code in the selected
        // row with the one in the form.
        const bool ekler_bu_kartin = ekler_formda();
        if (satir == m_tablo->rowCount())
            m_tablo->insertRow(satir);
        tablo_satiri(satir, kod, ad, birim, fiyat, barkod);
        // The extras shown belong to the selected card; any other card keeps its own.
        const IslemSonucu s = hepsini_kaydet(satir, ekler_bu_kartin);
        // A conflict with a version stored elsewhere brings its own text. After either kind of
        // failure the form keeps its contents and m_ekleniyor its value, so trying again still
        // treats a new card as new.
        if (depo::cakisma(s)) {
            ui_hooks::uyari(this, QStringLiteral("Uyarı"), s.metin);
            return;
        }
        if (!s.ok()) {
            ui_hooks::hata(this, QStringLiteral("Hata"), QStringLiteral("Kayıt kaydedilemedi:\n") + s.metin);
            return;
        }
        m_ekleniyor = false;
        // Rows with an empty code were dropped by the save; find the saved row again.
        if (const int r = stok::satir_bul(satirlar(), kod); r >= 0)
            satir = r;
        // Selecting the row loads the saved card into the form. When it is selected already, no
        // signal comes and the form already shows that card.
        if (secili_satir() != satir)
            m_tablo->selectRow(satir);
        ui_hooks::bilgi(this, QStringLiteral("Bilgi"), QStringLiteral("Stok kaydedildi."));
    } catch (const std::exception& e) {
        applog::hata(QStringLiteral("Kaydet hatası: ") + hata_metni(e));
        ui_hooks::hata(this, QStringLiteral("Kaydet"), QStringLiteral("Hata: ") + hata_metni(e));
    }
}

// Permission, selection and confirmation are settled in that order before anything is changed. The
// row leaves the table only after the file has been written, so a failed save keeps it visible.
void StokKartlariPenceresi::sil()
{
    if (!yetki_ui::izin_al(this, paths::data_dir_env(), yetki::Hak::HesapStokSil, false))
        return;
    const int satir = secili_satir();
    if (satir < 0) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Lütfen silmek için bir satır seçin."));
        return;
    }
    if (!ui_hooks::soru(this, QStringLiteral("Silme Onayı"),
                        QStringLiteral("Seçili satırı silmek istediğinize emin misiniz?")))
        return;
    try {
        stok::Duzenlenen d;
        // The rows passed on still include this one; the number tells the save which of them to
        // leave out.
        d.silinen = satir;
        d.bilinen = m_bilinen;
        std::shared_ptr<const Json> yazilan;
        IslemSonucu s = stok::hepsini_kaydet(m_yol, satirlar(), d, &yazilan);
        if (ui_hooks::bozuk_dosyayi_kurtar(this, s.bozuk_dosya))
            s = stok::hepsini_kaydet(m_yol, satirlar(), d, &yazilan);
        if (!s.ok()) {
            ui_hooks::hata(this, QStringLiteral("Hata"), QStringLiteral("Silme sırasında hata oluştu:\n") + s.metin);
            return;
        }
        // Must come before tabloyu_guncelle, which pairs rows and written cards by position. Of
        // five rows and four written cards, the fifth row would otherwise remain with its old
        // contents.
        m_tablo->removeRow(satir);
        tabloyu_guncelle(*yazilan);
        ui_hooks::bilgi(this, QStringLiteral("Bilgi"), QStringLiteral("Satır başarıyla silindi."));
    } catch (const std::exception& e) {
        ui_hooks::hata(this, QStringLiteral("Hata"), QStringLiteral("Silme sırasında hata oluştu:\n") + hata_metni(e));
    }
}

// Loads the selected row once more, which brings stored values back after edits. Unlike
// satiri_yukle it looks up the panel details by the exact code, leaves the extras as they are and
// computes the price at once instead of from a timer.
void StokKartlariPenceresi::duzenle()
{
    const int satir = secili_satir();
    if (satir < 0) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Düzenlemek için bir satır seçin."));
        return;
    }
    const QString kod = hucre(m_tablo, satir, KOD);
    m_yukleniyor = true;
    m_ekleniyor = false;
    try {
        m_paneller->temizle();
        m_kod->setText(kod);
        ad_sec(hucre(m_tablo, satir, AD), false);
        birim_sec(hucre(m_tablo, satir, BIRIM));
        m_satis->setText(hucre(m_tablo, satir, FIYAT));
        m_barkod->setText(hucre(m_tablo, satir, BARKOD));
        const auto paylasilan = stok::oku(m_yol);
        const Json& liste = *paylasilan;
        for (const Json& r : liste) {
            if (stok::metin(r, stok::anahtar::stok_kodu) == kod) {
                panel_sec(stok::panel_adi(r));
                m_paneller->yukle(stok::fiyat_detaylari(r), m_panel->currentText());
                break;
            }
        }
        m_yukleniyor = false;
        fiyati_guncelle();
        applog::info(kod + QStringLiteral(" düzenlemeye alındı."));
    } catch (const std::exception& e) {
        // The flag must also be lowered on failure, or later selections and edits would be
        // ignored.
        m_yukleniyor = false;
        applog::hata(QStringLiteral("duzenle hatası: ") + hata_metni(e));
    }
}

void StokKartlariPenceresi::vazgec()
{
    m_yukleniyor = true;
    m_ekleniyor = false;
    // Cleared before the name is reset, so that the lookup in ad_degisti does not find the old
    // card by its code.
    m_kod->clear();
    m_satis->clear();
    m_barkod->clear();
    m_miktar->clear();
    ad_sec(stok::STOK_SEC, false);
    // The choice may already read "Stok Seç" (a reload sets it without switching the panel).
    panel_sec(stok::STOK_SEC);
    // Choosing "Stok Seç" may look a card up; the form still ends empty.
    m_satis->clear();
    m_barkod->clear();
    m_birim->setCurrentIndex(0);
    m_yukleniyor = false;
    // Done with the flag already down: an empty selection loads nothing, so the handler merely
    // hides the extras.
    m_tablo->clearSelection();
    ek_grubunu_goster(false);
}

void StokKartlariPenceresi::barkod_olustur()
{
    m_barkod->setText(stok::barkod_olustur());
}

// Copies the result of the entry dialog into the form. Nothing is written to the file before
// kaydet, and a cancelled dialog changes nothing.
void StokKartlariPenceresi::stok_ekle()
{
    const std::optional<Json> r = m_giris ? m_giris(this) : std::nullopt;
    if (!r || !r->is_object())
        return;
    m_yukleniyor = true;
    // Stays set until a save succeeds, a row is loaded or the form is cancelled. Meanwhile kaydet
    // asks before it replaces a card with the same code, and the save carries no loaded version.
    m_ekleniyor = true;
    try {
        m_kod->setText(stok::metin(*r, stok::anahtar::stok_kodu));
        const QString ad = stok::metin(*r, stok::anahtar::stok_adi).trimmed();
        // Forced, so that the panel is set even when this name was already chosen. The call may
        // fill the form from a stored card, so the dialog's unit, barcode and price are written
        // after it.
        ad_sec(ad.isEmpty() ? stok::STOK_SEC : ad, true);
        birim_sec(stok::metin(*r, stok::anahtar::birim));
        m_barkod->setText(stok::metin(*r, stok::anahtar::barkod));
        const Json detay = stok::fiyat_detaylari(*r);
        const QString adet = stok::metin(detay, stok::detay::Adet);
        double fiyati = 0.0;
        // A price that is missing or not a number counts as 0.
        if (auto f = r->find(stok::anahtar::fiyati); f != r->end() && f->is_number())
            fiyati = f->get<double>();
        const QString fiyat = stok::virgullu_sayi(fiyati);
        // The kind of the name actually chosen: the choice matches the typed name in any letter case.
        const Tur t = stok::tur(m_panel->currentText());
        const QString fiyat_k = QString::fromUtf8(stok::detay::Fiyat);
        // The single count and price of the dialog are carried over for these three kinds, whose
        // panels have both fields, so alan() does not give nullptr here. Film keeps its count
        // under RenkAdedi. For the other kinds only the sale price below is taken over.
        if (t == Tur::Grafik || t == Tur::Duz || t == Tur::Film) {
            const QString sayim = QString::fromUtf8(t == Tur::Film ? stok::detay::RenkAdedi : stok::detay::Adet);
            m_paneller->alan(t, sayim)->setText(adet);
            m_paneller->alan(t, fiyat_k)->setText(fiyat);
        }
        // Written after the panel fields; the flag keeps their signals from computing another
        // price over it.
        m_satis->setText(stok::metin(*r, stok::anahtar::satis_fiyati));
    } catch (const std::exception& e) {
        applog::hata(QStringLiteral("Stok ekleme hatası: ") + hata_metni(e));
    }
    m_yukleniyor = false;
}

// ---- extras ----

void StokKartlariPenceresi::ek_ekle()
{
    if (secili_satir() < 0) {
        ui_hooks::bilgi(this, QStringLiteral("Bilgi"), QStringLiteral("Önce bir stok seçmelisin."));
        return;
    }
    const std::optional<QString> ad = m_metin_sor(this, QStringLiteral("Ek Madde"), QStringLiteral("Ad:"));
    if (!ad || ad->trimmed().isEmpty())
        return;
    const std::optional<QString> fiyat =
        m_metin_sor(this, QStringLiteral("Ek Madde"), QStringLiteral("Fiyat (örn 2,5):"));
    if (!fiyat)
        return;
    // An extra entered without a price is kept with "0" and not refused.
    const QString f = fiyat->trimmed().isEmpty() ? QStringLiteral("0") : fiyat->trimmed();
    const QString a = ad->trimmed();
    // Names are unique within a card: a name already listed only takes the new price, so that
    // removing it later removes it for good.
    int r = 0;
    while (r < m_ek_tablo->rowCount() && hucre(m_ek_tablo, r, 0) != a)
        ++r;
    if (r == m_ek_tablo->rowCount()) {
        m_ek_tablo->insertRow(r);
        m_ek_tablo->setItem(r, 0, new QTableWidgetItem(a));
        m_ek_tablo->setItem(r, 1, new QTableWidgetItem(f));
    } else if (QTableWidgetItem* i = m_ek_tablo->item(r, 1)) {
        i->setText(f);
    } else {
        m_ek_tablo->setItem(r, 1, new QTableWidgetItem(f));
    }
    // A new extra starts unticked, while one already in the grid keeps its tick and takes the
    // price. Both exist only in the window until the next save.
    ek_ogesi_ekle(a, f, false);
}

// Takes the extra out of the table and the grid alike. The save reads the grid first and turns to
// the table only when the grid is empty, so an entry left in either could be stored again.
void StokKartlariPenceresi::ek_sil()
{
    const int r = m_ek_tablo->currentRow();
    if (r < 0)
        return;
    const QString ad = hucre(m_ek_tablo, r, 0);
    m_ek_tablo->removeRow(r);
    for (auto it = m_ekler.begin(); it != m_ekler.end(); ++it) {
        if (it->ad == ad) {
            // Read before the box is deleted; the price is computed again only if the extra was
            // ticked.
            const bool secili = it->kutu->isChecked();
            delete it->kutu;
            delete it->fiyat;
            m_ekler.erase(it);
            izgarayi_kur();
            if (secili && !m_yukleniyor)
                fiyati_guncelle(true);
            // The erase has made the iterator invalid, so the loop must end here.
            break;
        }
    }
}

void StokKartlariPenceresi::ek_kaydet()
{
    const int satir = secili_satir();
    if (satir < 0) {
        ui_hooks::bilgi(this, QStringLiteral("Bilgi"), QStringLiteral("Önce bir stok seçmelisin."));
        return;
    }
    // The extras shown belong to the selected row, so its code replaces whatever was typed.
    // ekler_formda is then true again for later price updates.
    m_kod->setText(hucre(m_tablo, satir, KOD));
    IslemSonucu s;
    try {
        // Code, name, unit, price and barcode come from the table row as it stands, while the
        // panel details and the quantity come from the form. An exception is turned into a failed
        // result, so both kinds of failure end in the same message.
        s = hepsini_kaydet(satir, true);
    } catch (const std::exception& e) {
        s = IslemSonucu::hata(QStringLiteral("Hata"), hata_metni(e));
    }
    if (!s.ok()) {
        ui_hooks::uyari(this, QStringLiteral("Hata"), QStringLiteral("Kaydetme hatası: ") + s.metin);
        return;
    }
    ui_hooks::bilgi(this, QStringLiteral("Tamam"), QStringLiteral("Ek maddeler kaydedildi."));
}
