/*
 * Builds each price panel once in the constructor and afterwards hides, shows, reads and fills
 * them. Inputs are registered in per-panel hashes under their stored keys, so reading and filling
 * a panel are plain loops over those hashes. Price fields and boxes announce a change through
 * degisti whether the user or the code made it, so a caller that fills panels has to ignore the
 * signal itself. The methods for reading and loading go by the name passed in, not by the panel
 * that is visible.
 */
#include "stock/ui/fiyat_panelleri.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

using stok::Tur;

namespace {
QString K(const char* s)
{
    return QString::fromUtf8(s);
}
constexpr int ALAN_GENISLIGI = 80;

QLabel* etiket(const QString& metin, QWidget* ebeveyn)
{
    auto* l = new QLabel(metin, ebeveyn);
    return l;
}
} // namespace

// The panel builders run first, then the panels go into one vertical layout in a fixed order, and
// goster picks the one to begin with.
FiyatPanelleri::FiyatPanelleri(Mod mod, QWidget* ebeveyn) : QWidget(ebeveyn), m_mod(mod)
{
    auto* kok = new QVBoxLayout(this);
    kok->setContentsMargins(0, 0, 0, 0);
    duz_kur();
    sayim_kur(Tur::Grafik, QStringLiteral("Adet:"), K(stok::detay::Adet));
    sayim_kur(Tur::Film, QStringLiteral("Renk Adedi:"), K(stok::detay::RenkAdedi));
    dijital_kur();
    kalemler_kur(Tur::Klise, stok::klise_kalemleri());
    matbaa_kur();
    kalemler_kur(Tur::Kagit, stok::kagit_kalemleri());
    // On this hash operator[] inserts a default Panel with a null kap for a kind that has not been
    // built, so all the builders must have run before this loop.
    for (const Tur t : {Tur::Duz, Tur::Grafik, Tur::Film, Tur::Dijital, Tur::Klise, Tur::Matbaa, Tur::Kagit})
        kok->addWidget(m_paneller[static_cast<int>(t)].kap);
    // Comes last because it hides and shows the kap widgets, which must all exist, and sets
    // m_gorunen and m_panel_gorunur to match.
    goster(stok::STOK_SEC);
}

FiyatPanelleri::~FiyatPanelleri() = default;

// The panel's kap must already exist, as it becomes the parent. The field is registered under its
// key; a second call with the same key would replace the hash entry and leave the first field on
// screen but unread. textChanged also fires for setText, so filling the field from code emits
// degisti too.
QLineEdit* FiyatPanelleri::fiyat_alani(Tur tur, const QString& anahtar, const QString& etiket_metni)
{
    Panel& p = m_paneller[static_cast<int>(tur)];
    auto* e = new QLineEdit(p.kap);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(ALAN_GENISLIGI);
    e->setAccessibleName(etiket_metni);
    e->setObjectName(anahtar);
    p.alanlar.insert(anahtar, e);
    connect(e, &QLineEdit::textChanged, this, [this, tur] { emit degisti(tur); });
    return e;
}

// A box can share its key with a price field of the same panel, since boxes and fields live in
// separate hashes. An empty text means that the caption is a separate label, so the key serves as
// the accessible name.
QCheckBox* FiyatPanelleri::secenek(Tur tur, const QString& anahtar, const QString& metin)
{
    Panel& p = m_paneller[static_cast<int>(tur)];
    auto* k = new QCheckBox(metin, p.kap);
    if (metin.isEmpty())
        k->setAccessibleName(anahtar);
    p.kutular.insert(anahtar, k);
    connect(k, &QCheckBox::toggled, this, [this, tur] { emit degisti(tur); });
    return k;
}

void FiyatPanelleri::duz_kur()
{
    Panel& p = m_paneller[static_cast<int>(Tur::Duz)];
    p.kap = new QWidget(this);
    auto* g = new QGridLayout(p.kap);
    g->setContentsMargins(0, 0, 0, 0);
    int satir = 0;
    for (const auto& [et, an] : {std::pair{QStringLiteral("Adet:"), K(stok::detay::Adet)},
                                 std::pair{QStringLiteral("Fiyat:"), K(stok::detay::Fiyat)}}) {
        auto* l = etiket(et, p.kap);
        auto* e = fiyat_alani(Tur::Duz, an, et);
        l->setBuddy(e);
        g->addWidget(l, satir, 0);
        g->addWidget(e, satir, 1);
        ++satir;
    }
    // The empty third column takes the spare width, which keeps each label next to its field.
    g->setColumnStretch(2, 1);
}

