// Changes of several files as one (the journal of the data folder), and recovering a damaged list.
//
// A change: the locks of all its files in path order, then the journal's lock; every new file
// written beside its target and synced; the journal (target and new file of each) written
// atomically; the new files renamed into place; the journal removed. The journal exists only while
// its writer holds all those locks, so whoever holds the lock of a file that a journal names knows
// its writer is gone and finishes the set: every new file was durable before the journal was
// written, so finishing is always possible.
#include "common/json_file_ic.h"
#include "common/paths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <map>
#include <set>

namespace json_file {

using namespace ic;

namespace {

namespace G {
constexpr char surec[] = "surec";
constexpr char dosyalar[] = "dosyalar";
constexpr char hedef[] = "hedef";
constexpr char yeni[] = "yeni";
constexpr char sil[] = "sil";
} // namespace G

QString gunluk_yolu(const QString& klasor)
{
    return QDir(klasor).filePath(QString::fromLatin1(GUNLUK_ADI));
}

struct GunlukKaydi
{
    QString hedef; // path relative to the folder, "/" between its parts
    QString yeni;  // path of the new file beside it; empty: the target is removed
};

// A path that stays inside the folder it is relative to: not absolute, no drive, no backslash, no
// empty, "." or ".." part, nothing but printable characters.
bool goreli_gecerli(const QString& g)
{
    if (g.isEmpty() || g.contains(QLatin1Char('\\')) || g.contains(QLatin1Char(':')))
        return false;
    for (const QChar c : g)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    for (const QString& p : g.split(QLatin1Char('/')))
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String(".."))
            return false;
    return true;
}

// `yol` (absolute and clean) relative to `klasor` (the same), or empty when it is not below it.
QString goreli_yol(const QString& klasor, const QString& yol)
{
    const QString kok = klasor.endsWith(QLatin1Char('/')) ? klasor : klasor + QLatin1Char('/');
    if (!yol.startsWith(kok))
        return QString();
    const QString g = yol.mid(kok.size());
    return goreli_gecerli(g) ? g : QString();
}

QString temiz_yol(const QString& yol)
{
    return QDir::cleanPath(QFileInfo(yol).absoluteFilePath());
}

// The journal's entries; false when there is none. A journal that cannot be read (it is written
// atomically, so only a damaged disk makes one) is put aside when `ayir`: nothing can be finished
// from it.
bool gunluk_oku(const QString& klasor, std::vector<GunlukKaydi>& kayitlar, QByteArray* bayt = nullptr, bool ayir = true)
{
    kayitlar.clear();
    const QString yol = gunluk_yolu(klasor);
    QFile f(yol);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray b = f.readAll();
    f.close();
    if (bayt)
        *bayt = b;
    const Json j = Json::parse(b.begin(), b.end(), nullptr, false);
    const auto it = j.is_object() ? j.find(G::dosyalar) : j.end();
    if (it == j.end() || !it->is_array()) {
        if (ayir)
            QFile::rename(yol, yol + QStringLiteral(".bozuk"));
        return false;
    }
    for (const Json& e : *it) {
        if (!e.is_object() || !e.contains(G::hedef) || !e[G::hedef].is_string())
            continue;
        GunlukKaydi k;
        k.hedef = QString::fromStdString(e[G::hedef].get<std::string>());
        if (e.contains(G::yeni) && e[G::yeni].is_string())
            k.yeni = QString::fromStdString(e[G::yeni].get<std::string>());
        // A journal never reaches out of its folder, and a new file lies beside its target.
        if (!goreli_gecerli(k.hedef) ||
            (!k.yeni.isEmpty() && (!goreli_gecerli(k.yeni) || !k.yeni.startsWith(k.hedef + QStringLiteral(".islem-")) ||
                                   k.yeni.indexOf(QLatin1Char('/'), k.hedef.size()) >= 0)))
            continue;
        kayitlar.push_back(std::move(k));
    }
    return true;
}

// Puts the journal's new files in place and removes it. The caller holds every lock it names.
bool gunlugu_uygula(const QString& klasor, const std::vector<GunlukKaydi>& kayitlar, QString& hata)
{
    const QDir d(klasor);
    std::set<QString> klasorler;
    for (const GunlukKaydi& k : kayitlar) {
        const QString hedef = d.filePath(k.hedef);
        klasorler.insert(QFileInfo(hedef).absolutePath());
        if (k.yeni.isEmpty()) {
            if (QFileInfo::exists(hedef) && !QFile::remove(hedef)) {
                hata = QStringLiteral("“%1” dosyası silinemedi.").arg(goster(hedef));
                return false;
            }
            continue;
        }
        const QString yeni = d.filePath(k.yeni);
        if (!QFileInfo::exists(yeni))
            continue; // already in place
        if (platform::yerine_tasi(QFile::encodeName(yeni).toStdString(), QFile::encodeName(hedef).toStdString()) !=
            platform::DosyaHatasi::Yok) {
            hata = yazma_hatasi(hedef, Ariza::Yok, platform::son_sistem_hatasi(),
                                QStringLiteral("“%1” dosyası yenisiyle değiştirilemedi.").arg(goster(hedef)));
            return false;
        }
    }
    for (const QString& k : klasorler)
        klasoru_esitle(k);
    klasoru_esitle(klasor);
    QFile::remove(gunluk_yolu(klasor));
    klasoru_esitle(klasor);
    return true;
}

using Kilitler = std::vector<std::unique_ptr<platform::DosyaKilidi>>;

// Locks of `yollar` (sorted) and then the journal's; false with the reason.
bool kilitleri_al(const std::vector<QString>& yollar, const QString& klasor, Kilitler& kilitler, QString& hata)
{
    kilitler.clear();
    for (const QString& y : yollar) {
        kilitler.push_back(std::make_unique<platform::DosyaKilidi>());
        if (!kilit_al(*kilitler.back(), y, hata)) {
            kilitler.clear();
            return false;
        }
    }
    kilitler.push_back(std::make_unique<platform::DosyaKilidi>());
    if (!kilit_al(*kilitler.back(), gunluk_yolu(klasor), hata)) {
        kilitler.clear();
        return false;
    }
    return true;
}

void kilitleri_birak(Kilitler& kilitler)
{
    while (!kilitler.empty())
        kilitler.pop_back(); // the journal's first, then the files' in reverse order
}

std::atomic<int> gecici_sayaci{0};

QString gecici_adi(const QString& hedef_adi)
{
    return hedef_adi + QStringLiteral(".islem-%1-%2").arg(platform::bu_surec()).arg(++gecici_sayaci);
}

// A linked sub-folder must not lead a change elsewhere.
using paths::gercekten_icinde;

} // namespace

