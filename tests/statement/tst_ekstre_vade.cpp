// Due dates on the statement: a sale row names its due date (from the movement, else from its sale
// record), and the PDF and the workbook end with the ageing strip of the range's end, the same
// figures as the ageing report.
#include "common/saat.h"
#include "statement/ekstre.h"
#include "statement/ekstre_excel.h"
#include "statement/ekstre_pdf.h"
#include "test_support.h"
#include <QtTest>

using namespace ekstre;

namespace {

Json hareket(const char* tarih, const char* tip, const char* no, const char* borc, const char* alacak)
{
    return Json{{"cari_kodu", "C1"}, {"unvan", "Baskı Ltd"},   {"tarih", tarih},
                {"islem_tipi", tip}, {"odeme_sekli", "Nakit"}, {"belge_no", no},
                {"aciklama", ""},    {"borc", borc},           {"alacak", alacak}};
}

void veri(const test_support::GeciciVeri& v)
{
    Json s2 = hareket("10.06.2026 10:00:00", "SATIŞ", "SN2", "400,00 TL", "0,00 TL");
    s2["vade_tarihi"] = "10.07.2026";
    v.yaz_json("cari_hareketler.json",
               Json::array({hareket("01.04.2026 10:00:00", "SATIŞ", "SN1", "600,00 TL", "0,00 TL"), s2,
                            hareket("15.05.2026 12:00:00", "TAHSİLAT", "T-00001", "0,00 TL", "250,00 TL")}));
    // SN1's due date only in its sale record.
    v.yaz_json(
        "satis_kayitlari.json",
        Json::parse(R"([{"cari_kodu":"C1","belge_no":"SN1","tarih":"01.04.2026 10:00:00","vade_tarihi":"01.05.2026",
                   "satirlar":[{"stok_kodu":"A","stok_adi":"Afiş","miktar":1,"fiyat":600.0,"tutar":600.0,"kdv":0}]}])"));
}

Kriterler aralik()
{
    Kriterler k;
    k.baslangic = QDate(2026, 4, 1);
    k.bitis = QDate(2026, 6, 30);
    return k;
}

} // namespace

class TstEkstreVade : public QObject
{
    Q_OBJECT
  private slots:
    void satir_ve_serit()
    {
        test_support::GeciciVeri v;
        veri(v);
        const Rapor r = raporla(v.veri(), {"C1", "Baskı Ltd", "Cari Hesap"}, aralik());
        QStringList aciklamalar;
        for (const Satir& s : r.satirlar)
            if (s.tur == SatirTuru::Satis)
                aciklamalar << s.hucre[Aciklama];
        QCOMPARE(aciklamalar, (QStringList{"Satış  Vade: 01.05.2026", "Satış  Vade: 10.07.2026"}));
        QCOMPARE(r.ozet.yas_gunu, QDate(2026, 6, 30));
        QCOMPARE(r.ozet.yas.dilim[vade::Gun31_60], 35000LL);
        QCOMPARE(r.ozet.yas.dilim[vade::Gelmemis], 40000LL);
        QCOMPARE(r.ozet.yas.toplam, 75000LL);
        QCOMPARE(r.ozet.mevcut, -750.0); // the strip adds up to the current balance

        const QString pdf = v.kok() + "/ekstre.pdf";
        const Baslik b = baslik_olustur({"C1", "Baskı Ltd", "Cari Hesap"}, QDate(2026, 4, 1), QDate(2026, 6, 30),
                                        QDateTime(QDate(2026, 6, 30), QTime(9, 0)));
        QVERIFY(ekstre_pdf_olustur(pdf, b, r.satirlar, r.ozet).ok());
        const QString metin = test_support::pdf_metni(pdf, true);
        for (const char* parca :
             {"VADE DAĞILIMI (30.06.2026 itibarıyla)", "Vadesi Gelmemiş", "31-60", "Avans", "350,00 TL", "400,00 TL"})
            QVERIFY2(metin.contains(QString::fromUtf8(parca)), parca);

        const QString csv = v.kok() + "/ekstre.csv";
        QVERIFY(excel_ciktisi_olustur(csv, b, r).ok());
        const QString c = QString::fromUtf8(test_support::dosya_oku(csv));
        QVERIFY(c.contains(QStringLiteral(",,VADE DAĞILIMI,30.06.2026,")));
        QVERIFY(
            c.contains(QStringLiteral("\"400,00 TL\",\"0,00 TL\",\"350,00 TL\",\"0,00 TL\",\"0,00 TL\",\"0,00 TL\"")));
    }

    void araliksiz_bugun()
    {
        // Without a range the strip is as of today; an account with nothing open has none.
        test_support::GeciciVeri v;
        veri(v);
        saat::SabitSaat s(QDateTime(QDate(2026, 8, 15), QTime(9, 0)));
        Kriterler k;
        k.tarih_acik = false;
        const Rapor r = raporla(v.veri(), {"C1", "Baskı Ltd", "Cari Hesap"}, k);
        QCOMPARE(r.ozet.yas_gunu, QDate(2026, 8, 15));
        QCOMPARE(r.ozet.yas.dilim[vade::Gun31_60], 40000LL); // 36 days after 10.07
        QCOMPARE(r.ozet.yas.dilim[vade::Gun90_Ustu], 35000LL);
        QVERIFY(yaslandirma_var(r.ozet));
        const Rapor bos = raporla(v.veri(), {"YOK", "", ""}, k);
        QVERIFY(!yaslandirma_var(bos.ozet));
    }
};

QTEST_GUILESS_MAIN(TstEkstreVade)
#include "tst_ekstre_vade.moc"
