/*
 * Two dialogs that edit one quote line each: a print job with its cost breakdown, and a stock
 * item. Both fill their controls from an existing line when one is passed, and on "Tamam" run
 * uygula(), which checks the input and stores the result in m_satir only when everything passes; a
 * refusal shows a warning and leaves the dialog open. The job dialog also recalculates on each
 * change: girdi() collects the raw texts, is_girdisi_oku() turns them into a line, and dokum()
 * prices it for the table. The stock dialog can instead take its item from a picker, whose choice
 * arrives by signal.
 */
#include "quotes/ui/teklif_satir_dialoglari.h"
#include "common/ui/alan_etiketi.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"
#include "quotes/teklif_anahtarlar.h"
#include "stock/ui/stok_secici.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace teklif;
namespace A = teklif::anahtar;

namespace {

QLineEdit* sayi_alani(int en = 70)
{
    // Created without a parent; the layout that the caller adds it to gives it one.
    auto* e = new QLineEdit;
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(en);
    return e;
}

} // namespace

// Builds the controls, then loads the line, then connects the change signals, and calculates once
// at the end. That order matters: signals connected earlier would run hesapla() on a half-filled
// form for each field being set.
IsSatiriDialogu::IsSatiriDialogu(const UretimTanimlari& tanimlar, const Decimal& kalip_fiyati, const IsSatiri* satir,
                                 QWidget* parent)
    : QDialog(parent), m_tanimlar(tanimlar), m_kalip(kalip_fiyati)
{
    setWindowTitle(QStringLiteral("İş Satırı"));
    if (satir) {
        // A copy is kept because girdi() yields only names and texts; both hesapla() and uygula()
        // hand this line to is_girdisi_oku() along with the current definitions.
        m_eski = *satir;
        m_eski_var = true;
    }
    auto* dis = new QVBoxLayout(this);
    auto* izgara = new QGridLayout;
    int r = 0;
    // Each logical column takes two grid columns, label and field: sutun 0 uses 0 and 1, sutun 1
    // uses 2 and 3. The colon is cut from the name passed on with the label. Callers advance r
    // only with the right-hand field, so that both pairs share a row.
    auto ekle = [&](int satir_, int sutun, const QString& etiket, QWidget* alan) {
        QString ad = etiket;
        if (ad.endsWith(QLatin1Char(':')))
            ad.chop(1);
        izgara->addWidget(alan_etiketi(etiket, alan, this, ad), satir_, sutun * 2);
        izgara->addWidget(alan, satir_, sutun * 2 + 1, Qt::AlignLeft);
    };
    m_ad = new QLineEdit;
    m_ad->setMinimumWidth(260);
    ekle(r, 0, QStringLiteral("Ürün Adı:"), m_ad);
    auto* miktarlar = new QWidget;
    auto* md = new QHBoxLayout(miktarlar);
    md->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        m_miktar[i] = sayi_alani(80);
        m_miktar[i]->setAccessibleName(QStringLiteral("Miktar %1").arg(i + 1));
        md->addWidget(m_miktar[i]);
        if (i < 2)
            md->addWidget(new QLabel(QStringLiteral("/")));
    }
    ekle(r++, 1, QStringLiteral("Miktar:"), miktarlar);
    // Replaces the "Miktar 1" given in the loop, so the first box carries the plain name of the
    // labelled field.
    m_miktar[0]->setAccessibleName(QStringLiteral("Miktar"));

    m_en = sayi_alani();
    m_boy = sayi_alani();
    m_tasma = sayi_alani();
    // Default for a new line; an existing line overwrites it below.
    m_tasma->setText(QStringLiteral("3"));
    ekle(r, 0, QStringLiteral("En (mm):"), m_en);
    ekle(r++, 1, QStringLiteral("Boy (mm):"), m_boy);
    ekle(r, 0, QStringLiteral("Taşma Payı (mm):"), m_tasma);

    m_kagit = new QComboBox;
    for (const Kagit& k : m_tanimlar.kagitlar)
        m_kagit->addItem(k.ad);
    m_makine = new QComboBox;
    for (const Makine& m : m_tanimlar.makineler)
        m_makine->addItem(m.ad);
    // A definition deleted since the line was made stays choosable by its copy.
    if (satir) {
        // This must happen before the line is loaded: setCurrentText() on a non-editable combo box
        // ignores a text that is not in its list, and the first entry would stay selected. The
        // findText() test avoids a double entry.
        if (m_kagit->findText(satir->kagit.ad) < 0 && !satir->kagit.ad.isEmpty())
            m_kagit->addItem(satir->kagit.ad);
        if (m_makine->findText(satir->makine.ad) < 0 && !satir->makine.ad.isEmpty())
            m_makine->addItem(satir->makine.ad);
    }
    ekle(r++, 1, QStringLiteral("Kağıt:"), m_kagit);
    ekle(r, 0, QStringLiteral("Makine:"), m_makine);
    m_tabaka_en = sayi_alani();
    m_tabaka_boy = sayi_alani();
    auto* tabaka = new QWidget;
    auto* td = new QHBoxLayout(tabaka);
    td->setContentsMargins(0, 0, 0, 0);
    td->addWidget(m_tabaka_en);
    td->addWidget(new QLabel(QStringLiteral("×")));
    td->addWidget(m_tabaka_boy);
    m_tabaka_boy->setAccessibleName(QStringLiteral("Tabaka Boy (mm)"));
    ekle(r++, 1, QStringLiteral("Baskı Tabakası (mm):"), tabaka);
    m_tabaka_en->setAccessibleName(QStringLiteral("Tabaka En (mm)"));
    m_parca = sayi_alani();
    // A placeholder is only a hint: text() stays empty, so girdi() passes an empty string for a
    // field left blank.
    m_parca->setPlaceholderText(QStringLiteral("en çok"));
    m_k = sayi_alani();
    m_k->setPlaceholderText(QStringLiteral("ebattan"));
    ekle(r, 0, QStringLiteral("Parça Sayısı (N):"), m_parca);
    ekle(r++, 1, QStringLiteral("Ana Tabakadan (k):"), m_k);
    m_renk = new QComboBox;
    // Editable, so a combination outside this list can be typed, and one stored in an existing
    // line still shows when it is loaded.
    m_renk->setEditable(true);
    m_renk->addItems({QStringLiteral("4+0"), QStringLiteral("4+4"), QStringLiteral("4+1"), QStringLiteral("1+0"),
                      QStringLiteral("1+1"), QStringLiteral("2+0"), QStringLiteral("2+2"), QStringLiteral("5+0")});
    m_yontem = new QComboBox;
    m_yontem->addItems({QString::fromUtf8(A::ayri_kalip), QString::fromUtf8(A::cevirme)});
    ekle(r, 0, QStringLiteral("Renk (ön+arka):"), m_renk);
    ekle(r++, 1, QStringLiteral("Yöntem:"), m_yontem);
    m_fire = sayi_alani();
    m_kar = sayi_alani();
    ekle(r, 0, QStringLiteral("Fire (%):"), m_fire);
    ekle(r++, 1, QStringLiteral("Kâr (%):"), m_kar);
    // The four used columns are 0 to 3; the empty fifth one absorbs the spare width.
    izgara->setColumnStretch(4, 1);
    dis->addLayout(izgara);

    auto* alt = new QHBoxLayout;
    auto* mg = new QGroupBox(QStringLiteral("Mücellit"));
    auto* mgd = new QVBoxLayout(mg);
    m_mucellit = new QTableWidget(0, 2);
    m_mucellit->setHorizontalHeaderLabels({QStringLiteral("Kalem"), QStringLiteral("Adet")});
    m_mucellit->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_mucellit->verticalHeader()->hide();
    m_mucellit->setMinimumWidth(240);
    std::vector<QString> kalemler;
    for (const Mucellit& m : m_tanimlar.mucellitler)
        kalemler.push_back(m.ad);
    // Items the line uses but the definitions no longer list get a row as well. Without one, the
    // loading loop below would find no match for their quantity and it would be lost on saving.
    if (satir)
        for (const MucellitSecimi& m : satir->is.mucellit)
            if (std::find(kalemler.begin(), kalemler.end(), m.tanim.ad) == kalemler.end())
                kalemler.push_back(m.tanim.ad);
    for (const QString& k : kalemler) {
        const int i = m_mucellit->rowCount();
        m_mucellit->insertRow(i);
        auto* ad = new QTableWidgetItem(k);
        // The name is read-only because it is the key: loading matches rows by it, and girdi()
        // returns it with the quantity.
        ad->setFlags(ad->flags() & ~Qt::ItemIsEditable);
        m_mucellit->setItem(i, 0, ad);
        auto* adet = new QTableWidgetItem(QString());
        adet->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_mucellit->setItem(i, 1, adet);
    }
    mgd->addWidget(m_mucellit);
    alt->addWidget(mg);

    auto* dg = new QGroupBox(QStringLiteral("Maliyet Dökümü"));
    auto* dgd = new QVBoxLayout(dg);
    m_dokum = new QTableWidget;
    m_dokum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dokum->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_dokum->setMinimumWidth(460);
    m_dokum->setMinimumHeight(330);
    m_uyari = new QLabel;
    m_uyari->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    m_uyari->setWordWrap(true);
    dgd->addWidget(m_dokum);
    dgd->addWidget(m_uyari);
    alt->addWidget(dg, 1);
    dis->addLayout(alt);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto* tamam = new QPushButton(QStringLiteral("Tamam"));
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    dugmeler->addWidget(tamam);
    dugmeler->addWidget(vazgec);
    dis->addLayout(dugmeler);
    // The dialog closes as accepted only after uygula() has filled m_satir.
    connect(tamam, &QPushButton::clicked, this, [this] {
        if (uygula())
            accept();
    });
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);

    if (satir) {
        const IsGirdisi g = is_girdisi(*satir);
        m_ad->setText(g.urun_adi);
        for (int i = 0; i < 3; ++i)
            m_miktar[i]->setText(g.miktarlar[i]);
        m_en->setText(g.en);
        m_boy->setText(g.boy);
        m_tasma->setText(g.tasma);
        m_kagit->setCurrentText(g.kagit);
        m_makine->setCurrentText(g.makine);
        m_tabaka_en->setText(g.tabaka_en);
        m_tabaka_boy->setText(g.tabaka_boy);
        m_parca->setText(g.parca);
        m_k->setText(g.k);
        m_renk->setCurrentText(g.renk);
        m_yontem->setCurrentText(g.yontem);
        m_fire->setText(g.fire);
        m_kar->setText(g.kar);
        // Quantities are placed by item name, not by position, since the order of the definitions
        // can differ from that in the line.
        for (const auto& [ad, adet] : g.mucellit)
            for (int i = 0; i < m_mucellit->rowCount(); ++i)
                if (m_mucellit->item(i, 0)->text() == ad)
                    m_mucellit->item(i, 1)->setText(adet);
    }
    for (QLineEdit* e : {m_ad, m_miktar[0], m_miktar[1], m_miktar[2], m_en, m_boy, m_tasma, m_tabaka_en, m_tabaka_boy,
                         m_parca, m_k, m_fire, m_kar})
        connect(e, &QLineEdit::textChanged, this, &IsSatiriDialogu::hesapla);
    // currentTextChanged also fires while text is typed into the editable colour box, not just
    // when an entry is picked.
    for (QComboBox* c : {m_kagit, m_makine, m_renk, m_yontem})
        connect(c, &QComboBox::currentTextChanged, this, &IsSatiriDialogu::hesapla);
    // Connected after the rows are filled, because setting an item or its text emits itemChanged
    // too.
    connect(m_mucellit, &QTableWidget::itemChanged, this, &IsSatiriDialogu::hesapla);
    // Nothing has triggered a calculation so far, so this gives the first breakdown, or the first
    // message on an empty form.
    hesapla();
    form_kisayollari(this);
}