bool ic::gunluk_dosyayi_iceriyor(const QString& klasor, const QString& yol)
{
    if (!QFileInfo::exists(gunluk_yolu(klasor)))
        return false;
    // Any folder above a data file is looked at, and one may hold a data file of that name that is
    // no journal: it is left as it is.
    std::vector<GunlukKaydi> kayitlar;
    if (!gunluk_oku(klasor, kayitlar, nullptr, false))
        return false;
    const QString ad = goreli_yol(temiz_yol(klasor), temiz_yol(yol));
    for (const GunlukKaydi& k : kayitlar)
        if (k.hedef == ad)
            return true;
    return false;
}

QString ic::dosyayi_iceren_gunluk(const QString& yol)
{
    // The journal of a change lives in the data folder's root, which may be any folder above.
    for (QString k = QFileInfo(temiz_yol(yol)).absolutePath();;) {
        if (gunluk_dosyayi_iceriyor(k, yol))
            return k;
        const QString ust = QFileInfo(k).absolutePath();
        if (ust == k)
            return QString();
        k = ust;
    }
}

bool ic::gunlugu_tamamla(const QString& klasor, QString& hata)
{
    for (int deneme = 0; deneme < 5; ++deneme) {
        std::vector<GunlukKaydi> kayitlar;
        QByteArray once;
        if (!gunluk_oku(klasor, kayitlar, &once))
            return true;
        std::set<QString> sirali;
        for (const GunlukKaydi& k : kayitlar)
            sirali.insert(QDir(klasor).filePath(k.hedef));
        Kilitler kilitler;
        if (!kilitleri_al(std::vector<QString>(sirali.begin(), sirali.end()), klasor, kilitler, hata))
            return false;
        QByteArray simdi;
        if (!gunluk_oku(klasor, kayitlar, &simdi))
            return true; // its writer finished it meanwhile
        if (simdi != once)
            continue; // another change's journal: its files may be others
        return gunlugu_uygula(klasor, kayitlar, hata);
    }
    hata = QStringLiteral("Veri klasöründeki yarım kalmış değişiklik tamamlanamadı.");
    return false;
}

