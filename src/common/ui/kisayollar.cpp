#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <map>
#include <memory>

namespace {

const char* const DEPO_ADI = "kisayol_tablosu";

bool metin_alani_mi(const QWidget* w)
{
    if (!w)
        return false;
    // QLineEdit, QTextEdit/QPlainTextEdit, an editable combo box or a spin or date field.
    static const char* const turler[] = {"QLineEdit", "QTextEdit", "QPlainTextEdit", "QAbstractSpinBox"};
    for (const char* t : turler)
        if (w->inherits(t))
            return true;
    return false;
}

bool metin_alani_iceriyor(const QWidget* w)
{
    if (metin_alani_mi(w))
        return true;
    for (const QWidget* c : w->findChildren<QWidget*>())
        if (metin_alani_mi(c))
            return true;
    return false;
}

// Keeps the table on its window and the "?" button in the window's top-right corner.
class KisayolDeposu : public QObject
{
  public:
    KisayolDeposu(QWidget* pencere) : QObject(pencere), m_pencere(pencere)
    {
        setObjectName(QString::fromLatin1(DEPO_ADI));
        pencere->installEventFilter(this);
    }
    std::vector<Kisayol> tablo;
    QToolButton* dugme = nullptr;
    std::shared_ptr<DegisiklikIzleyici> izleyici; // a form's (form_kisayollari)

    void yerlestir()
    {
        if (dugme && m_pencere) {
            dugme->move(m_pencere->width() - dugme->width() - 2, 2);
            dugme->raise();
        }
    }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == m_pencere && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
            yerlestir();
        return false;
    }

  private:
    QWidget* m_pencere;
};

KisayolDeposu* depo(const QWidget* pencere)
{
    return pencere ? pencere->findChild<KisayolDeposu*>(QString::fromLatin1(DEPO_ADI), Qt::FindDirectChildrenOnly)
                   : nullptr;
}

// The buttons of the window's own controls (not the arrows of a spin box, a tab bar's scroll
// buttons or a calendar's month button) that carry a caption.
bool mnemonik_alir(const QAbstractButton* b, const QWidget* pencere)
{
    if (b->window() != pencere || b->text().isEmpty())
        return false;
    for (const QWidget* u = b->parentWidget(); u && u != pencere; u = u->parentWidget())
        if (u->inherits("QAbstractSpinBox") || u->inherits("QTabBar") || u->inherits("QCalendarWidget") ||
            u->inherits("QLineEdit") || u->inherits("QAbstractItemView"))
            return false;
    return true;
}

QList<QLabel*> etiketler(const QWidget* pencere)
{
    QList<QLabel*> l;
    for (QLabel* e : pencere->findChildren<QLabel*>())
        // A label whose buddy takes no focus (a value shown beside it) has no key to give.
        if (e->window() == pencere && e->buddy() && (e->buddy()->focusPolicy() & Qt::TabFocus) && !e->text().isEmpty())
            l << e;
    return l;
}

QMenuBar* menu_cubugu(const QWidget* pencere)
{
    QMenuBar* m = pencere->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    return m && m->window() == pencere ? m : nullptr;
}

// The page of a tab widget (or of another stack of pages) that holds `w`; nullptr when `w` is
// always on the screen with the window. Only one page is shown at a time, so the Alt letters of
// different pages may repeat; those of a page must differ from the window's own.
const QWidget* sayfasi(const QWidget* w, const QWidget* pencere)
{
    for (const QWidget* u = w; u && u != pencere; u = u->parentWidget())
        if (u->parentWidget() && u->parentWidget()->inherits("QStackedWidget"))
            return u;
    return nullptr;
}

QList<QTabWidget*> sekme_kutulari(const QWidget* pencere)
{
    QList<QTabWidget*> l;
    for (QTabWidget* t : pencere->findChildren<QTabWidget*>())
        if (t->window() == pencere)
            l << t;
    return l;
}

// A caption of the window that can carry a mnemonic, with where it is shown.
struct Baslik
{
    std::function<QString()> oku;
    std::function<void(const QString&)> yaz;
    QString ad;                     // as the help window names what the key does
    const QWidget* sayfa = nullptr; // see sayfasi()
    bool sabit = false;             // rich text: its letter stays as written
};

std::vector<Baslik> basliklar(const QWidget* pencere);

