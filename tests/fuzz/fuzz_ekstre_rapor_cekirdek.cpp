// The statement and report builders on any movement and sales bytes (the input split at its first
// 0xFF byte: movements before, sales after): never a crash, the statement's summary adds up, and
// every table row has the table's width.
#include "common/depo_dosya.h"
#include "fuzz_ortak.h"
#include "reports/borc_alacak.h"
#include "reports/kasa_raporu.h"
#include "statement/ekstre.h"
#include "statement/ekstre_excel.h"
#include "statement/ekstre_pdf.h"

#include <QDateTime>

#include <cmath>

using namespace rapor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* veri, size_t boy)
{
    const QByteArray tum(reinterpret_cast<const char*>(veri), int(boy));
    const int ayrac = tum.indexOf('\xFF');
    const json_file::BuyukListe hareketler = json_file::BuyukListe::bayttan(ayrac < 0 ? tum : tum.left(ayrac));
    const json_file::BuyukListe satislar =
        json_file::BuyukListe::bayttan(ayrac < 0 ? QByteArray("[]") : tum.mid(ayrac + 1));

    // The statement of the first movement's account (and of an account with none).
    std::string kod = hareketler.boyut() ? hareketler.eleman(0).metin("cari_kodu") : std::string("CARI00001");
    for (const QString& k : {QString::fromStdString(json_file::gecerli_utf8(kod)), QStringLiteral("YOK")}) {
        ekstre::Kriterler kr;
        kr.tarih_acik = false;
        kr.siralama = ekstre::Siralama::TarihAzalan;
        const ekstre::Hesap h{k, QStringLiteral("Ünvan"), QString()};
        const ekstre::Rapor r = ekstre::raporla(hareketler, satislar, h, kr);
        const ekstre::Ozet& o = r.ozet;
        if (std::isfinite(o.devreden) && std::isfinite(o.toplam_borc) && std::isfinite(o.toplam_alacak) &&
            std::fabs(o.devreden) + std::fabs(o.toplam_borc) + std::fabs(o.toplam_alacak) < 1e12)
            FUZZ_DOGRULA(std::fabs(o.mevcut - (o.devreden + o.toplam_alacak - o.toplam_borc)) < 0.01 ||
                         std::fabs(o.mevcut - (o.devreden + o.toplam_borc - o.toplam_alacak)) < 0.01);
        (void)ekstre::gorunumler(r.satirlar);
        const ekstre::Tablo t = ekstre::tablo_olustur(ekstre::baslik_olustur(h, QDate(2025, 1, 1), QDate(2025, 12, 31),
                                                                             QDateTime(QDate(2025, 6, 1), QTime(9, 0))),
                                                      r);
        (void)ekstre::sutun_genislikleri(t);
        (void)ekstre::csv_baytlari(t);
    }

    // Debtor and creditor accounts, and the cash report over every kind and a date range.
    std::vector<BakiyeSatiri> bakiyeler;
    depo::liste_alanlari(hareketler, bakiye_alanlari(),
                         [&](const depo::AlanListesi& l) { bakiyeler = bakiye_satirlari(l); });
    for (const BorcAlacakModu m : {BorcAlacakModu::Borclu, BorcAlacakModu::Alacakli})
        for (const QStringList& satir : borc_alacak_hesapla(bakiyeler, m, QStringLiteral("a")).tablo())
            FUZZ_DOGRULA(satir.size() == 3);
    for (const char* bas : {"", "01.01.2025"}) {
        KasaKriteri k;
        k.baslangic = QString::fromLatin1(bas);
        k.bitis = QStringLiteral("31.12.2025");
        k.islem_tipi = QStringLiteral("Tümü");
        k.odeme_sekli = QStringLiteral("Tümü");
        depo::liste_alanlari(hareketler, kasa_alanlari(), [&](const depo::AlanListesi& l) {
            const KasaRaporu r = kasa_hesapla(l, k);
            const QByteArray csv = kasa_csv_baytlari(r.tablo, r.alt_bilgi());
            FUZZ_DOGRULA(csv.startsWith("\xEF\xBB\xBF"));
        });
    }
    return 0;
}