// Serves the two kinds that have one count and one price, which differ in the label and key of the
// count. The controls are made before the mode is tested, so both layouts hold the same inputs
// under the same keys and the reading code need not know the mode.
void FiyatPanelleri::sayim_kur(Tur tur, const QString& sayim_etiketi, const QString& sayim_anahtari)
{
    Panel& p = m_paneller[static_cast<int>(tur)];
    p.kap = new QWidget(this);
    auto* sl = etiket(sayim_etiketi, p.kap);
    auto* sayim = fiyat_alani(tur, sayim_anahtari, sayim_etiketi);
    sl->setBuddy(sayim);
    auto* fl = etiket(QStringLiteral("Fiyat:"), p.kap);
    auto* fiyat = fiyat_alani(tur, K(stok::detay::Fiyat), QStringLiteral("Fiyat:"));
    fl->setBuddy(fiyat);
    p.kurus = new QCheckBox(
        m_mod == Mod::Secici ? QStringLiteral("Kuruş (0,xxx)") : QStringLiteral("Kuruş modu (0,xxx)"), p.kap);
    // The box is kept in p.kurus and not in kutular, so degerler reports it as a flag of its own
    // and not among the ticked keys.
    connect(p.kurus, &QCheckBox::toggled, this, [this, tur] { emit degisti(tur); });
    if (m_mod == Mod::Secici) {
        auto* h = new QHBoxLayout(p.kap);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(sl);
        h->addWidget(sayim);
        h->addWidget(p.kurus);
        h->addWidget(fl);
        h->addWidget(fiyat);
        h->addStretch(1);
    } else {
        auto* g = new QGridLayout(p.kap);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(sl, 0, 0);
        g->addWidget(sayim, 0, 1);
        g->addWidget(fl, 1, 0);
        g->addWidget(fiyat, 1, 1);
        g->addWidget(p.kurus, 2, 0, 1, 2);
        g->setColumnStretch(2, 1);
    }
}