// Returns the texts as typed, without trimming or checking; that is left to is_girdisi_oku().
// Finishing rows with a blank quantity are included too.
IsGirdisi IsSatiriDialogu::girdi() const
{
    IsGirdisi g;
    g.urun_adi = m_ad->text();
    for (int i = 0; i < 3; ++i)
        g.miktarlar[i] = m_miktar[i]->text();
    g.en = m_en->text();
    g.boy = m_boy->text();
    g.tasma = m_tasma->text();
    g.kagit = m_kagit->currentText();
    g.makine = m_makine->currentText();
    g.tabaka_en = m_tabaka_en->text();
    g.tabaka_boy = m_tabaka_boy->text();
    g.parca = m_parca->text();
    g.k = m_k->text();
    g.renk = m_renk->currentText();
    g.yontem = m_yontem->currentText();
    g.fire = m_fire->text();
    g.kar = m_kar->text();
    for (int i = 0; i < m_mucellit->rowCount(); ++i)
        if (m_mucellit->item(i, 0) && m_mucellit->item(i, 1))
            g.mucellit.push_back({m_mucellit->item(i, 0)->text(), m_mucellit->item(i, 1)->text()});
    return g;
}

// Refreshes the preview only and never touches m_satir. Problems go to the label rather than a
// message box, because this runs at each keystroke, when input is often incomplete.
void IsSatiriDialogu::hesapla()
{
    IsSatiri s;
    const QString u = is_girdisi_oku(girdi(), m_tanimlar, m_eski_var ? &m_eski : nullptr, s);
    if (!u.isEmpty()) {
        m_uyari->setText(u);
        // clear() removes contents and headers but keeps the table's dimensions, so the counts are
        // reset as well. Otherwise an empty grid would remain beside the error.
        m_dokum->clear();
        m_dokum->setRowCount(0);
        m_dokum->setColumnCount(0);
        return;
    }
    const DokumTablosu t = teklif::dokum_tablosu(dokum(s, m_kalip));
    m_dokum->setColumnCount(t.basliklar.size());
    m_dokum->setHorizontalHeaderLabels(t.basliklar);
    // The counts are set before the cells are filled, because setItem() needs an existing cell. It
    // also deletes the item it replaces, so repeated calculations do not pile up items.
    m_dokum->setRowCount(int(t.satirlar.size()));
    QStringList adlar;
    for (int r = 0; r < int(t.satirlar.size()); ++r) {
        adlar << t.satirlar[size_t(r)].first;
        for (int c = 0; c < t.satirlar[size_t(r)].second.size(); ++c) {
            auto* it = new QTableWidgetItem(t.satirlar[size_t(r)].second.at(c));
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_dokum->setItem(r, c, it);
        }
    }
    m_dokum->setVerticalHeaderLabels(adlar);
    // Set on success too, which removes an error left from the previous calculation.
    m_uyari->setText(t.uyari);
}

