// Overdue items, the reminder letter, the late-payment charge and the reminder at start.
#include "reports/vadesi_gecen.h"
#include "common/json_file.h"
#include "common/money.h"
#include "common/paths.h"
#include "common/settings.h"
#include "common/text.h"
#include "sales/satis_anahtarlar.h"
#include "sales/satis_hesap.h"
#include "sales/satis_kayitlari.h"
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <map>

namespace rapor {

namespace {

QString kalem_no(const GecikenKalem& k)
{
    return QString::fromStdString(k.kalem.belge_no);
}

} // namespace

// Filters the accounts in chunks that may run side by side. Each account writes only to its own
// slot of parcada, so no lock is needed, and joining the slots in account order gives the same
// list however the chunks are scheduled.
std::vector<GecikenKalem> geciken_kalemler(const std::vector<vade::HesapHareketleri>& hesaplar,
                                           const GecikmeKriteri& kriter)
{
    const bool hepsi = tumu_mu(kriter.arama);
    // Folded once here and only read by the chunks; the code and title are folded the same way
    // before they are compared.
    const QString aranan = arama_katla(kriter.arama.trimmed());
    std::vector<std::vector<GecikenKalem>> parcada(hesaplar.size());
    const std::vector<Parca> p = parcalar(hesaplar.size());
    paralel::yan_yana(p.size(), [&](size_t i) {
        for (size_t j = p[i].first; j < p[i].second; ++j) {
            const vade::HesapHareketleri& h = hesaplar[j];
            // A code must match in full, a title only in part: a search for "120" finds the
            // account coded 120 but not 120.01, unless the title of the latter contains 120.
            if (!hepsi && arama_katla(h.kod) != aranan && !arama_katla(h.unvan).contains(aranan))
                continue;
            for (const vade::Kalem& k : vade::acik_kalemler(h.hareketler, kriter.gun).kalemler) {
                int g = 0;
                // An item for which no delay can be worked out is skipped, and so is one not yet
                // due, even if en_az_gun is negative. Both limits are inclusive: with en_az_gun
                // 30, an item 29 days late is dropped and one 30 days late is kept; with 0, an
                // item due on the day itself stays.
                if (!vade::gecikme(k, kriter.gun, vade::Esas::Vade, &g) || g < 0 || g < kriter.en_az_gun ||
                    k.kalan < kriter.en_az_tutar)
                    continue;
                parcada[j].push_back({h.kod, h.unvan, h.grup, k, g});
            }
        }
    });
    std::vector<GecikenKalem> v;
    for (auto& l : parcada)
        for (GecikenKalem& k : l)
            v.push_back(std::move(k));
    // Longest delay first, then by account code. The sort is stable, so items of one account with
    // equal delay keep the order in which acik_kalemler gave them.
    std::stable_sort(v.begin(), v.end(), [](const GecikenKalem& a, const GecikenKalem& b) {
        if (a.gecikme != b.gecikme)
            return a.gecikme > b.gecikme;
        return a.kod < b.kod;
    });
    return v;
}

// Loads the movements of all accounts in the folder first; the criteria narrow the result only
// afterwards, so a narrow search still reads everything.
std::vector<GecikenKalem> geciken_kalemler(const QString& klasor, const GecikmeKriteri& kriter)
{
    return geciken_kalemler(vade::tum_hesap_hareketleri(klasor), kriter);
}

QStringList geciken_basliklari()
{
    return {QStringLiteral("Cari"), QStringLiteral("Belge No"),      QStringLiteral("Tarih"),
            QStringLiteral("Vade"), QStringLiteral("Gecikme (Gün)"), QStringLiteral("Kalan")};
}

// Cells follow the order of geciken_basliklari; a column added or moved in one must change in the
// other too.
Tablo geciken_tablosu(const std::vector<GecikenKalem>& kalemler)
{
    Tablo t;
    t.reserve(kalemler.size());
    for (const GecikenKalem& k : kalemler)
        t.push_back({k.kod + QStringLiteral(" - ") + k.unvan, kalem_no(k), vade::tarih_metni(k.kalem.tarih),
                     vade::tarih_metni(k.kalem.vade), QString::number(k.gecikme), vade::kurus_metni(k.kalem.kalan)});
    return t;
}

Sonuclu<int> gun_filtresi_oku(const QString& metin)
{
    return vade::vade_gunu_oku(metin, QStringLiteral("En Az Gecikme (Gün):"), 0);
}

// Turns the typed minimum into whole kuruş, the unit in which kalan is compared. Text that is not
// a number and negative amounts give a warning instead of a value; zero is accepted.
Sonuclu<long long> tutar_filtresi_oku(const QString& metin)
{
    const std::optional<double> v = satis::sayi_denetle(metin);
    if (!v || *v < 0)
        return Sonuclu<long long>::uyari(QStringLiteral("Uyarı"),
                                         QStringLiteral("En Az Tutar: geçerli bir tutar olmalıdır."));
    // The amount passes through rounded money text, so the kuruş come from decimal digits and not
    // from multiplying a binary fraction. The added quotes give kurus_oku a JSON string, as it
    // also receives dumped JSON in vade_farki_hesapla.
    return Sonuclu<long long>::tamam(
        vade::kurus_oku('"' + money::para_metni_yuvarla_cift(*v, false).toStdString() + '"'));
}

// Copies one account's items in their existing order. The code is compared exactly, without the
// folding used by the search.
std::vector<GecikenKalem> hesabin_kalemleri(const std::vector<GecikenKalem>& kalemler, const QString& kod)
{
    std::vector<GecikenKalem> v;
    for (const GecikenKalem& k : kalemler)
        if (k.kod == kod)
            v.push_back(k);
    return v;
}

// ---- Reminder letter ----

IslemSonucu hatirlatma_pdf(const QString& hedef, const std::vector<GecikenKalem>& kalemler, const QDate& gun,
                           const QString& firma)
{
    const pdf::YaziTipi f = rapor_fontu();
    const double W = pdf::A4_GENISLIK, H = pdf::A4_YUKSEKLIK;
    const double sol = 60, sag = W - 60;
    pdf::Belge b(hedef);
    b.sayfa_ekle(W, H);
    // PDF coordinates grow upwards, so y starts 60 below the top edge and each step down the page
    // subtracts from it.
    double y = H - 60;
    b.yazi_tipi(f, 14);
    b.orta_yaz(W / 2, y, firma);
    const QString adres =
        settings::company_line({QStringLiteral("adres"), QStringLiteral("ilce"), QStringLiteral("il")});
    const QString telefon = settings::company_line({QStringLiteral("telefon")});
    b.yazi_tipi(f, 9);
    // The address and telephone lines move y only when they are printed, so a missing one leaves
    // no gap in the letterhead.
    if (!adres.isEmpty()) {
        y -= 14;
        b.orta_yaz(W / 2, y, adres);
    }
    if (!telefon.isEmpty()) {
        y -= 12;
        b.orta_yaz(W / 2, y, QStringLiteral("Tel: ") + telefon);
    }
    y -= 10;
    b.cizgi(sol, y, sag, y);
    y -= 24;
    b.yazi_tipi(f, 10);
    b.sag_yaz(sag, y, QStringLiteral("Tarih: ") + vade::tarih_metni(gun));
    // Name and code are taken from the first item alone, so the list must belong to one account,
    // as hesabin_kalemleri returns it. An empty list still yields a letter, with both left blank
    // and a zero total.
    const QString unvan = kalemler.empty() ? QString() : kalemler.front().unvan;
    const QString kod = kalemler.empty() ? QString() : kalemler.front().kod;
    b.yaz(sol, y, QStringLiteral("Sayın ") + unvan);
    y -= 14;
    b.yazi_tipi(f, 9);
    b.yaz(sol, y, QStringLiteral("Cari Kodu: ") + kod);
    y -= 30;
    b.yazi_tipi(f, 12);
    b.orta_yaz(W / 2, y, QStringLiteral("ÖDEME HATIRLATMASI"));
    y -= 26;

    long long toplam = 0;
    for (const GecikenKalem& k : kalemler)
        toplam += k.kalem.kalan;
    const QString metin = QStringLiteral("Kayıtlarımıza göre aşağıda listelenen belgelerin vadesi geçmiş olup toplam "
                                         "%1 tutarında ödenmemiş bakiyeniz bulunmaktadır. Bu tutarın en kısa sürede "
                                         "ödenmesini rica eder, ödemenizi yaptıysanız bu yazıyı dikkate almamanızı "
                                         "dileriz.")
                              .arg(vade::kurus_metni(toplam));
    b.yazi_tipi(f, 10);
    // Wrapping measures with the same font and size that is set for drawing, 10; changing one
    // without the other would make lines overrun the right margin or break too early.
    for (const QString& satir : pdf::kelime_sar(f, 10, metin, sag - sol)) {
        b.yaz(sol, y, satir);
        y -= 14;
    }
    y -= 12;

    // x_gun and x_kalan are right edges, because those columns are right-aligned; the other three
    // are left edges.
    const double x_no = sol, x_tarih = sol + 150, x_vade = sol + 230, x_gun = sol + 370, x_kalan = sag;
    // Draws the column heads at the current y and leaves y 18 lower, at the first row. It works on
    // y by reference so that it can be repeated on each new page.
    auto basliklar = [&] {
        b.yazi_tipi(f, 9);
        b.yaz(x_no, y, QStringLiteral("Belge No"));
        b.yaz(x_tarih, y, QStringLiteral("Tarih"));
        b.yaz(x_vade, y, QStringLiteral("Vade"));
        b.sag_yaz(x_gun, y, QStringLiteral("Gecikme (Gün)"));
        b.sag_yaz(x_kalan, y, QStringLiteral("Kalan"));
        y -= 6;
        b.cizgi(sol, y, sag, y, 0.5);
        y -= 12;
    };
    basliklar();
    for (const GecikenKalem& k : kalemler) {
        // Checked before a row is drawn, so a row is never split and the heads are repeated only
        // when another row follows.
        if (y < 90) {
            b.sayfa_ekle(W, H);
            y = H - 60;
            basliklar();
        }
        b.yazi_tipi(f, 9);
        // The number is shortened to 144 wide, the 150 up to the date column less a gap of 6, so a
        // long one cannot run into the date.
        b.yaz(x_no, y, pdf::kisalt(f, 9, kalem_no(k), x_tarih - x_no - 6));
        b.yaz(x_tarih, y, vade::tarih_metni(k.kalem.tarih));
        b.yaz(x_vade, y, vade::tarih_metni(k.kalem.vade));
        b.sag_yaz(x_gun, y, QString::number(k.gecikme));
        b.sag_yaz(x_kalan, y, vade::kurus_metni(k.kalem.kalan));
        y -= 13;
    }
    // The last row already moved y down by 13; going back up 5 puts the rule 8 below that row's
    // baseline.
    y += 5;
    b.cizgi(sol, y, sag, y, 0.5);
    y -= 14;
    b.yazi_tipi(f, 10);
    b.sag_yaz(x_gun, y, QStringLiteral("Toplam:"));
    b.sag_yaz(x_kalan, y, vade::kurus_metni(toplam));
    // The closing needs 56 more: from y = 110 the company name lands at 54. Below that, both
    // closing lines move to a new page together.
    if (y < 110) {
        b.sayfa_ekle(W, H);
        y = H - 60;
    }
    y -= 40;
    b.yaz(sol, y, QStringLiteral("Saygılarımızla,"));
    y -= 16;
    b.yaz(sol, y, firma);
    return pdf_sonucu(b.bitir());
}

// ---- Late-payment charge ----

VadeFarki vade_farki_hesapla(const GecikenKalem& k, const Decimal& aylik_oran, const Json& satis)
{
    // The charge is worked out once on the whole open amount and then divided among the VAT rates
    // of the original sale.
    VadeFarki v;
    v.tutar = vade::vade_farki(k.kalem.kalan, aylik_oran, k.gecikme);
    v.aciklama = QStringLiteral("Vade Farkı – %1 (%2 gün)").arg(kalem_no(k)).arg(k.gecikme);
    // The sale's net amounts by VAT rate, in the order the rates first occur.
    std::vector<int> oranlar;
    // Runs parallel to oranlar: the weight at an index belongs to the rate at the same index.
    std::vector<long long> agirlik;
    if (satis.is_object())
        for (const Json& s : satis.value(satis::anahtar::satirlar, Json::array())) {
            if (!s.is_object())
                continue;
            // "kdv_orani" wins when the line has it; otherwise the older-style key is read, and a
            // line with neither counts as 0% VAT.
            const Json oran_degeri = s.contains("kdv_orani") ? s["kdv_orani"] : s.value(satis::anahtar::kdv, Json(0));
            const int oran = int(satis::tam(satis::sayi_oku(oran_degeri)));
            const long long net = vade::kurus_oku(json_file::dump(s.value(satis::anahtar::tutar, Json(0)), -1));
            auto it = std::find(oranlar.begin(), oranlar.end(), oran);
            if (it == oranlar.end()) {
                oranlar.push_back(oran);
                // A negative line adds no weight, so it cannot turn a share negative, though its
                // rate is still listed.
                agirlik.push_back(std::max(net, 0LL));
            } else {
                agirlik[size_t(it - oranlar.begin())] += std::max(net, 0LL);
            }
        }
    // Without a sale or usable lines, the whole charge goes to a single 0% line; the weight 1
    // merely gives the split something to divide by.
    if (oranlar.empty()) {
        oranlar.push_back(0);
        agirlik.push_back(1);
    }
    // Shares are in kuruş and follow the weights: a charge of 10000 over net amounts of 30000 at
    // 20% and 10000 at 10% comes to 7500 and 2500.
    const std::vector<long long> parca = vade::oransal_bol(v.tutar, agirlik);
    for (size_t i = 0; i < oranlar.size(); ++i)
        if (parca[i] > 0 || oranlar.size() == 1)
            v.satirlar.push_back({std::clamp(oranlar[i], 0, 100), parca[i]});
    return v;
}

// Builds the charge as an ordinary sale with one line per VAT share. It only prepares the record;
// vade_farki_kaydet writes it and passes an empty number.
Json vade_farki_satisi(const GecikenKalem& k, const VadeFarki& v, const QString& belge_no, const QDateTime& an)
{
    std::vector<satis::Satir> satirlar;
    for (const VadeFarkiSatiri& s : v.satirlar) {
        satis::Girdi g;
        g.stok_kodu = QStringLiteral("VF");
        g.stok_adi = v.aciklama;
        g.birim = QStringLiteral("Adet");
        g.fiyat = vade::kurus_metni(s.net, false);
        g.miktar = QStringLiteral("1");
        g.kdv = QString::number(s.kdv);
        // The shares are net amounts, so the price is marked as excluding VAT and the tax comes on
        // top of the charge.
        g.kdv_durumu = QString::fromUtf8(satis::anahtar::kdv_haric);
        satirlar.push_back(satis::satir_olustur(g));
    }
    satis::Baslik b;
    b.cari_kodu = k.kod;
    b.unvan = k.unvan;
    b.musteri_grubu = k.grup;
    b.tarih = an.date().toString(QStringLiteral("dd.MM.yyyy"));
    b.saat = an.time().toString(QStringLiteral("HH:mm:ss"));
    b.belge_no = belge_no;
    b.aciklama = v.aciklama;
    b.odeme_sekli = QStringLiteral("Açık Hesap");
    b.odenen = QStringLiteral("0");
    Json kayit = satis::satis_kaydi_olustur(b, satirlar, an);
    // The charge falls due on the day it is issued; the date is set on the finished record,
    // replacing any due date already there.
    kayit[satis::anahtar::vade_tarihi] = vade::tarih_metni(an.date()).toStdString();
    return kayit;
}

IslemSonucu vade_farki_kaydet(const QString& klasor, const GecikenKalem& k, const Decimal& aylik_oran,
                              const QDateTime& an, QString* belge_no)
{
    const QString baslik = QStringLiteral("Vade Farkı");
    satis::Yukleme durum = satis::Yukleme::Bulundu;
    // Only an item that came from a sale has VAT lines to look up. For others, or when the sale is
    // not found, a null record is passed on and the charge gets its single 0% line.
    const std::optional<Json> satis =
        k.kalem.satis ? satis::satis_verisini_yukle(klasor, kalem_no(k), &durum, k.kod) : std::nullopt;
    const VadeFarki v = vade_farki_hesapla(k, aylik_oran, satis.value_or(Json()));
    if (v.tutar <= 0)
        return IslemSonucu::uyari(baslik, QStringLiteral("Hesaplanan vade farkı 0,00 TL; kayıt yapılmadı."));
    // The number is drawn inside the save's change: a save that fails uses none up.
    satis::KayitSonucu s = satis::kaydi_yaz_cariye_ve_dosyaya(klasor, vade_farki_satisi(k, v, QString(), an), {}, true);
    // This failure is recognised by the opening words of its message, so rewording that message in
    // the save code would let it through without the prefix added here.
    if (!s.sonuc.ok() && s.sonuc.metin.startsWith(QStringLiteral("Belge numarası")))
        return IslemSonucu::hata(baslik, QStringLiteral("Belge numarası alınamadı:\n") + s.sonuc.metin);
    if (!s.sonuc.ok())
        return s.sonuc;
    // The caller may pass null; the number is handed over only after a successful save.
    if (belge_no)
        *belge_no = s.belge_no;
    return IslemSonucu::tamam();
}

// ---- Reminder at start ----

VadesiGelenler vadesi_gelenler(const std::vector<vade::HesapHareketleri>& hesaplar, const QDate& gun)
{
    std::vector<VadesiGelenler> parca_sonucu;
    const std::vector<Parca> p = parcalar(hesaplar.size());
    // Sized before the run, so each chunk adds to its own element and the vector does not move
    // while chunks hold on to it.
    parca_sonucu.resize(p.size());
    paralel::yan_yana(p.size(), [&](size_t i) {
        for (size_t j = p[i].first; j < p[i].second; ++j)
            for (const vade::Kalem& k : vade::acik_kalemler(hesaplar[j].hareketler, gun).kalemler)
                if (k.vade.isValid() && k.vade <= gun) {
                    // Items due on the day itself count, as do older ones. The validity test
                    // matters because Qt orders a null date before every real one, so undated
                    // items would otherwise be counted as due.
                    ++parca_sonucu[i].adet;
                    parca_sonucu[i].toplam += k.kalan;
                }
    });
    VadesiGelenler v;
    for (const VadesiGelenler& s : parca_sonucu) {
        v.adet += s.adet;
        v.toplam += s.toplam;
    }
    return v;
}

QString hatirlatma_metni(const VadesiGelenler& v)
{
    return QStringLiteral("Vadesi gelen %1 kalem var, toplam %2.").arg(v.adet).arg(vade::kurus_metni(v.toplam));
}

QString hatirlatma_hafiza_yolu()
{
    return QDir(paths::data_root()).filePath(QStringLiteral("vade_hatirlatma.json"));
}

namespace {
constexpr char GIZLI_GUN[] = "gizli_gun";
}

// The stored value is a date and not a flag, so hiding lapses by itself the next day. A missing
// key or a value that is not a string means not hidden; the type is tested first because get would
// throw on another type.
bool bugun_gizli(const QString& hafiza_yolu, const QDate& bugun)
{
    const Json j = json_file::oku_nesne(hafiza_yolu);
    const auto it = j.find(GIZLI_GUN);
    return it != j.end() && it->is_string() &&
           QString::fromStdString(it->get<std::string>()) == vade::tarih_metni(bugun);
}

bool bugun_gizle(const QString& hafiza_yolu, const QDate& bugun)
{
    // The folder may not exist yet on a first start, and the file cannot be written without it.
    QDir().mkpath(QFileInfo(hafiza_yolu).absolutePath());
    return json_file::degistir_nesne(hafiza_yolu,
                                     [&](Json& j) {
                                         // Only this key is set, so other entries in the object
                                         // stay; a later day overwrites the earlier one.
                                         j[GIZLI_GUN] = vade::tarih_metni(bugun).toStdString();
                                         return true;
                                     })
        .ok;
}

bool hatirlatma_acik(const QString& hafiza_yolu, const QDate& bugun)
{
    namespace A = settings::anahtar;
    const Json acik = settings::get_setting(
        QStringLiteral("%1.%2").arg(QLatin1String(A::secenek), QLatin1String(A::vade_uyar)), Json(true));
    // Only false or a numeric zero turns the reminder off. A missing setting defaults to true, and
    // a value of another type, such as text, also leaves it on.
    if (acik.is_boolean() ? !acik.get<bool>() : (acik.is_number() && money::sifir_mi(acik.get<double>())))
        return false;
    return !bugun_gizli(hafiza_yolu, bugun);
}

} // namespace rapor