// Lays the inputs out as columns side by side. A choice and its price are kept apart: the paper
// chosen is stored in secimler under KagitSecimi, its price in alanlar under KagitOzelligi. The
// two combo boxes and the grams field are not connected to degisti, so changing one of them alone
// announces nothing.
void FiyatPanelleri::dijital_kur()
{
    Panel& p = m_paneller[static_cast<int>(Tur::Dijital)];
    p.kap = new QWidget(this);
    auto* h = new QHBoxLayout(p.kap);
    h->setContentsMargins(0, 0, 0, 0);
    auto sutun = [&] {
        auto* v = new QVBoxLayout;
        h->addLayout(v);
        return v;
    };
    auto etiketli = [&](QVBoxLayout* v, const QString& et) {
        auto* l = etiket(et, p.kap);
        v->addWidget(l);
        return l;
    };
    // 1 Miktar
    auto* v = sutun();
    auto* l = etiketli(v, QStringLiteral("Miktar:"));
    auto* e = fiyat_alani(Tur::Dijital, K(stok::detay::Miktar), QStringLiteral("Miktar:"));
    l->setBuddy(e);
    v->addWidget(e);
    // 2 Kağıt Özelliği
    v = sutun();
    l = etiketli(v, QStringLiteral("Kağıt Özelliği:"));
    auto* kagit = new QComboBox(p.kap);
    kagit->addItems({QStringLiteral("Kuşe"), QStringLiteral("Fantazi"), QStringLiteral("Bristol")});
    kagit->setAccessibleName(QStringLiteral("Kağıt Özelliği:"));
    p.secimler.insert(K(stok::detay::KagitSecimi), kagit);
    l->setBuddy(kagit);
    v->addWidget(kagit);
    v->addWidget(fiyat_alani(Tur::Dijital, K(stok::detay::KagitOzelligi), QStringLiteral("Kağıt Özelliği fiyatı")));
    // 3 Tek Yön, Ön/Arka
    v = sutun();
    for (const QString& s : {K(stok::detay::TekYon), K(stok::detay::OnArka)}) {
        v->addWidget(secenek(Tur::Dijital, s, s));
        v->addWidget(fiyat_alani(Tur::Dijital, s, s));
    }
    // 4 Selefon, 7 Yarım Kesim: a label, an option box and a price field
    auto kutulu = [&](const QString& et, const QString& anahtar) {
        auto* vv = sutun();
        auto* ll = etiketli(vv, et);
        auto* k = secenek(Tur::Dijital, anahtar, QString());
        // Replaces the key that secenek used as the accessible name of a box without text by the
        // visible label.
        k->setAccessibleName(et);
        ll->setBuddy(k);
        vv->addWidget(k);
        vv->addWidget(fiyat_alani(Tur::Dijital, anahtar, anahtar));
    };
    kutulu(QStringLiteral("Selefon:"), K(stok::detay::Selefon));
    // 5 Parlak/Mat
    v = sutun();
    l = etiketli(v, QStringLiteral("Parlak/Mat:"));
    auto* parlak = new QComboBox(p.kap);
    parlak->addItems({QStringLiteral("Parlak"), QStringLiteral("Mat")});
    parlak->setAccessibleName(QStringLiteral("Parlak/Mat:"));
    p.secimler.insert(K(stok::detay::ParlakMatSecimi), parlak);
    l->setBuddy(parlak);
    v->addWidget(parlak);
    v->addWidget(fiyat_alani(Tur::Dijital, K(stok::detay::ParlakMat), QStringLiteral("Parlak/Mat fiyatı")));
    // 6 Gramaj
    v = sutun();
    l = etiketli(v, QStringLiteral("Gramaj (gr):"));
    // Made directly and not through fiyat_alani, so that the grams are reported as a choice and
    // not as a price. The price that goes with them is the field below, under the key Gramaj.
    auto* gram = new QLineEdit(p.kap);
    gram->setFixedWidth(48);
    gram->setAccessibleName(QStringLiteral("Gramaj (gr):"));
    gram->setObjectName(QStringLiteral("gramaj_gr"));
    p.secimler.insert(K(stok::detay::GramajGr), gram);
    l->setBuddy(gram);
    v->addWidget(gram);
    v->addWidget(fiyat_alani(Tur::Dijital, K(stok::detay::Gramaj), QStringLiteral("Gramaj fiyatı")));
    kutulu(QStringLiteral("Yarım Kesim:"), K(stok::detay::YarimKesim));
    h->addStretch(1);
}

void FiyatPanelleri::matbaa_kur()
{
    Panel& p = m_paneller[static_cast<int>(Tur::Matbaa)];
    auto* cerceve = new QFrame(this);
    cerceve->setObjectName(QStringLiteral("matbaa_cerceve"));
    // The rules name the frame because QLabel is itself a QFrame: a plain QFrame rule would draw
    // the border around each label as well.
    cerceve->setStyleSheet(QStringLiteral("QFrame#matbaa_cerceve { border: 1px solid grey; background-color: #f0f0f0; }"
                                          " QFrame#matbaa_cerceve QLabel, QFrame#matbaa_cerceve QCheckBox"
                                          " { font-weight: bold; }"));
    // Must be set before the calls below, since fiyat_alani and secenek take p.kap as the parent
    // of what they create.
    p.kap = cerceve;
    auto* v = new QVBoxLayout(cerceve);
    auto* ust = new QHBoxLayout;
    auto* l1 = etiket(QStringLiteral("Baskı Kalıp Adedi:"), cerceve);
    auto* e1 = fiyat_alani(Tur::Matbaa, K(stok::detay::BaskiKalipAdedi), QStringLiteral("Baskı Kalıp Adedi:"));
    l1->setBuddy(e1);
    auto* l2 = etiket(QStringLiteral("Fiyat:"), cerceve);
    auto* e2 = fiyat_alani(Tur::Matbaa, K(stok::detay::Fiyat), QStringLiteral("Fiyat:"));
    l2->setBuddy(e2);
    ust->addWidget(l1);
    ust->addWidget(e1);
    ust->addSpacing(24);
    ust->addWidget(l2);
    ust->addWidget(e2);
    ust->addStretch(1);
    v->addLayout(ust);
    auto* g = new QGridLayout;
    const QStringList& kalemler = stok::matbaa_kalemleri();
    for (int i = 0; i < kalemler.size(); ++i) {
        const QString& k = kalemler[i];
        // Three items to a row, two grid columns each: item 4 lands in row 1, columns 2 and 3.
        // Column 6 lies past the last field and takes the spare width.
        g->addWidget(secenek(Tur::Matbaa, k, k), i / 3, (i % 3) * 2);
        g->addWidget(fiyat_alani(Tur::Matbaa, k, k), i / 3, (i % 3) * 2 + 1);
    }
    g->setColumnStretch(6, 1);
    v->addLayout(g);
}