// Gives the captions `grup` of `b` (what is on the screen at one time) their letters: each the
// first of its own not yet taken, in order. One left without a letter takes one from a caption
// given its letter here that can move to another of its own ("Şifre:" beside "Şifreyi Göster").
void grup_ata(const std::vector<Baslik>& b, const std::vector<size_t>& grup, QStringList& alinan)
{
    std::map<QString, size_t> verilen; // key → caption given it here
    std::map<size_t, QString> ilk;     // those captions as they were
    for (size_t i : grup) {
        const Baslik& x = b[i];
        const QString once = x.oku();
        if (x.sabit || !kisayol::mnemonik_harfi(once).isEmpty())
            continue;
        const QString sonra = kisayol::mnemonik_ekle(once, alinan);
        if (sonra != once) {
            x.yaz(sonra);
            verilen[kisayol::mnemonik_harfi(sonra)] = i;
            ilk[i] = once;
            continue;
        }
        for (int p = 0; p < once.size(); ++p) {
            if (once[p] == QLatin1Char('&')) {
                ++p; // "&&"
                continue;
            }
            if (!once[p].isLetter())
                continue;
            const QString h = kisayol::mnemonik_harfi(QStringLiteral("&") + once[p]);
            const auto it = verilen.find(h);
            if (it == verilen.end())
                continue;
            const size_t d = it->second;
            QStringList deneme = alinan;
            const QString tasinan = kisayol::mnemonik_ekle(ilk[d], deneme);
            if (tasinan == ilk[d])
                continue; // that one has no other letter free
            alinan = deneme;
            b[d].yaz(tasinan);
            verilen.erase(it);
            verilen[kisayol::mnemonik_harfi(tasinan)] = d;
            x.yaz(once.left(p) + QLatin1Char('&') + once.mid(p));
            verilen[h] = i;
            ilk[i] = once;
            break;
        }
    }
}

void menu_mnemonikleri(QMenu* menu)
{
    QStringList alinan;
    for (QAction* a : menu->actions())
        alinan << kisayol::mnemonik_harfi(a->text());
    for (QAction* a : menu->actions()) {
        if (a->isSeparator())
            continue;
        a->setText(kisayol::mnemonik_ekle(a->text(), alinan));
        if (a->menu())
            menu_mnemonikleri(a->menu());
    }
}

class TumunuSec : public QObject
{
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            // After the click or key that brought the focus has been handled, or the click
            // would place the cursor and undo the selection.
            QPointer<QLineEdit> alan = qobject_cast<QLineEdit*>(o);
            QTimer::singleShot(0, o, [alan] {
                if (alan && alan->hasFocus())
                    alan->selectAll();
            });
        }
        return false;
    }
};

} // namespace

void kisayollari_kur(QWidget* pencere, const std::vector<Kisayol>& tablo)
{
    if (!pencere || depo(pencere))
        return;
    auto* d = new KisayolDeposu(pencere);
    d->tablo = tablo;
    d->tablo.push_back(
        {QKeySequence(Qt::Key_F1), QStringLiteral("Kısayollar"), [pencere] { kisayollar_penceresi(pencere)->open(); }});
    for (const Kisayol& k : d->tablo) {
        auto* s = new QShortcut(k.tus, k.alan ? k.alan : pencere);
        s->setContext(k.alan ? Qt::WidgetWithChildrenShortcut : Qt::WindowShortcut);
        s->setObjectName(k.ad);
        const std::function<void()> tetik = k.tetik;
        QObject::connect(s, &QShortcut::activated, pencere, [tetik] {
            if (tetik)
                tetik();
        });
    }
    d->dugme = new QToolButton(pencere);
    d->dugme->setText(QStringLiteral("?"));
    d->dugme->setObjectName(QStringLiteral("kisayollar_dugmesi"));
    d->dugme->setAccessibleName(QStringLiteral("Kısayollar"));
    d->dugme->setToolTip(QStringLiteral("Kısayollar (F1)"));
    d->dugme->setFocusPolicy(Qt::NoFocus); // outside the Tab order of the form
    d->dugme->setFixedSize(20, 20);
    QObject::connect(d->dugme, &QToolButton::clicked, pencere, [pencere] { kisayollar_penceresi(pencere)->open(); });
    d->yerlestir();
    mnemonikleri_ata(pencere);
}

