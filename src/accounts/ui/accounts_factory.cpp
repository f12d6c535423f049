#include "accounts/ui/accounts_factory.h"
#include "accounts/ui/cari_hesap_penceresi.h"
#include "accounts/ui/kasa_hareketi_penceresi.h"
#include "common/paths.h"
#include <QTimer>

QWidget* cari_penceresi_olustur()
{
    // The accounts window runs the seeding again and makes sure the stock file exists.
    try {
        paths::ensure_appdata_seed();
    } catch (...) {
    }
    paths::ensure_default_stock_file();
    auto* w = new CariHesapPenceresi(paths::data_dir(), paths::data_dir_env());
    // Brought to the front when it shows and once more a second later, over the window that started it.
    QTimer::singleShot(0, w, [w] {
        w->raise();
        w->activateWindow();
    });
    QTimer::singleShot(1000, w, [w] { w->raise(); });
    return w;
}

void kasa_hareketi_penceresi_ac(QWidget* sahip)
{
    auto* w = new KasaHareketiPenceresi(paths::data_dir_env(), sahip);
    w->show();
    w->raise();
    w->activateWindow();
}
