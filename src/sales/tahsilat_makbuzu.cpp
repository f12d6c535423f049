/*
 * Collects the data of a collection receipt and draws it as an A5 PDF. The lookups for the company
 * and the movement return plain structs that a caller can show first and then pass back in the
 * input, which spares a second read. The drawing function fills what the input leaves open from
 * the movement, the account list, the settings and finally fixed texts. The left and right columns
 * are then drawn from the top, and the rows begin under the lower of the two ends. The two font
 * faces are shared by all receipts and loaded once.
 */
#include "sales/tahsilat_makbuzu.h"
#include "common/depo.h"
#include "common/money.h"
#include "common/pdf_canvas.h"
#include "common/saat.h"
#include "common/settings.h"
#include "common/text.h"
#include "sales/satis_anahtarlar.h"
#include "sales/satis_fisi.h"
#include "sales/tarama.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace satis {
namespace A = anahtar;
namespace {

// Numbers and booleans become their JSON text, so a telephone stored as 5551234 reads "5551234".
// Null, arrays and objects give an empty text, which the lookups below take as not found.
QString metin_of(const Json& j)
{
    if (j.is_string())
        return QString::fromStdString(j.get<std::string>());
    if (j.is_number() || j.is_boolean())
        return QString::fromStdString(j.dump(-1, ' ', false, Json::error_handler_t::replace));
    return {};
}

// The order of the paths is their priority. "sirket.unvan" is split at the dot and followed as
// n["sirket"]["unvan"]; a path that ends in a blank text loses to the next one.
QString nesneden(const Json& n, std::initializer_list<const char*> yollar)
{
    if (!n.is_object())
        return {};
    for (const char* y : yollar) {
        const Json* d = &n;
        for (const QString& adim : QString::fromLatin1(y).split(QLatin1Char('.'))) {
            // A missing key or a value that is no object ends this path alone; the null pointer
            // tells the test below to go on with the next path.
            if (!d->is_object()) {
                d = nullptr;
                break;
            }
            const auto it = d->find(adim.toStdString());
            if (it == d->end()) {
                d = nullptr;
                break;
            }
            d = &*it;
        }
        if (d) {
            const QString m = metin_of(*d).trimmed();
            if (!m.isEmpty())
                return m;
        }
    }
    return {};
}

// The merged settings, read once for a whole lookup chain; null when a stored group is not an
// object, and the lookups then go key by key, where such a group reads as the defaults.
Json birlesik_ayarlar()
{
    try {
        return settings::varsayilanlarla_ayarlari_oku();
    } catch (const std::exception&) {
        return Json();
    }
}

// First non-empty (trimmed) text among dotted settings lookups.
QString ayardan(const Json& ayarlar, std::initializer_list<const char*> yollar)
{
    if (ayarlar.is_object())
        return nesneden(ayarlar, yollar);
    // The null default makes an unset key read as an empty text, so the chain moves on to the next
    // key.
    for (const char* y : yollar) {
        const QString m = metin_of(settings::get_setting(QString::fromLatin1(y), Json())).trimmed();
        if (!m.isEmpty())
            return m;
    }
    return {};
}

// The stored settings themselves (without the defaults), as the store of the data folder keeps them.
Json ayar_dosyasi(const QString& veri_klasoru)
{
    const Json a = depo::ac(veri_klasoru)->ayarlar();
    // Callers may rely on an object here: contains and key access need no further type check.
    return a.is_object() ? a : Json::object();
}

struct Yuzler
{
    pdf::YaziTipi normal, kalin;
};

// Arial and Arial-Bold, loaded when a receipt is first drawn. Without them any installed face with
// the Turkish letters takes their place, so the receipt is always made.
const Yuzler& yuzler()
{
    static Yuzler y;
    static std::once_flag bir_kez;
    // Receipts drawn on several threads load the faces once, and the later callers wait until both
    // are set. The faces are static, so the returned reference stays valid.
    std::call_once(bir_kez, [] {
        y.normal =
            pdf::ilk_yuklenen({QStringLiteral("C:/Windows/Fonts/arial.ttf"), QStringLiteral("arial.ttf")}, false);
        y.kalin =
            pdf::ilk_yuklenen({QStringLiteral("C:/Windows/Fonts/arialbd.ttf"), QStringLiteral("arialbd.ttf")}, true);
    });
    return y;
}

// Splits at the first space: "05.03.2024 14:30:00" returns "05.03.2024" and puts "14:30:00" into
// `saat`. An empty text has no space, so the current date and time stand in; `saniyesiz` matters
// just for that case and drops the seconds.
QString iki_parca(const QString& tarih, bool saniyesiz, QString* saat)
{
    const int bosluk = tarih.indexOf(QLatin1Char(' '));
    const QDateTime simdi = saat::simdi();
    if (bosluk < 0) {
        *saat = simdi.toString(saniyesiz ? QStringLiteral("HH:mm") : QStringLiteral("HH:mm:ss"));
        return simdi.toString(QStringLiteral("dd.MM.yyyy"));
    }
    *saat = tarih.mid(bosluk + 1);
    return tarih.left(bosluk);
}

} // namespace

