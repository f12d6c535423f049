// The quote store on a real data folder: numbers, saving, states and frozen figures, expiry with a
// moved clock, the step to a sale (once, and back when the sale is cancelled), copies, backups,
// and the quote PDF read back as a reader would.
#include "backup/geri_yukleme.h"
#include "backup/yedek_arsivi.h"
#include "common/denetim_izi.h"
#include "common/money.h"
#include "common/saat.h"
#include "quotes/teklif_anahtarlar.h"
#include "quotes/teklif_deposu.h"
#include "quotes/teklif_pdf.h"
#include "sales/satis_anahtarlar.h"
#include "sales/satis_kayitlari.h"
#include "test_support.h"
#include <QtTest>

using namespace teklif;
using test_support::GeciciVeri;

namespace {

// The text must be a valid decimal, since the parse result is dereferenced directly.
Decimal D(const char* s)
{
    return *Decimal::parse(s);
}

// The definitions that init() stores before each test. With them the 2.000 flyers of ornek() cost
// 456 of paper, 600 of plates and 467,33 of machine, and the expected prices below rest on that
// sum of 1523,33. Tests that change a rate save an altered copy over these.
UretimTanimlari tanimlar()
{
    UretimTanimlari t;
    t.kalip_fiyati = D("150");
    Makine m;
    m.ad = QStringLiteral("SM 74");
    m.en = D("740");
    m.boy = D("520");
    m.tutkac = D("10");
    m.renk_unitesi = 4;
    m.hiz = 6000;
    m.saatlik_ucret = D("1000");
    m.ilk_ayar_dk = D("25");
    m.sonraki_ayar_dk = D("15");
    m.ayar_firesi = 40;
    t.makineler.push_back(m);
    Kagit k;
    k.ad = QStringLiteral("Kuşe parlak 115");
    k.gramaj = D("115");
    k.en = D("1000");
    k.boy = D("700");
    k.fiyat = D("3");
    t.kagitlar.push_back(k);
    t.mucellitler.push_back({QStringLiteral("Selefon"), MucellitTuru::TabakaYuzu, D("0.50"), {}});
    return t;
}

// The worked example as a quote: 2.000 (and 5.000) A5 flyers 4+0 and one plain stock line.
Teklif ornek(const QString& cari = QStringLiteral("CARI00001"))
{
    Teklif t;
    // The date comes from the application's clock, which init() has already fixed, so validity
    // dates can be written out as constants in the tests.
    t.tarih = saat::bugun();
    t.cari_kodu = cari;
    t.unvan = QStringLiteral("Işık Matbaacılık");
    t.not_ = QStringLiteral("Teslim süresi 3 iş günüdür.");
    TeklifSatiri s;
    s.is.urun_adi = QStringLiteral("broşür");
    s.is.miktarlar = {2000, 5000};
    s.is.is.en = D("148");
    s.is.is.boy = D("210");
    s.is.is.tabaka_en = D("700");
    s.is.is.tabaka_boy = D("500");
    s.is.is.parca = 8;
    s.is.is.k = 2;
    s.is.is.on_renk = 4;
    s.is.is.arka_renk = 0;
    s.is.is.fire = D("5");
    s.is.is.kar = D("25");
    // Only the names of machine and paper are given. Saving looks them up in the stored
    // definitions and fills in the full copies, which kaydet_ve_oku() checks through the speed and
    // the paper price.
    s.is.makine.ad = QStringLiteral("SM 74");
    s.is.kagit.ad = QStringLiteral("Kuşe parlak 115");
    t.satirlar.push_back(s);
    TeklifSatiri st;
    // Marks the line as a plain stock line: its price and quantity are taken from the stok part,
    // and it adds the same 250 whichever job quantity is chosen.
    st.is_satiri = false;
    st.stok.stok_kodu = QStringLiteral("GRF1");
    st.stok.stok_adi = QStringLiteral("Grafik tasarım");
    st.stok.fiyat = D("250");
    st.stok.miktar = D("1");
    t.satirlar.push_back(st);
    return t;
}

// Writes the one account that the quotes refer to. Saving a quote works without it, but assigning
// an account and making a sale look it up, and the customer group in the sale draft comes from
// here.
void hesap_ekle(const GeciciVeri& v)
{
    v.yaz_json(
        QStringLiteral("cari_hesaplar.json"),
        Json::array({{{"cari_kodu", "CARI00001"}, {"unvan", "Işık Matbaacılık"}, {"musteri_grubu", "Müşteri"}}}));
}

// A sale saved from a quote's sale draft, as the sales window saves it.
QString satisa_kaydet(const QString& klasor, const SatisTaslagi& d, const QString& belge_no)
{
    // Returns the document number on success and the message text otherwise, so a single
    // comparison covers both and a failure prints the reason.
    satis::Baslik b;
    b.cari_kodu = d.cari_kodu;
    b.unvan = d.unvan;
    b.musteri_grubu = d.grup;
    b.tarih = QStringLiteral("02.01.2027");
    b.saat = QStringLiteral("10:00:00");
    b.belge_no = belge_no;
    b.aciklama = d.aciklama;
    b.odeme_sekli = QStringLiteral("Nakit");
    Json kayit = satis::satis_kaydi_olustur(b, d.satirlar, QDateTime::currentDateTime());
    // This field ties the sale to its quote. The conversion test relies on it to recognise a
    // second sale from the same quote and checks that it survives reopening the sale.
    kayit[satis::anahtar::teklif_no] = d.teklif_no.toStdString();
    const auto r = satis::kaydi_yaz_cariye_ve_dosyaya(klasor, kayit);
    return r.sonuc.ok() ? belge_no : r.sonuc.metin;
}

} // namespace