// Reads the input again rather than relying on the last preview. It works on a local line, so a
// refused attempt leaves m_satir as it was. One failing calculation among those dokum() returns is
// enough to refuse, and the first one's message is shown.
bool IsSatiriDialogu::uygula()
{
    IsSatiri s;
    const QString u = is_girdisi_oku(girdi(), m_tanimlar, m_eski_var ? &m_eski : nullptr, s);
    if (!u.isEmpty()) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), u);
        return false;
    }
    // A line whose sizes do not work out is refused too; a missing price only marks it.
    for (const Hesap& h : dokum(s, m_kalip))
        if (!h.ok()) {
            ui_hooks::uyari(this, QStringLiteral("Uyarı"), h.hata);
            return false;
        }
    m_satir = s;
    return true;
}

// The quantity starts at 1 and the unit at "Adet", so a new line needs little more than a name. An
// existing line replaces all five texts.
StokSatiriDialogu::StokSatiriDialogu(const StokSatiri* satir, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Stok Satırı"));
    auto* dis = new QVBoxLayout(this);
    auto* izgara = new QGridLayout;
    m_kod = new QLineEdit;
    m_ad = new QLineEdit;
    m_ad->setMinimumWidth(280);
    m_birim = new QLineEdit(QStringLiteral("Adet"));
    m_fiyat = sayi_alani(100);
    m_miktar = sayi_alani(80);
    m_miktar->setText(QStringLiteral("1"));
    int r = 0;
    for (auto [etiket, alan] : {std::pair<QString, QLineEdit*>{QStringLiteral("Stok Kodu:"), m_kod},
                                {QStringLiteral("Stok Adı:"), m_ad},
                                {QStringLiteral("Birim:"), m_birim},
                                {QStringLiteral("Fiyat:"), m_fiyat},
                                {QStringLiteral("Miktar:"), m_miktar}}) {
        QString ad = etiket;
        ad.chop(1);
        // Label and field share row r; it is advanced only when the field is added.
        izgara->addWidget(alan_etiketi(etiket, alan, this, ad), r, 0);
        izgara->addWidget(alan, r++, 1, Qt::AlignLeft);
    }
    auto* bul = new QPushButton(QStringLiteral("Bul"));
    izgara->addWidget(bul, 0, 2);
    dis->addLayout(izgara);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    auto* tamam = new QPushButton(QStringLiteral("Tamam"));
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    dugmeler->addWidget(tamam);
    dugmeler->addWidget(vazgec);
    dis->addLayout(dugmeler);
    connect(bul, &QPushButton::clicked, this, &StokSatiriDialogu::stok_bul);
    connect(tamam, &QPushButton::clicked, this, [this] {
        if (uygula())
            accept();
    });
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    if (satir) {
        m_kod->setText(satir->stok_kodu);
        m_ad->setText(satir->stok_adi);
        m_birim->setText(satir->birim);
        m_fiyat->setText(sayi_metni(satir->fiyat));
        m_miktar->setText(sayi_metni(satir->miktar));
    }
    form_kisayollari(this);
}