QString sayi_yazi_ile(double tutar)
{
    // Zero is answered before the words are built because its form carries no "#" marks.
    if (money::sifir_mi(tutar))
        return QStringLiteral("SıfırTL");
    const auto k = _yazi_tr_sade(tutar);
    if (!k)
        return {};
    return QStringLiteral("#") + *k + QStringLiteral("#");
}

// Title and address end in a fixed text when nothing is found. Telephone, tax office and tax
// number may stay empty, and the receipt then leaves them out.
FirmaBilgisi firma_bilgileri(const QString& veri_klasoru)
{
    const Json dosya = ayar_dosyasi(veri_klasoru);
    const Json ayarlar = birlesik_ayarlar();
    FirmaBilgisi f;
    f.unvan = ayardan(ayarlar, {"sirket.unvan", "firma_adi", "firma_unvan", "kullanici_firma", "sirket_adi"});
    // birlesik_ayarlar takes no folder, so this second step is the one that looks into the store
    // of `veri_klasoru`.
    if (f.unvan.isEmpty())
        f.unvan = nesneden(dosya, {"sirket.unvan", "firma_adi", "firma_unvan"});
    if (f.unvan.isEmpty())
        f.unvan = QStringLiteral("FİRMA ADI");

    f.adres = ayardan(ayarlar, {"sirket.adres", "firma_adresi", "firma_adres", "adres"});
    if (f.adres.isEmpty())
        f.adres = nesneden(dosya, {"sirket.adres", "firma_adresi", "adres"});
    QStringList yer;
    // District and province are added to whatever address was found: "Çarşı Cad. 5" with "Kadıköy"
    // and "İstanbul" becomes "Çarşı Cad. 5 Kadıköy / İstanbul". With one of them missing there is
    // no slash, and without a street address they form the address alone.
    for (const char* y : {"sirket.ilce", "sirket.il"}) {
        const QString m = ayardan(ayarlar, {y});
        if (!m.isEmpty())
            yer << m;
    }
    if (!yer.isEmpty())
        f.adres = f.adres.isEmpty() ? yer.join(QStringLiteral(" / "))
                                    : f.adres + QLatin1Char(' ') + yer.join(QStringLiteral(" / "));
    // Stands after the district and province step, so that a district alone still counts as an
    // address.
    if (f.adres.isEmpty())
        f.adres = QStringLiteral("Adres Bilgisi Yok");

    // Reading a missing key of a const Json with [] is undefined, hence the contains test first.
    // The contact fields below are looked up inside this group, not at the root of the stored
    // settings.
    const Json sirket = dosya.is_object() && dosya.contains("sirket") ? dosya["sirket"] : Json::object();
    f.telefon = ayardan(ayarlar, {"telefon", "tel"});
    if (f.telefon.isEmpty())
        f.telefon = nesneden(sirket, {"telefon", "tel"});
    f.vergi_dairesi = ayardan(ayarlar, {"vergi_dairesi", "vd"});
    if (f.vergi_dairesi.isEmpty())
        f.vergi_dairesi = nesneden(sirket, {"vergi_dairesi", "vd"});
    f.vergi_no = ayardan(ayarlar, {"vergi_no", "vn"});
    if (f.vergi_no.isEmpty())
        f.vergi_no = nesneden(sirket, {"vergi_no", "vn"});
    return f;
}