class TstTeklifler : public QObject
{
    Q_OBJECT
  private slots:
    // Qt Test runs init() before and cleanup() after each test function, so no test sees the
    // files, the counter or the moved clock of another.
    void init();
    void cleanup();
    void numaralar_kullanilani_atlar();
    void kaydet_ve_oku();
    void gonderilen_fiyatlar_donar();
    void silinen_tanim_gonderilen_teklifi_bozmaz();
    void durum_gecisleri();
    void suresi_dolar();
    void satisa_bir_kez_donusur_iptalde_geri_doner();
    void aday_musteri_once_cari_ister();
    void kopya_yeni_taslaktir();
    void liste_ve_arama();
    void yedek_yeni_dosyalari_tasir();
    void pdf_fiyat_var_maliyet_yok();
    void fiyatsiz_satir_pdfi_engeller();
    void bozuk_dosyalar_okunur();
    void uzun_teklif_sayfalara_boler();

  private:
    // Held by pointer so that init() can build a new data folder for each test and cleanup() can
    // remove it at a known moment.
    std::unique_ptr<GeciciVeri> m_v;
    std::unique_ptr<saat::SabitSaat> m_saat;
};

void TstTeklifler::init()
{
    // The clock is fixed before anything is written, so the dates stored by the first save already
    // belong to 02.01.2027.
    m_saat = std::make_unique<saat::SabitSaat>(QDateTime(QDate(2027, 1, 2), QTime(10, 0)));
    m_v = std::make_unique<GeciciVeri>();
    // Without stored definitions the names in ornek() would find no machine or paper to copy on
    // saving.
    QVERIFY(tanimlari_kaydet(m_v->veri(), tanimlar()).ok());
}

void TstTeklifler::cleanup()
{
    // Taken down in the reverse order of init(): the folder goes while the fixed clock is still in
    // place.
    m_v.reset();
    m_saat.reset();
}

// Covers the three states of the counter: absent, behind the stored quotes, and unreadable.
void TstTeklifler::numaralar_kullanilani_atlar()
{
    const QString k = m_v->veri();
    QCOMPARE(teklif_no_uret(k).deger, QStringLiteral("TK000001"));
    // The file holds the next number to give out, not the last one given.
    QCOMPARE(m_v->oku(QString::fromLatin1(anahtar::sayac_dosyasi)), QByteArray("2"));
    // A restored older counter must not hand out a number a stored quote has.
    Teklif t = ornek();
    // Setting the number by hand places a quote exactly where the counter points. The next number
    // must then skip to 3, or two quotes would share TK000002.
    t.teklif_no = QStringLiteral("TK000002");
    QVERIFY(teklif_kaydet(k, t).ok());
    QCOMPARE(teklif_no_uret(k).deger, QStringLiteral("TK000003"));
    // With an unreadable counter no number is given at all. Starting again from 1 could repeat a
    // number already printed on a customer's quote.
    m_v->yaz(QString::fromLatin1(anahtar::sayac_dosyasi), "bozuk");
    const depo::Deger<QString> no = teklif_no_uret(k);
    QVERIFY(!no.ok());
    QVERIFY(no.deger.isEmpty());
    QVERIFY(no.sonuc.metin.startsWith(QStringLiteral("Teklif numarası sayacı okunamadı")));
}