// The item text is both the caption and the key of the box and the price field. An item whose text
// changes is therefore no longer matched by values recorded under the old text.
void FiyatPanelleri::kalemler_kur(Tur tur, const QStringList& kalemler)
{
    Panel& p = m_paneller[static_cast<int>(tur)];
    p.kap = new QWidget(this);
    auto* g = new QGridLayout(p.kap);
    g->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < kalemler.size(); ++i) {
        const QString& k = kalemler[i];
        // Four items to a row, three grid columns each: item 5 gets its box, label and field in
        // row 1, columns 3, 4 and 5. Column 12 stays empty and stretches.
        const int satir = i / 4, sutun = (i % 4) * 3;
        auto* kutu = secenek(tur, k, QString());
        auto* l = etiket(k, p.kap);
        auto* e = fiyat_alani(tur, k, k);
        l->setBuddy(e);
        g->addWidget(kutu, satir, sutun);
        g->addWidget(l, satir, sutun + 1);
        g->addWidget(e, satir, sutun + 2);
    }
    g->setColumnStretch(12, 1);
}

// Looks up without inserting, so a kind that has no panel gives nullptr and leaves the hash as it
// was. The pointer leads into the hash and is meant for use at once.
const FiyatPanelleri::Panel* FiyatPanelleri::panel(Tur tur) const
{
    auto it = m_paneller.constFind(static_cast<int>(tur));
    return it == m_paneller.constEnd() ? nullptr : &*it;
}

// Uses size hints, which hidden widgets answer too, so no panel has to be shown to be measured.
// The plain panel is left out in the picker because goster does not show it there. Hints of 30 and
// 90 with no margins give 90.
int FiyatPanelleri::en_yuksek_panel() const
{
    int h = 0;
    for (auto it = m_paneller.constBegin(); it != m_paneller.constEnd(); ++it)
        if (!(m_mod == Mod::Secici && Tur(it.key()) == Tur::Duz))
            h = std::max(h, it->kap->sizeHint().height());
    const QMargins m = layout()->contentsMargins();
    return h + m.top() + m.bottom();
}

// Hiding all panels before showing one keeps two from being visible together, which would stretch
// the layout for a moment. m_gorunen is set even when nothing is shown, so in the picker Duz has
// to be read together with panel_gorunur_mu.
void FiyatPanelleri::goster(const QString& stok_adi)
{
    const Tur t = stok::tur(stok_adi);
    for (auto it = m_paneller.begin(); it != m_paneller.end(); ++it)
        it->kap->hide();
    m_gorunen = t;
    m_panel_gorunur = !(m_mod == Mod::Secici && t == Tur::Duz);
    if (m_panel_gorunur)
        m_paneller[static_cast<int>(t)].kap->show();
}