Sonuc coklu_degistir(const QStringList& yollar, const std::function<bool(std::vector<IslemDosyasi>&)>& planla)
{
    if (yollar.isEmpty())
        return Sonuc();
    const QString klasor = QFileInfo(temiz_yol(yollar.front())).absolutePath();
    for (const QString& y : yollar)
        if (QFileInfo(temiz_yol(y)).absolutePath() != klasor) {
            Sonuc s;
            s.ok = false;
            s.hata = QStringLiteral("Birlikte değişecek dosyalar aynı klasörde ve birbirinden farklı olmalı.");
            return s;
        }
    IslemAyari a;
    a.veri_klasoru = klasor;
    return coklu_degistir(a, yollar, planla);
}

Sonuc coklu_degistir(const IslemAyari& ayar, const QStringList& yollar0,
                     const std::function<bool(std::vector<IslemDosyasi>&)>& planla)
{
    Sonuc s;
    if (yollar0.isEmpty())
        return s;
    const QString klasor = temiz_yol(ayar.veri_klasoru);
    const QString gercek_kok = QFileInfo(klasor).canonicalFilePath();
    std::vector<QString> yollar;
    std::vector<QString> goreli; // as the journal names them
    std::set<QString> sirali;
    for (const QString& y0 : yollar0) {
        const QString y = temiz_yol(y0);
        const QString g = goreli_yol(klasor, y);
        if (ayar.veri_klasoru.isEmpty() || g.isEmpty() || g == QLatin1String(GUNLUK_ADI) || gercek_kok.isEmpty() ||
            !gercekten_icinde(y, gercek_kok)) {
            s.ok = false;
            s.hata = QStringLiteral("“%1” veri klasörünün (%2) içinde değil; değişiklik yapılmadı.")
                         .arg(goster(y0), goster(klasor));
            return s;
        }
        if (!sirali.insert(y).second) {
            s.ok = false;
            s.hata = QStringLiteral("Birlikte değişecek dosyalar birbirinden farklı olmalı.");
            return s;
        }
        yollar.push_back(y);
        goreli.push_back(g);
    }
    const std::vector<QString> kilit_sirasi(sirali.begin(), sirali.end());

    // A journal left by a dead process is finished before anything is read.
    QString hata;
    if (QFileInfo::exists(gunluk_yolu(klasor)) && !gunlugu_tamamla(klasor, hata)) {
        s.ok = false;
        s.hata = hata;
        return s;
    }
    Kilitler kilitler;
    for (int deneme = 0;; ++deneme) {
        if (!kilitleri_al(kilit_sirasi, klasor, kilitler, hata)) {
            s.ok = false;
            s.hata = hata;
            return s;
        }
        std::vector<GunlukKaydi> eski;
        if (!gunluk_oku(klasor, eski))
            break;
        // We hold the journal's lock: its writer is gone. Finished here when we hold all it names.
        bool hepsi_bizde = true;
        for (const GunlukKaydi& k : eski)
            hepsi_bizde = hepsi_bizde && sirali.count(QDir(klasor).filePath(k.hedef));
        if (hepsi_bizde) {
            if (!gunlugu_uygula(klasor, eski, hata)) {
                s.ok = false;
                s.hata = hata;
                return s;
            }
            break;
        }
        kilitleri_birak(kilitler);
        if (deneme >= 3 || !gunlugu_tamamla(klasor, hata)) {
            s.ok = false;
            s.hata = hata.isEmpty() ? QStringLiteral("Veri klasöründeki yarım kalmış değişiklik tamamlanamadı.") : hata;
            return s;
        }
    }

    try {
        std::vector<IslemDosyasi> d(yollar.size());
        for (size_t i = 0; i < yollar.size(); ++i) {
            d[i].yol = yollar[i];
            if (!ayar.oku)
                continue;
            switch (BuyukListeErisim::oku(d[i].mevcut, yollar[i], &hata)) {
            case Okuma::Hata:
                s.ok = false;
                s.hata = hata;
                return s;
            case Okuma::Yok:
                break;
            case Okuma::Tamam:
                BuyukListeErisim::tara(d[i].mevcut);
                break;
            }
        }
        if (!planla(d))
            return s;

        std::vector<std::unique_ptr<Yazilacak>> yazilacak(d.size());
        for (size_t i = 0; i < d.size(); ++i) {
            const BuyukListe& m = d[i].mevcut;
            const bool bozuk = m.durum() == Durum::Bozuk && !bos_icerik(m.bayt());
            if (d[i].degisiklik) {
                // Writing over a damaged list would lose every record in it.
                if (bozuk) {
                    bozuk_reddi(s, d[i].yol);
                    return s;
                }
                yazilacak[i] = std::make_unique<Yazilacak>();
                parcalari_kur(m, *d[i].degisiklik, *yazilacak[i]);
            } else if (d[i].yeni_bayt) {
                if (bozuk && !Json::accept(m.bayt().begin(), m.bayt().end()) && !bozugu_sakla(d[i].yol, m.bayt(), s))
                    return s;
                yazilacak[i] = std::make_unique<Yazilacak>();
                const QByteArray& b = *d[i].yeni_bayt;
                yazilacak[i]->parcalar.assign(1, std::string_view(b.constData(), size_t(b.size())));
            } else if (d[i].yeni_uret) {
                if (bozuk && !Json::accept(m.bayt().begin(), m.bayt().end()) && !bozugu_sakla(d[i].yol, m.bayt(), s))
                    return s;
                yazilacak[i] = std::make_unique<Yazilacak>(); // its pieces are made when it is written
            }
        }

        // The new files beside their targets.
        std::vector<GunlukKaydi> kayitlar;
        auto temizle = [&]() {
            for (const GunlukKaydi& k : kayitlar)
                if (!k.yeni.isEmpty())
                    QFile::remove(QDir(klasor).filePath(k.yeni));
        };
        for (size_t i = 0; i < d.size(); ++i) {
            const QString& ad = goreli[i];
            if (yazilacak[i]) {
                GunlukKaydi k{ad, gecici_adi(ad)};
                QByteArray uretilen;
                if (d[i].yeni_uret && !d[i].degisiklik && !d[i].yeni_bayt) {
                    if (!d[i].yeni_uret(uretilen, hata)) {
                        temizle();
                        s.ok = false;
                        s.hata = hata;
                        return s;
                    }
                    yazilacak[i]->parcalar.assign(1, std::string_view(uretilen.constData(), size_t(uretilen.size())));
                }
                if (!atomik_yaz_gecici(QDir(klasor).filePath(k.yeni), yazilacak[i]->parcalar, hata, d[i].yol)) {
                    temizle();
                    s.ok = false;
                    s.hata = hata;
                    return s;
                }
                yazilacak[i].reset();
                kayitlar.push_back(std::move(k));
            } else if (d[i].sil && QFileInfo::exists(d[i].yol)) {
                kayitlar.push_back({ad, QString()});
            }
        }
        if (kayitlar.empty())
            return s;

        // The journal: from here on the change is made, by us or by whoever finds it.
        Json g = Json::object();
        g[G::surec] = platform::bu_surec();
        g[G::dosyalar] = Json::array();
        for (const GunlukKaydi& k : kayitlar) {
            Json e = {{G::hedef, k.hedef.toStdString()}};
            if (k.yeni.isEmpty())
                e[G::sil] = true;
            else
                e[G::yeni] = k.yeni.toStdString();
            g[G::dosyalar].push_back(std::move(e));
        }
        const std::string gunluk = dump(g, 4);
        if (!atomik_yaz(gunluk_yolu(klasor), gunluk.data(), gunluk.size(), hata)) {
            temizle();
            QFile::remove(gunluk_yolu(klasor));
            s.ok = false;
            s.hata = hata;
            return s;
        }
        // A rename refused before any new file is in place leaves the old set: the change is undone.
        const Ariza a = ariza(Islem::Yeniden_adlandir);
        if (a != Ariza::Yok) {
            QFile::remove(gunluk_yolu(klasor));
            temizle();
            s.ok = false;
            s.hata = yazma_hatasi(d.front().yol, a, 0,
                                  QStringLiteral("“%1” dosyası yenisiyle değiştirilemedi; değişiklik kaydedilmedi.")
                                      .arg(goster(QDir(klasor).filePath(kayitlar.front().hedef))));
            return s;
        }
        if (!gunlugu_uygula(klasor, kayitlar, hata)) {
            // Part of the set may be in place: the journal stays, and the next change of these files
            // (or the next start) puts the rest in place.
            s.ok = false;
            s.hata = hata + QStringLiteral(" Değişiklik yarım kaldı; bir sonraki kayıtta veya açılışta tamamlanacak.");
            return s;
        }
        s.yazildi = true;
    } catch (const std::exception& e) {
        s.ok = false;
        s.yazildi = false;
        s.hata =
            QStringLiteral("“%1” dosyası değiştirilemedi: %2").arg(goster(yollar.front()), QString::fromUtf8(e.what()));
    }
    return s;
}