void mnemonikleri_ata(QWidget* pencere)
{
    const std::vector<Baslik> b = basliklar(pencere);
    // Captions that already carry one keep it; Alt keys of the table are taken too.
    QStringList ortak;
    for (const Baslik& x : b)
        if (!x.sayfa)
            ortak << kisayol::mnemonik_harfi(x.oku());
    if (const KisayolDeposu* d = depo(pencere))
        for (const Kisayol& k : d->tablo) {
            const int tus = k.tus.isEmpty() ? 0 : k.tus[0];
            if ((tus & Qt::KeyboardModifierMask) == Qt::AltModifier)
                ortak << kisayol::mnemonik_harfi(QStringLiteral("&") + QChar(tus & ~Qt::KeyboardModifierMask));
        }
    // The menu bar's titles first (where a user looks for Alt letters), then the tabs, buttons and
    // labels always shown, then each page's own with the letters left.
    std::vector<size_t> ortak_grup;
    std::map<const QWidget*, std::vector<size_t>> sayfa_gruplari;
    for (size_t i = 0; i < b.size(); ++i)
        (b[i].sayfa ? sayfa_gruplari[b[i].sayfa] : ortak_grup).push_back(i);
    grup_ata(b, ortak_grup, ortak);
    for (const auto& [sayfa, grup] : sayfa_gruplari) {
        QStringList alinan = ortak;
        for (size_t i : grup)
            alinan << kisayol::mnemonik_harfi(b[i].oku());
        grup_ata(b, grup, alinan);
    }
    if (QMenuBar* bar = menu_cubugu(pencere))
        for (QAction* a : bar->actions())
            if (a->menu())
                menu_mnemonikleri(a->menu());
}