void TstTeklifler::kaydet_ve_oku()
{
    const QString k = m_v->veri();
    // The number is empty before the save and is filled into the same object by it, which is why
    // the next lines can use t.teklif_no.
    Teklif t = ornek();
    QVERIFY(teklif_kaydet(k, t).ok());
    QCOMPARE(t.teklif_no, QStringLiteral("TK000001"));
    const auto o = teklif_yukle(k, t.teklif_no);
    QVERIFY(o);
    QCOMPARE(o->satirlar.size(), size_t(2));
    const IsSatiri& is = o->satirlar[0].is;
    // One price is kept for each quantity of the line, in the same order, so index 0 belongs to
    // 2.000 and index 1 to 5.000.
    QCOMPARE(is.fiyatlar.size(), size_t(2));
    // The costed price 1.904,16 is offered as its unit price at a sale line's precision times the
    // quantity, so the quote, its PDF line and the sale made from it show the same total.
    QCOMPARE(is.fiyatlar[0].birim_fiyat, D("0.9521"));
    // 1904,16 / 2000 = 0,95208 is rounded to four decimals as 0,9521, and 0,9521 x 2000 gives
    // 1904,20. The offered total may therefore differ by a few kuruş from the costed one.
    QCOMPARE(is.fiyatlar[0].fiyat, D("1904.20"));
    for (const MiktarFiyati& f : is.fiyatlar)
        QCOMPARE((f.birim_fiyat * Decimal::from_int(f.miktar)).rounded(2), f.fiyat);
    // The copies of the definitions came in with the save.
    QCOMPARE(is.makine.hiz, 6000LL);
    // Both copies were empty apart from the name before the save, so these values can only have
    // come from the stored definitions.
    QCOMPARE(is.kagit.fiyat, D("3"));
    // The second argument is the index of the quantity: 1904,20 for 2.000 flyers plus the stock
    // line of 250.
    QCOMPARE(toplam(*o, 0), D("2154.20"));
    // The text is built from the line's fields. 148 x 210 is named A5, and the paper's weight is
    // written ahead of its lower-cased name.
    QCOMPARE(is_tanimi_metni(is, 5000), QStringLiteral("5.000 adet A5 broşür, 4+0 renk, 115 gr kuşe parlak"));
    // A name that gives the size itself keeps it once.
    IsSatiri adli = is;
    // The size is looked for in the name regardless of case, so both spellings stay as typed and
    // "A5" is not put in front again.
    for (const char* ad : {"A5 broşür", "a5 broşür"}) {
        adli.urun_adi = QString::fromUtf8(ad);
        QCOMPARE(is_tanimi_metni(adli, 5000),
                 QStringLiteral("5.000 adet ") + adli.urun_adi + QStringLiteral(", 4+0 renk, 115 gr kuşe parlak"));
    }
    // "A5X" begins with the same letters but is a different word, so the size is still added. A
    // plain search for "A5" would wrongly drop it.
    adli.urun_adi = QStringLiteral("A5X broşür");
    QVERIFY(is_tanimi_metni(adli, 10).startsWith(QStringLiteral("10 adet A5 A5X broşür")));
    // Stored money is exact decimal text.
    const Json kayit = m_v->oku_json(QString::fromLatin1(anahtar::teklif_dosyasi))[0];
    // The text drops the trailing zero of 2154,20. Storing strings instead of JSON numbers keeps
    // the amounts free of binary rounding.
    QCOMPARE(kayit[anahtar::tutar].get<std::string>(), std::string("2154.2"));
    QCOMPARE(kayit[anahtar::satirlar][0][anahtar::fiyatlar][0][anahtar::fiyat].get<std::string>(),
             std::string("1904.2"));
}

void TstTeklifler::gonderilen_fiyatlar_donar()
{
    const QString k = m_v->veri();
    // Two equal quotes are saved under the same rates, and only one is sent, so any later
    // difference between them comes from the state alone.
    Teklif taslak = ornek(), gonderilen = ornek();
    QVERIFY(teklif_kaydet(k, taslak).ok());
    QVERIFY(teklif_kaydet(k, gonderilen).ok());
    QVERIFY(durum_degistir(k, gonderilen, QString::fromUtf8(anahtar::gonderildi), saat::bugun()).ok());

    // Doubling the hourly rate and raising the paper would change the price clearly: 608 + 600 +
    // 934,67 = 2142,67 of cost, and the offered price becomes 2678,40 instead of 1904,20.
    UretimTanimlari yeni = tanimlar();
    yeni.makineler[0].saatlik_ucret = D("2000");
    yeni.kagitlar[0].fiyat = D("4");
    QVERIFY(tanimlari_kaydet(k, yeni).ok());

    // The sent quote keeps its figures and its copies; a draft follows the new rates when saved.
    const auto g = teklif_yukle(k, gonderilen.teklif_no);
    QCOMPARE(g->satirlar[0].is.fiyatlar[0].fiyat, D("1904.20"));
    QCOMPARE(g->satirlar[0].is.makine.saatlik_ucret, D("1000"));
    // Saving needs an object it may write to, so the loaded quote is copied first. The refusal is
    // a warning and not an error, and the stored figures are read again to show that nothing
    // changed.
    Teklif kopya = *g;
    const IslemSonucu r = teklif_kaydet(k, kopya);
    QCOMPARE(r.tur, SonucTuru::Uyari);
    QVERIFY(r.metin.contains(QStringLiteral("değiştirilemez")));
    QCOMPARE(teklif_yukle(k, gonderilen.teklif_no)->satirlar[0].is.fiyatlar[0].fiyat, D("1904.20"));

    // The draft is loaded and saved with no edit at all; the save by itself is what brings in the
    // new rates.
    Teklif t = *teklif_yukle(k, taslak.teklif_no);
    QVERIFY(teklif_kaydet(k, t).ok());
    // Only the direction is tested, so the check does not depend on the exact new rates.
    QVERIFY(D("1904.20") < t.satirlar[0].is.fiyatlar[0].fiyat);
}

void TstTeklifler::silinen_tanim_gonderilen_teklifi_bozmaz()
{
    const QString k = m_v->veri();
    Teklif t = ornek();
    QVERIFY(teklif_kaydet(k, t).ok());
    QVERIFY(durum_degistir(k, t, QString::fromUtf8(anahtar::gonderildi), saat::bugun()).ok());
    // Saving an empty set removes the machine, the paper, the finishing and the plate price
    // together.
    QVERIFY(tanimlari_kaydet(k, UretimTanimlari()).ok());
    const auto g = teklif_yukle(k, t.teklif_no);
    QVERIFY(g);
    QVERIFY(!fiyatsiz_var(*g));
    QCOMPARE(g->satirlar[0].is.makine.ad, QStringLiteral("SM 74"));
    // Index 1 is the 5.000 quantity. The loaded total has to equal the one computed before the
    // definitions were removed.
    QCOMPARE(toplam(*g, 1), toplam(t, 1));
    const QString pdf = m_v->yol(QStringLiteral("t.pdf"));
    // The PDF is written from the loaded quote, so this also shows that printing does not need the
    // definitions.
    QVERIFY(teklif_pdf_yaz(*g, pdf, saat::simdi(), 20).ok());
}