// Works in two passes: a parallel search that reads as little as possible from a record, then a
// full read of the one record found.
Sonuclu<TahsilatHareketi> tahsilat_hareketi_bul(const QString& veri_klasoru, const QString& makbuz_no)
{
    Sonuclu<TahsilatHareketi> bulunan;
    TahsilatHareketi& h = bulunan.deger;
    const std::string no = makbuz_no.toStdString();
    const QString tahsilat = QString::fromUtf8(A::tip_tahsilat);
    // The byte filter is usable when the number must appear unchanged in the raw record. "MK-15"
    // allows it; "A/15" turns it off, since a writer may escape the slash, and the records are
    // then compared by field.
    const bool on_suzgec = tarama::duz_ascii(no);
    // The enum gives the positions in `alanlar`, so both lists must keep the same order.
    enum { Belge, Tip, Tarih, Alacak, Odeme, Aciklama, Grup, Unvan, ALAN };
    static const std::vector<std::string> alanlar{A::belge_no,    A::islem_tipi, A::tarih, A::alacak,
                                                  A::odeme_sekli, A::aciklama,   A::grup,  A::unvan};
    const IslemSonucu r =
        depo::ac(veri_klasoru)->alanlari_oku(depo::Tur::Hareket, alanlar, [&](const depo::AlanListesi& liste) {
            // Below 20000 records this is a single piece. A piece stops at its own first match,
            // and the results come back in the order of the pieces.
            const std::vector<size_t> ilkler = tarama::parcali<size_t>(liste.boyut(), [&](size_t bas, size_t son) {
                std::string_view d[ALAN];
                for (size_t i = bas; i < son; ++i) {
                    const std::string_view ham = liste.ham(i);
                    // The filter can rule a record out but not confirm it: "15" is also found in
                    // "115" or in a description, so the exact comparison follows. A record without
                    // raw bytes is not ruled out.
                    if (on_suzgec && ham.data() && !tarama::ham_icerir(ham, no, false))
                        continue;
                    // The test needs just Belge and Tip, which must therefore stay the first two
                    // of the enum.
                    liste.alanlar(i, d, 2);
                    // A view without data is passed over before the comparison, so that it cannot
                    // match an empty number.
                    if (!d[Belge].data() || depo::AlanListesi::metin_degeri(d[Belge]) != no)
                        continue;
                    const QString tip = QString::fromStdString(depo::AlanListesi::metin_degeri(d[Tip]));
                    // Turkish pairs i with İ and ı with I, so one upper-casing can miss a spelling
                    // that the other one meets; either match is enough.
                    if (text::uni_upper(tip) == tahsilat || text::tr_upper(tip) == tahsilat)
                        return i;
                }
                // The largest size_t stands for "no match in this piece", as it cannot be a list
                // index.
                return size_t(-1);
            });
            // The first slot with a match holds the earliest record, whichever piece finished
            // first; the break keeps later ones out.
            for (size_t i : ilkler) {
                if (i == size_t(-1))
                    continue;
                std::string_view d[ALAN];
                liste.alanlar(i, d);
                h.bulundu = true;
                h.tarih = QString::fromStdString(depo::AlanListesi::metin_degeri(d[Tarih]));
                // Copies a value when it is present and not empty, so the defaults "0,00 TL" and
                // "Nakit" survive a record without them. The date is taken as it is and may stay
                // empty.
                auto al = [&](int k, QString& hedef) {
                    const QString m = QString::fromStdString(depo::AlanListesi::metin_degeri(d[k]));
                    if (d[k].data() && !m.isEmpty())
                        hedef = m;
                };
                al(Alacak, h.alacak);
                al(Odeme, h.odeme_sekli);
                al(Aciklama, h.aciklama);
                al(Grup, h.grup);
                al(Unvan, h.unvan);
                break;
            }
        });
    if (!r.ok())
        return {r, {}};
    return bulunan;
}