namespace {

// A stop of the Tab chain: a control of this window that Tab can reach now, not a part of one
// (the line edit of a drop-down or a date field, a list's viewport).
bool sekme_duragi(const QWidget* w, const QWidget* pencere)
{
    if (w == pencere || w->window() != pencere || !w->isVisible() || !w->isEnabled() ||
        !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
        return false;
    for (const QWidget* u = w->parentWidget(); u && u != pencere; u = u->parentWidget())
        if (u->inherits("QAbstractSpinBox") || u->inherits("QComboBox") || u->inherits("QAbstractItemView"))
            return false;
    return true;
}

QString durak_adi(const QWidget* w)
{
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return kisayol::mnemoniksiz(b->text());
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace

QStringList sekme_sirasi_sorunlari(QWidget* pencere)
{
    std::vector<QWidget*> zincir;
    for (QWidget* w = pencere->nextInFocusChain(); w && w != pencere; w = w->nextInFocusChain()) {
        if (sekme_duragi(w, pencere))
            zincir.push_back(w);
        if (zincir.size() > 2000)
            break;
    }
    const int pay = 4; // pixels: the frames of neighbouring controls
    QStringList sorunlar;
    for (size_t i = 1; i < zincir.size(); ++i) {
        const QRect a(zincir[i - 1]->mapTo(pencere, QPoint(0, 0)), zincir[i - 1]->size());
        const QRect b(zincir[i]->mapTo(pencere, QPoint(0, 0)), zincir[i]->size());
        const int ortak = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top());
        const bool ayni_satir = ortak > std::min(a.height(), b.height()) / 2;
        bool geri = false;
        if (ayni_satir)
            geri = b.right() < a.left() + pay; // to the left on the same row
        else if (b.bottom() < a.top() + pay)
            geri = b.left() < a.right() - pay; // up, and not into a column to the right
        if (geri)
            sorunlar << QStringLiteral("Sekme sırası geri gidiyor: \"%1\" → \"%2\"")
                            .arg(durak_adi(zincir[i - 1]), durak_adi(zincir[i]));
    }
    return sorunlar;
}

QList<QPair<QString, QString>> alt_tuslari(const QWidget* pencere)
{
    QList<QPair<QString, QString>> t;
    for (const Baslik& x : basliklar(pencere)) {
        const QString h = kisayol::mnemonik_harfi(x.oku());
        if (h.isEmpty())
            continue;
        QString ad = x.ad;
        // A page's letter works while that page is shown: its tab is named.
        if (x.sayfa)
            if (auto* kutu = qobject_cast<const QTabWidget*>(x.sayfa->parentWidget()->parentWidget()))
                ad += QStringLiteral(" (%1)").arg(
                    kisayol::mnemoniksiz(kutu->tabText(kutu->indexOf(const_cast<QWidget*>(x.sayfa)))));
        t << qMakePair(QStringLiteral("Alt+") + h, ad);
    }
    return t;
}

std::vector<kisayol::Tanim> kurulu_kisayollar(const QWidget* pencere)
{
    std::vector<kisayol::Tanim> t;
    if (const KisayolDeposu* d = depo(pencere))
        for (const Kisayol& k : d->tablo)
            t.push_back({k.tus, k.ad, k.alan ? k.alan->accessibleName() : QString(),
                         k.alan ? metin_alani_iceriyor(k.alan) : metin_alani_iceriyor(pencere)});
    return t;
}

QToolButton* kisayol_dugmesi(const QWidget* pencere)
{
    const KisayolDeposu* d = depo(pencere);
    return d ? d->dugme : nullptr;
}

QDialog* kisayollar_penceresi(QWidget* pencere)
{
    auto* d = new QDialog(pencere);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setObjectName(QStringLiteral("kisayollar_penceresi"));
    d->setWindowTitle(QStringLiteral("Kısayollar"));
    auto* dis = new QVBoxLayout(d);
    auto* tablo = new QTableWidget(d);
    tablo->setColumnCount(2);
    tablo->setHorizontalHeaderLabels({QStringLiteral("Tuş"), QStringLiteral("İşlem")});
    tablo->setAccessibleName(QStringLiteral("Kısayollar"));
    tablo->verticalHeader()->hide();
    tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    tablo->horizontalHeader()->setStretchLastSection(true);
    const std::vector<kisayol::Tanim> t = kurulu_kisayollar(pencere);
    const QList<QPair<QString, QString>> alt = alt_tuslari(pencere);
    tablo->setRowCount(int(t.size()) + alt.size());
    for (int i = 0; i < int(t.size()); ++i) {
        tablo->setItem(i, 0, new QTableWidgetItem(kisayol::tus_metni(t[size_t(i)].tus)));
        QString ad = t[size_t(i)].ad;
        if (!t[size_t(i)].alan.isEmpty())
            ad += QStringLiteral(" (%1)").arg(t[size_t(i)].alan);
        tablo->setItem(i, 1, new QTableWidgetItem(ad));
    }
    for (int i = 0; i < alt.size(); ++i) {
        tablo->setItem(int(t.size()) + i, 0, new QTableWidgetItem(alt[i].first));
        tablo->setItem(int(t.size()) + i, 1, new QTableWidgetItem(alt[i].second));
    }
    tablo->verticalHeader()->setDefaultSectionSize(tablo->fontMetrics().height() + 6);
    tablo->resizeColumnsToContents();
    dis->addWidget(tablo);
    auto* kutu = new QDialogButtonBox(QDialogButtonBox::Close, d);
    QObject::connect(kutu, &QDialogButtonBox::rejected, d, &QDialog::reject);
    dis->addWidget(kutu);
    d->resize(460, std::min(640, 90 + (tablo->fontMetrics().height() + 6) * (tablo->rowCount() + 1)));
    tablo->setFocus();
    return d;
}

namespace {

std::vector<Baslik> basliklar(const QWidget* pencere)
{
    std::vector<Baslik> b;
    if (QMenuBar* bar = menu_cubugu(pencere))
        for (QAction* a : bar->actions())
            b.push_back({[a] { return a->text(); }, [a](const QString& m) { a->setText(m); },
                         QStringLiteral("%1 menüsü").arg(kisayol::mnemoniksiz(a->text())), nullptr});
    for (QTabWidget* t : sekme_kutulari(pencere))
        for (int i = 0; i < t->count(); ++i)
            b.push_back({[t, i] { return t->tabText(i); }, [t, i](const QString& m) { t->setTabText(i, m); },
                         QStringLiteral("%1 sekmesi").arg(kisayol::mnemoniksiz(t->tabText(i))), sayfasi(t, pencere)});
    for (QAbstractButton* d : pencere->findChildren<QAbstractButton*>())
        if (mnemonik_alir(d, pencere))
            b.push_back({[d] { return d->text(); }, [d](const QString& m) { d->setText(m); },
                         kisayol::mnemoniksiz(d->text()), sayfasi(d, pencere)});
    for (QLabel* e : etiketler(pencere)) {
        QString ad = kisayol::mnemoniksiz(e->text()).trimmed();
        if (ad.endsWith(QLatin1Char(':')))
            ad.chop(1);
        const bool zengin = e->textFormat() == Qt::RichText || Qt::mightBeRichText(e->text());
        b.push_back({[e] { return e->text(); }, [e](const QString& m) { e->setText(m); },
                     QStringLiteral("%1 alanı").arg(ad), sayfasi(e, pencere), zengin});
    }
    return b;
}

} // namespace

QStringList mnemonik_basliklari(const QWidget* pencere)
{
    QStringList l;
    for (const Baslik& x : basliklar(pencere))
        l << x.oku();
    return l;
}

QList<QStringList> mnemonik_gruplari(const QWidget* pencere)
{
    const std::vector<Baslik> b = basliklar(pencere);
    QStringList ortak;
    QMap<const QWidget*, QStringList> sayfalar;
    for (const Baslik& x : b)
        if (x.sayfa)
            sayfalar[x.sayfa] << x.oku();
        else
            ortak << x.oku();
    if (sayfalar.isEmpty())
        return {ortak};
    QList<QStringList> g;
    for (const QStringList& s : sayfalar)
        g << ortak + s;
    return g;
}

void odakta_tumunu_sec(QLineEdit* alan)
{
    if (alan)
        alan->installEventFilter(new TumunuSec(alan));
}

bool sorarak_kapat(QWidget* pencere, bool degisiklik_var)
{
    if (degisiklik_var && !degisiklikler_atilsin_mi(pencere))
        return false;
    pencere->close();
    return true;
}

bool degisiklikler_atilsin_mi(QWidget* pencere)
{
    return ui_hooks::soru_hayir_varsayilan(pencere, QStringLiteral("Uyarı"),
                                           QStringLiteral("Kaydedilmemiş değişiklikler var. Çıkılsın mı?"));
}

std::function<void()> dugmeye_bas(QWidget* pencere, const QString& metin)
{
    QPointer<QWidget> p = pencere;
    return [p, metin] {
        if (!p)
            return;
        for (QAbstractButton* b : p->findChildren<QAbstractButton*>()) {
            if (kisayol::mnemoniksiz(b->text()) == metin && b->window() == p && b->isVisibleTo(p) && b->isEnabled()) {
                b->click();
                return;
            }
        }
    };
}

std::function<void()> odakla(QWidget* alan)
{
    QPointer<QWidget> a = alan;
    return [a] {
        if (!a || !a->isEnabled())
            return;
        a->setFocus(Qt::ShortcutFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(a.data()))
            e->selectAll();
        else if (auto* k = qobject_cast<QComboBox*>(a.data()); k && k->lineEdit())
            k->lineEdit()->selectAll();
    };
}

DegisiklikIzleyici::DegisiklikIzleyici(std::vector<QWidget*> alanlar) : m_alanlar(std::move(alanlar))
{
    yenile();
}

QStringList DegisiklikIzleyici::metinler() const
{
    QStringList m;
    for (QWidget* w : m_alanlar) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            m << e->text();
        else if (auto* k = qobject_cast<QComboBox*>(w))
            m << k->currentText();
        else if (auto* t = qobject_cast<QAbstractSpinBox*>(w))
            m << t->text();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
            m << p->toPlainText();
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            m << QString::number(int(b->isChecked()));
        else
            m << QString();
    }
    return m;
}

bool DegisiklikIzleyici::degisti() const
{
    return metinler() != m_ilk;
}

void DegisiklikIzleyici::yenile()
{
    m_ilk = metinler();
}

void form_kisayollari(QWidget* dialog, std::vector<Kisayol> tablo)
{
    std::vector<QWidget*> alanlar;
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (w->window() != dialog)
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            // A drop-down's own line edit counts through the drop-down; computed fields not at all.
            if (!e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget()) &&
                !qobject_cast<QAbstractSpinBox*>(e->parentWidget()))
                alanlar.push_back(e);
        } else if (w->inherits("QComboBox") || w->inherits("QAbstractSpinBox") || w->inherits("QPlainTextEdit") ||
                   w->inherits("QCheckBox") || w->inherits("QRadioButton")) {
            alanlar.push_back(w);
        }
    }
    auto izleyici = std::make_shared<DegisiklikIzleyici>(std::move(alanlar));
    tablo.push_back({QKeySequence(Qt::Key_Escape), QStringLiteral("Vazgeç"),
                     [dialog, izleyici] { sorarak_kapat(dialog, izleyici->degisti()); }});
    kisayollari_kur(dialog, tablo);
    if (KisayolDeposu* d = depo(dialog))
        d->izleyici = izleyici;
}

void form_kaydedildi(QWidget* dialog)
{
    if (const KisayolDeposu* d = depo(dialog); d && d->izleyici)
        d->izleyici->yenile();
}