// Walks a quote from draft to sent to refused and tries the steps that are not allowed on the way.
// A successful change updates both the object passed in and the file.
void TstTeklifler::durum_gecisleri()
{
    const QString k = m_v->veri();
    const QDate bugun = saat::bugun();
    Teklif t = ornek();
    QVERIFY(teklif_kaydet(k, t).ok());
    IslemSonucu r = durum_degistir(k, t, QString::fromUtf8(anahtar::onaylandi), bugun);
    QCOMPARE(r.metin, QStringLiteral("Yalnız gönderilmiş bir teklif onaylandı olarak işaretlenebilir."));
    QVERIFY(durum_degistir(k, t, QString::fromUtf8(anahtar::gonderildi), bugun).ok());
    QCOMPARE(t.durum, QString::fromUtf8(anahtar::gonderildi));
    // Sending stamps the date passed by the caller onto the quote.
    QCOMPARE(t.gonderim_tarihi, QStringLiteral("02.01.2027"));
    QVERIFY(durum_degistir(k, t, QString::fromUtf8(anahtar::reddedildi), bugun).ok());
    QCOMPARE(teklif_yukle(k, t.teklif_no)->durum, QString::fromUtf8(anahtar::reddedildi));
    // A refused quote is closed to approval; to go on with it the user makes a copy, which starts
    // as a draft.
    r = durum_degistir(k, t, QString::fromUtf8(anahtar::onaylandi), bugun);
    QCOMPARE(r.tur, SonucTuru::Uyari);
    // An empty quote cannot be sent.
    Teklif bos;
    bos.tarih = bugun;
    // An empty draft may be saved, so work can be put aside; the check for lines comes only when
    // it is sent.
    QVERIFY(teklif_kaydet(k, bos).ok());
    QCOMPARE(durum_degistir(k, bos, QString::fromUtf8(anahtar::gonderildi), bugun).metin,
             QStringLiteral("Teklifte satır yok."));
    // Each change that was made left its audit-trail entry, the refused ones none.
    QStringList izler;
    QString durum_farki;
    for (const Json& g : denetim_izi::tumunu_oku(k)) {
        // The trail is shared with other kinds of records, so only the quote entries are collected
        // for the comparison.
        if (g["tur"] != "teklif")
            continue;
        izler << QString::fromStdString(g["anahtar"].get<std::string>() + " " + g["islem"].get<std::string>());
        // Only the first change of state is kept, because the string is filled once and is not
        // empty afterwards.
        for (const Json& a : g["alanlar"])
            if (g["islem"] == "durum" && a["alan"] == "durum" && durum_farki.isEmpty())
                durum_farki =
                    QString::fromStdString(a["eski"].get<std::string>() + " -> " + a["yeni"].get<std::string>());
    }
    // Four entries in the order they happened. The three refused changes, two approvals and the
    // sending of the empty quote, must not appear.
    QCOMPARE(izler, (QStringList{t.teklif_no + " ekle", t.teklif_no + " durum", t.teklif_no + " durum",
                                 bos.teklif_no + " ekle"}));
    QCOMPARE(durum_farki, QStringLiteral("Taslak -> Gönderildi"));
    // The entries are linked to each other, and this checks that the chain still holds after all
    // the writes.
    QVERIFY(denetim_izi::zinciri_dogrula(k).saglam);
}

void TstTeklifler::suresi_dolar()
{
    const QString k = m_v->veri();
    Teklif t = ornek();
    // Counted from 02.01.2027, fifteen days make 17.01.2027 the last valid day, and the quote
    // counts as expired from the 18th.
    t.gecerlilik = 15;
    QVERIFY(teklif_kaydet(k, t).ok());
    QVERIFY(durum_degistir(k, t, QString::fromUtf8(anahtar::gonderildi), saat::bugun()).ok());
    // Reads the list from disk again on each call. Nothing is saved between the two checks below,
    // so the expired state is worked out from the clock when the list is read.
    auto durum = [&] { return liste(k).at(0).durum; };
    saat::ilerlet(15 * 86400); // the last valid day
    QCOMPARE(durum(), QString::fromUtf8(anahtar::gonderildi));
    saat::ilerlet(86400);
    QCOMPARE(durum(), QString::fromUtf8(anahtar::suresi_doldu));
    // The object still says sent, so approval has to test the date as well and not rely on the
    // stored state.
    const IslemSonucu r = durum_degistir(k, t, QString::fromUtf8(anahtar::onaylandi), saat::bugun());
    QVERIFY(r.metin.startsWith(QStringLiteral("Teklifin geçerlilik süresi doldu")));
    // Refusing it is still possible.
    QVERIFY(durum_degistir(k, t, QString::fromUtf8(anahtar::reddedildi), saat::bugun()).ok());
    QCOMPARE(durum(), QString::fromUtf8(anahtar::reddedildi));
}

