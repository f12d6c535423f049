// Collections logic. The counter is advanced under its lock, so two windows never draw one number.
#include "accounts/tahsilat.h"
#include "accounts/cari_deposu.h"
#include "common/depo.h"
#include "common/money.h"
#include "common/text.h"
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <unordered_set>

namespace cari {

namespace k = cari::anahtar;

QString tahsilat_no_metni(long long n)
{
    return QStringLiteral("T-%1").arg(n, 5, 10, QLatin1Char('0'));
}

static long long sayac_degeri(const QByteArray& metin)
{
    const QByteArray t = metin.trimmed();
    if (t.size() > 15 || !text::yalniz_rakam(std::string_view(t.constData(), size_t(t.size()))))
        return 1;
    return t.toLongLong();
}

// "T-" numbers of every stored movement (trimmed): the counter skips them.
static std::unordered_set<std::string> kullanilan_numaralar(const json_file::BuyukListe& l)
{
    std::unordered_set<std::string> kullanilan;
    for (size_t i = 0; i < l.boyut(); ++i) {
        std::string no = text::anahtar_kirp(l.eleman(i).metin(k::belge_no));
        if (no.size() > 2 && no[0] == 'T' && no[1] == '-')
            kullanilan.insert(std::move(no));
    }
    return kullanilan;
}

static long long ilk_bos(long long n, const std::unordered_set<std::string>& kullanilan)
{
    while (kullanilan.count(tahsilat_no_metni(n).toStdString()))
        ++n;
    return n;
}

static json_file::BuyukListe hareketleri_oku(const QString& klasor)
{
    return json_file::BuyukListe::oku(dosya_yolu(klasor, cari::dosya::hareketler));
}

std::optional<QString> generate_belge_no(const QString& klasor, QString* hata)
{
    // The numbers stored movements use and the counter, read and drawn in one change of the store.
    long long n = 0;
    const IslemSonucu r = depo::ac(klasor)->islem(
        {{}, QStringLiteral("Tahsilat numarası")}, {depo::Tur::Hareket, depo::Tur::Sayac}, [&](depo::Islem& is) {
            std::unordered_set<std::string> kullanilan;
            // A damaged movement file holds no number to skip; the save itself refuses it.
            (void)is.hareketleri_tara([&](const depo::Satir& e) {
                std::string no = text::anahtar_kirp(e.metin(k::belge_no));
                if (no.size() > 2 && no[0] == 'T' && no[1] == '-')
                    kullanilan.insert(std::move(no));
                return true;
            });
            const depo::Deger<long long> c = is.sayac_cek(depo::Sayac::Tahsilat, [&](long long x) {
                return kullanilan.count(tahsilat_no_metni(x).toStdString()) > 0;
            });
            n = c.deger;
            return c.sonuc;
        });
    if (!r.ok()) {
        if (hata)
            *hata = r.metin;
        return std::nullopt;
    }
    return tahsilat_no_metni(n);
}

QString yeni_tahsilat_no(const QString& klasor)
{
    return yeni_tahsilat_no(klasor, hareketleri_oku(klasor));
}

QString yeni_tahsilat_no(const QString& klasor, const json_file::BuyukListe& hareketler)
{
    if (const auto no = generate_belge_no(klasor))
        return *no;
    const QString yol = dosya_yolu(klasor, cari::dosya::tahsilat_sayaci);
    return tahsilat_no_metni(ilk_bos(sayac_degeri(json_file::oku_bayt(yol)), kullanilan_numaralar(hareketler)));
}

double hesap_bakiyesi_hesapla(const QString& klasor, const QString& kod)
{
    return hesap_bakiyesi_hesapla(hareketleri_oku(klasor), kod);
}

double hesap_bakiyesi_hesapla(const json_file::BuyukListe& hareketler, const QString& kod)
{
    return bakiye_tahsilat(hareketler, kod);
}

QString bakiye_metni(double bakiye)
{
    // With its direction, as the accounts window names it: an advance payment is no debt.
    const QString tutar = money::para_metni_yuvarla_cift(std::fabs(bakiye), true);
    if (tutar == QLatin1String("0,00 TL"))
        return tutar;
    return tutar + (bakiye > 0 ? QStringLiteral(" (Borçlu)") : QStringLiteral(" (Alacaklı)"));
}

std::optional<double> tutar_oku(const QString& alan)
{
    static const QRegularExpression sayi(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    // The form the program shows amounts in: "." between groups of three, "," before the decimals.
    static const QRegularExpression gruplu(QStringLiteral("^[+-]?\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    QString t = alan.trimmed();
    if (t.endsWith(QLatin1String("TL")))
        t = t.chopped(2).trimmed();
    if (gruplu.match(t).hasMatch())
        t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!sayi.match(t).hasMatch())
        return std::nullopt;
    return money::duz_sayi_oku(t);
}

TutarDenetimi tahsilat_tutari_denetle(const QString& alan)
{
    TutarDenetimi d;
    const auto v = tutar_oku(alan);
    if (!v) {
        d.baslik = QStringLiteral("Hata");
        d.metin = QStringLiteral("Tutar geçersiz.");
    } else if (!(*v > 0)) {
        d.baslik = QStringLiteral("Uyarı");
        d.metin = QStringLiteral("Tahsilat Tutarı sıfırdan büyük olmalıdır.");
    } else if (!money::tutar_kesin(*v)) {
        d.baslik = QStringLiteral("Uyarı");
        d.metin = QStringLiteral("Tahsilat Tutarı çok büyük; kuruşları doğru saklanamaz.");
    } else {
        d.tutar = v;
    }
    return d;
}

Json tahsilat_kaydi(const TahsilatGirdisi& g)
{
    auto u = [](const QString& s) { return json_file::gecerli_utf8(s.toStdString()); };
    Json j = Json::object();
    j[k::cari_kodu] = u(g.cari_kodu);
    j[k::grup] = u(g.grup);
    j[k::unvan] = u(g.unvan);
    j[k::tarih] = u(g.tarih_metni.isEmpty() ? text::tarih_saat_metni(g.zaman) : g.tarih_metni);
    j[k::islem_tipi] = k::TAHSILAT;
    j[k::odeme_sekli] = u(g.odeme_sekli);
    j[k::belge_no] = u(g.belge_no);
    j[k::aciklama] = u(g.aciklama);
    j[k::borc] = "0,00 TL";
    j[k::alacak] = u(money::para_metni_yuvarla_cift(g.tutar, true));
    j[k::hesap_bakiye] = g.hesap_bakiye;
    if (!g.kapatilan_belge.trimmed().isEmpty())
        j[k::kapatilan_belge] = u(g.kapatilan_belge.trimmed());
    return j;
}

bool tahsilat_no_kullanilmis(const QString& klasor, const QString& kod, const QString& belge_no)
{
    const json_file::BuyukListe l = json_file::BuyukListe::oku(dosya_yolu(klasor, cari::dosya::hareketler));
    for (size_t i = 0; i < l.boyut(); ++i)
        if (cift_eslesir(l.eleman(i), kod, belge_no, Karsilastirma::Aynen))
            return true;
    return false;
}

json_file::Sonuc tahsilat_kaydet(const QString& klasor, TahsilatGirdisi& g)
{
    g.hesap_bakiye = hesap_bakiyesi_hesapla(klasor, g.cari_kodu);
    return hareket_yaz(klasor, tahsilat_kaydi(g), Konum::Basa, Karsilastirma::Aynen);
}

// The text of a raw JSON value: a view into the raw bytes for a plain string (no escapes), else
// the decoded text in `tampon`.
static std::string_view metin_gorunumu(std::string_view ham, std::string& tampon)
{
    if (ham.size() >= 2 && ham.front() == '"' && ham.back() == '"' && ham.find('\\') == std::string_view::npos)
        return ham.substr(1, ham.size() - 2);
    tampon = json_file::Eleman::metin_degeri(ham);
    return tampon;
}

// Debit minus credit of a movement by the collections window's reading; nullopt when either amount
// is unreadable (the movement then counts 0).
static std::optional<double> tahsilat_farki(std::string_view borc, std::string_view alacak)
{
    auto tutar = [](std::string_view ham) -> std::optional<double> {
        if (!ham.data() || ham.empty())
            return 0.0;
        double d = 0;
        if (json_file::Eleman::sayi_degeri(ham, d))
            return std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
        return money::tutar_oku_okunamazsa_bos(QString::fromStdString(json_file::Eleman::metin_degeri(ham)));
    };
    const auto b = tutar(borc);
    const auto a = tutar(alacak);
    if (!b || !a)
        return std::nullopt;
    return *b - *a;
}

TahsilatKaydi tahsilat_kaydet(const QString& klasor, TahsilatGirdisi& g, bool yeni_numara, bool yerine_gecsin)
{
    TahsilatKaydi r;
    const std::string k8 = g.cari_kodu.toStdString(), b8 = g.belge_no.toStdString();
    const std::string b8_kirpik = text::anahtar_kirp(b8);
    Json kayit;
    r.sonuc =
        json_file::buyuk_degistir(dosya_yolu(klasor, cari::dosya::hareketler), [&](const json_file::BuyukListe& l,
                                                                                   json_file::BuyukDegisiklik& d) {
            // One pass: the balance before and without the movements the record replaces, and who
            // already has the number.
            double once = 0, kalan = 0;
            r.no = NoDurumu::Serbest;
            r.baska_kod.clear();
            std::string_view v[4];
            std::string kod_tampon, no_tampon;
            for (size_t i = 0; i < l.boyut(); ++i) {
                const json_file::Eleman e = l.eleman(i);
                // Most movements belong to other accounts and another number: an element whose bytes
                // hold neither the code nor the number (nor an escape that could spell them) is
                // neither, and is not taken apart.
                const std::string_view ham = e.ham();
                if (ham.find(k8) == std::string_view::npos &&
                    (b8_kirpik.empty() || ham.find(b8_kirpik) == std::string_view::npos) &&
                    ham.find('\\') == std::string_view::npos)
                    continue;
                e.alanlar({k::cari_kodu, k::belge_no, k::borc, k::alacak}, v);
                const std::string_view kod = metin_gorunumu(v[0], kod_tampon);
                const std::string_view no = metin_gorunumu(v[1], no_tampon);
                const bool bu_hesap = kod == k8;
                const bool ayni_cift = bu_hesap && no == b8;
                if (ayni_cift) {
                    if (r.no == NoDurumu::Serbest)
                        r.no = NoDurumu::HesaptaVar;
                } else if (!bu_hesap && r.baska_kod.isEmpty() && !b8_kirpik.empty() &&
                           no.find(b8_kirpik) != std::string_view::npos && text::anahtar_kirp(no) == b8_kirpik) {
                    r.baska_kod = QString::fromStdString(std::string(kod));
                }
                if (bu_hesap) {
                    const double f = tahsilat_farki(v[2], v[3]).value_or(0.0);
                    once += f;
                    if (!ayni_cift)
                        kalan += f;
                }
            }
            if (!r.baska_kod.isEmpty())
                r.no = NoDurumu::BaskaHesaptaVar;
            if (yeni_numara && (r.no == NoDurumu::BaskaHesaptaVar || (r.no == NoDurumu::HesaptaVar && !yerine_gecsin)))
                return false;
            g.hesap_bakiye = money::yuvarla_yuzle_yarim_yukari(once);
            kayit = tahsilat_kaydi(g);
            const std::string alacak = kayit[k::alacak].get<std::string>();
            r.bakiye_sonra = money::yuvarla_yuzle_yarim_yukari(
                kalan - money::tutar_oku_okunamazsa_bos(QString::fromStdString(alacak)).value_or(0.0));
            d.cikar = [k8, b8](const json_file::Eleman& e) {
                return e.metin(k::belge_no) == b8 && e.metin(k::cari_kodu) == k8;
            };
            d.basa.push_back(kayit);
            return true;
        });
    return r;
}

json_file::Sonuc tahsilat_iptal(const QString& klasor, const QString& kod, const QString& belge_no)
{
    if (!QFileInfo::exists(dosya_yolu(klasor, cari::dosya::hareketler)))
        return {};
    return hareket_sil(klasor, kod, belge_no, Karsilastirma::Aynen);
}

std::optional<TahsilatDuzenleme> tahsilat_duzenleme_yukle(const QString& klasor, const QString& kod,
                                                          const QString& belge_no)
{
    const json_file::BuyukListe l = json_file::BuyukListe::oku(dosya_yolu(klasor, cari::dosya::hareketler));
    const std::string k8 = kod.toStdString(), b8 = belge_no.toStdString();
    std::optional<TahsilatDuzenleme> d;
    for (size_t i = 0; i < l.boyut(); ++i) {
        const json_file::Eleman e = l.eleman(i);
        if (e.metin(k::belge_no) != b8 || e.metin(k::cari_kodu) != k8)
            continue;
        TahsilatDuzenleme t;
        t.tarih_metni = QString::fromStdString(e.metin(k::tarih));
        t.tarih = text::gun_oku(t.tarih_metni);
        if (const auto an = text::tarih_oku(t.tarih_metni))
            t.saat = an->time();
        t.belge_no = QString::fromStdString(e.metin(k::belge_no));
        bool var = false;
        t.odeme_sekli = QString::fromStdString(e.metin(k::odeme_sekli, &var));
        if (!var)
            t.odeme_sekli = QStringLiteral("Nakit");
        double sayi = 0;
        if (e.sayi(k::alacak, sayi)) {
            // Shown as the program shows amounts ("1.250,50"), which the amount field reads back.
            t.tutar = money::para_metni_yuvarla_cift(std::isfinite(sayi) ? sayi : 0.0, false);
        } else {
            QString alacak = QString::fromStdString(e.metin(k::alacak, &var));
            if (!var)
                alacak = QStringLiteral("0,00 TL");
            t.tutar = money::para_metni_yuvarla_cift(money::tutar_oku_kati(alacak), false);
        }
        t.aciklama = QString::fromStdString(e.metin(k::aciklama));
        t.kapatilan_belge = QString::fromStdString(e.metin(k::kapatilan_belge));
        d = t;
    }
    return d;
}

bool tahsilat_degismedi(const TahsilatDuzenleme& kayitli, const TahsilatDuzenleme& alanlar)
{
    const auto t1 = tutar_oku(kayitli.tutar), t2 = tutar_oku(alanlar.tutar);
    const bool tutar_ayni = t1 && t2 ? money::para_metni_yuvarla_cift(*t1) == money::para_metni_yuvarla_cift(*t2)
                                     : kayitli.tutar == alanlar.tutar;
    return kayitli.tarih == alanlar.tarih && kayitli.saat == alanlar.saat && kayitli.belge_no == alanlar.belge_no &&
           kayitli.odeme_sekli == alanlar.odeme_sekli && kayitli.aciklama == alanlar.aciklama && tutar_ayni;
}

} // namespace cari