double makbuz_tutari(const QString& alacak)
{
    const auto v = money::tutar_oku_okunamazsa_bos(alacak);
    // Infinity and NaN are turned into 0 as well, so the callers have a finite amount to format.
    return v && std::isfinite(*v) ? *v : 0.0;
}

QString makbuz_dosya_adi(const QString& makbuz_no)
{
    return QStringLiteral("tahsilat_makbuzu_") + dosya_adi_parcasi(makbuz_no) + QStringLiteral(".pdf");
}

QString makbuz_yolu(const QString& veri_klasoru, const QString& makbuz_no)
{
    const QString k = QDir(veri_klasoru).filePath(QStringLiteral("pdfler"));
    // Asking for the path also creates the folder, so that the PDF can be written there at once;
    // an existing folder is left as it is.
    QDir().mkpath(k);
    return k + QLatin1Char('/') + makbuz_dosya_adi(makbuz_no);
}

namespace {

// The A5 page the receipt is drawn on (points): the left column holds the company, the right one
// the receipt's own data, the rows run across both.
struct MakbuzSayfasi
{
    // The right column starts at 40 + 240 + 10 = 290. The 240 is the width at which firma_sutunu
    // wraps title and address, so the two must change together.
    static constexpr double W = pdf::A5_GENISLIK, H = pdf::A5_YUKSEKLIK;
    static constexpr double sol = 40, sag_uc = W - 30, sag_sutun = sol + 240 + 10;
};

// The left column: the company's title, address and contact line; returns where it ends.
double firma_sutunu(pdf::Belge& b, const MakbuzGirdisi& g, const QString& firma_unvan, const QString& firma_adres)
{
    const Yuzler& f = yuzler();
    const double H = MakbuzSayfasi::H, sol = MakbuzSayfasi::sol, sag_sutun = MakbuzSayfasi::sag_sutun;
    // y counts from the bottom of the page: H is the upper edge, and moving down means
    // subtracting.
    double y = H - 15;
    b.yazi_tipi(f.kalin, 12);
    // A title too long for the column goes on over a second line rather than into the right column.
    const QStringList unvan_satirlari = pdf::karakter_sar(f.kalin, 12, firma_unvan, 240);
    // y drops before the second and later lines, so it ends on the last title line. A two-line
    // title is written at H - 15 and H - 29, and the address starts at H - 45.
    for (int i = 0; i < unvan_satirlari.size(); ++i) {
        if (i > 0)
            y -= 14;
        b.yaz(sol, y, unvan_satirlari[i]);
    }
    y -= 16;
    b.yazi_tipi(f.normal, 9);
    const QStringList adres = pdf::karakter_sar(f.normal, 9, firma_adres, 240);
    // Address lines beyond the third are not drawn, which limits how far this column pushes the
    // rows down.
    for (int i = 0; i < std::min(3, int(adres.size())); ++i) {
        b.yaz(sol, y, adres[i]);
        y -= 12;
    }
    QStringList iletisim;
    // A detail that was not given and one given empty are treated alike: both are left out of the
    // line.
    const QString tel = g.telefon.value_or(QString()), vd = g.vergi_dairesi.value_or(QString()),
                  vn = g.vergi_no.value_or(QString());
    if (!tel.isEmpty())
        iletisim << QStringLiteral("Tel: ") + tel;
    if (!vd.isEmpty())
        iletisim << QStringLiteral("V.D.: ") + vd;
    if (!vn.isEmpty())
        iletisim << QStringLiteral("V.No: ") + vn;
    if (!iletisim.isEmpty()) {
        // The contact details stay on one line, shortened to 290 - 6 - 40 = 244 points so that
        // they end before the right column.
        b.yaz(sol, y, pdf::kisalt(f.normal, 9, iletisim.join(QStringLiteral("   ")), sag_sutun - 6 - sol));
        y -= 14;
    }
    return y;
}

// The right column: the receipt's title, date, time and number; returns where it ends.
double makbuz_sutunu(pdf::Belge& b, const MakbuzGirdisi& g, const QString& tarih, const QString& saat)
{
    const Yuzler& f = yuzler();
    const double H = MakbuzSayfasi::H, sag_uc = MakbuzSayfasi::sag_uc, sag_sutun = MakbuzSayfasi::sag_sutun;
    double y = H - 15;
    b.yazi_tipi(f.kalin, 11);
    b.yaz(sag_sutun, y, QStringLiteral("Tahsilat Makbuzu"));
    y -= 14;
    b.yazi_tipi(f.normal, 9);
    // The texts may run 20 points past the end of the rules, which still leaves 10 points to the
    // page edge.
    const double sag_en = sag_uc + 20 - sag_sutun;
    b.yaz(sag_sutun, y, pdf::kisalt(f.normal, 9, QStringLiteral("Tarih: ") + tarih, sag_en));
    y -= 13;
    b.yaz(sag_sutun, y, pdf::kisalt(f.normal, 9, QStringLiteral("Saat: ") + saat, sag_en));
    y -= 13;
    b.yaz(sag_sutun, y, pdf::kisalt(f.normal, 9, QStringLiteral("Makbuz No: ") + g.makbuz_no, sag_en));
    y -= 13;
    return y;
}

// The account's and the collection's rows from `y` down, and the closing note.
void makbuz_satirlari(pdf::Belge& b, const MakbuzGirdisi& g, const QString& grup, const QString& unvan, double y)
{
    const Yuzler& f = yuzler();
    const double sol = MakbuzSayfasi::sol, sag_uc = MakbuzSayfasi::sag_uc;
    // Label and value rows; a long value goes on over further lines instead of off the page.
    auto satir = [&](const QString& etiket, const QString& deger) {
        // `y` is captured by reference, so a row starts where the one before it ended, and the
        // order of the calls is the order on the page.
        b.yazi_tipi(f.normal, 9);
        b.sag_yaz(103, y, etiket);
        b.yazi_tipi(f.kalin, 9);
        const QStringList parcalar = pdf::karakter_sar(f.kalin, 9, deger, sag_uc - 108);
        // y drops inside the loop from the second part on and once more after it: a value of two
        // lines takes 24 points, and an empty value still takes its 12.
        for (int i = 0; i < parcalar.size(); ++i) {
            if (i > 0)
                y -= 12;
            b.yaz(108, y, parcalar[i]);
        }
        y -= 12;
    };
    satir(QStringLiteral("Cari Kodu :"), g.cari_kodu);
    satir(QStringLiteral("Grubu :"), grup);
    satir(QStringLiteral("Ünvanı :"), unvan);
    satir(QStringLiteral("Hesap Bakiye :"), g.bakiye);
    b.cizgi(sol, y, sag_uc, y, 1.0);
    y -= 15;
    satir(QStringLiteral("Tahsilat Tutarı :"), money::para_metni_yuvarla_cift(g.tutar));
    // An amount that cannot be put into words gives an empty text, and the row then shows its
    // label alone.
    satir(QStringLiteral("Yalnız :"), sayi_yazi_ile(g.tutar));
    satir(QStringLiteral("Açıklama :"), g.aciklama);
    satir(QStringLiteral("Ödeme Şekli :"), g.odeme_sekli);
    y -= 8;
    b.yazi_tipi(f.normal, 8);
    b.yaz(sol, y, QStringLiteral("* Bu belge bilgisayar ortamında hazırlanmıştır. Islak imza gerektirmez."));
}

} // namespace