void TstTeklifler::satisa_bir_kez_donusur_iptalde_geri_doner()
{
    const QString k = m_v->veri();
    // The sale needs an existing account, both for the draft's customer group and for the record
    // that is written to the account.
    hesap_ekle(*m_v);
    Teklif t = ornek();
    QVERIFY(teklif_kaydet(k, t).ok());
    SatisTaslagi d;
    // The quote is still a draft here; a sale draft is made only from an approved one, so two
    // state changes follow before the next attempt.
    QCOMPARE(satis_taslagi(k, t, 0, 20, d).metin,
             QStringLiteral("Yalnız onaylanmış bir teklif satışa dönüştürülebilir."));
    QVERIFY(durum_degistir(k, t, QString::fromUtf8(anahtar::gonderildi), saat::bugun()).ok());
    QVERIFY(durum_degistir(k, t, QString::fromUtf8(anahtar::onaylandi), saat::bugun()).ok());

    // The second quantity: one line per job, unit "Adet", the unit price, the VAT rate.
    QVERIFY(satis_taslagi(k, t, 1, 20, d).ok());
    QCOMPARE(d.cari_kodu, QStringLiteral("CARI00001"));
    QCOMPARE(d.grup, QStringLiteral("Müşteri"));
    QCOMPARE(d.satirlar.size(), size_t(2));
    const satis::Satir& is = d.satirlar[0];
    QCOMPARE(is.stok_adi, QStringLiteral("5.000 adet A5 broşür, 4+0 renk, 115 gr kuşe parlak"));
    QCOMPARE(is.birim, QStringLiteral("Adet"));
    // The quantity is a double in the sale line, unlike the whole number in the quote, hence the
    // comparison with 5000.0.
    QCOMPARE(is.miktar, 5000.0);
    QCOMPARE(is.kdv, 20LL);
    // The price must keep as many decimals as the unit price needs. Cut to two, 0,545 would become
    // 0,55 or 0,54, and 5.000 pieces would no longer come to 2725.
    QCOMPARE(is.fiyat, money::para_metni_sabit_hane(t.satirlar[0].is.fiyatlar[1].birim_fiyat,
                                                    fiyat_hanesi(t.satirlar[0].is.fiyatlar[1].birim_fiyat)));
    QCOMPARE(d.satirlar[1].stok_kodu, QStringLiteral("GRF1"));
    QCOMPARE(d.vade, std::optional<QDate>(saat::bugun())); // no term on the account or in the settings

    QCOMPARE(satisa_kaydet(k, d, QStringLiteral("SN000007")), QStringLiteral("SN000007"));
    // The sale's job line bills exactly what the quote offered for that quantity.
    const Json satir0 = satis::satir_kaydi(d.satirlar[0]);
    // Both sides are turned into a double before the comparison, as the sale record stores its
    // amount as a number. For this line it is 5.000 x 0,545 = 2725,00.
    QCOMPARE(money::yuvarla_cift(satir0["tutar"].get<double>()),
             money::duz_sayi_oku(QString::fromStdString(t.satirlar[0].is.fiyatlar[1].fiyat.to_string(2))).value());
    // The list names the sale that used the quote, so the user can find it from there.
    QCOMPARE(liste(k).at(0).durum, QStringLiteral("Satışa Dönüştü (SN000007)"));
    // The object in memory still says approved, so the refusal must come from looking at the
    // stored sales. Asking for the other quantity, index 0, makes no difference.
    QCOMPARE(satis_taslagi(k, t, 0, 20, d).metin, QStringLiteral("Bu teklif zaten SN000007 satışına dönüştürüldü."));
    // A second window that took its draft before the first sale was saved is refused by the save
    // itself, under the locks of the change; nothing is written.
    const QByteArray satislar_once = m_v->oku("satis_kayitlari.json");
    QCOMPARE(satisa_kaydet(k, d, QStringLiteral("SN000008")),
             QStringLiteral("Satış kaydedilmedi:\nBu teklif zaten SN000007 satışına dönüştürüldü."));
    // The refused save must leave the sales file exactly as it was, with no half-written second
    // sale.
    QCOMPARE(m_v->oku("satis_kayitlari.json"), satislar_once);
    // The saved sale keeps the quote's number, also through a reopen and save.
    const auto acilan = satis::satisi_ac(k, QStringLiteral("SN000007"));
    QCOMPARE(acilan.satis.teklif_no, t.teklif_no);

    // No call changes the quote itself here. Cancelling the sale is enough for the list to show it
    // as approved and for a new draft to be allowed.
    QVERIFY(satis::iptal_et(k, QStringLiteral("CARI00001"), QStringLiteral("SN000007")).sonuc.ok());
    QCOMPARE(liste(k).at(0).durum, QString::fromUtf8(anahtar::onaylandi));
    QVERIFY(satis_taslagi(k, t, 0, 20, d).ok());
}

void TstTeklifler::aday_musteri_once_cari_ister()
{
    const QString k = m_v->veri();
    hesap_ekle(*m_v);
    // A prospective customer has a typed name but no account code. Such a quote can be saved, sent
    // and approved; only the step to a sale asks for the account.
    Teklif t = ornek(QString());
    t.unvan.clear();
    t.musteri = QStringLiteral("Ayşe Yılmaz");
    QVERIFY(teklif_kaydet(k, t).ok());
    QVERIFY(durum_degistir(k, t, QString::fromUtf8(anahtar::gonderildi), saat::bugun()).ok());
    QVERIFY(durum_degistir(k, t, QString::fromUtf8(anahtar::onaylandi), saat::bugun()).ok());
    SatisTaslagi d;
    QCOMPARE(satis_taslagi(k, t, 0, 20, d).metin, QStringLiteral("Satışa dönüştürmek için önce bir cari hesap seçin."));
    // An unknown code is refused with a message, so a quote cannot point to an account that does
    // not exist.
    QCOMPARE(cari_ata(k, t, QStringLiteral("CARI99999")).metin, QStringLiteral("Cari hesap bulunamadı: CARI99999"));
    QVERIFY(cari_ata(k, t, QStringLiteral("CARI00001")).ok());
    // Read back from the file, which shows that the assignment is stored at once and needs no
    // separate save.
    QCOMPARE(teklif_yukle(k, t.teklif_no)->cari_kodu, QStringLiteral("CARI00001"));
    // Assigning the account must not reopen the quote: the approval stays, and the sale draft can
    // follow directly.
    QCOMPARE(t.durum, QString::fromUtf8(anahtar::onaylandi));
    QVERIFY(satis_taslagi(k, t, 0, 20, d).ok());
    // The quote's own title was cleared above, so this name can only come from the account.
    QCOMPARE(d.unvan, QStringLiteral("Işık Matbaacılık"));
}

