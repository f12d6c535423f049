#pragma once
// The statement fixture shared by the statement tests: account CARI00001 with a carried sale, a sale
// of two lines at 20 % VAT, a sale whose record has no lines, a sale only the sales file holds,
// two collections (one without a time), a movement with an unreadable date and another account.
#include "common/json_file.h"
#include "test_support.h"

namespace fikstur {

inline Json hareket(const char* kod, const char* tarih, const char* tip, const char* belge, const char* odeme,
                    const char* borc, const char* alacak, const char* aciklama = "")
{
    return Json{{"cari_kodu", kod},  {"tarih", tarih},       {"islem_tipi", tip}, {"odeme_sekli", odeme},
                {"belge_no", belge}, {"aciklama", aciklama}, {"borc", borc},      {"alacak", alacak}};
}

inline Json satir(const char* kod, const char* ad, double fiyat, const Json& miktar, double tutar, double en,
                  double boy)
{
    return Json{{"stok_kodu", kod}, {"stok_adi", ad}, {"fiyat", fiyat}, {"miktar", miktar},
                {"kdv_orani", 20},  {"tutar", tutar}, {"en", en},       {"boy", boy}};
}

inline Json hareketler()
{
    return Json::array({
        hareket("CARI00001", "08.12.2026 12:00:00", "SATIŞ", "SN000003", "Nakit", "75,00 TL", "0,00 TL", "Kartvizit"),
        hareket("CARI00001", "06.12.2026 09:05:00", "TAHSİLAT", "T-1", "Nakit", "0,00 TL", "250,00 TL",
                "Işık Kırtasiye ödemesi"),
        hareket("CARI00001", "5.12.2026 10:00:00", "SATIŞ", "SN000001", "Kredi Kartı", "180,00 TL", "0,00 TL", ""),
        hareket("CARI00001", "07.12.2026", "TAHSİLAT", "T-2", "Nakit", "0,00 TL", "20,00 TL", "=HYPERLINK(\"x\")"),
        hareket("CARI00001", "01.11.2026 10:00:00", "SATIŞ", "SN000000", "Nakit", "500,00 TL", "0,00 TL", "Eski"),
        hareket("CARI00001", "bozuk", "TAHSİLAT", "T-3", "Nakit", "0,00 TL", "99,00 TL", ""),
        hareket("CARI00002", "06.12.2026 09:00:00", "SATIŞ", "SN000009", "Nakit", "9,00 TL", "0,00 TL", ""),
    });
}

inline Json satislar()
{
    return Json::array({
        Json{{"cari_kodu", "CARI00001"},
             {"belge_no", "SN000001"},
             {"tarih", "05.12.2026 10:00:00"},
             {"satirlar", Json::array({satir("ST001", "Kuşe Afiş", 100, 1, 100, 50, 70),
                                       satir("7", "Broşür", 50, "1,0", 50, 12.5, 40)})}},
        Json{{"cari_kodu", "CARI00001"},
             {"belge_no", "SN000003"},
             {"tarih", "08.12.2026 12:00:00"},
             {"satirlar", Json::array()}},
        // Only in the sales file: completed into the statement.
        Json{{"cari_kodu", "CARI00001"},
             {"belge_no", " SN000002 "},
             {"tarih", "7.12.2026 14:05:00"},
             {"odeme_sekli", "Açık Hesap"},
             {"genel_toplam", 1000},
             {"satirlar", Json::array({satir("ST002", "Dijital Baskı", 1000, 2, 0, 0, 0)})}},
    });
}

inline void yaz(const test_support::GeciciVeri& v)
{
    v.yaz_json(QStringLiteral("cari_hareketler.json"), hareketler());
    v.yaz_json(QStringLiteral("satis_kayitlari.json"), satislar());
}

} // namespace fikstur
