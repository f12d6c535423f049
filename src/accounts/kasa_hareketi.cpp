/*
 * Checks, numbers and stores cash movements that belong to no account. kasa_tutari_denetle turns
 * the typed amount into a number or a message, kasa_kaydi builds the record, and
 * kasa_hareketi_kaydet stores it under a number drawn from the existing records. No separate
 * counter is kept: siradaki scans the stored numbers both for the preview and for the save.
 */
#include "accounts/kasa_hareketi.h"
#include "accounts/cari_anahtarlar.h"
#include "accounts/cari_deposu.h"
#include "accounts/tahsilat.h"
#include "common/depo.h"
#include "common/json_file.h"
#include "common/money.h"
#include "common/saat.h"
#include "common/text.h"

namespace kasa {

namespace k = cari::anahtar;

QStringList odeme_sekilleri()
{
    return {QStringLiteral("Nakit"), QStringLiteral("Kredi Kartı"), QStringLiteral("Banka Havalesi")};
}

// Five digits are a minimum: 7 gives K-00007 and 123456 gives K-123456.
QString kasa_no_metni(long long n)
{
    return QStringLiteral("K-%1").arg(n, 5, 10, QLatin1Char('0'));
}

// The number of a stored "K-" number (trimmed), 0 for anything else.
static long long kasa_no_degeri(std::string s)
{
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    size_t b = 0;
    while (b < s.size() && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    // The length test comes first so that the indexing stays in range; it also demands at least
    // one digit. The limit of 12 digits keeps n far from overflow. K-00012 gives 12, and K-12A
    // gives 0 below, so it does not affect the maximum.
    if (s.size() < b + 3 || s[b] != 'K' || s[b + 1] != '-' || s.size() - b - 2 > 12)
        return 0;
    long long n = 0;
    for (size_t i = b + 2; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return 0;
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

// One after the highest "K-" number of the stored cash movements.
static long long siradaki(const std::function<IslemSonucu(const std::function<bool(const depo::Satir&)>&)>& tara)
{
    long long en_buyuk = 0;
    (void)tara([&](const depo::Satir& e) {
        // Numbers that do not fit the form count as 0, so with no usable number the result is 1.
        // The scan's own outcome is dropped, so a caller that must notice a read failure has to
        // check it separately.
        en_buyuk = std::max(en_buyuk, kasa_no_degeri(e.metin(k::belge_no)));
        return true;
    });
    return en_buyuk + 1;
}

// A preview outside any change: another window may take the number first, so the valid one is the
// belge_no that kasa_hareketi_kaydet returns.
QString siradaki_kasa_no(const QString& veri_klasoru)
{
    const auto d = depo::ac(veri_klasoru);
    return kasa_no_metni(siradaki([&](const auto& gor) { return d->kasa_hareketlerini_tara(gor); }));
}

KasaTutari kasa_tutari_denetle(const QString& alan)
{
    KasaTutari d;
    const auto v = cari::tutar_oku(alan);
    if (!v) {
        d.baslik = QStringLiteral("Hata");
        d.metin = QStringLiteral("Tutar geçersiz.");
    } else if (!(*v > 0)) {
        // Written as a negation so that NaN is refused too, as every comparison with it is false.
        d.baslik = QStringLiteral("Uyarı");
        d.metin = QStringLiteral("Tutar sıfırdan büyük olmalıdır.");
    } else if (!money::tutar_kesin(*v)) {
        d.baslik = QStringLiteral("Uyarı");
        d.metin = QStringLiteral("Tutar çok büyük; kuruşları doğru saklanamaz.");
    } else {
        d.tutar = v;
    }
    return d;
}

Json kasa_kaydi(const KasaGirdisi& g, const QString& belge_no, const QDateTime& kayit_zamani)
{
    auto u = [](const QString& s) { return json_file::gecerli_utf8(s.toStdString()); };
    const std::string tutar = u(money::para_metni_yuvarla_cift(g.tutar, true));
    const bool giris = g.yon == Yon::Giris;
    Json j = Json::object();
    j[k::tarih] = u(text::tarih_saat_metni(g.tarih));
    j[k::islem_tipi] = giris ? anahtar::KASA_GIRISI : anahtar::KASA_CIKISI;
    j[k::odeme_sekli] = u(g.odeme_sekli.trimmed());
    j[k::belge_no] = u(belge_no);
    j[k::aciklama] = u(g.aciklama);
    // Money in goes to alacak and money out to borc, with a zero text on the other side. An entry
    // of 250 puts 250 in alacak and 0,00 TL in borc.
    j[k::borc] = giris ? std::string("0,00 TL") : tutar;
    j[k::alacak] = giris ? tutar : std::string("0,00 TL");
    j[anahtar::kayit_zamani] = u(text::tarih_saat_metni(kayit_zamani));
    return j;
}

KasaKaydi kasa_hareketi_kaydet(const QString& veri_klasoru, const KasaGirdisi& g)
{
    KasaKaydi r;
    const QDateTime simdi = saat::simdi();
    // The number and the record in one change: two windows never store one number twice.
    r.sonuc =
        depo::ac(veri_klasoru)->islem({{}, QStringLiteral("Kasa hareketi")}, {depo::Tur::Kasa}, [&](depo::Islem& is) {
            // Stops at the first record; the call is there for its status alone, because siradaki
            // drops the scan's result and would otherwise start from 1 on a failed read.
            const IslemSonucu t = is.kasa_hareketlerini_tara([](const depo::Satir&) { return false; });
            if (!t.ok())
                return t; // a damaged file is not written over
            r.belge_no = kasa_no_metni(siradaki([&](const auto& gor) { return is.kasa_hareketlerini_tara(gor); }));
            is.kasa_hareketi_ekle(kasa_kaydi(g, r.belge_no, simdi));
            return IslemSonucu::tamam();
        });
    // The number may already be set when the change fails afterwards; clearing it keeps a caller
    // from showing a number that was not stored.
    if (!r.sonuc.ok())
        r.belge_no.clear();
    return r;
}

} // namespace kasa