void TstTeklifler::kopya_yeni_taslaktir()
{
    const QString k = m_v->veri();
    Teklif t = ornek();
    QVERIFY(teklif_kaydet(k, t).ok());
    QVERIFY(durum_degistir(k, t, QString::fromUtf8(anahtar::gonderildi), saat::bugun()).ok());
    QVERIFY(durum_degistir(k, t, QString::fromUtf8(anahtar::reddedildi), saat::bugun()).ok());
    // Forty days pass the validity of the first quote, so a copy that kept the old date would
    // already be expired.
    saat::ilerlet(40 * 86400);
    UretimTanimlari yeni = tanimlar();
    yeni.kagitlar[0].fiyat = D("4");
    QVERIFY(tanimlari_kaydet(k, yeni).ok());
    Teklif kopya;
    // The copy is saved under its own number as part of the call, and it is priced with the
    // definitions of the day.
    QVERIFY(kopyala(k, t, kopya).ok());
    QCOMPARE(kopya.teklif_no, QStringLiteral("TK000002"));
    QCOMPARE(kopya.durum, QString::fromUtf8(anahtar::taslak));
    QCOMPARE(kopya.tarih, saat::bugun());
    QCOMPARE(kopya.satirlar.size(), t.satirlar.size());
    // 152 parent sheets at 4 instead of 3: 152 more of cost, x 1,25.
    QCOMPARE(kopya.satirlar[0].is.fiyatlar[0].fiyat, D("2094.20"));
    // The source quote must keep its state; copying a refused quote does not revive it.
    QCOMPARE(teklif_yukle(k, t.teklif_no)->durum, QString::fromUtf8(anahtar::reddedildi));
}

void TstTeklifler::liste_ve_arama()
{
    const QString k = m_v->veri();
    // One quote has an account and the other only a typed customer name, so the list has to fill
    // its customer column from either source.
    Teklif a = ornek(), b = ornek(QString());
    b.unvan.clear();
    b.musteri = QStringLiteral("Ayşe Yılmaz");
    QVERIFY(teklif_kaydet(k, a).ok());
    QVERIFY(teklif_kaydet(k, b).ok());
    const auto l = liste(k);
    QCOMPARE(l.size(), size_t(2));
    // The newest quote comes first, which puts b ahead of a.
    QCOMPARE(l[0].teklif_no, QStringLiteral("TK000002"));
    QCOMPARE(l[0].musteri, QStringLiteral("Ayşe Yılmaz"));
    QCOMPARE(l[1].musteri, QStringLiteral("Işık Matbaacılık"));
    // The amount is the total for the first quantity, 1904,20 + 250, although the quote offers
    // two.
    QCOMPARE(l[1].tutar, QStringLiteral("2.154,20 TL"));
    QCOMPARE(l[1].tarih, QStringLiteral("02.01.2027"));
    QCOMPARE(l[1].durum, QStringLiteral("Taslak"));
    QCOMPARE(ara(l, QStringLiteral("ışık")).size(), size_t(1));
    QCOMPARE(ara(l, QStringLiteral("AYŞE")).at(0).teklif_no, QStringLiteral("TK000002"));
    // Part of a quote number is enough to match, so this finds both quotes.
    QCOMPARE(ara(l, QStringLiteral("tk00000")).size(), size_t(2));
    QCOMPARE(ara(l, QStringLiteral("yok")).size(), size_t(0));
}

void TstTeklifler::yedek_yeni_dosyalari_tasir()
{
    const QString k = m_v->veri();
    Teklif t = ornek();
    QVERIFY(teklif_kaydet(k, t).ok());
    // The bytes of both files are kept before the backup, so the restore can be compared exactly
    // and not merely by meaning.
    const QByteArray teklifler = m_v->oku(QString::fromLatin1(anahtar::teklif_dosyasi));
    const QByteArray tanimlar_ = m_v->oku(QString::fromLatin1(anahtar::tanim_dosyasi));
    const QString klasor = m_v->kok() + QStringLiteral("/yedekler");
    const yedek::ArsivSonucu a = yedek::make_backup_ydk(klasor, QStringLiteral("Test"), k);
    QVERIFY2(a.ok(), qPrintable(a.hata));
    // One file is deleted and the other overwritten, so the restore must both create a missing
    // file and replace an existing one.
    QFile::remove(m_v->yol(QString::fromLatin1(anahtar::teklif_dosyasi)));
    QVERIFY(tanimlari_kaydet(k, UretimTanimlari()).ok());
    const IslemSonucu geri = yedek::dosyalari_geri_yaz(a.yol, k);
    QVERIFY2(geri.ok(), qPrintable(geri.metin));
    QCOMPARE(m_v->oku(QString::fromLatin1(anahtar::teklif_dosyasi)), teklifler);
    QCOMPARE(m_v->oku(QString::fromLatin1(anahtar::tanim_dosyasi)), tanimlar_);
    // Loading through the normal reader confirms that the restored definitions are usable, not
    // just equal in bytes.
    QCOMPARE(tanimlari_yukle(k).makineler.size(), size_t(1));
}

