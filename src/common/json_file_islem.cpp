// Changes of several files as one (the journal of the data folder), and recovering a damaged list.
//
// A change: the locks of all its files in path order, then the journal's lock; every target checked
// (no link, folder or read-only file); every new file written beside its target and synced, with
// the target's permissions, and the target's old content kept under a second name (a hard link);
// the journal (target, new file and old content of each) written atomically; the new files renamed
// into place; the old contents and the journal removed. When a rename fails the old contents are
// put back at once, so the change is undone rather than left half made. The journal exists only
// while its writer holds all those locks, so whoever holds the lock of a file that a journal names
// knows its writer is gone and finishes the set (every new file was durable before the journal was
// written), or rolls it back when it cannot be finished; a journal that allows neither (one kept no
// old contents) is put aside with a message, never left to block the changes after it.
#include "common/json_file_ic.h"
#include "common/log.h"
#include "common/paths.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>

#include <simdjson.h>

#include <atomic>
#include <climits>
#include <map>
#include <set>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace json_file {

using namespace ic;

namespace {

namespace G {
constexpr char surec[] = "surec";
constexpr char dosyalar[] = "dosyalar";
constexpr char hedef[] = "hedef";
constexpr char yeni[] = "yeni";
constexpr char sil[] = "sil";
constexpr char eski[] = "eski";   // the old content kept beside the target (a second name of it)
constexpr char yoktu[] = "yoktu"; // the target did not exist before the change
} // namespace G

QString gunluk_yolu(const QString& klasor)
{
    return QDir(klasor).filePath(QString::fromLatin1(GUNLUK_ADI));
}

struct GunlukKaydi
{
    QString hedef; // path relative to the folder, "/" between its parts
    QString yeni;  // path of the new file beside it; empty: the target is removed
    QString eski;  // path of the old content beside it; empty: none kept
    bool yoktu = false;
};

// The entry exists, as a file, a folder or a link (a dangling one too).
bool var_mi(const QString& y)
{
    const QFileInfo fi(y);
    return fi.exists() || fi.isSymLink();
}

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

// A file the journal names beside its target: "<target>.islem-...", in the same folder.
bool yaninda(const QString& hedef, const QString& ek)
{
    return goreli_gecerli(ek) && ek.startsWith(hedef + QStringLiteral(".islem-")) &&
           ek.indexOf(QLatin1Char('/'), hedef.size()) < 0;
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
    auto metin = [](const Json& e, const char* a) {
        const auto i = e.find(a);
        return i != e.end() && i->is_string() ? QString::fromStdString(i->get<std::string>()) : QString();
    };
    for (const Json& e : *it) {
        if (!e.is_object())
            continue;
        GunlukKaydi k;
        k.hedef = metin(e, G::hedef);
        k.yeni = metin(e, G::yeni);
        k.eski = metin(e, G::eski);
        k.yoktu = e.contains(G::yoktu) && e[G::yoktu].is_boolean() && e[G::yoktu].get<bool>();
        // A journal never reaches out of its folder, and its files lie beside their targets.
        if (!goreli_gecerli(k.hedef) || (!k.yeni.isEmpty() && !yaninda(k.hedef, k.yeni)) ||
            (!k.eski.isEmpty() && !yaninda(k.hedef, k.eski)))
            continue;
        kayitlar.push_back(std::move(k));
    }
    return true;
}

// Whether the entry's change is in place: its new file renamed over the target, or the target gone.
bool yerinde(const QDir& d, const GunlukKaydi& k)
{
    return k.yeni.isEmpty() ? !var_mi(d.filePath(k.hedef)) : !var_mi(d.filePath(k.yeni));
}

// Puts every new file in place, in order; false at the first that cannot be, with the reason.
bool yerlerine_koy(const QDir& d, const std::vector<GunlukKaydi>& kayitlar, QString& hata)
{
    for (const GunlukKaydi& k : kayitlar) {
        const QString hedef = d.filePath(k.hedef);
        if (yerinde(d, k))
            continue;
        const Ariza a = ariza(Islem::Yeniden_adlandir);
        if (k.yeni.isEmpty()) {
            if (a == Ariza::Yok && QFile::remove(hedef))
                continue;
            hata = yazma_hatasi(hedef, a, a == Ariza::Yok ? platform::son_sistem_hatasi() : 0,
                                QStringLiteral("“%1” dosyası silinemedi.").arg(goster(hedef)));
            return false;
        }
        const QString yeni = d.filePath(k.yeni);
        if (a == Ariza::Yok &&
            platform::yerine_tasi(QFile::encodeName(yeni).toStdString(), QFile::encodeName(hedef).toStdString()) ==
                platform::DosyaHatasi::Yok)
            continue;
        const int e = a == Ariza::Yok ? platform::son_sistem_hatasi() : 0;
        hata = yazma_hatasi(
            hedef, a, e,
            sistem_nedeni(hedef, e, QStringLiteral("“%1” dosyası yenisiyle değiştirilemedi.").arg(goster(hedef))));
        return false;
    }
    return true;
}

// Puts the old contents back where the change is in place and removes the rest of it. False, with
// nothing touched, when an entry in place has no old content kept beside it.
bool geri_al(const QDir& d, const std::vector<GunlukKaydi>& kayitlar)
{
    for (const GunlukKaydi& k : kayitlar)
        if (yerinde(d, k) && !k.yoktu && (k.eski.isEmpty() || !var_mi(d.filePath(k.eski))))
            return false;
    bool tamam = true;
    for (const GunlukKaydi& k : kayitlar) {
        const QString hedef = d.filePath(k.hedef);
        if (yerinde(d, k)) {
            if (k.yoktu)
                tamam = (!var_mi(hedef) || QFile::remove(hedef)) && tamam;
            else
                tamam = platform::yerine_tasi(QFile::encodeName(d.filePath(k.eski)).toStdString(),
                                              QFile::encodeName(hedef).toStdString()) == platform::DosyaHatasi::Yok &&
                        tamam;
            continue;
        }
        if (!k.yeni.isEmpty())
            QFile::remove(d.filePath(k.yeni));
        if (!k.eski.isEmpty())
            QFile::remove(d.filePath(k.eski));
    }
    return tamam;
}

void klasorleri_esitle(const QDir& d, const std::vector<GunlukKaydi>& kayitlar)
{
    std::set<QString> klasorler;
    for (const GunlukKaydi& k : kayitlar)
        klasorler.insert(QFileInfo(d.filePath(k.hedef)).absolutePath());
    for (const QString& k : klasorler)
        klasoru_esitle(k);
    klasoru_esitle(d.absolutePath());
}

enum class Bitis { Tamam, GeriAlindi, Kaldi };

// Finishes the journal's change: every new file in place, the old contents and the journal removed.
// When a file cannot be put in place the change is rolled back to the old files instead. Kaldi:
// neither could be done; the journal stays. The caller holds every lock it names.
Bitis gunlugu_bitir(const QString& klasor, const std::vector<GunlukKaydi>& kayitlar, QString& hata)
{
    const QDir d(klasor);
    Bitis b = Bitis::Kaldi;
    if (yerlerine_koy(d, kayitlar, hata)) {
        for (const GunlukKaydi& k : kayitlar)
            if (!k.eski.isEmpty())
                QFile::remove(d.filePath(k.eski));
        b = Bitis::Tamam;
    } else if (geri_al(d, kayitlar)) {
        b = Bitis::GeriAlindi;
    } else {
        return Bitis::Kaldi;
    }
    klasorleri_esitle(d, kayitlar);
    QFile::remove(gunluk_yolu(klasor));
    klasoru_esitle(klasor);
    return b;
}

// The names of the entries whose change is in place, for a message.
QString yerindekiler(const QString& klasor, const std::vector<GunlukKaydi>& kayitlar, bool yerinde_mi)
{
    const QDir d(klasor);
    QStringList l;
    for (const GunlukKaydi& k : kayitlar)
        if (yerinde(d, k) == yerinde_mi)
            l << goster(k.hedef);
    return l.join(QStringLiteral(", "));
}

// A journal found by someone else than its writer, which can be neither finished nor rolled back:
// put aside (kept for whoever looks into it), so it never blocks the changes after it.
void gunlugu_ayir(const QString& klasor, const std::vector<GunlukKaydi>& kayitlar, QString& hata)
{
    const QString yol = gunluk_yolu(klasor);
    const QString ayri =
        yol + QStringLiteral(".yarim-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QFile::rename(yol, ayri);
    klasoru_esitle(klasor);
    hata = QStringLiteral("Veri klasöründe yarım kalmış bir değişiklik ne tamamlanabildi ne geri alınabildi: %1 "
                          "yeni, %2 eski halinde. Günlüğü “%3” adıyla saklandı. Nedeni: %4")
               .arg(yerindekiler(klasor, kayitlar, true), yerindekiler(klasor, kayitlar, false), goster(ayri), hata);
    applog::hata(hata);
}

// Finishes a journal that its writer left, as the one who holds its locks: rolled back when it cannot
// be finished, put aside when not even that is possible. `not_` says what was done other than
// finishing it.
void kalan_gunlugu_kapat(const QString& klasor, const std::vector<GunlukKaydi>& kayitlar, QString& not_)
{
    QString neden;
    switch (gunlugu_bitir(klasor, kayitlar, neden)) {
    case Bitis::Tamam:
        return;
    case Bitis::GeriAlindi:
        not_ = QStringLiteral("Veri klasöründe yarım kalmış bir değişiklik tamamlanamadığı için geri alındı (%1); "
                              "dosyalar önceki halinde. Nedeni: %2")
                   .arg(yerindekiler(klasor, kayitlar, false), neden);
        applog::hata(not_);
        return;
    case Bitis::Kaldi:
        not_ = neden;
        gunlugu_ayir(klasor, kayitlar, not_);
        return;
    }
}

using Kilitler = std::vector<std::unique_ptr<platform::DosyaKilidi>>;

// Locks of `yollar` (sorted) and then, when `gunluk_de`, the journal's; false with the reason (and
// why, in `neden`).
bool kilitleri_al(const std::vector<QString>& yollar, const QString& klasor, Kilitler& kilitler, QString& hata,
                  bool gunluk_de = true, platform::DosyaHatasi* neden = nullptr)
{
    kilitler.clear();
    tanitici_siniri(yollar.size() + 1);
    for (const QString& y : yollar) {
        kilitler.push_back(std::make_unique<platform::DosyaKilidi>());
        if (!kilit_al(*kilitler.back(), y, hata, neden)) {
            kilitler.clear();
            return false;
        }
    }
    if (!gunluk_de)
        return true;
    kilitler.push_back(std::make_unique<platform::DosyaKilidi>());
    if (!kilit_al(*kilitler.back(), gunluk_yolu(klasor), hata, neden)) {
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

// A second name for the file `hedef` (a hard link), so its content stays while a new file is renamed
// over it. False where the file system has none (the change can then be finished but not rolled back).
bool ikinci_ad(const QString& hedef, const QString& ad)
{
#ifndef Q_OS_WIN
    return ::link(QFile::encodeName(hedef).constData(), QFile::encodeName(ad).constData()) == 0;
#else
    Q_UNUSED(hedef);
    Q_UNUSED(ad);
    return false;
#endif
}

// A linked sub-folder must not lead a change elsewhere.
using paths::gercekten_icinde;

// ---- One change of several files, phase by phase ----
//
// Each phase returns false to stop the change: with `s.ok` false it failed (and says why), with
// `s.ok` true there is nothing (more) to do.

struct CokluIslem
{
    const IslemAyari& ayar;
    QString klasor;
    std::vector<QString> yollar;
    std::vector<QString> goreli; // as the journal names them
    std::set<QString> sirali;
    Kilitler kilitler;
    std::vector<IslemDosyasi> d;
    std::vector<std::unique_ptr<Yazilacak>> yazilacak;
    std::vector<GunlukKaydi> kayitlar; // the files written beside their targets
    Sonuc s;

    explicit CokluIslem(const IslemAyari& a) : ayar(a) {}
    bool basarisiz(const QString& hata)
    {
        s.ok = false;
        s.yazildi = false;
        s.hata = hata;
        return false;
    }
    // Removes what was written beside the targets (before the journal holds it).
    void temizle()
    {
        const QDir dk(klasor);
        for (const GunlukKaydi& k : kayitlar) {
            if (!k.yeni.isEmpty())
                QFile::remove(dk.filePath(k.yeni));
            if (!k.eski.isEmpty())
                QFile::remove(dk.filePath(k.eski));
        }
        kayitlar.clear();
    }
};

// Check: every path inside the data folder, none twice, none the folder of another.
bool denetle(CokluIslem& t, const QStringList& yollar0)
{
    t.klasor = temiz_yol(t.ayar.veri_klasoru);
    const QString gercek_kok = QFileInfo(t.klasor).canonicalFilePath();
    for (const QString& y0 : yollar0) {
        const QString y = temiz_yol(y0);
        const QString g = goreli_yol(t.klasor, y);
        if (t.ayar.veri_klasoru.isEmpty() || g.isEmpty() || g == QLatin1String(GUNLUK_ADI) || gercek_kok.isEmpty() ||
            !gercekten_icinde(y, gercek_kok))
            return t.basarisiz(QStringLiteral("“%1” veri klasörünün (%2) içinde değil; değişiklik yapılmadı.")
                                   .arg(goster(y0), goster(t.klasor)));
        if (!t.sirali.insert(y).second)
            return t.basarisiz(QStringLiteral("Birlikte değişecek dosyalar birbirinden farklı olmalı."));
        t.yollar.push_back(y);
        t.goreli.push_back(g);
    }
    // A file cannot be both a file and the folder of another one.
    for (const QString& y : t.sirali) {
        const auto alt = t.sirali.upper_bound(y);
        if (alt != t.sirali.end() && alt->startsWith(y + QLatin1Char('/')))
            return t.basarisiz(QStringLiteral("“%1” hem bir dosya hem “%2” dosyasının klasörü olamaz; değişiklik "
                                              "yapılmadı.")
                                   .arg(goster(y), goster(*alt)));
    }
    return true;
}

// Lock: a journal left by a dead process is finished first, then the locks of all files and the
// journal's are taken.
bool kilitle(CokluIslem& t)
{
    QString hata;
    if (QFileInfo::exists(gunluk_yolu(t.klasor)) && !gunlugu_tamamla(t.klasor, hata))
        return t.basarisiz(hata);
    const std::vector<QString> kilit_sirasi(t.sirali.begin(), t.sirali.end());
    for (int deneme = 0;; ++deneme) {
        if (!kilitleri_al(kilit_sirasi, t.klasor, t.kilitler, hata))
            return t.basarisiz(hata);
        std::vector<GunlukKaydi> eski;
        if (!gunluk_oku(t.klasor, eski))
            return true;
        // We hold the journal's lock: its writer is gone. Finished here when we hold all it names.
        bool hepsi_bizde = true;
        for (const GunlukKaydi& k : eski)
            hepsi_bizde = hepsi_bizde && t.sirali.count(QDir(t.klasor).filePath(k.hedef));
        if (hepsi_bizde) {
            QString not_;
            kalan_gunlugu_kapat(t.klasor, eski, not_);
            return true;
        }
        kilitleri_birak(t.kilitler);
        if (deneme >= 3 || !gunlugu_tamamla(t.klasor, hata))
            return t.basarisiz(
                hata.isEmpty() ? QStringLiteral("Veri klasöründeki yarım kalmış değişiklik tamamlanamadı.") : hata);
    }
}

// Read: each file fresh, under its lock.
bool oku(CokluIslem& t)
{
    t.d.resize(t.yollar.size());
    for (size_t i = 0; i < t.yollar.size(); ++i) {
        t.d[i].yol = t.yollar[i];
        if (!t.ayar.oku)
            continue;
        QString hata;
        if (BuyukListeErisim::oku_ve_tara(t.d[i].mevcut, t.yollar[i], &hata) == Okuma::Hata)
            return t.basarisiz(hata);
    }
    return true;
}

// Plan: what the planner asked of each file, with a damaged list refused and a damaged whole file
// kept aside; then every target checked before anything is written.
bool plani_kur(CokluIslem& t)
{
    t.yazilacak.resize(t.d.size());
    for (size_t i = 0; i < t.d.size(); ++i) {
        IslemDosyasi& f = t.d[i];
        const BuyukListe& m = f.mevcut;
        const bool bozuk = m.durum() == Durum::Bozuk && !bos_icerik(m.bayt());
        const bool yazilir = f.degisiklik || f.yeni_bayt || f.yeni_uret || !f.yeni_dosya.isEmpty();
        if (!yazilir && !(f.sil && var_mi(f.yol)))
            continue;
        QString hata;
        if (!hedef_yazilabilir(f.yol, hata))
            return t.basarisiz(hata);
        if (!yazilir)
            continue;
        if (f.degisiklik) {
            // Writing over a damaged list would lose every record in it.
            if (bozuk)
                return bozuk_reddi(t.s, f.yol);
            t.yazilacak[i] = std::make_unique<Yazilacak>();
            parcalari_kur(m, *f.degisiklik, *t.yazilacak[i]);
            continue;
        }
        if (bozuk && !Json::accept(m.bayt().begin(), m.bayt().end()) && !bozugu_sakla(f.yol, m.bayt(), t.s))
            return false;
        t.yazilacak[i] = std::make_unique<Yazilacak>();
        if (f.yeni_bayt)
            t.yazilacak[i]->parcalar.assign(1, std::string_view(f.yeni_bayt->constData(), size_t(f.yeni_bayt->size())));
        // yeni_uret: its pieces are made when it is written
    }
    return true;
}

// Stage: every new file beside its target, durable, with the target's permissions; the old content
// kept under a second name so the change can be rolled back.
bool sahnele(CokluIslem& t)
{
    const QDir dk(t.klasor);
    for (size_t i = 0; i < t.d.size(); ++i) {
        IslemDosyasi& f = t.d[i];
        const QString& ad = t.goreli[i];
        GunlukKaydi k{ad, QString(), QString(), !var_mi(f.yol)};
        if (t.yazilacak[i]) {
            k.yeni = gecici_adi(ad);
            QByteArray uretilen;
            QString hata;
            if (f.yeni_uret && !f.degisiklik && !f.yeni_bayt) {
                if (!f.yeni_uret(uretilen, hata)) {
                    t.temizle();
                    return t.basarisiz(hata);
                }
                t.yazilacak[i]->parcalar.assign(1, std::string_view(uretilen.constData(), size_t(uretilen.size())));
            }
            std::optional<QFile> kaynak;
            if (!f.yeni_dosya.isEmpty() && !f.yeni_uret && !f.degisiklik && !f.yeni_bayt) {
                kaynak.emplace(f.yeni_dosya);
                if (!kaynak->open(QIODevice::ReadOnly)) {
                    t.temizle();
                    return t.basarisiz(QStringLiteral("“%1” okunamadı.").arg(goster(f.yeni_dosya)));
                }
            }
            const QString yeni = dk.filePath(k.yeni);
            if (!atomik_yaz_gecici(yeni, t.yazilacak[i]->parcalar, hata, f.yol, kaynak ? &*kaynak : nullptr)) {
                t.temizle();
                return t.basarisiz(hata);
            }
            t.yazilacak[i].reset();
            if (!k.yoktu)
                ozellikleri_aktar(f.yol, yeni);
        } else if (!f.sil || k.yoktu) {
            continue;
        }
        if (!k.yoktu) {
            const QString eski = gecici_adi(ad);
            if (ikinci_ad(f.yol, dk.filePath(eski)))
                k.eski = eski;
        }
        t.kayitlar.push_back(std::move(k));
    }
    return !t.kayitlar.empty();
}

// Journal: from here on the change is made, by us or by whoever finds it.
bool gunlugu_yaz(CokluIslem& t)
{
    Json g = Json::object();
    g[G::surec] = platform::bu_surec();
    g[G::dosyalar] = Json::array();
    for (const GunlukKaydi& k : t.kayitlar) {
        Json e = {{G::hedef, k.hedef.toStdString()}};
        if (k.yeni.isEmpty())
            e[G::sil] = true;
        else
            e[G::yeni] = k.yeni.toStdString();
        if (!k.eski.isEmpty())
            e[G::eski] = k.eski.toStdString();
        if (k.yoktu)
            e[G::yoktu] = true;
        g[G::dosyalar].push_back(std::move(e));
    }
    const std::string gunluk = dump(g, 4);
    QString hata;
    if (!atomik_yaz(gunluk_yolu(t.klasor), gunluk.data(), gunluk.size(), hata)) {
        t.temizle();
        QFile::remove(gunluk_yolu(t.klasor));
        return t.basarisiz(hata);
    }
    return true;
}

// Rename: the new files into place. When one cannot be, the change is rolled back at once; only
// when that fails too the journal stays (a reader or the next change finishes or rolls it back).
bool yerlestir(CokluIslem& t)
{
    QString hata;
    switch (gunlugu_bitir(t.klasor, t.kayitlar, hata)) {
    case Bitis::Tamam:
        t.s.yazildi = true;
        return true;
    case Bitis::GeriAlindi:
        return t.basarisiz(hata + QStringLiteral(" Değişiklik kaydedilmedi; dosyalar önceki halinde bırakıldı."));
    case Bitis::Kaldi:
        break;
    }
    return t.basarisiz(hata +
                       QStringLiteral(" Değişiklik yarım kaldı: %1 yeni, %2 eski halinde kaydedildi; bu "
                                      "dosyaları okuyan ilk işlem değişikliği tamamlar ya da geri alır.")
                           .arg(yerindekiler(t.klasor, t.kayitlar, true), yerindekiler(t.klasor, t.kayitlar, false)));
}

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
        kalan_gunlugu_kapat(klasor, kayitlar, hata);
        return true;
    }
    hata = QStringLiteral("Veri klasöründeki yarım kalmış değişiklik tamamlanamadı.");
    return false;
}

void ic::okumadan_once(const QString& yol)
{
    const QString klasor = dosyayi_iceren_gunluk(yol);
    if (klasor.isEmpty())
        return;
    QString hata;
    gunlugu_tamamla(klasor, hata);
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

Sonuc coklu_degistir(const IslemAyari& ayar, const QStringList& yollar,
                     const std::function<bool(std::vector<IslemDosyasi>&)>& planla)
{
    CokluIslem t(ayar);
    if (yollar.isEmpty())
        return t.s;
    try {
        (void)(denetle(t, yollar) && kilitle(t) && oku(t) && planla(t.d) && plani_kur(t) && sahnele(t) &&
               gunlugu_yaz(t) && yerlestir(t));
    } catch (const std::exception& e) {
        t.temizle();
        t.basarisiz(QStringLiteral("“%1” dosyası değiştirilemedi: %2")
                        .arg(goster(yollar.front()), QString::fromUtf8(e.what())));
    }
    return t.s;
}

struct TopluKilit::Ic
{
    Kilitler kilitler;
};

TopluKilit::TopluKilit(const QString& veri_klasoru, const QStringList& yollar) : m_ic(std::make_unique<Ic>())
{
    const QString klasor = temiz_yol(veri_klasoru);
    std::set<QString> sirali;
    for (const QString& y : yollar)
        sirali.insert(temiz_yol(y));
    const std::vector<QString> sira(sirali.begin(), sirali.end());
    for (int deneme = 0; deneme < 5; ++deneme) {
        QString hata;
        if (QFileInfo::exists(gunluk_yolu(klasor))) {
            if (!gunlugu_tamamla(klasor, hata)) {
                m_hata = hata;
                return;
            }
            if (!hata.isEmpty())
                m_not = hata;
        }
        platform::DosyaHatasi neden = platform::DosyaHatasi::Yok;
        if (!kilitleri_al(sira, klasor, m_ic->kilitler, hata, false, &neden)) {
            if (neden == platform::DosyaHatasi::Mesgul) {
                m_hata = hata;
                return;
            }
            // Locks cannot be made here: the files are read as they are, and the caller says so.
            m_kilitsiz = true;
            m_tutuyor = true;
            m_not = QStringLiteral("Veri dosyaları kilitlenemedi, kilitsiz okundu (%1); o sırada kaydedilen bir "
                                   "değişiklik yedekte eksik olabilir.")
                        .arg(hata);
            return;
        }
        // A change whose writer died after we listed the folder: finished, then the locks again.
        if (!QFileInfo::exists(gunluk_yolu(klasor))) {
            m_tutuyor = true;
            return;
        }
        kilitleri_birak(m_ic->kilitler);
    }
    m_hata = QStringLiteral("Veri klasöründeki yarım kalmış değişiklik tamamlanamadı.");
}

TopluKilit::~TopluKilit()
{
    kilitleri_birak(m_ic->kilitler);
}

bool bekleyen_islemleri_tamamla(const QString& klasor, QString* hata)
{
    QString h;
    if (QFileInfo::exists(gunluk_yolu(klasor)) && (!gunlugu_tamamla(klasor, h) || !h.isEmpty())) {
        if (hata)
            *hata = h;
        if (QFileInfo::exists(gunluk_yolu(klasor)))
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
    return h.isEmpty();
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

namespace {

// Column of t[i]: how far it is from the start of its line; npos when no line break comes before it.
size_t sutun(std::string_view t, size_t i)
{
    const size_t nl = t.rfind('\n', i);
    return nl == std::string_view::npos ? std::string_view::npos : i - nl - 1;
}

// Whether the "{" at t[a] may start an element of the list. In a file written with indentation
// every element starts on a line of its own at the elements' column (nested objects lie deeper);
// in a compact one it follows "[" or ",".
bool eleman_basi(std::string_view t, size_t a, size_t girinti)
{
    if (girinti != std::string_view::npos) {
        if (a < girinti + 1 || t[a - girinti - 1] != '\n')
            return false;
        for (size_t k = a - girinti; k < a; ++k)
            if (t[k] != ' ' && t[k] != '\t')
                return false;
        return true;
    }
    size_t k = a;
    while (k > 0 && (bosluk(t[k - 1]) || t[k - 1] == '\0'))
        --k;
    return k == 0 || t[k - 1] == ',' || t[k - 1] == '[';
}

} // namespace

std::vector<std::string_view> ic::kurtarilabilen_kayitlar(std::string_view t)
{
    std::vector<std::string_view> kayitlar;
    size_t i = bom_boyu(t.data(), t.size());
    i = bosluk_gec(t.data(), t.size(), i);
    if (i < t.size() && t[i] == '[')
        ++i;
    // The elements' column, from the first element (none: a compact file).
    const size_t ilk = t.find('{', i);
    if (ilk == std::string_view::npos)
        return kayitlar;
    const size_t girinti =
        t.substr(i, ilk - i).find('\n') != std::string_view::npos ? sutun(t, ilk) : std::string_view::npos;
    // End of the whole object record at t[a], npos when there is none.
    std::string_view e;
    auto tam_nesne = [&](size_t a) {
        const size_t b = nesne_sonu(t, a);
        if (b == std::string_view::npos)
            return b;
        e = t.substr(a, b - a);
        return Json::parse(e.begin(), e.end(), nullptr, false).is_object() ? b : std::string_view::npos;
    };
    while (i < t.size()) {
        // Where the next element is expected: whole ones one after another.
        size_t j = bosluk_gec(t.data(), t.size(), i);
        if (j < t.size() && t[j] == ',' && !kayitlar.empty())
            j = bosluk_gec(t.data(), t.size(), j + 1);
        if (j >= t.size() || t[j] == ']')
            break;
        if (t[j] == '{') {
            const size_t b = tam_nesne(j);
            if (b != std::string_view::npos) {
                kayitlar.push_back(e);
                i = b;
                continue;
            }
        }
        // Damaged here (or cut): on from the next element's start, so every whole record after the
        // damage is kept too.
        size_t a = t.find('{', j + 1), b = std::string_view::npos;
        while (a != std::string_view::npos &&
               !(eleman_basi(t, a, girinti) && (b = tam_nesne(a)) != std::string_view::npos))
            a = t.find('{', a + 1);
        if (a == std::string_view::npos)
            break;
        kayitlar.push_back(e);
        i = b;
    }
    return kayitlar;
}

namespace {

// A text that is no UTF-8 but single-byte Turkish (Windows-1254): not one valid multi-byte UTF-8
// sequence in it, and every byte above ASCII a Turkish letter of that encoding.
bool turkce_tek_bayt(std::string_view t)
{
    static const std::string_view harfler("\xC7\xD0\xDD\xD6\xDE\xDC\xE7\xF0\xFD\xF6\xFE\xFC");
    bool var = false;
    for (const char c : t) {
        if (static_cast<unsigned char>(c) < 0x80)
            continue;
        if (harfler.find(c) == std::string_view::npos)
            return false;
        var = true;
    }
    return var && !simdjson::validate_utf8(t.data(), t.size());
}

} // namespace

Kurtarma kurtar(const QString& yol)
{
    Kurtarma k;
    BuyukListe l;
    std::string cevrilmis; // the text read in another encoding, when that is what the records are in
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
        // Saved by an editor in the single-byte Turkish encoding: read as that, whole.
        const std::string_view b = l.bayt();
        if (turkce_tek_bayt(b)) {
            QTextCodec* kod = QTextCodec::codecForName("Windows-1254");
            if (kod) {
                cevrilmis = kod->toUnicode(b.data(), int(std::min<size_t>(b.size(), INT_MAX))).toStdString();
                std::vector<std::string_view> c = kurtarilabilen_kayitlar(cevrilmis);
                if (c.size() > kayitlar.size()) {
                    kayitlar = std::move(c);
                    k.kodlama = QStringLiteral("Windows-1254 (Türkçe)");
                }
            }
        }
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
