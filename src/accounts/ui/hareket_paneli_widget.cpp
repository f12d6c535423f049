#include "accounts/ui/hareket_paneli_widget.h"
#include "accounts/cari_deposu.h"
#include "accounts/hareket_paneli.h"
#include "accounts/ui/tahsilat_penceresi.h"
#include "common/depo_izleyici.h"
#include "common/oturum_belirteci.h"
#include "common/text.h"
#include "common/ui/uzun_hucre.h"
#include "common/ui_hooks.h"
#include "platform/process.h"
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The least width of the debit and credit columns; a longer amount widens its column.
constexpr int TUTAR_SUTUNU = 80;

Sonuclu<std::int64_t> satis_duzenle_baslat(const QString& belge_no, const QString& cari_kodu)
{
    std::string h;
    std::vector<std::string> args{"--satis-duzenle", belge_no.toStdString()};
    if (!cari_kodu.isEmpty())
        args.push_back(cari_kodu.toStdString());
    const platform::Surec s = oturum_belirteci::cocuk_baslat(platform::calisan_program(), args, std::string(), &h);
    if (!s.pid)
        return Sonuclu<std::int64_t>::hata(QStringLiteral("Hata"), QString::fromStdString(h));
    return Sonuclu<std::int64_t>::tamam(s.pid);
}

} // namespace

HareketPaneli::HareketPaneli(const QString& klasor, QWidget* parent)
    : QWidget(parent), m_klasor(klasor), m_satis_baslatici(&satis_duzenle_baslat)
{
    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(2);

    auto* baslik = new QLabel(QStringLiteral("Cari Hesap Hareketleri:"), this);
    baslik->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    dikey->addWidget(baslik);

    m_not = new QLabel(this);
    m_not->setObjectName(QStringLiteral("hareket_notu"));
    m_not->setStyleSheet(QStringLiteral("background: #FFF3CD; color: black; padding: 3px;"));
    m_not->hide();
    dikey->addWidget(m_not);

    m_liste = new QTreeWidget(this);
    m_liste->setAccessibleName(QStringLiteral("Cari Hesap Hareketleri:"));
    m_liste->setRootIsDecorated(false);
    m_liste->setUniformRowHeights(true);
    uzun_hucre::kesik_ipucu_kur(m_liste); // a cell its column cuts shows its whole text on hover
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_liste->setColumnCount(cari::SUTUN_SAYISI);
    m_liste->setHeaderLabels({QStringLiteral("Tarih"), QStringLiteral("İşlem Tipi"), QStringLiteral("Ödeme Şekli"),
                              QStringLiteral("Belge No"), QStringLiteral("Açıklama"), QStringLiteral("Borç"),
                              QStringLiteral("Alacak")});
    // The given widths, widened where the list's font needs more for a full date and time, the
    // longest payment kind or a paid-part collection number (no "..." in those columns).
    const int genislik[] = {105, 90, 100, 80, 360, TUTAR_SUTUNU, TUTAR_SUTUNU};
    const QFontMetrics fm = m_liste->fontMetrics();
    const QString ornek[] = {QStringLiteral("00.00.0000 00:00:00"),
                             QString(),
                             QStringLiteral("Banka Havalesi"),
                             QStringLiteral("T-SN000000"),
                             QString(),
                             QString(),
                             QString()};
    for (int c = 0; c < cari::SUTUN_SAYISI; ++c)
        m_liste->setColumnWidth(c, std::max(genislik[c], ornek[c].isEmpty() ? 0 : fm.horizontalAdvance(ornek[c]) + 16));
    m_liste->header()->setDefaultAlignment(Qt::AlignCenter);
    m_liste->header()->setStretchLastSection(false);
    // The description takes what the window has left, so the columns reach the list's right edge.
    m_liste->header()->setMinimumSectionSize(40);
    m_liste->header()->setSectionResizeMode(cari::Aciklama, QHeaderView::Stretch);
    m_liste->setStyleSheet(QStringLiteral("QTreeWidget::item:selected { background: #3399FF; color: black; }"));
    // Six rows visible.
    const int satir = m_liste->fontMetrics().height() + 4;
    m_liste->setMinimumHeight(m_liste->header()->sizeHint().height() + 6 * satir + 4);
    dikey->addWidget(m_liste, 1);
    connect(m_liste, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { islem_satiri_duzenle(item); });

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("bakiye_cubugu"));
    bar->setStyleSheet(
        QStringLiteral("#bakiye_cubugu { background: #FF7F24; } QLabel { color: white; font-weight: bold; }"));
    auto* yatay = new QHBoxLayout(bar);
    yatay->setContentsMargins(8, 4, 8, 4);
    auto* bakiye_basligi = new QLabel(QStringLiteral("Hesap Bakiyesi:"), bar);
    yatay->addWidget(bakiye_basligi);
    m_bakiye_deger = new QLabel(QStringLiteral("0,00"), bar);
    yatay->addWidget(m_bakiye_deger);
    yatay->addStretch(1);
    m_durum_deger = new QLabel(QStringLiteral("0,00"), bar);
    m_durum_etiket = new QLabel(QStringLiteral("Cari Hesap Borçludur:"), bar);
    // Each figure is read with its heading beside it as its label.
    bakiye_basligi->setBuddy(m_bakiye_deger);
    m_durum_etiket->setBuddy(m_durum_deger);
    // The status value sits left of its label at the right end.
    yatay->addWidget(m_durum_deger);
    yatay->addWidget(m_durum_etiket);
    dikey->addWidget(bar);

    m_izleyici = new depo::Izleyici(depo::ac(m_klasor), this);
    connect(m_izleyici, &depo::Izleyici::degisiklik, this, &HareketPaneli::degisiklik);
}