// Amount, payment form, description and balance come from `g` alone; the movement supplies just
// group, title, date and time where `g` leaves them open.
Sonuclu<QString> tahsilat_makbuzu_olustur(const QString& veri_klasoru, const MakbuzGirdisi& g)
{
    TahsilatHareketi h;
    if (g.hareket)
        h = *g.hareket; // the caller has read it already
    else
        h = tahsilat_hareketi_bul(veri_klasoru, g.makbuz_no).deger; // an unreadable file counts as empty here

    QString grup = g.grup, unvan = g.unvan;
    if (grup.isEmpty() || unvan.isEmpty()) {
        Json hesap;
        // The code is compared as text, so an account code stored as the number 120 matches "120".
        // Without a match `hesap` stays null and hesaptan gives empty texts.
        for (const Json& a : depo::ac(veri_klasoru)->hesaplar())
            if (a.is_object() && metin_of(a.value(A::cari_kodu, Json())) == g.cari_kodu) {
                hesap = a;
                break;
            }
        auto hesaptan = [&](const char* k) { return hesap.is_object() ? metin_of(hesap.value(k, Json())) : QString(); };
        // The movement goes before the account, so the receipt shows the group recorded with the
        // collection even if the account has another one now.
        if (grup.isEmpty())
            grup = !h.grup.isEmpty()                       ? h.grup
                   : !hesaptan(A::musteri_grubu).isEmpty() ? hesaptan(A::musteri_grubu)
                                                           : QStringLiteral("GENEL");
        if (unvan.isEmpty())
            unvan = !h.unvan.isEmpty()              ? h.unvan
                    : !hesaptan(A::unvan).isEmpty() ? hesaptan(A::unvan)
                                                    : QStringLiteral("-");
    }
    QString tarih, saat;
    if (g.tarih && g.saat) {
        tarih = *g.tarih;
        saat = *g.saat;
    } else {
        // Both parts are filled from the movement first, and a part that was given then replaces
        // its own half.
        tarih = iki_parca(h.tarih, true, &saat);
        if (g.tarih)
            tarih = *g.tarih;
        if (g.saat)
            saat = *g.saat;
    }
    QString firma_unvan, firma_adres;
    if (g.firma_unvan && g.firma_adres) {
        firma_unvan = *g.firma_unvan;
        firma_adres = *g.firma_adres;
    } else {
        const Json dosya = ayar_dosyasi(veri_klasoru);
        const Json ayarlar = birlesik_ayarlar();
        firma_unvan = g.firma_unvan ? *g.firma_unvan
                                    : ayardan(ayarlar, {"firma_adi", "firma_unvan", "kullanici_firma", "sirket_adi"});
        // A title that was given but is empty goes through the same fallbacks as a missing one.
        if (firma_unvan.isEmpty())
            firma_unvan = nesneden(dosya, {"firma_adi", "firma_unvan", "kullanici_firma", "sirket_adi"});
        if (firma_unvan.isEmpty())
            firma_unvan = QStringLiteral("FİRMA ADI");
        firma_adres = g.firma_adres ? *g.firma_adres : ayardan(ayarlar, {"firma_adresi", "firma_adres", "adres"});
        if (firma_adres.isEmpty())
            firma_adres = nesneden(dosya, {"firma_adresi", "firma_adres", "adres"});
        if (firma_adres.isEmpty())
            firma_adres = QStringLiteral("Adres Bilgisi Yok");
    }

    // The path depends on folder and number alone, so drawing the same receipt again leads to the
    // same file.
    const QString yol = makbuz_yolu(veri_klasoru, g.makbuz_no);
    pdf::Belge b(yol);
    b.sayfa_ekle(MakbuzSayfasi::W, MakbuzSayfasi::H);
    const double sol_son = firma_sutunu(b, g, firma_unvan, firma_adres);
    // The smaller y is the lower end. The right column ends at H - 68; a one-line title with three
    // address lines and contacts ends at H - 81, which puts the rule at H - 87.
    double y = std::min(sol_son, makbuz_sutunu(b, g, tarih, saat)) - 6;
    b.cizgi(MakbuzSayfasi::sol, y, MakbuzSayfasi::sag_uc, y, 1.0);
    makbuz_satirlari(b, g, grup, unvan, y - 14);

    // The path is returned after the document has been finished without error; on failure it stays
    // empty, which callers can test.
    IslemSonucu s = b.bitir();
    if (!s.ok())
        return {std::move(s), {}};
    return Sonuclu<QString>::tamam(yol);
}

} // namespace satis