void TstTeklifler::pdf_fiyat_var_maliyet_yok()
{
    const QString k = m_v->veri();
    Teklif t = ornek();
    // Adds lamination to one side: 304 sheets at 0,50 raise the cost by 152. The expected amounts
    // below are therefore taken from the saved quote and not written as constants.
    t.satirlar[0].is.is.mucellit.push_back({tanimlar().mucellitler[0], 1});
    QVERIFY(teklif_kaydet(k, t).ok());
    const QString pdf = m_v->yol(QStringLiteral("teklif.pdf"));
    const IslemSonucu r = teklif_pdf_yaz(t, pdf, saat::simdi(), 20);
    QVERIFY2(r.ok(), qPrintable(r.metin));
    test_support::pdf_kopyasini_birak(pdf);
    const QString metin = test_support::pdf_metni(pdf, true);
    const MiktarFiyati& f2 = t.satirlar[0].is.fiyatlar[0];
    const MiktarFiyati& f5 = t.satirlar[0].is.fiyatlar[1];
    // The validity of 15 days is not set in ornek(), so the line expected here also fixes the
    // default and its last day, 17.01.2027.
    for (const QString& s :
         {QStringLiteral("TEKLİF"), QStringLiteral("Teklif No: TK000001"), QStringLiteral("Işık Matbaacılık"),
          QStringLiteral("2.000 adet A5 broşür, 4+0 renk, 115 gr kuşe parlak, selefonlu"),
          QStringLiteral("5.000 adet A5 broşür"), money::para_metni_sabit_hane(f2.fiyat, 2),
          money::para_metni_sabit_hane(f5.fiyat, 2),
          money::para_metni_sabit_hane(f2.birim_fiyat, fiyat_hanesi(f2.birim_fiyat)), QStringLiteral("Grafik tasarım"),
          QStringLiteral("250,00 TL"), QStringLiteral("KDV dahil değildir"),
          QStringLiteral("Geçerlilik: 15 gün (17.01.2027 tarihine kadar)"),
          QStringLiteral("Teslim süresi 3 iş günüdür.")})
        QVERIFY2(metin.contains(s), qPrintable(s + QStringLiteral(" yok:\n") + metin));
    // No cost figure of any kind: not the word, not the machine or paper amounts.
    QVERIFY(!metin.contains(QStringLiteral("Maliyet"), Qt::CaseInsensitive));
    QVERIFY(!metin.contains(QStringLiteral("467,33")));
    QVERIFY(!metin.contains(QStringLiteral("1.523,33")));
    QVERIFY(!metin.contains(QStringLiteral("Kâr")));
    // Several quantities: no single total is claimed.
    QVERIFY(!metin.contains(QStringLiteral("Genel Toplam")));
    QCOMPARE(test_support::pdf_sayfa_sayisi(pdf), 1);
}

void TstTeklifler::fiyatsiz_satir_pdfi_engeller()
{
    const QString k = m_v->veri();
    UretimTanimlari f = tanimlar();
    // An empty price makes the paper unpriced. The quote is still accepted by the save, so the
    // missing price can be filled in later.
    f.kagitlar[0].fiyat = Decimal();
    QVERIFY(tanimlari_kaydet(k, f).ok());
    Teklif t = ornek();
    QVERIFY(teklif_kaydet(k, t).ok());
    QVERIFY(fiyatsiz_var(t));
    const QString pdf = m_v->yol(QStringLiteral("teklif.pdf"));
    const IslemSonucu r = teklif_pdf_yaz(t, pdf, saat::simdi(), 20);
    QCOMPARE(r.baslik, QStringLiteral("Teklif PDF"));
    QCOMPARE(r.metin, QStringLiteral("Fiyatsız satırı olan teklifin PDF'i oluşturulamaz."));
    // The refusal must come before the file is opened; an empty or partial PDF must not be left
    // behind.
    QVERIFY(!QFile::exists(pdf));
    // Sending has its own check for the same condition, with its own message, so a quote cannot go
    // out unpriced by skipping the PDF.
    QCOMPARE(durum_degistir(k, t, QString::fromUtf8(anahtar::gonderildi), saat::bugun()).metin,
             QStringLiteral("Fiyatsız satırı olan teklif gönderilemez."));
}