void HareketPaneli::hesap_ayarla(const QString& kod, const QString& unvan, const QString& grup)
{
    m_kod = kod;
    m_unvan = unvan;
    m_grup = grup;
    m_not->hide();
    if (kod.isEmpty()) {
        bosalt();
        return;
    }
    QElapsedTimer sure;
    sure.start();
    ++m_nesil; // a background load still running is no longer wanted
    if (!m_okunan)
        m_okunan = std::make_shared<const depo::ListeOkuma>(m_izleyici->depo().hareket_listesi());
    uygula(cari::hareketleri_yukle(*m_okunan, m_kod));
    if (!m_okunan->ok())
        m_okunan.reset(); // a list that did not read is tried again next time
    m_son_ms = sure.elapsed();
}

void HareketPaneli::bosalt()
{
    m_kod.clear();
    m_uygulanan_kod.clear();
    m_not->hide();
    ++m_nesil;
    m_liste->clear();
    // No account shown: the bar goes back to its texts before the first load, a zero in the form
    // it has for an account.
    m_bakiye_deger->setText(QStringLiteral("0,00"));
    m_durum_deger->setText(QStringLiteral("0,00"));
    m_durum_etiket->setText(QStringLiteral("Cari Hesap Borçludur:"));
}

QString HareketPaneli::bakiye_metni() const
{
    return m_bakiye_deger->text();
}
QString HareketPaneli::durum_etiketi_metni() const
{
    return m_durum_etiket->text();
}
QString HareketPaneli::durum_degeri_metni() const
{
    return m_durum_deger->text();
}
QString HareketPaneli::not_metni() const
{
    return m_not->isHidden() ? QString() : m_not->text();
}

void HareketPaneli::hareketleri_yukle()
{
    QElapsedTimer sure;
    sure.start();
    ++m_nesil; // a background load still running is no longer wanted
    m_okunan = std::make_shared<const depo::ListeOkuma>(m_izleyici->depo().hareket_listesi());
    uygula(cari::hareketleri_yukle(*m_okunan, m_kod));
    if (!m_okunan->ok())
        m_okunan.reset(); // a list that did not read is tried again next time
    m_son_ms = sure.elapsed();
}

void HareketPaneli::arka_planda_yukle(bool hesabi_denetle)
{
    const int nesil = ++m_nesil;
    const QString klasor = m_klasor, kod = m_kod;
    // The receiver lives on this thread and is deleted only by the delivery, so the worker never
    // touches a destroyed object; the panel itself is checked on this thread.
    auto* teslim = new QObject;
    QPointer<HareketPaneli> panel(this);
    m_yukleyiciler.erase(std::remove_if(m_yukleyiciler.begin(), m_yukleyiciler.end(),
                                        [](const std::future<void>& f) {
                                            return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                                        }),
                         m_yukleyiciler.end());
    m_yukleyiciler.push_back(std::async(std::launch::async, [teslim, panel, nesil, klasor, kod, hesabi_denetle] {
        QElapsedTimer sure;
        sure.start();
        // A store of this thread's own: the window's store stays with the window's thread.
        const std::shared_ptr<depo::Depo> d = depo::ac(klasor);
        auto okunan = std::make_shared<const depo::ListeOkuma>(d->hareket_listesi());
        auto g = std::make_shared<cari::HareketGorunumu>(cari::hareketleri_yukle(*okunan, kod));
        // An account whose card and movements are gone was deleted elsewhere.
        const bool silindi =
            hesabi_denetle && g->durum == cari::HareketGorunumu::Durum::Okundu && g->satirlar.empty() && !d->hesap(kod);
        const qint64 ms = sure.elapsed();
        QMetaObject::invokeMethod(
            teslim,
            [teslim, panel, nesil, kod, okunan, g, ms, silindi] {
                teslim->deleteLater();
                if (!panel || panel->m_nesil != nesil || panel->m_kod != kod)
                    return;
                panel->m_hesabi_denetle = false;
                panel->m_okunan = okunan->ok() ? okunan : nullptr;
                if (silindi) {
                    panel->bosalt();
                    panel->m_not->setText(
                        QStringLiteral("'%1' kodlu cari hesap başka bir yerde silindi; hareketleri gösterilmiyor.")
                            .arg(kod));
                    panel->m_not->show();
                    emit panel->yuklendi();
                    return;
                }
                panel->uygula(*g);
                panel->m_son_ms = ms;
            },
            Qt::QueuedConnection);
    }));
}

