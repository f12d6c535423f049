#include "stock/ui/stock_factory.h"
#include "common/log.h"
#include "common/paths.h"
#include "stock/stok_deposu.h"
#include "stock/ui/stok_kartlari_penceresi.h"
#include <QDir>
#include <QTimer>

namespace {

// The fault log of the stock process: <resource folder>/menus/faulthandler.log, or the data root
// when that folder cannot be made.
void hata_gunlugu_kur(QObject* baglam)
{
    QString klasor = paths::resource_dir() + QStringLiteral("/menus");
    if (!QDir().mkpath(klasor))
        klasor = paths::data_root();
    if (!applog::fatal_sinyal_yakalayici_kur(klasor + QStringLiteral("/faulthandler.log")))
        return;
    // Periodic stack dump every 8 seconds, a diagnostic option: MIZANOR_STOK_YIGIN_DOKUMU=1.
    const QByteArray secenek = qgetenv("MIZANOR_STOK_YIGIN_DOKUMU").trimmed();
    if (!secenek.isEmpty() && secenek != "0") {
        auto* t = new QTimer(baglam);
        t->setInterval(8000);
        QObject::connect(t, &QTimer::timeout, baglam, [] { applog::yigin_yaz(); });
        t->start();
    }
}

} // namespace

Sonuclu<QWidget*> stok_penceresi_olustur()
{
    try {
        applog::kur();
        auto* w = new StokKartlariPenceresi(paths::stock_file());
        hata_gunlugu_kur(w);
        return Sonuclu<QWidget*>::tamam(w);
    } catch (const std::exception& e) {
        applog::hata(QStringLiteral("Stok ekranı açılamadı: ") + QString::fromUtf8(e.what()));
        return Sonuclu<QWidget*>::hata(QStringLiteral("Stok Kartları"), QString::fromUtf8(e.what()));
    }
}