// Reads the panel of the name's kind even while it is hidden. Field texts go out as typed, empty
// ones included, while an unticked box simply has no entry in secili.
stok::PanelDegerleri FiyatPanelleri::degerler(const QString& stok_adi) const
{
    stok::PanelDegerleri d;
    const Panel* p = panel(stok::tur(stok_adi));
    if (!p)
        return d;
    for (auto it = p->alanlar.constBegin(); it != p->alanlar.constEnd(); ++it)
        d.alan.insert(it.key(), it.value()->text());
    for (auto it = p->kutular.constBegin(); it != p->kutular.constEnd(); ++it)
        if (it.value()->isChecked())
            d.secili.insert(it.key());
    // The pointer is null in panels not built by sayim_kur; those report false.
    d.kurus = p->kurus && p->kurus->isChecked();
    for (auto it = p->secimler.constBegin(); it != p->secimler.constEnd(); ++it) {
        if (auto* c = qobject_cast<QComboBox*>(it.value()))
            d.secim.insert(it.key(), c->currentText());
        else if (auto* e = qobject_cast<QLineEdit*>(it.value()))
            d.secim.insert(it.key(), e->text());
    }
    return d;
}

// The reverse of degerler, with two rules for what is absent: a field or choice without an entry
// keeps its state, but a box not listed in secili is unticked. Passing partly filled values
// therefore clears ticks.
void FiyatPanelleri::degerleri_koy(const QString& stok_adi, const stok::PanelDegerleri& d)
{
    auto it = m_paneller.find(static_cast<int>(stok::tur(stok_adi)));
    if (it == m_paneller.end())
        return;
    Panel& p = *it;
    for (auto a = p.alanlar.begin(); a != p.alanlar.end(); ++a)
        if (d.alan.contains(a.key()) && a.value()->text() != d.alan.value(a.key()))
            a.value()->setText(d.alan.value(a.key()));
    for (auto k = p.kutular.begin(); k != p.kutular.end(); ++k)
        k.value()->setChecked(d.secili.contains(k.key()));
    if (p.kurus)
        p.kurus->setChecked(d.kurus);
    for (auto s = p.secimler.begin(); s != p.secimler.end(); ++s) {
        if (!d.secim.contains(s.key()))
            continue;
        const QString v = d.secim.value(s.key());
        if (auto* c = qobject_cast<QComboBox*>(s.value())) {
            // A stored choice outside the list leaves the current one.
            const int i = c->findText(v);
            if (i >= 0)
                c->setCurrentIndex(i);
        } else if (auto* e = qobject_cast<QLineEdit*>(s.value())) {
            e->setText(v);
        }
    }
}

Json FiyatPanelleri::topla(const QString& stok_adi) const
{
    return stok::detaylari_topla(stok_adi, degerler(stok_adi));
}

// The present inputs go in together with the details and the outcome is written back over them. A
// caller switching to another card empties the panels with temizle first, so that nothing of the
// previous card is carried along.
void FiyatPanelleri::yukle(const Json& detay, const QString& stok_adi)
{
    degerleri_koy(stok_adi, stok::detaylari_yukle(stok_adi, detay, degerler(stok_adi)));
}

// Works on hidden panels too, so that values typed for one kind do not reappear with the next
// card. Clearing a filled field emits degisti, so callers that want no price update raise their
// own guard before the call.
void FiyatPanelleri::temizle()
{
    for (auto it = m_paneller.begin(); it != m_paneller.end(); ++it) {
        for (QLineEdit* e : qAsConst(it->alanlar))
            e->clear();
        const Tur t = static_cast<Tur>(it.key());
        if (t == Tur::Dijital || t == Tur::Klise || t == Tur::Kagit || t == Tur::Matbaa)
            for (QCheckBox* k : qAsConst(it->kutular))
                k->setChecked(false);
    }
}

QLineEdit* FiyatPanelleri::alan(Tur tur, const QString& anahtar) const
{
    const Panel* p = panel(tur);
    return p ? p->alanlar.value(anahtar) : nullptr;
}

QCheckBox* FiyatPanelleri::kutu(Tur tur, const QString& anahtar) const
{
    const Panel* p = panel(tur);
    return p ? p->kutular.value(anahtar) : nullptr;
}

QWidget* FiyatPanelleri::secim(Tur tur, const QString& anahtar) const
{
    const Panel* p = panel(tur);
    return p ? p->secimler.value(anahtar) : nullptr;
}

QCheckBox* FiyatPanelleri::kurus_kutusu(Tur tur) const
{
    const Panel* p = panel(tur);
    return p ? p->kurus : nullptr;
}