void HareketPaneli::uygula(const cari::HareketGorunumu& g)
{
    // A reload of the same account keeps the selected row (found again by its cells) and the
    // scroll position: writes of other processes must not move the list under the user.
    const bool ayni_hesap = m_uygulanan_kod == m_kod;
    const int kaydirma = ayni_hesap ? m_liste->verticalScrollBar()->value() : 0;
    QStringList secili;
    if (ayni_hesap && m_liste->currentItem() && m_liste->currentItem()->isSelected())
        for (int c = 0; c < cari::SUTUN_SAYISI; ++c)
            secili << m_liste->currentItem()->text(c);
    m_uygulanan_kod = m_kod;

    m_liste->setUpdatesEnabled(false);
    m_liste->clear();
    QList<QTreeWidgetItem*> ogeler;
    ogeler.reserve(int(g.satirlar.size()));
    for (const cari::HareketSatiri& s : g.satirlar) {
        auto* item = new QTreeWidgetItem;
        for (int c = 0; c < cari::SUTUN_SAYISI; ++c) {
            uzun_hucre::yaz(item, c, s.hucre[c]); // the whole value stays for a double-click
            item->setTextAlignment(c, c == cari::Aciklama ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                      : c >= cari::Borc   ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                          : int(Qt::AlignCenter));
            item->setBackground(c, s.arka);
            item->setForeground(c, s.yazi);
        }
        ogeler.append(item);
    }
    m_liste->addTopLevelItems(ogeler);
    // The amount columns grow to their widest amount (a debit of six figures no longer shows
    // "117.019,…"); the description gives up the room.
    const QFontMetrics fm = m_liste->fontMetrics();
    for (int c : {int(cari::Borc), int(cari::Alacak)}) {
        int en = TUTAR_SUTUNU;
        for (QTreeWidgetItem* item : ogeler)
            en = std::max(en, fm.horizontalAdvance(item->text(c)) + 16);
        m_liste->setColumnWidth(c, en);
    }
    if (!secili.isEmpty()) {
        for (QTreeWidgetItem* item : ogeler) {
            bool esit = true;
            for (int c = 0; c < cari::SUTUN_SAYISI && esit; ++c)
                esit = item->text(c) == secili.at(c);
            if (esit) {
                m_liste->setCurrentItem(item);
                break;
            }
        }
    }
    m_liste->verticalScrollBar()->setValue(kaydirma);
    m_liste->setUpdatesEnabled(true);
    if (g.durum != cari::HareketGorunumu::Durum::Okunamadi) {
        m_bakiye_deger->setText(g.bakiye_degeri);
        m_durum_deger->setText(g.durum_degeri);
        m_durum_etiket->setText(g.durum_etiketi);
    }
    emit yuklendi();
}

void HareketPaneli::degisiklik(int tur, const QString& anahtar)
{
    const bool hareket = tur == int(depo::Tur::Hareket), hesap = tur == int(depo::Tur::Hesap);
    if (!hareket && !hesap)
        return;
    if (hareket)
        m_okunan.reset(); // read afresh at the next choice of an account
    // A notice names the account it changed, or none (any may have changed).
    if (m_kod.isEmpty() || (!anahtar.isEmpty() && anahtar.trimmed() != m_kod.trimmed()))
        return;
    // The notices of one change come one by one (the files of a deletion): the check of the card
    // waits for the load that is shown.
    m_hesabi_denetle = m_hesabi_denetle || hesap;
    arka_planda_yukle(m_hesabi_denetle);
}

void HareketPaneli::islem_satiri_duzenle(QTreeWidgetItem* item)
{
    if (!item || m_kod.isEmpty())
        return;
    QStringList degerler;
    for (int c = 0; c < cari::SUTUN_SAYISI; ++c)
        degerler << uzun_hucre::oku(item, c);
    switch (cari::satir_eylemi(degerler)) {
    case cari::SatirEylemi::Tahsilat:
        tahsilat_penceresi_ac(window(), m_klasor, m_kod, m_grup, m_unvan, degerler.at(cari::BelgeNo));
        hareketleri_yukle();
        break;
    case cari::SatirEylemi::Satis: {
        const Sonuclu<std::int64_t> baslayan = m_satis_baslatici(degerler.at(cari::BelgeNo), m_kod);
        if (!baslayan) {
            ui_hooks::hata(window(), QStringLiteral("Hata"),
                           QStringLiteral("Satış ekranı açılamadı:\n") + baslayan.sonuc.metin);
            return;
        }
        satis_surecini_izle(baslayan.deger);
        break;
    }
    case cari::SatirEylemi::Yok:
        break;
    }
}

void HareketPaneli::satis_surecini_izle(std::int64_t pid)
{
    // Every 1000 ms until the sales process has ended, then the movements are loaded again.
    auto* t = new QTimer(this);
    t->setInterval(1000);
    connect(t, &QTimer::timeout, this, [this, t, pid] {
        platform::Surec s;
        s.pid = pid;
        if (platform::calisiyor_mu(s))
            return;
        t->stop();
        t->deleteLater();
        if (!m_kod.isEmpty())
            hareketleri_yukle();
    });
    t->start();
}