bool bekleyen_islemleri_tamamla(const QString& klasor, QString* hata)
{
    QString h;
    if (QFileInfo::exists(gunluk_yolu(klasor)) && !gunlugu_tamamla(klasor, h)) {
        if (hata)
            *hata = h;
        return false;
    }
    // New files of a change whose writer died before it wrote its journal: the change never was.
    // They lie beside their targets, in the folder or any sub-folder (links not followed).
    static const QRegularExpression ad(QStringLiteral("\\.islem-(\\d+)-\\d+$"));
    QDirIterator it(klasor, {QStringLiteral("*.islem-*")}, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const auto m = ad.match(f);
        if (!m.hasMatch())
            continue;
        const qint64 pid = m.captured(1).toLongLong();
        if (!platform::surec_yasiyor(pid) && !QFileInfo::exists(gunluk_yolu(klasor)))
            QFile::remove(f);
    }
    return true;
}

// ---- Recovering a damaged list ----

namespace {

// End of the object starting at t[i] == '{', counting brackets outside strings; npos when the text
// ends first (a cut file) or it nests deeper than a record may.
size_t nesne_sonu(const std::string_view t, size_t i)
{
    size_t derinlik = 0;
    bool metinde = false;
    for (; i < t.size(); ++i) {
        const char c = t[i];
        if (metinde) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                metinde = false;
        } else if (c == '"') {
            metinde = true;
        } else if (c == '{' || c == '[') {
            if (++derinlik > EN_DERIN)
                return std::string_view::npos;
        } else if (c == '}' || c == ']') {
            if (--derinlik == 0)
                return i + 1;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::vector<std::string_view> ic::kurtarilabilen_kayitlar(std::string_view t)
{
    std::vector<std::string_view> kayitlar;
    size_t i = bom_boyu(t.data(), t.size());
    i = bosluk_gec(t.data(), t.size(), i);
    if (i < t.size() && t[i] == '[')
        ++i;
    for (;;) {
        const size_t a = t.find('{', i);
        if (a == std::string_view::npos)
            break;
        const size_t b = nesne_sonu(t, a);
        if (b == std::string_view::npos)
            break; // cut here: everything before it is kept
        const std::string_view e = t.substr(a, b - a);
        const Json j = Json::parse(e.begin(), e.end(), nullptr, false);
        if (j.is_object())
            kayitlar.push_back(e);
        i = b;
    }
    return kayitlar;
}

Kurtarma kurtar(const QString& yol)
{
    Kurtarma k;
    BuyukListe l;
    std::vector<std::string_view> kayitlar;
    const Sonuc sonuc = kilitli_yaz(yol, [&](Yazilacak& y, Sonuc& s) {
        QString hata;
        switch (BuyukListeErisim::oku(l, yol, &hata)) {
        case Okuma::Hata:
            return okuma_hatasi(s, hata);
        case Okuma::Yok:
            return false;
        case Okuma::Tamam:
            BuyukListeErisim::tara(l);
            break;
        }
        if (l.durum() != Durum::Bozuk || bos_icerik(l.bayt()))
            return false; // nothing to recover
        kayitlar = kurtarilabilen_kayitlar(l.bayt());
        y.bozuk = true;
        y.eski = l.bayt();
        y.acilis = "[\n    ";
        y.ara = ",\n    ";
        y.parcalar.clear();
        for (size_t n = 0; n < kayitlar.size(); ++n) {
            y.parcalar.emplace_back(n ? y.ara : y.acilis);
            y.parcalar.push_back(kayitlar[n]);
        }
        y.parcalar.emplace_back(kayitlar.empty() ? "[]" : "\n]");
        return true;
    });
    k.ok = sonuc.ok;
    k.hata = sonuc.hata;
    k.asil = sonuc.bozuk_kopya;
    k.kurtarilan = sonuc.yazildi ? int(kayitlar.size()) : 0;
    return k;
}

} // namespace json_file