void StokSatiriDialogu::stok_bul()
{
    auto* secici = new StokSecici(this);
    // Connected before the picker opens, so that no choice can be missed.
    connect(secici, &StokSecici::stokSecildi, this, &StokSatiriDialogu::stok_secildi);
    secici->ac();
}

// Overwrites code, name, unit and price, but keeps the quantity already typed. The values stay
// editable and are checked by uygula() like typed ones.
void StokSatiriDialogu::stok_secildi(const Json& kayit)
{
    const StokSatiri s = stok_satiri(kayit);
    m_kod->setText(s.stok_kodu);
    m_ad->setText(s.stok_adi);
    m_birim->setText(s.birim);
    m_fiyat->setText(sayi_metni(s.fiyat));
}

bool StokSatiriDialogu::uygula()
{
    StokSatiri s;
    s.stok_kodu = m_kod->text().trimmed();
    s.stok_adi = m_ad->text().trimmed();
    // A blank unit falls back to "Adet". The code may stay empty; only the name is required.
    s.birim = m_birim->text().trimmed().isEmpty() ? QStringLiteral("Adet") : m_birim->text().trimmed();
    if (s.stok_adi.isEmpty()) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Stok Adı boş olamaz."));
        return false;
    }
    // A blank price counts as a default Decimal instead of being read as a number, so it is not
    // refused as unreadable.
    const auto f = m_fiyat->text().trimmed().isEmpty() ? std::optional<Decimal>(Decimal()) : sayi_oku(m_fiyat->text());
    // !f comes first because the other tests dereference it. The upper limit itself is allowed:
    // 1,000,000,000 passes and anything above it is refused.
    if (!f || f->negative() || Decimal::from_int(1'000'000'000) < *f) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"),
                        QStringLiteral("Fiyat geçerli bir sayı değil: %1").arg(m_fiyat->text().trimmed()));
        return false;
    }
    const auto q = sayi_oku(m_miktar->text());
    // Unlike the price, zero is refused here; the range is above 0 up to and including
    // 100,000,000.
    if (!q || q->negative() || q->is_zero() || Decimal::from_int(100'000'000) < *q) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"),
                        QStringLiteral("Miktar sıfırdan büyük bir sayı olmalı: %1").arg(m_miktar->text().trimmed()));
        return false;
    }
    s.fiyat = *f;
    s.miktar = *q;
    m_satir = s;
    return true;
}