void TstTeklifler::bozuk_dosyalar_okunur()
{
    const QString k = m_v->veri();
    const QString teklifler = QString::fromLatin1(anahtar::teklif_dosyasi);
    const QString tanim = QString::fromLatin1(anahtar::tanim_dosyasi);
    // Both files get the same damaged bytes in each round. The results are mostly ignored, since
    // the point is that reading returns at all and yields at most one quote.
    for (const auto& [ad, bayt] : test_support::bozuk_icerikler()) {
        m_v->yaz(teklifler, bayt);
        m_v->yaz(tanim, bayt);
        QVERIFY2(liste(k).size() <= 1, qPrintable(ad));
        (void)teklif_yukle(k, QStringLiteral("TK000001"));
        (void)tanimlari_yukle(k);
    }
    // Records of the wrong shape and absurd values read without a crash and cost nothing absurd.
    m_v->yaz(teklifler, R"([{"teklif_no": "TK000001", "tarih": 5, "gecerlilik_gun": "x", "durum": null,
        "satirlar": [{"tur": "is", "miktarlar": ["abc", 1e30, -5, 2000], "en": {}, "boy": "1e30",
        "on_renk": 99999999999, "fire": "150", "makine": "SM", "kagit": [], "mucellit": [5, {"adet": "x"}],
        "fiyatlar": 7}, {"tur": "stok", "fiyat": "1e40", "miktar": true}, 3]}, "metin", {"teklif_no": 12}])");
    m_v->yaz(tanim,
             R"({"kalip_fiyati": "1e300", "makineler": [{"hiz": 1e300, "renk_unitesi": -4}, 3], "kagitlar": {}})");
    const auto l = liste(k);
    // Of the three entries the bare text is dropped. The record whose number is 12 instead of a
    // text still counts as a quote, so two remain.
    QCOMPARE(l.size(), size_t(2));
    const auto t = teklif_yukle(k, QStringLiteral("TK000001"));
    QVERIFY(t);
    QCOMPARE(t->satirlar.size(), size_t(2));
    // The text, the 1e30 and the negative quantity are each left out, and the one usable value
    // stays in the list.
    QCOMPARE(t->satirlar[0].is.miktarlar, (std::vector<long long>{2000}));
    QVERIFY(fiyatsiz_var(*t));
    Teklif kopya = *t;
    // Run with no definitions on values such as a waste of 150 and a huge colour count; it has no
    // result to compare and only has to return.
    fiyatlari_hesapla(kopya, nullptr);
    const UretimTanimlari f = tanimlari_yukle(k);
    QCOMPARE(f.makineler.size(), size_t(1));
    // A price far outside the usable range is read as zero, which counts as not priced, so it
    // cannot enter a calculation.
    QVERIFY(f.kalip_fiyati.is_zero());
    IslemSonucu r = teklif_pdf_yaz(*t, m_v->yol(QStringLiteral("x.pdf")), saat::simdi(), 20);
    QCOMPARE(r.tur, SonucTuru::Uyari);
    // Saving over a quotes file that cannot be read is refused and leaves it as it is.
    m_v->yaz(teklifler, "[{\"teklif_no\": ");
    // The number is set by hand so that the save goes straight to the damaged quotes file without
    // depending on the counter.
    Teklif yeni = ornek();
    yeni.teklif_no = QStringLiteral("TK000009");
    r = teklif_kaydet(k, yeni);
    QVERIFY(!r.ok());
    // The result names the damaged file, so the caller can tell the user which one it is.
    QVERIFY(!r.bozuk_dosya.isEmpty());
    QCOMPARE(m_v->oku(teklifler), QByteArray("[{\"teklif_no\": "));
}

void TstTeklifler::uzun_teklif_sayfalara_boler()
{
    const QString k = m_v->veri();
    Teklif t = ornek();
    // The line is copied out before the list is cleared; a reference into the list would be left
    // dangling.
    const TeklifSatiri is = t.satirlar[0];
    t.satirlar.clear();
    for (int i = 0; i < 40; ++i) {
        TeklifSatiri s = is;
        // Each job gets its own number in its name, so every line can be looked for separately in
        // the finished PDF.
        s.is.urun_adi = QStringLiteral("broşür %1").arg(i + 1);
        s.is.miktarlar = {1000, 2000, 5000};
        t.satirlar.push_back(s);
    }
    // Ten characters repeated 200 times make a note of 2.000 characters, long enough to test
    // wrapping after the table.
    t.not_ = QStringLiteral("Uzun not. ").repeated(200);
    QVERIFY(teklif_kaydet(k, t).ok());
    const QString pdf = m_v->yol(QStringLiteral("uzun.pdf"));
    QVERIFY(teklif_pdf_yaz(t, pdf, saat::simdi(), 20).ok());
    // Forty jobs with three quantities each are 120 offers. Only a lower limit is set, so small
    // changes in the layout do not break the test.
    QVERIFY(test_support::pdf_sayfa_sayisi(pdf) >= 3);
    const QString metin = test_support::pdf_metni(pdf);
    // The comma after the number matters: without it "broşür 1" would also be found inside "broşür
    // 10", and a lost line could go unnoticed.
    for (int i = 1; i <= 40; ++i)
        QVERIFY2(metin.contains(QStringLiteral("5.000 adet A5 broşür %1,").arg(i)), qPrintable(QString::number(i)));
    // Every word lies inside the margins of its page.
    for (const test_support::PdfKelime& w : test_support::pdf_kelimeleri(pdf))
        QVERIFY2(w.y2 <= w.sayfa_boy - 40 && w.y1 >= 25 && w.x1 >= 35 && w.x2 <= w.sayfa_en - 35,
                 qPrintable(QStringLiteral("%1 (%2, %3)").arg(w.metin).arg(w.x1).arg(w.y1)));
}

// An application object is created but no GUI one, so the test, PDF output included, runs without
// a display.
QTEST_GUILESS_MAIN(TstTeklifler)
#include "tst_teklifler.moc"
