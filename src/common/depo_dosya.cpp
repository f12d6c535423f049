// The file store over the data folder's JSON files.
#include "common/depo_dosya.h"
#include "common/denetim_izi.h"
#include "common/json_file.h"
#include "common/json_file_ic.h"
#include "common/kullanicilar.h"
#include "common/saat.h"
#include "common/text.h"
#include "common/veri_dosyalari.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <unordered_set>

namespace depo {

namespace {

// Stores the records of a data folder as JSON files and gives them back whole, by key or through
// visitors. Reads load one file, refuse content that is damaged but not blank, and show each
// element to the visitor straight from the file's bytes. Most writes hand
// json_file::coklu_degistir a planner, which sees the current files and sets their replacements,
// generally together with an audit entry. Planners report refusals through captured variables,
// which are looked at once the change has returned. After a successful write duyur renews the
// remembered file marks and tells the listeners, so that the watcher does not announce the same
// write again.
constexpr char cari_kodu[] = "cari_kodu";
constexpr char belge_no[] = "belge_no";
constexpr char stok_kodu[] = "stok_kodu";

QString qs(const std::string& s)
{
    return QString::fromStdString(s);
}

// A key's value as text: strings as they are, other values as compact JSON, missing or null "".
QString alan(const Kayit& kayit, const char* anahtar)
{
    // A list element that is not an object reads as having an empty field, so searches by code
    // simply pass over it.
    if (!kayit.is_object())
        return {};
    auto it = kayit.find(anahtar);
    if (it == kayit.end() || it->is_null())
        return {};
    if (it->is_string())
        return qs(it->get<std::string>());
    // A number is turned into its JSON text: a code stored as 120 gives "120" and matches the same
    // code held as a string.
    return qs(json_file::dump(*it, -1));
}

// The prefix is used for failures only. The names of the damaged file and of its kept copy are
// passed on in both cases, so the caller can mention them after a successful change too.
IslemSonucu sonuc(const json_file::Sonuc& s, const QString& onek = QStringLiteral("JSON kaydedilemedi:\n"))
{
    IslemSonucu r = s.ok ? IslemSonucu::tamam() : IslemSonucu::hata(QStringLiteral("Hata"), onek + s.hata);
    r.bozuk_kopya = s.bozuk_kopya;
    r.bozuk_dosya = s.bozuk_dosya;
    return r;
}

// The message shows the bare file name, while bozuk_dosya carries the full path for the caller to
// act on.
IslemSonucu bozuk_liste(const QString& yol)
{
    IslemSonucu r = IslemSonucu::hata(QStringLiteral("Hata"),
                                      QStringLiteral("%1 okunamadı (dosya bozuk).").arg(QFileInfo(yol).fileName()));
    r.bozuk_dosya = yol;
    return r;
}

// Shows one list element through the store's record interface. It keeps a reference, so it must
// not outlive the element; the scans here build one per element and drop it when the visitor
// returns.
class ElemanSatiri : public Satir
{
  public:
    explicit ElemanSatiri(const json_file::Eleman& e) : m_e(e) {}
    std::string metin(std::string_view anahtar) const override { return m_e.metin(anahtar); }
    bool sayi(std::string_view anahtar, double& deger) const override { return m_e.sayi(anahtar, deger); }
    bool var(std::string_view anahtar) const override
    {
        // Most records lack a rare key: their bytes tell without taking them apart.
        if (m_e.ham().find(anahtar) == std::string_view::npos && m_e.ham().find('\\') == std::string_view::npos)
            return false;
        // The bytes may hold the key's text inside a value, so a hit proves nothing yet. The
        // lookup's second argument tells a present key from a missing one, which the returned text
        // alone cannot when the value is empty.
        bool v = false;
        (void)m_e.metin(anahtar, &v);
        return v;
    }
    Kayit kayit() const override { return m_e.json(); }
    std::string_view ham() const override { return m_e.ham(); }
    // Fills degerler in the order of the keys. With `once` given, all the keys asked for must
    // stand before it: one key found in the head is enough for the head to count as read, and a
    // key that stands later would then be reported as absent.
    void alanlar(std::initializer_list<std::string_view> anahtarlar, Alan* degerler,
                 std::string_view once) const override
    {
        // Up to 16 raw values fit in the array on the stack, and longer requests take the base
        // class's way. PAY is the number of spaces put after the shortened record, so that its
        // buffer goes on past the closing brace.
        constexpr size_t EN_COK = 16, PAY = 64;
        std::string_view ham[EN_COK];
        if (anahtarlar.size() > EN_COK) {
            Satir::alanlar(anahtarlar, degerler, once);
            return;
        }
        // A view without data marks a missing key. An empty string value is still found, because
        // its raw form is the two quotes. The answer is true when at least one key was found.
        auto bul = [&](const json_file::Eleman& e) {
            e.alanlar(anahtarlar, ham);
            return std::any_of(ham, ham + anahtarlar.size(), [](std::string_view v) { return v.data() != nullptr; });
        };
        // The keys before `once` are read from that head of the record alone, made a flat object,
        // so that the long value after it is not walked. A record of another shape is read whole.
        bool okundu = false;
        // Declared outside the block that fills it, because the views in ham point into this
        // buffer until the values are copied out in the last loop.
        std::string kisa;
        const std::string_view h = m_e.ham();
        // The quoted key must be followed directly by the colon. With a space between them, or no
        // such key, nothing is found here and the whole record is read.
        const size_t bas = once.empty() ? std::string_view::npos : h.find("\"" + std::string(once) + "\":");
        if (bas != std::string_view::npos) {
            size_t son = bas;
            // Steps back over the comma and the layout before the key. For {"a": 1, "b": [2]} and
            // `once` b the head ends after the 1 and becomes {"a": 1}. When b is the first key the
            // head becomes {}, no key is found in it, and the whole record is read.
            while (son > 1 && (h[son - 1] == ' ' || h[son - 1] == '\n' || h[son - 1] == '\r' || h[son - 1] == '\t' ||
                               h[son - 1] == ','))
                --son;
            kisa.assign(h.data(), son);
            kisa += '}';
            // The length is taken before the padding, so the element ends at its brace, and the
            // view is made after it, because append may move the buffer.
            const size_t boy = kisa.size();
            kisa.append(PAY, ' ');
            okundu = bul(json_file::Eleman(std::string_view(kisa.data(), boy), kisa.data() + kisa.size()));
        }
        if (!okundu)
            bul(m_e);
        // Each value is given as text and, where it is one, as a number. The number is set to 0
        // beforehand, so an absent field reports 0 with sayi false.
        for (size_t i = 0; i < anahtarlar.size(); ++i) {
            Alan& d = degerler[i];
            d.var = ham[i].data() != nullptr;
            d.metin = d.var ? json_file::Eleman::metin_degeri(ham[i]) : std::string();
            d.deger = 0;
            d.sayi = d.var && json_file::Eleman::sayi_degeri(ham[i], d.deger);
        }
    }
    // Gives raw views into the element's bytes without copying. A string comes with its quotes and
    // escapes, and the views last only as long as the bytes of the list do.
    void alanlar(std::initializer_list<std::string_view> anahtarlar, std::string_view* degerler) const override
    {
        m_e.alanlar(anahtarlar, degerler);
    }

  private:
    const json_file::Eleman& m_e;
};

// A list file as read once, shared by every reader of this read.
class DosyaListesi : public Liste
{
  public:
    // Takes over the list that was read, bytes included. Readers share this object through a
    // shared pointer, and a view taken from an element is good while one of them still holds it.
    explicit DosyaListesi(json_file::BuyukListe l) : m_l(std::move(l)) {}
    size_t boyut() const override { return m_l.boyut(); }
    // The range is half open, and an end beyond the list is cut to its size. The index given to
    // the visitor is the place in the whole list, not in the range; a false answer ends the scan.
    void tara(size_t bas, size_t son, const std::function<bool(size_t, const Satir&)>& gor) const override
    {
        for (size_t i = bas; i < son && i < m_l.boyut(); ++i) {
            const json_file::Eleman e = m_l.eleman(i);
            if (!gor(i, ElemanSatiri(e)))
                break;
        }
    }

  private:
    const json_file::BuyukListe m_l;
};

// A file with nothing but white space has the damaged state too, yet holds no record that could be
// lost, so callers take it as an empty list. fromRawData looks at the bytes without copying them
// first.
bool bos_bozuk(const json_file::BuyukListe& l)
{
    return l.durum() == json_file::Durum::Bozuk &&
           QByteArray::fromRawData(l.bayt().data(), int(l.bayt().size())).trimmed().isEmpty();
}

// Account code and document number must both match. Aynen compares them byte for byte, while the
// other mode ignores white space at the ends on both sides, so " C01 " equals "C01".
bool cift_eslesir(const json_file::Eleman& e, const QString& kod, const QString& no, Eslesme es)
{
    if (es == Eslesme::Aynen)
        return e.metin(cari_kodu) == kod.toStdString() && e.metin(belge_no) == no.toStdString();
    return qs(e.metin(cari_kodu)).trimmed() == kod.trimmed() && qs(e.metin(belge_no)).trimmed() == no.trimmed();
}

// The same on the raw bytes first: an element whose bytes hold neither the number nor an escape
// that could spell it is not the pair, and is not taken apart (most are not).
bool cift_eslesir_hizli(const json_file::Eleman& e, const std::string& kod, const std::string& no, Eslesme es)
{
    const std::string_view ham = e.ham();
    // In the trimmed mode the trimmed number is searched for, since the stored one may carry other
    // spaces: " F-12 " looks for F-12 and still finds a stored "F-12". An empty number would be
    // found everywhere, so it skips this test and goes to the field comparison.
    const std::string aranan = es == Eslesme::Aynen ? no : text::anahtar_kirp(no);
    if (!aranan.empty() && ham.find(aranan) == std::string_view::npos && ham.find('\\') == std::string_view::npos)
        return false;
    if (es == Eslesme::Aynen)
        return e.metin(belge_no) == no && e.metin(cari_kodu) == kod;
    return text::anahtar_kirp(e.metin(belge_no)) == aranan &&
           text::anahtar_kirp(e.metin(cari_kodu)) == text::anahtar_kirp(kod);
}

// ---- The audit entry of a single operation ----

using Girisler = std::vector<denetim_izi::Giris>;
using IzliPlan = std::function<bool(std::vector<json_file::IslemDosyasi>& d, Girisler& girisler)>;

// Empty text counts as blank too, because then there is no character outside the set to find.
bool bos_metin(std::string_view b)
{
    return b.find_first_not_of(" \t\n\r\v\f") == std::string_view::npos;
}

// Both paths are made absolute and cleaned before the comparison. The slash at the end of the
// folder matters: without it a file in /veri2 would pass as lying inside /veri.
bool klasorde(const QString& klasor, const QString& yol)
{
    const QString kok = QDir::cleanPath(QFileInfo(klasor).absoluteFilePath()) + QLatin1Char('/');
    return QDir::cleanPath(QFileInfo(yol).absoluteFilePath()).startsWith(kok);
}

// Changes `dosyalar` and appends the entries the planner names as one change of several files:
// after a crash both are there or neither. The user and the reason of `dg` go into every entry (no
// user: the signed-in one). A file kept outside the data folder (a stock file named by
// MIZANOR_STOK_JSON) cannot share the folder's journal: its entries follow as a change of their own.
json_file::Sonuc izli_degistir(const QString& klasor, const QStringList& dosyalar, const Degisiklik& dg,
                               const IzliPlan& planla, QString& iz_hatasi)
{
    // Fills only what the planner left empty, so an entry that already names its own user or
    // reason keeps them.
    auto doldur = [&](Girisler& g) {
        for (denetim_izi::Giris& x : g) {
            if (x.kullanici.isEmpty())
                x.kullanici = dg.kullanici;
            if (x.neden.isEmpty())
                x.neden = dg.neden;
        }
    };
    // One file outside the folder is enough to send the whole change the two-step way, data first
    // and entries after.
    if (!std::all_of(dosyalar.begin(), dosyalar.end(), [&](const QString& y) { return klasorde(klasor, y); })) {
        Girisler g;
        const json_file::Sonuc s =
            json_file::coklu_degistir(dosyalar, [&](std::vector<json_file::IslemDosyasi>& d) { return planla(d, g); });
        // Entries are added only when data was really written, because the planner may have filled
        // g and the change still have failed. An error from here reaches the caller through
        // iz_hatasi, while s still says that the data was saved.
        if (s.ok && s.yazildi && !g.empty()) {
            doldur(g);
            const IslemSonucu r = denetim_izi::ekle(klasor, g);
            if (!r.ok())
                iz_hatasi = r.metin;
        }
        return s;
    }
    denetim_izi::Ekleme iz(klasor, {});
    QStringList yollar = dosyalar;
    // The trail's files go behind the data files, so planners can count on their own files
    // starting at index 0. With one data file the trail starts at index 1, and that is the number
    // given to iz.planla.
    const size_t ilk = size_t(yollar.size());
    yollar += iz.yollar();
    return json_file::coklu_degistir(yollar, [&](std::vector<json_file::IslemDosyasi>& d) {
        Girisler g;
        if (!planla(d, g))
            return false;
        // No entry means no audit step: the data is written and the trail's files are left alone.
        if (g.empty())
            return true;
        doldur(g);
        iz.girisleri_kur(std::move(g));
        // When the entry cannot be planned this returns false and the data is not written either;
        // iz_hatasi then holds the reason for the caller.
        return iz.planla(d, ilk, &iz_hatasi);
    });
}

// Builds an entry without user or reason, which izli_degistir fills in from the change. `alanlar`
// carries field differences, `kayit` a whole record, and callers usually give one of the two.
denetim_izi::Giris giris(const char* tur, const QString& anahtar, const char* islem, Kayit alanlar = Kayit::array(),
                         Kayit kayit = nullptr)
{
    denetim_izi::Giris g;
    g.tur = QString::fromUtf8(tur);
    g.anahtar = anahtar;
    g.islem = QString::fromUtf8(islem);
    g.alanlar = std::move(alanlar);
    g.kayit = std::move(kayit);
    return g;
}

// A list file as read in a change: its records, or nothing when it exists but cannot be read (the
// change is then refused for it, as a change of one list is).
bool liste_oku(json_file::IslemDosyasi& f, Kayit& liste)
{
    // The list starts empty on every path, the refused one included. A blank file is no damage
    // here and is taken as a list without records.
    liste = Kayit::array();
    if (f.mevcut.durum() == json_file::Durum::Bozuk && !bos_metin(f.mevcut.bayt())) {
        f.degisiklik = json_file::BuyukDegisiklik{}; // refused before anything is written
        return false;
    }
    for (size_t i = 0; i < f.mevcut.boyut(); ++i)
        liste.push_back(f.mevcut.eleman(i).json());
    return true;
}

// Sets the complete new content of the file, laid out with four spaces. Changes that only add or
// remove elements use `degisiklik` instead and do not build the whole list as records.
void liste_yaz(json_file::IslemDosyasi& f, const Kayit& liste)
{
    const std::string b = json_file::dump(liste, 4);
    f.yeni_bayt = QByteArray(b.data(), int(b.size()));
}

// An object file (settings, production definitions) as read in a change ({} when missing, blank or
// damaged). `ayri_tut`: the file holds valid JSON of another kind, to be kept aside before it is
// replaced (the change of several files keeps only what is not JSON at all).
// Whether JSON text nests arrays and objects deeper than the data files' reader takes (it is then
// too deep to be copied or written back safely, and is treated as another kind of content).
bool cok_derin(std::string_view b)
{
    // One pass with a counter and no recursion, so the depth of the text costs no stack. Brackets
    // inside strings are not counted, and a backslash skips the next character, so that \" does
    // not end the string. Surplus closing brackets do not take the counter below zero.
    size_t derinlik = 0;
    bool metinde = false;
    for (size_t i = 0; i < b.size(); ++i) {
        const char c = b[i];
        if (metinde) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                metinde = false;
        } else if (c == '"') {
            metinde = true;
        } else if (c == '[' || c == '{') {
            if (++derinlik > json_file::ic::EN_DERIN)
                return true;
        } else if ((c == ']' || c == '}') && derinlik > 0) {
            --derinlik;
        }
    }
    return false;
}

// Gives an object in every case. The depth is checked before the parse, so text nested too deeply
// is never built as a value.
Kayit nesne_oku(const json_file::IslemDosyasi& f, bool& ayri_tut)
{
    ayri_tut = false;
    const std::string_view b = f.mevcut.bayt();
    if (bos_metin(b))
        return Kayit::object();
    if (cok_derin(b)) {
        ayri_tut = true;
        return Kayit::object();
    }
    Kayit p = Kayit::parse(b.begin(), b.end(), nullptr, false);
    if (p.is_object())
        return p;
    // The parse was told not to throw: broken text comes back as discarded and leaves the flag
    // off, while a valid list such as [] sets it.
    ayri_tut = !p.is_discarded();
    return Kayit::object();
}

// Returns the name of the copy, or an empty text when it could not be written, and the caller must
// then give up the replacement. The name no longer ends in .json, so disa_aktar does not take such
// copies along.
QString ayri_tut(const QString& yol, std::string_view bayt)
{
    const QString ad = yol + QStringLiteral(".bozuk-") + saat::simdi().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    return json_file::yaz_bayt(ad, QByteArray(bayt.data(), int(bayt.size()))).ok ? ad : QString();
}

// Names a movement in the audit entry as code, space, number, for example "C01 F-12". hareket_sil
// writes its key in the same form, so both kinds of entry can be found by one text.
QString cift_anahtari(const Kayit& k)
{
    return alan(k, cari_kodu).trimmed() + QLatin1Char(' ') + alan(k, belge_no).trimmed();
}

} // namespace

// An empty stock path means the stock file of the data folder. Nothing is watched until izle is
// called.
DosyaDepo::DosyaDepo(const QString& klasor, const QString& stok_yolu, QObject* ust)
    : QObject(ust), m_klasor(klasor), m_stok_yolu(stok_yolu)
{
}

DosyaDepo::~DosyaDepo() = default;

QString DosyaDepo::yol(const char* dosya) const
{
    return QDir(m_klasor).filePath(QString::fromUtf8(dosya));
}

QString DosyaDepo::stok_yolu() const
{
    return m_stok_yolu.isEmpty() ? yol(veri_dosyasi::stok_verileri) : m_stok_yolu;
}

// ---- Notices ----

DosyaDepo::Iz DosyaDepo::iz(const QString& y) const
{
    const QFileInfo fi(y);
    // A missing file has the default mark, so a file that appears or disappears shows as a change
    // like one that was rewritten.
    if (!fi.exists())
        return {};
    return {fi.lastModified(), fi.size()};
}

// Starts the watching once; later calls return at once. The present marks are stored without a
// notice, so only what changes from now on is announced. Watcher events and the timer both end in
// dosya_degisti, where the first one to see a new mark stores it and the other finds nothing new.
void DosyaDepo::izle()
{
    if (m_izleyici)
        return;
    m_izleyici = new QFileSystemWatcher(this);
    connect(m_izleyici, &QFileSystemWatcher::fileChanged, this, &DosyaDepo::dosya_degisti);
    // An atomic rename replaces the file: the watch on the old one ends, the folder sees it.
    connect(m_izleyici, &QFileSystemWatcher::directoryChanged, this, [this](const QString&) {
        for (auto it = m_izler.begin(); it != m_izler.end(); ++it)
            dosya_degisti(it.key());
        izlenenleri_guncelle();
    });
    for (const char* ad : {veri_dosyasi::ayarlar, veri_dosyasi::cari_hesaplar, veri_dosyasi::cari_hareketler,
                           veri_dosyasi::satis_kayitlari, veri_dosyasi::satis_sayaci, veri_dosyasi::tahsilat_sayaci,
                           veri_dosyasi::kasa_hareketleri, veri_dosyasi::uretim_tanimlari, veri_dosyasi::teklifler,
                           veri_dosyasi::teklif_sayaci})
        m_izler.insert(yol(ad), iz(yol(ad)));
    // The stock file is kept under its full path, as it may lie outside the data folder. The
    // folder's events do not cover it there; the watch on the file itself and the timer do.
    m_izler.insert(stok_yolu(), iz(stok_yolu()));
    m_izler.insert(yol(veri_dosyasi::kullanicilar), iz(yol(veri_dosyasi::kullanicilar)));
    if (QFileInfo(m_klasor).isDir())
        m_izleyici->addPath(m_klasor);
    izlenenleri_guncelle();
    // A folder on a network share tells nothing of another PC's writes: the files' marks are also
    // looked at twice a second (what the windows did themselves before).
    auto* yoklama = new QTimer(this);
    yoklama->setInterval(500);
    connect(yoklama, &QTimer::timeout, this, [this] {
        // Walks a copy of the keys, so the loop does not depend on the map while dosya_degisti
        // runs the listeners.
        const QStringList yollar = m_izler.keys();
        for (const QString& y : yollar)
            dosya_degisti(y);
    });
    yoklama->start();
}

// Adds the watched names that exist but are missing from the watcher's list. QFileSystemWatcher
// drops a file once it is renamed or removed, so this has to run after each replacement. A file
// that does not exist yet is left out and picked up by a later call.
void DosyaDepo::izlenenleri_guncelle()
{
    if (!m_izleyici)
        return;
    const QStringList izlenen = m_izleyici->files();
    for (auto it = m_izler.constBegin(); it != m_izler.constEnd(); ++it)
        if (!izlenen.contains(it.key()) && QFileInfo::exists(it.key()))
            m_izleyici->addPath(it.key());
}

// Announces a file only when its time or size differs from the stored mark, so it can be called as
// often as needed. Paths that are not in the map are ignored.
void DosyaDepo::dosya_degisti(const QString& y)
{
    auto it = m_izler.find(y);
    if (it == m_izler.end())
        return;
    const Iz simdi = iz(y);
    if (simdi.zaman == it->zaman && simdi.boy == it->boy)
        return;
    *it = simdi;
    const QString ad = QFileInfo(y).fileName();
    // The counter files have no branch of their own and keep this first value. The stock file is
    // compared by its full path before the names, because it may be called anything when it is
    // kept elsewhere.
    Tur tur = Tur::Sayac;
    if (y == stok_yolu())
        tur = Tur::StokKarti;
    else if (ad == QLatin1String(veri_dosyasi::ayarlar))
        tur = Tur::Ayarlar;
    else if (ad == QLatin1String(veri_dosyasi::cari_hesaplar))
        tur = Tur::Hesap;
    else if (ad == QLatin1String(veri_dosyasi::cari_hareketler))
        tur = Tur::Hareket;
    else if (ad == QLatin1String(veri_dosyasi::satis_kayitlari))
        tur = Tur::Satis;
    else if (ad == QLatin1String(veri_dosyasi::kasa_hareketleri))
        tur = Tur::Kasa;
    else if (ad == QLatin1String(veri_dosyasi::uretim_tanimlari))
        tur = Tur::UretimTanimlari;
    else if (ad == QLatin1String(veri_dosyasi::teklifler))
        tur = Tur::Teklif;
    else if (ad == QLatin1String(veri_dosyasi::kullanicilar))
        tur = Tur::Kullanici;
    izlenenleri_guncelle();
    // Only this file's mark moves: the other files of the same outside change (an account deleted
    // with its movements) are still to be seen and announced.
    bildir({tur, QString()});
    emit degisti(int(tur), QString());
}

// Called after this store has written. An empty key means that the notice is not tied to one
// record. Before izle has run there are no marks to renew, and only the two notices go out.
void DosyaDepo::duyur(Tur tur, const QString& anahtar)
{
    // The change made here is no news from outside: the watcher's later event is not announced again.
    for (auto it = m_izler.begin(); it != m_izler.end(); ++it)
        *it = iz(it.key());
    izlenenleri_guncelle();
    bildir({tur, anahtar});
    emit degisti(int(tur), anahtar);
}

// ---- Settings ----

Kayit DosyaDepo::ayarlar() const
{
    return json_file::oku_nesne(yol(veri_dosyasi::ayarlar));
}

// Settings and production definitions: read -> change -> write of one object with its audit entry.
// A file that is not such an object (damaged, or a list) is kept beside itself first.
static IslemSonucu nesne_degistir(const QString& klasor, const QString& y, const Degisiklik& dg, const char* tur,
                                  bool gruplar, const std::function<bool(Kayit&)>& degistir, bool& yazildi)
{
    QString iz_hatasi, kopya;
    const json_file::Sonuc s = izli_degistir(
        klasor, {y}, dg,
        [&](std::vector<json_file::IslemDosyasi>& d, Girisler& g) {
            // The callback works on a copy, and the object as read stays in eski for the
            // difference in the audit entry.
            bool baska_tur = false;
            const Kayit eski = nesne_oku(d[0], baska_tur);
            Kayit n = eski;
            if (!degistir(n))
                return false;
            if (!n.is_object())
                n = Kayit::object();
            // The copy has to exist before the new content is set. If it cannot be written, the
            // change is given up and the file stays as it is.
            if (baska_tur && (kopya = ayri_tut(y, d[0].mevcut.bayt())).isEmpty())
                return false;
            const std::string b = json_file::dump(n, 4);
            d[0].yeni_bayt = QByteArray(b.data(), int(b.size()));
            Kayit fark = denetim_izi::nesne_farki(eski, n, gruplar);
            // When the callback accepts but no field differs, the file is still written and no
            // entry is made.
            if (!fark.empty())
                g.push_back(giris(tur, QString(), "degistir", std::move(fark)));
            return true;
        },
        iz_hatasi);
    // Both conditions are needed, since a callback that declines ends the change without a write
    // and listeners must not be told then.
    yazildi = s.ok && s.yazildi;
    if (!iz_hatasi.isEmpty())
        return IslemSonucu::hata(QStringLiteral("Hata"), iz_hatasi);
    // A copy that the change itself made of broken text is reported first; otherwise the one made
    // above for valid JSON of another kind.
    IslemSonucu r = sonuc(s, QString());
    if (r.bozuk_kopya.isEmpty())
        r.bozuk_kopya = kopya;
    return r;
}

IslemSonucu DosyaDepo::ayarlari_degistir(const Degisiklik& dg, const std::function<bool(Kayit&)>& degistir)
{
    bool yazildi = false;
    const IslemSonucu r = nesne_degistir(m_klasor, yol(veri_dosyasi::ayarlar), dg, "ayar", true, degistir, yazildi);
    if (yazildi)
        duyur(Tur::Ayarlar, QString());
    return r;
}

// ---- Production definitions ----

Kayit DosyaDepo::uretim_tanimlari() const
{
    return json_file::oku_nesne(yol(veri_dosyasi::uretim_tanimlari));
}

IslemSonucu DosyaDepo::uretim_tanimlarini_degistir(const Degisiklik& dg, const std::function<bool(Kayit&)>& degistir)
{
    bool yazildi = false;
    const IslemSonucu r =
        nesne_degistir(m_klasor, yol(veri_dosyasi::uretim_tanimlari), dg, "uretim_tanimlari", false, degistir, yazildi);
    if (yazildi)
        duyur(Tur::UretimTanimlari, QString());
    return r;
}

// ---- Accounts ----

Kayit DosyaDepo::hesaplar() const
{
    return json_file::oku_liste(yol(veri_dosyasi::cari_hesaplar));
}

// Looks for the code as it is given, without trimming, and returns the first match. The version is
// taken before the record is moved out, since afterwards there would be nothing left to compute it
// from.
std::optional<SurumluKayit> DosyaDepo::hesap(const QString& kod) const
{
    Kayit liste = hesaplar();
    for (Kayit& h : liste)
        if (alan(h, cari_kodu) == kod) {
            Surum v = surum(h);
            return SurumluKayit{std::move(h), std::move(v)};
        }
    return std::nullopt;
}

// Adds or replaces one card. With `yeni` an existing code is refused with a warning. With an
// expected version the stored card must still have that version, otherwise the save ends as a
// conflict. Without one an existing card is replaced and a missing one is added.
IslemSonucu DosyaDepo::hesap_kaydet(const Degisiklik& dg, const Kayit& kayit, bool yeni, const Surum& beklenen)
{
    const QString kod = alan(kayit, cari_kodu).trimmed();
    bool kod_var = false, degismis = false;
    QString iz_hatasi;
    // The card and its audit entry (the fields as old -> new) in one change.
    auto degistir = [&](Kayit& liste, Kayit& eski) {
        for (Kayit& h : liste) {
            if (alan(h, cari_kodu) == kod) {
                if (yeni) {
                    kod_var = true;
                    return false;
                }
                if (!beklenen.bos() && surum(h) != beklenen) {
                    degismis = true;
                    return false;
                }
                // Only a replacement sets eski. For an added card it stays null, and the entry
                // below is chosen by that.
                eski = h;
                h = kayit;
                return true;
            }
        }
        // Opened from a card that has since been deleted: saving it would bring it back.
        if (!beklenen.bos()) {
            degismis = true;
            return false;
        }
        liste.push_back(kayit);
        return true;
    };
    const json_file::Sonuc s = izli_degistir(
        m_klasor, {yol(veri_dosyasi::cari_hesaplar)}, dg,
        [&](std::vector<json_file::IslemDosyasi>& d, Girisler& g) {
            Kayit liste, eski;
            const bool okundu = liste_oku(d[0], liste);
            if (!degistir(liste, eski))
                return false;
            if (!okundu)
                return true; // refused for the damaged file
            liste_yaz(d[0], liste);
            Kayit fark = denetim_izi::alan_farki(eski, kayit);
            // An added card gets an entry in every case, a replaced one only when a field differs.
            // Saving a card unchanged therefore leaves no trace in the trail.
            if (eski.is_null() || !fark.empty())
                g.push_back(giris("cari", kod, eski.is_null() ? "ekle" : "degistir", std::move(fark)));
            return true;
        },
        iz_hatasi);
    if (!iz_hatasi.isEmpty())
        return IslemSonucu::hata(QStringLiteral("Hata"), iz_hatasi);
    // These refusals come from the planner, which only returned false. The reason is in the flags
    // and not in s, so they are looked at before s is turned into a result.
    if (kod_var)
        return IslemSonucu::uyari(QStringLiteral("Uyarı"), QStringLiteral("Bu cari kodu zaten mevcut!"));
    if (degismis)
        return cakisma_sonucu();
    if (s.ok)
        duyur(Tur::Hesap, kod);
    return sonuc(s);
}

IslemSonucu DosyaDepo::hesap_sil(const Degisiklik& degisiklik, const QString& kod)
{
    const QString hesap_yolu = yol(veri_dosyasi::cari_hesaplar);
    const std::string k8 = kod.toStdString();
    auto hata = [](const QString& metin) { return IslemSonucu::hata(QStringLiteral("Hata"), metin); };
    IslemSonucu red = IslemSonucu::tamam();
    // The account, its movements and its sales go in one change: after any crash all three files
    // are new or all are old. A damaged file stops the delete instead of being replaced.
    // The audit entry keeps the deleted account whole, in the same change.
    denetim_izi::Ekleme iz(m_klasor, {});
    // The planner addresses the files by this order: accounts 0, movements 1, sales 2, trail from
    // 3 on. A new data file in between would have to move the 3 given to iz.planla as well.
    QStringList yollar{hesap_yolu, yol(veri_dosyasi::cari_hareketler), yol(veri_dosyasi::satis_kayitlari)};
    yollar += iz.yollar();
    QString iz_hatasi;
    int hareket_sayisi = 0, satis_sayisi = 0;
    const json_file::Sonuc s = json_file::coklu_degistir(yollar, [&](std::vector<json_file::IslemDosyasi>& d) {
        const json_file::BuyukListe& hesaplar = d[0].mevcut;
        if (hesaplar.durum() == json_file::Durum::Bozuk) {
            red = hata(QStringLiteral("JSON dosyası okunamadı: Dosya bozuk veya okunamıyor."));
            red.bozuk_dosya = hesap_yolu;
            return false;
        }
        Kayit yeni = Kayit::array();
        bool bulundu = false;
        Kayit silinen;
        for (size_t i = 0; i < hesaplar.boyut(); ++i) {
            Kayit h = hesaplar.eleman(i).json();
            if (alan(h, cari_kodu) == kod) {
                bulundu = true;
                silinen = std::move(h);
            } else {
                yeni.push_back(std::move(h));
            }
        }
        // Nothing has been set in any file yet, so an unknown code leaves the movements and sales
        // of that code untouched.
        if (!bulundu) {
            red = hata(QStringLiteral("Seçili cari kodu '%1' bulunamadı veya silinemedi!").arg(kod));
            return false;
        }
        for (size_t f = 1; f <= 2; ++f) {
            const json_file::BuyukListe& l = d[f].mevcut;
            if (l.durum() == json_file::Durum::Bozuk) {
                red = hata((f == 1 ? QStringLiteral("Cari hareketleri silinemedi: ")
                                   : QStringLiteral("Satış kayıtları silinemedi: ")) +
                           QStringLiteral("%1 okunamadı (dosya bozuk).").arg(QFileInfo(d[f].yol).fileName()));
                red.bozuk_dosya = d[f].yol;
                return false;
            }
            int var = 0;
            for (size_t i = 0; i < l.boyut(); ++i) {
                const json_file::Eleman e = l.eleman(i);
                // The code is searched in the raw bytes first, and only a hit or a backslash,
                // which could hide an escaped spelling, leads to reading the field. The comparison
                // itself is exact and adds 1 or 0.
                if (e.ham().find(k8) != std::string_view::npos || e.ham().find('\\') != std::string_view::npos)
                    var += e.metin(cari_kodu) == k8;
            }
            (f == 1 ? hareket_sayisi : satis_sayisi) = var;
            // A file without matching records gets no change at all, so it is not rewritten for
            // nothing.
            if (var) {
                json_file::BuyukDegisiklik c;
                // The code is captured by value, because the removal runs after the planner has
                // set it up and returned.
                c.cikar = [k8](const json_file::Eleman& e) { return e.metin(cari_kodu) == k8; };
                d[f].degisiklik = std::move(c);
            }
        }
        const std::string metin = json_file::dump(yeni, 4);
        d[0].yeni_bayt = QByteArray(metin.data(), int(metin.size()));
        denetim_izi::Giris g;
        g.tur = QStringLiteral("cari");
        g.anahtar = kod;
        g.islem = QStringLiteral("sil");
        g.neden = degisiklik.neden;
        g.kullanici = degisiklik.kullanici;
        g.kayit = silinen;
        // What went with the card: its movements and sales, counted.
        g.alanlar = Kayit::array({Kayit{{"alan", "hareket_sayisi"}, {"eski", hareket_sayisi}, {"yeni", 0}},
                                  Kayit{{"alan", "satis_sayisi"}, {"eski", satis_sayisi}, {"yeni", 0}}});
        iz.girisleri_kur({g});
        return iz.planla(d, 3, &iz_hatasi);
    });
    if (!red.ok())
        return red;
    if (!iz_hatasi.isEmpty())
        return IslemSonucu::hata(QStringLiteral("Hata"), iz_hatasi);
    if (s.ok) {
        duyur(Tur::Hareket, kod);
        duyur(Tur::Satis, kod);
        duyur(Tur::Hesap, kod);
    }
    return sonuc(s);
}

// ---- Movements ----

IslemSonucu DosyaDepo::hareketleri_tara(const QString& kod, const std::function<bool(const Satir&)>& gor) const
{
    // The visitor sees only records whose code is exactly `kod`. For the others the lambda answers
    // true, which means go on, so only the visitor's own answer on a matching record can end the
    // scan.
    const std::string k8 = kod.toStdString();
    // Most movements are another account's: their bytes tell without taking them apart.
    return tum_hareketleri_tara(
        [&](const Satir& s) { return !s.icerebilir(k8) || s.metin(cari_kodu) != k8 || gor(s); });
}

IslemSonucu DosyaDepo::tum_hareketleri_tara(const std::function<bool(const Satir&)>& gor) const
{
    return liste_tara(yol(veri_dosyasi::cari_hareketler), gor);
}

IslemSonucu DosyaDepo::teklifleri_tara(const std::function<bool(const Satir&)>& gor) const
{
    return liste_tara(yol(veri_dosyasi::teklifler), gor);
}

IslemSonucu DosyaDepo::kasa_hareketlerini_tara(const std::function<bool(const Satir&)>& gor) const
{
    return liste_tara(yol(veri_dosyasi::kasa_hareketleri), gor);
}

namespace {

// The four characters that JSON allows between its parts; bos_metin also takes \v and \f and is
// meant for whole files.
bool json_boslugu(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// The fields `a[0, n)` of a flat element (an object of a checked list holding no escape and no
// array or object) in one walk over its pairs: each key is compared as it passes, the last one of
// a key wins as in a full parse. False for any other element (the general reading takes it then).
bool duz_alanlar(std::string_view e, const std::string_view* a, size_t n, std::string_view* d)
{
    const char* p = e.data();
    const char* son = p + e.size();
    // A backslash, or a second brace or bracket, turns the element away even when it only stands
    // inside a string. That costs the slower reading and no wrong result. Without backslashes the
    // next quote is sure to end a string, which the walk below relies on.
    if (e.size() < 2 || *p != '{' || std::memchr(p, '\\', e.size()) || std::memchr(p + 1, '{', e.size() - 1) ||
        std::memchr(p + 1, '[', e.size() - 1))
        return false;
    // Cleared first, so a key that is not met keeps a view without data, the sign for a missing
    // field.
    for (size_t k = 0; k < n; ++k)
        d[k] = std::string_view();
    ++p;
    for (;;) {
        while (p < son && json_boslugu(*p))
            ++p;
        // No key follows here: for {} this is the closing brace and the answer is true, anything
        // else is left to the general reading.
        if (p >= son || *p != '"')
            return p < son && *p == '}';
        const char* ad = p + 1;
        const char* ad_son = static_cast<const char*>(std::memchr(ad, '"', size_t(son - ad)));
        if (!ad_son)
            return false;
        p = ad_son + 1;
        while (p < son && json_boslugu(*p))
            ++p;
        if (p >= son || *p != ':')
            return false;
        ++p;
        while (p < son && json_boslugu(*p))
            ++p;
        const char* deger = p;
        // A string value keeps its quotes and other values run up to white space, a comma or the
        // brace. In {"a": 1, "b": "x"} the view for a is 1 and the view for b is "x" with both
        // quotes.
        if (p < son && *p == '"') {
            const char* kapanis = static_cast<const char*>(std::memchr(p + 1, '"', size_t(son - p - 1)));
            if (!kapanis)
                return false;
            p = kapanis + 1;
        } else {
            while (p < son && !json_boslugu(*p) && *p != ',' && *p != '}')
                ++p;
        }
        const std::string_view anahtar(ad, size_t(ad_son - ad));
        // The loop does not stop at a hit, so a key asked for twice is filled in both places, and
        // a later pair of the same name overwrites an earlier one.
        for (size_t k = 0; k < n; ++k)
            if (a[k] == anahtar)
                d[k] = std::string_view(deger, size_t(p - deger));
        while (p < son && json_boslugu(*p))
            ++p;
        if (p < son && *p == ',') {
            ++p;
            continue;
        }
        return p < son && *p == '}';
    }
}

// A big list's elements, each field read in place from the file's bytes.
class ListeAlanlari : public AlanListesi
{
  public:
    // Keeps a reference to the list and views into the key strings, so both must outlive this
    // object. It is used only as a temporary during one call of the callback.
    ListeAlanlari(const json_file::BuyukListe& l, const std::vector<std::string>& anahtarlar) : m_l(l)
    {
        for (const std::string& a : anahtarlar)
            m_a.emplace_back(a);
    }
    size_t boyut() const override { return m_l.boyut(); }
    using AlanListesi::alanlar;
    void alanlar(size_t i, std::string_view* d, size_t ilk) const override
    {
        const json_file::Eleman e = m_l.eleman(i);
        const std::string_view* a = m_a.data();
        // Only the first `ilk` keys are read, and a larger number is cut to the keys there are. A
        // caller can thus test a few fields of a record before asking for the rest.
        const size_t n = std::min(ilk, m_a.size());
        // Most records are flat: one walk over their pairs finds every key.
        if (n > 1 && duz_alanlar(e.ham(), a, n, d))
            return;
        // Up to eight keys in one pass over the element; more key by key.
        switch (n) {
        case 0:
            return;
        case 1:
            return e.alanlar({a[0]}, d);
        case 2:
            return e.alanlar({a[0], a[1]}, d);
        case 3:
            return e.alanlar({a[0], a[1], a[2]}, d);
        case 4:
            return e.alanlar({a[0], a[1], a[2], a[3]}, d);
        case 5:
            return e.alanlar({a[0], a[1], a[2], a[3], a[4]}, d);
        case 6:
            return e.alanlar({a[0], a[1], a[2], a[3], a[4], a[5]}, d);
        case 7:
            return e.alanlar({a[0], a[1], a[2], a[3], a[4], a[5], a[6]}, d);
        case 8:
            return e.alanlar({a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]}, d);
        default:
            // Each key here costs a search of its own in the element, so lists that ask for more
            // than eight keys pay for it on records that are not flat.
            for (size_t k = 0; k < n; ++k)
                d[k] = e.ham_deger(a[k]);
        }
    }
    std::string_view ham(size_t i) const override { return m_l.eleman(i).ham(); }
    Kayit kayit(size_t i) const override { return m_l.eleman(i).json(); }

  private:
    const json_file::BuyukListe& m_l;
    std::vector<std::string_view> m_a;
};

} // namespace

void liste_alanlari(const json_file::BuyukListe& liste, const std::vector<std::string>& anahtarlar,
                    const std::function<void(const AlanListesi&)>& isle)
{
    // The view is a temporary that ends when the callback returns; neither it nor a reference to
    // it may be kept.
    isle(ListeAlanlari(liste, anahtarlar));
}

// Four kinds have a plain list file whose fields can be read in place; the others go through the
// base class. Views handed to the callback point into the list read here and end with this call.
IslemSonucu DosyaDepo::alanlari_oku(Tur tur, const std::vector<std::string>& anahtarlar,
                                    const std::function<void(const AlanListesi&)>& isle) const
{
    const char* dosya = nullptr;
    switch (tur) {
    case Tur::Hareket:
        dosya = veri_dosyasi::cari_hareketler;
        break;
    case Tur::Kasa:
        dosya = veri_dosyasi::kasa_hareketleri;
        break;
    case Tur::Satis:
        dosya = veri_dosyasi::satis_kayitlari;
        break;
    case Tur::Hesap:
        dosya = veri_dosyasi::cari_hesaplar;
        break;
    default:
        return Depo::alanlari_oku(tur, anahtarlar, isle);
    }
    const QString y = yol(dosya);
    // A list that is there but cannot be read (a folder in its place, no right to read it, a read
    // error) is no empty list.
    const QFileInfo fi(y);
    auto okunamadi = [&] {
        return IslemSonucu::hata(QStringLiteral("Hata"),
                                 QStringLiteral("Dosya okunamadı: ") + QDir::toNativeSeparators(y));
    };
    // A missing file passes this test and is then read as an empty list; only something that
    // exists but is no readable file is refused.
    if (fi.exists() && (!fi.isFile() || !fi.isReadable()))
        return okunamadi();
    const json_file::BuyukListe l = json_file::BuyukListe::oku(y);
    if (l.durum() == json_file::Durum::Bozuk) {
        // The file has a size but no bytes came back, so the reading failed and the content is not
        // known to be damaged. The user gets the message about reading, with the full path.
        if (l.bayt().empty() && fi.size() > 0)
            return okunamadi();
        if (!QByteArray::fromStdString(std::string(l.bayt())).trimmed().isEmpty())
            return bozuk_liste(y);
    }
    isle(ListeAlanlari(l, anahtarlar));
    return IslemSonucu::tamam();
}

// On failure `deger` stays null and `sonuc` names the file, so the result must be looked at before
// the list is used. A blank file gives an empty list.
ListeOkuma DosyaDepo::buyuk_liste_oku(const QString& y)
{
    json_file::BuyukListe l = json_file::BuyukListe::oku(y);
    ListeOkuma o;
    if (l.durum() == json_file::Durum::Bozuk && !bos_bozuk(l)) {
        o.sonuc = bozuk_liste(y);
        return o;
    }
    o.deger = std::make_shared<DosyaListesi>(std::move(l));
    return o;
}

ListeOkuma DosyaDepo::hareket_listesi() const
{
    return buyuk_liste_oku(yol(veri_dosyasi::cari_hareketler));
}

// `var` lets the caller tell a missing sales file from one that holds no sales, as both give an
// empty list.
ListeOkuma DosyaDepo::satis_listesi(bool* var) const
{
    const QString y = yol(veri_dosyasi::satis_kayitlari);
    if (var)
        *var = QFileInfo::exists(y);
    return buyuk_liste_oku(y);
}

std::shared_ptr<const Liste> dosya_listesi(json_file::BuyukListe l)
{
    return std::make_shared<DosyaListesi>(std::move(l));
}

// The state is checked before the first visit, so a visitor never gets part of a damaged file. A
// visitor that stops the scan is no failure: the result is still a success, and who needs to know
// must remember the stop, as denetimi_tara does.
IslemSonucu DosyaDepo::liste_tara(const QString& y, const std::function<bool(const Satir&)>& gor)
{
    const json_file::BuyukListe l = json_file::BuyukListe::oku(y);
    if (l.durum() == json_file::Durum::Bozuk && !QByteArray::fromStdString(std::string(l.bayt())).trimmed().isEmpty())
        return bozuk_liste(y);
    for (size_t i = 0; i < l.boyut(); ++i) {
        const json_file::Eleman e = l.eleman(i);
        if (!gor(ElemanSatiri(e)))
            break;
    }
    return IslemSonucu::tamam();
}

IslemSonucu DosyaDepo::hareketleri_yaz(const Degisiklik& dg, const std::vector<Kayit>& kayitlar, Konum konum,
                                       Eslesme es)
{
    // The pairs of the records to be written. Stored movements with one of these pairs are
    // replaced, and the pairs also decide the key of the notice at the end.
    std::vector<std::pair<QString, QString>> ciftler;
    for (const Kayit& j : kayitlar)
        ciftler.emplace_back(alan(j, cari_kodu), alan(j, belge_no));
    QString iz_hatasi;
    const json_file::Sonuc s = izli_degistir(
        m_klasor, {yol(veri_dosyasi::cari_hareketler)}, dg,
        [&](std::vector<json_file::IslemDosyasi>& d, Girisler& g) {
            // One pass finds the movements replaced: the change drops them by their place in the
            // bytes read, and the entry keeps them as the old side.
            Kayit eskiler = Kayit::array();
            // An element is remembered by the address of its first byte in the file as read. The
            // address is unique even for records with the same content, and it holds because the
            // removal looks at the same bytes that are scanned here.
            std::unordered_set<const char*> giden;
            const json_file::BuyukListe& l = d[0].mevcut;
            for (size_t i = 0; i < l.boyut() && !ciftler.empty(); ++i) {
                const json_file::Eleman e = l.eleman(i);
                for (const auto& p : ciftler)
                    if (cift_eslesir(e, p.first, p.second, es)) {
                        giden.insert(e.ham().data());
                        eskiler.push_back(e.json());
                        // One matching pair is enough. Without the stop an element that fits two
                        // of the given records would stand twice on the old side of the entry.
                        break;
                    }
            }
            json_file::BuyukDegisiklik c;
            c.cikar = [giden = std::move(giden)](const json_file::Eleman& e) {
                return giden.count(e.ham().data()) > 0;
            };
            (konum == Konum::Basa ? c.basa : c.sona) = kayitlar;
            d[0].degisiklik = std::move(c);
            if (kayitlar.empty())
                return true;
            // The entry: the movements written, over those they replace (old -> new for one).
            QStringList anahtarlar;
            // Records with the same code and number are named once, so the key does not repeat
            // them.
            for (const Kayit& k : kayitlar)
                if (!anahtarlar.contains(cift_anahtari(k)))
                    anahtarlar << cift_anahtari(k);
            denetim_izi::Giris gi =
                giris("hareket", anahtarlar.join(QStringLiteral(", ")), eskiler.empty() ? "ekle" : "degistir");
            // For one record the entry holds the fields that differ, against null when nothing was
            // replaced. For several, both sides are kept whole: three records written over two
            // give two under eski and three under yeni.
            if (kayitlar.size() == 1)
                gi.alanlar = denetim_izi::alan_farki(eskiler.empty() ? Kayit() : eskiler[0], kayitlar[0]);
            else
                gi.kayit = Kayit{{"eski", eskiler}, {"yeni", kayitlar}};
            g.push_back(std::move(gi));
            return true;
        },
        iz_hatasi);
    if (!iz_hatasi.isEmpty())
        return IslemSonucu::hata(QStringLiteral("Hata"), iz_hatasi);
    // The notice names an account only when exactly one record was written; otherwise the empty
    // key stands for any account.
    if (s.ok)
        duyur(Tur::Hareket, ciftler.size() == 1 ? ciftler.front().first : QString());
    return sonuc(s, QString());
}

IslemSonucu DosyaDepo::hareket_sil(const Degisiklik& dg, const QString& kod, const QString& no, Eslesme es,
                                   int* silinen)
{
    int n = 0;
    QString iz_hatasi;
    const json_file::Sonuc s = izli_degistir(
        m_klasor, {yol(veri_dosyasi::cari_hareketler)}, dg,
        [&](std::vector<json_file::IslemDosyasi>& d, Girisler& g) {
            const json_file::BuyukListe& l = d[0].mevcut;
            Kayit giden = Kayit::array();
            std::unordered_set<const char*> yerler; // the removed ones by their place in the bytes read
            for (size_t i = 0; i < l.boyut(); ++i) {
                const json_file::Eleman e = l.eleman(i);
                if (cift_eslesir(e, kod, no, es)) {
                    // Counted while planning, so the number becomes valid only with a successful
                    // write; the code after the change gives 0 otherwise.
                    ++n;
                    giden.push_back(e.json());
                    yerler.insert(e.ham().data());
                }
            }
            // A damaged file is not "nothing to remove": the change is tried, and refused for it.
            if (n == 0) {
                if (l.durum() != json_file::Durum::Bozuk || bos_metin(l.bayt()))
                    return false;
                // An empty change makes the file part of the write, which is then refused for its
                // damage.
                d[0].degisiklik = json_file::BuyukDegisiklik{};
                return true;
            }
            json_file::BuyukDegisiklik c;
            c.cikar = [yerler = std::move(yerler)](const json_file::Eleman& e) {
                return yerler.count(e.ham().data()) > 0;
            };
            d[0].degisiklik = std::move(c);
            // One removed movement is stored as the object itself, several as a list, so readers
            // of the trail must expect both forms.
            g.push_back(giris("hareket", kod.trimmed() + QLatin1Char(' ') + no.trimmed(), "sil", Kayit::array(),
                              n == 1 ? giden[0] : giden));
            return true;
        },
        iz_hatasi);
    if (!iz_hatasi.isEmpty()) {
        // `silinen` may be null; when given, it is set on the failure paths too and does not keep
        // an old value.
        if (silinen)
            *silinen = 0;
        return IslemSonucu::hata(QStringLiteral("Hata"), iz_hatasi);
    }
    if (silinen)
        *silinen = s.ok ? n : 0;
    if (s.ok && n > 0)
        duyur(Tur::Hareket, kod);
    return sonuc(s, QString());
}

// ---- Sales ----

std::optional<SurumluKayit> DosyaDepo::satis(const QString& kod, const QString& no) const
{
    const json_file::BuyukListe l = json_file::BuyukListe::oku(yol(veri_dosyasi::satis_kayitlari));
    for (size_t i = 0; i < l.boyut(); ++i) {
        const json_file::Eleman e = l.eleman(i);
        // White space around code and number is ignored here. Only the first match is taken apart
        // into a full record, the others are read just for their two key fields.
        if (cift_eslesir(e, kod, no, Eslesme::Kirpilmis)) {
            Kayit k = e.json();
            Surum v = surum(k);
            return SurumluKayit{std::move(k), std::move(v)};
        }
    }
    return std::nullopt;
}

IslemSonucu DosyaDepo::satislari_tara(const std::function<bool(const Satir&)>& gor, bool* var) const
{
    const QString y = yol(veri_dosyasi::satis_kayitlari);
    if (var)
        *var = QFileInfo::exists(y);
    return liste_tara(y, gor);
}

// ---- Stock cards ----

static QString stok_kodu_metni(const Kayit& kart)
{
    return alan(kart, stok_kodu).trimmed();
}

Kayit DosyaDepo::stok_kartlari() const
{
    return json_file::oku_liste(stok_yolu());
}

std::optional<SurumluKayit> DosyaDepo::stok_karti(const QString& kod) const
{
    Kayit liste = stok_kartlari();
    for (Kayit& k : liste)
        if (stok_kodu_metni(k) == kod.trimmed()) {
            Surum v = surum(k);
            return SurumluKayit{std::move(k), std::move(v)};
        }
    return std::nullopt;
}

// Like hesap_kaydet but without a flag for new cards: without an expected version a card with the
// same code is replaced, with one it must still be as it was read. Codes are trimmed on both
// sides, so " S1" and "S1" are the same card.
IslemSonucu DosyaDepo::stok_karti_kaydet(const Degisiklik& dg, const Kayit& kart, const Surum& beklenen)
{
    const QString kod = stok_kodu_metni(kart);
    bool degismis = false;
    auto degistir = [&](Kayit& liste, Kayit& eski) {
        for (Kayit& k : liste)
            if (stok_kodu_metni(k) == kod) {
                if (!beklenen.bos() && surum(k) != beklenen) {
                    degismis = true;
                    return false;
                }
                eski = k;
                k = kart;
                return true;
            }
        // The card was opened with a version and is no longer in the list, so it was removed in
        // the meantime. This is a conflict, as adding it would undo the removal.
        if (!beklenen.bos()) {
            degismis = true;
            return false;
        }
        liste.push_back(kart);
        return true;
    };
    QString iz_hatasi;
    // The stock file may lie outside the data folder; izli_degistir then saves the card first and
    // its entry in a second change.
    const json_file::Sonuc s = izli_degistir(
        m_klasor, {stok_yolu()}, dg,
        [&](std::vector<json_file::IslemDosyasi>& d, Girisler& g) {
            Kayit liste, eski;
            const bool okundu = liste_oku(d[0], liste);
            if (!degistir(liste, eski))
                return false;
            if (!okundu)
                return true; // refused for the damaged file
            liste_yaz(d[0], liste);
            Kayit fark = denetim_izi::alan_farki(eski, kart);
            if (eski.is_null() || !fark.empty())
                g.push_back(giris("stok", kod, eski.is_null() ? "ekle" : "degistir", std::move(fark)));
            return true;
        },
        iz_hatasi);
    if (degismis)
        return cakisma_sonucu();
    if (!iz_hatasi.isEmpty())
        return IslemSonucu::hata(QStringLiteral("Hata"), iz_hatasi);
    if (s.ok)
        duyur(Tur::StokKarti, kod);
    return sonuc(s);
}

IslemSonucu DosyaDepo::stok_kartlarini_degistir(const Degisiklik& dg, const std::function<bool(Kayit&)>& degistir)
{
    // One audit entry per card added, changed or removed, in the same change as the list.
    bool yazildi = false;
    QString iz_hatasi;
    const json_file::Sonuc s = izli_degistir(
        m_klasor, {stok_yolu()}, dg,
        [&](std::vector<json_file::IslemDosyasi>& d, Girisler& g) {
            Kayit liste;
            // The callback is not run on a list that could not be read, so it cannot take the
            // empty list for the real one.
            if (!liste_oku(d[0], liste))
                return true; // refused for the damaged file
            // Copied before the callback edits the list, as the entries are found by comparing the
            // two by trimmed code.
            const Kayit eski = liste;
            if (!degistir(liste))
                return false;
            liste_yaz(d[0], liste);
            yazildi = true;
            for (denetim_izi::Giris& e : denetim_izi::liste_girisleri(
                     QStringLiteral("stok"), eski, liste, [](const Kayit& k) { return stok_kodu_metni(k); }))
                g.push_back(std::move(e));
            return true;
        },
        iz_hatasi);
    if (!iz_hatasi.isEmpty())
        return IslemSonucu::hata(QStringLiteral("Hata"), iz_hatasi);
    // s.ok alone does not prove a write, since a callback that declines is no error; yazildi is
    // set only once the new list has been put into the plan.
    if (s.ok && yazildi)
        duyur(Tur::StokKarti, QString());
    return sonuc(s, QString());
}

Surum DosyaDepo::stok_kartlari_surumu() const
{
    // The times alone miss a change of the same size made within one tick of the file system's
    // clock (another window saving a price of the same length): the bytes' hash is part of it.
    const QString y = stok_yolu();
    const QFileInfo fi(y);
    QFile f(y);
    // A file that is missing or cannot be opened gives the empty version.
    if (!fi.exists() || !f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.readAll();
    // Four parts joined by colons: size, modification time, metadata change time and a hash of all
    // the bytes. A difference in one of them is enough to make the version another one.
    QByteArray v = QByteArray::number(fi.size()) + ':' + QByteArray::number(fi.lastModified().toMSecsSinceEpoch()) +
                   ':' + QByteArray::number(fi.metadataChangeTime().toMSecsSinceEpoch()) + ':' +
                   QByteArray::number(qulonglong(qHashBits(b.constData(), size_t(b.size()))));
    return {v};
}

// ---- Counters ----

static const char* sayac_dosyasi(Sayac sayac)
{
    // Teklif leaves the switch for the return below, which gives the function a value on every
    // path.
    switch (sayac) {
    case Sayac::Satis:
        return veri_dosyasi::satis_sayaci;
    case Sayac::Tahsilat:
        return veri_dosyasi::tahsilat_sayaci;
    case Sayac::Teklif:
        break;
    }
    return veri_dosyasi::teklif_sayaci;
}

// The counter rule: a missing counter holds 1; text that is not a number (or one at the top of
// the range) is refused and kept. `metin` becomes the next value.
static IslemSonucu sayac_kurali(Sayac sayac, QByteArray& metin, bool var, const QString& yol,
                                const std::function<bool(long long)>& dolu, long long& n)
{
    // Only a counter without a file is started here. A file that exists but is blank goes on to
    // the checks below, where it is refused, except for Tahsilat, which starts again.
    if (!var && metin.trimmed().isEmpty())
        metin = QByteArrayLiteral("1");
    if (sayac == Sayac::Tahsilat) {
        // Only digits count; anything else (a damaged counter) starts again at 1.
        const QByteArray t = metin.trimmed();
        // More than 15 digits count as damage as well, so the conversion below cannot overflow for
        // this counter.
        if (t.isEmpty() || t.size() > 15 || !text::yalniz_rakam(std::string_view(t.constData(), size_t(t.size()))))
            metin = QByteArrayLiteral("1");
    }
    bool ok = false;
    n = QString::fromUtf8(metin).trimmed().toLongLong(&ok);
    // The margin of a million below the largest value leaves room for the steps over taken numbers
    // and for the + 1 at the end.
    if (!ok || n < 0 || n > std::numeric_limits<long long>::max() - 1'000'000)
        return IslemSonucu::hata(QStringLiteral("Hata"),
                                 QStringLiteral("%1 numarası sayacı okunamadı: %2")
                                     .arg(sayac == Sayac::Teklif ? QStringLiteral("Teklif") : QStringLiteral("Belge"),
                                          QDir::toNativeSeparators(yol)));
    n = std::max(1LL, n);
    // The stored text is the next number to hand out. With 7 stored and 7 and 8 taken, n becomes 9
    // and the text "10". Without a callback no number is skipped, and a stored 0 has become 1
    // before.
    while (dolu && dolu(n))
        ++n;
    metin = QByteArray::number(n + 1);
    return IslemSonucu::tamam();
}

// Draws one number under the counter file's own change, so reading and raising it are one step. On
// failure the number is 0, which sayac_kurali never hands out. Drawing a number records no audit
// entry.
Deger<long long> DosyaDepo::sayac_cek(const Degisiklik&, Sayac sayac, const std::function<bool(long long)>& dolu)
{
    long long n = 0;
    const QString y = yol(sayac_dosyasi(sayac));
    IslemSonucu kural = IslemSonucu::tamam();
    const json_file::Sonuc s = json_file::degistir_metin(y, [&](QByteArray& metin) {
        // Whether the file exists is asked inside the change, and a false answer from here leaves
        // the counter as it was.
        kural = sayac_kurali(sayac, metin, QFileInfo::exists(y), y, dolu, n);
        return kural.ok();
    });
    if (!kural.ok())
        return {kural, 0};
    Deger<long long> r{sonuc(s, QStringLiteral("Belge numarası sayacı yazılamadı: ")), s.ok ? n : 0};
    if (s.ok)
        duyur(Tur::Sayac, QString());
    return r;
}

// ---- Several kinds as one change ----

namespace {

bool bosluk_mu(std::string_view b)
{
    for (char c : b)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f')
            return false;
    return true;
}

// Takes strings only: a number, a null or a missing key gives an empty text, unlike alan, which
// turns a number into its digits.
std::string metin_of(const Kayit& j, const char* anahtar)
{
    const auto it = j.find(anahtar);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Appends `j` serialised as an element of an array indented by `girinti`.
void eleman_ekle(std::string& out, const Kayit& j, int girinti)
{
    const std::string pad(size_t(girinti), ' ');
    const std::string e = json_file::dump(j, girinti);
    out += pad;
    // The padding goes in after each line break. Breaks inside string values are written as \n
    // escapes, so only the layout is moved. With an indent of 4 the braces stand at column 4 and
    // the keys at column 8.
    for (char c : e) {
        out += c;
        if (c == '\n')
            out += pad;
    }
}

using Secim = std::function<bool(const Satir&)>;

// Collects what the body of a combined change asks for and turns it into file plans in planla.
// Scans show the files as they were when the change began, so records added or removed by the same
// body do not show in them; only sayac_cek sees its own earlier draws. An index of -1 means that
// the kind was not named for this change.
class DosyaIslemi : public Islem
{
  public:
    DosyaIslemi(std::vector<json_file::IslemDosyasi>& d, int h, int s, int sayac, int kasa, int teklif)
        : m_d(d), m_h(h), m_s(s), m_sayac(sayac), m_k(kasa), m_t(teklif)
    {
    }

    IslemSonucu hareketleri_tara(const Secim& gor) const override { return tara(m_h, gor); }
    IslemSonucu satislari_tara(const Secim& gor) const override { return tara(m_s, gor); }
    IslemSonucu kasa_hareketlerini_tara(const Secim& gor) const override { return tara(m_k, gor); }
    void kasa_hareketi_ekle(const Kayit& k) override { k_sona.push_back(k); }
    IslemSonucu teklifleri_tara(const Secim& gor) const override { return tara(m_t, gor); }
    void teklifleri_cikar(const Secim& secim) override { t_cikar.push_back(secim); }
    void teklif_ekle(const Kayit& k) override { t_basa.push_back(k); }
    void denetim_ekle(const DenetimKaydi& k) override { denetim.push_back(k); }
    std::vector<DenetimKaydi> denetim;
    // The selection alone decides which movements go, whatever their account. `kod` is used only
    // for the notice, so a selection meant for one account has to test the account itself.
    void hareketleri_cikar(const QString& kod, const Secim& secim) override
    {
        h_cikar.push_back(secim);
        hesap(h_hesaplar, kod);
    }
    // Removal by key, kept apart from the selections because it can be tested on the raw bytes
    // before a field is read.
    void hareketleri_cikar(const QString& kod, const QString& no, Eslesme es) override
    {
        h_ciftler.push_back({kod.toStdString(), no.toStdString(), es});
        hesap(h_hesaplar, kod.trimmed());
    }
    void hareket_ekle(const Kayit& k, Konum konum) override
    {
        (konum == Konum::Basa ? h_basa : h_sona).push_back(k);
        hesap(h_hesaplar, alan(k, cari_kodu).trimmed());
    }
    void satis_yaz(const Kayit& k) override
    {
        s_yaz.push_back(k);
        hesap(s_hesaplar, alan(k, cari_kodu).trimmed());
    }
    // As with the movements, the code serves only the notice and the selection must check the
    // account.
    void satislari_cikar(const QString& kod, const Secim& secim) override
    {
        s_cikar.push_back(secim);
        hesap(s_hesaplar, kod);
    }
    Deger<long long> sayac_cek(Sayac sayac, const std::function<bool(long long)>& dolu) override
    {
        // The counter files stand next to each other in the order of the enum, so its value is the
        // offset from the first one. Reordering the enum or the files in `islem` would make
        // numbers come from the wrong counter.
        const int i = m_sayac < 0 ? -1 : m_sayac + static_cast<int>(sayac);
        if (i < 0)
            return {disarida(), 0};
        json_file::IslemDosyasi& f = m_d[size_t(i)];
        const bool var = f.yeni_bayt || f.mevcut.durum() != json_file::Durum::Yok;
        // A second draw in the same change continues from the planned text and not from the file:
        // with 5 stored, the first call gives 5 and plans 6, the second gives 6 and plans 7.
        QByteArray metin = f.yeni_bayt ? *f.yeni_bayt : QByteArray::fromStdString(std::string(f.mevcut.bayt()));
        long long n = 0;
        const IslemSonucu r = sayac_kurali(sayac, metin, var, f.yol, dolu, n);
        if (!r.ok())
            return {r, 0};
        // The raised counter is only planned here. If the change fails later it is not written,
        // and the number can be drawn again.
        f.yeni_bayt = metin;
        sayac_degisti = true;
        return {IslemSonucu::tamam(), n};
    }

    // Puts the kept changes into the files' plan; false with `hata` when they cannot be made.
    bool planla(IslemSonucu& hata)
    {
        if (m_h >= 0 && (!h_cikar.empty() || !h_ciftler.empty() || !h_basa.empty() || !h_sona.empty())) {
            // The removal below takes copies of the selections and pairs, because this object
            // lives only inside the planner and is gone when the removal runs.
            json_file::BuyukDegisiklik c;
            if (!h_cikar.empty() || !h_ciftler.empty())
                c.cikar = [sec = h_cikar, ciftler = h_ciftler](const json_file::Eleman& e) {
                    // The pairs come first, since they can often be ruled out from the bytes; the
                    // selections are run only for elements that no pair has hit.
                    for (const Cift& p : ciftler)
                        if (cift_eslesir_hizli(e, p.kod, p.no, p.es))
                            return true;
                    if (sec.empty())
                        return false;
                    const ElemanSatiri satir(e);
                    for (const auto& s : sec)
                        if (s(satir))
                            return true;
                    return false;
                };
            c.basa = h_basa;
            c.sona = h_sona;
            m_d[size_t(m_h)].degisiklik = std::move(c);
        }
        if (m_s >= 0 && !s_yaz.empty()) {
            // A written sale makes the whole new content of the file, a removal is an edit of the
            // old one, and one file takes only one of the two forms. The body has to split such
            // work into two changes.
            if (!s_cikar.empty()) {
                hata = IslemSonucu::hata(QStringLiteral("Hata"),
                                         QStringLiteral("Bir değişiklikte satış hem yazılıp hem silinemez."));
                return false;
            }
            json_file::IslemDosyasi& f = m_d[size_t(m_s)];
            QByteArray b;
            // Each sale is put into the result of the one before, so two sales written in one
            // change both arrive. The empty b marks the first round, which starts from the file,
            // or from [] when there is no file.
            for (const Kayit& k : s_yaz) {
                const json_file::BuyukListe bos = json_file::BuyukListe::bayttan(QByteArrayLiteral("[]"));
                if (b.isEmpty())
                    b = satis_listesine_yaz(f.mevcut.durum() == json_file::Durum::Gecerli ? f.mevcut : bos, k);
                else
                    b = satis_listesine_yaz(json_file::BuyukListe::bayttan(b), k);
            }
            f.yeni_bayt = b;
        } else if (m_s >= 0 && !s_cikar.empty()) {
            json_file::BuyukDegisiklik c;
            c.cikar = [sec = s_cikar](const json_file::Eleman& e) {
                const ElemanSatiri satir(e);
                for (const auto& s : sec)
                    if (s(satir))
                        return true;
                return false;
            };
            m_d[size_t(m_s)].degisiklik = std::move(c);
        }
        // Something was collected for a kind that the caller did not name, so there is no file to
        // put it in. Plans already set above do no harm, because false drops the whole change.
        if (((!h_cikar.empty() || !h_ciftler.empty() || !h_basa.empty() || !h_sona.empty()) && m_h < 0) ||
            ((!s_yaz.empty() || !s_cikar.empty()) && m_s < 0) || (!k_sona.empty() && m_k < 0) ||
            ((!t_cikar.empty() || !t_basa.empty()) && m_t < 0)) {
            hata = disarida();
            return false;
        }
        if (!t_cikar.empty() || !t_basa.empty()) {
            json_file::BuyukDegisiklik c;
            if (!t_cikar.empty())
                c.cikar = [sec = t_cikar](const json_file::Eleman& e) {
                    const ElemanSatiri satir(e);
                    for (const auto& s : sec)
                        if (s(satir))
                            return true;
                    return false;
                };
            c.basa = t_basa;
            m_d[size_t(m_t)].degisiklik = std::move(c);
            teklif_degisti = true;
        }
        // Cash movements are only appended, so their plan has no removal.
        if (!k_sona.empty()) {
            json_file::BuyukDegisiklik c;
            c.sona = k_sona;
            m_d[size_t(m_k)].degisiklik = std::move(c);
            kasa_degisti = true;
        }
        return true;
    }

    QStringList h_hesaplar, s_hesaplar; // accounts touched ("" for any)
    bool sayac_degisti = false, kasa_degisti = false, teklif_degisti = false;

  private:
    static IslemSonucu disarida()
    {
        return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Değişiklik bu kayıt türünü kapsamıyor."));
    }
    static void hesap(QStringList& l, const QString& kod)
    {
        if (!l.contains(kod))
            l << kod;
    }
    // Reads the content loaded at the start of the change and opens no file, so the scan and the
    // later write are based on the same state.
    IslemSonucu tara(int i, const Secim& gor) const
    {
        if (i < 0)
            return disarida();
        // The list belongs to the running change and is held by reference, so an Islem must not be
        // kept after its body has returned.
        const json_file::IslemDosyasi& f = m_d[size_t(i)];
        if (f.mevcut.durum() == json_file::Durum::Bozuk && !bosluk_mu(f.mevcut.bayt()))
            return bozuk_liste(f.yol);
        for (size_t k = 0; k < f.mevcut.boyut(); ++k) {
            const json_file::Eleman e = f.mevcut.eleman(k);
            if (!gor(ElemanSatiri(e)))
                break;
        }
        return IslemSonucu::tamam();
    }

    std::vector<json_file::IslemDosyasi>& m_d;
    int m_h, m_s, m_sayac, m_k, m_t;
    std::vector<Secim> h_cikar, s_cikar, t_cikar;
    std::vector<Kayit> h_basa, h_sona, s_yaz, k_sona, t_basa;
    // Holds the key as UTF-8 text, so that testing thousands of elements needs no conversion from
    // QString each time.
    struct Cift
    {
        std::string kod, no;
        Eslesme es;
    };
    std::vector<Cift> h_ciftler;
};

} // namespace

// Returns the sales list as new bytes with `kayit` put in, sorted by date with the latest first.
// Only the new record is serialised; the others are copied byte for byte, so their number formats
// and key order stay as they were.
QByteArray satis_listesine_yaz(const json_file::BuyukListe& liste, const Kayit& kayit)
{
    const std::string kod = text::anahtar_kirp(metin_of(kayit, cari_kodu));
    const std::string no = text::anahtar_kirp(metin_of(kayit, belge_no));
    struct Oge
    {
        long long sira; // element index, -1 for the new record
        std::string tarih;
    };
    std::vector<Oge> ogeler;
    ogeler.reserve(liste.boyut() + 1);
    bool bulundu = false;
    for (size_t i = 0; i < liste.boyut(); ++i) {
        const auto e = liste.eleman(i);
        // the number first: it rarely matches, so most elements cost one field
        if (!bulundu && text::anahtar_kirp(e.metin(belge_no)) == no && text::anahtar_kirp(e.metin(cari_kodu)) == kod) {
            bulundu = true;
            // The new record takes the place of the one it replaces and keeps it among equal
            // dates, unless its own date moves it. Only the first match is replaced.
            ogeler.push_back({-1, metin_of(kayit, "tarih")});
        } else {
            ogeler.push_back({static_cast<long long>(i), e.metin("tarih")});
        }
    }
    // A new sale goes to the front before the sort, which keeps it ahead of others with the same
    // date. Into dates 3, 2, 1 a new 2 gives 3, new 2, old 2, 1.
    if (!bulundu)
        ogeler.insert(ogeler.begin(), Oge{-1, metin_of(kayit, "tarih")});
    // Descending by the plain text (byte order of UTF-8 is code-point order); equal dates keep
    // their order.
    std::stable_sort(ogeler.begin(), ogeler.end(), [](const Oge& x, const Oge& y) { return x.tarih > y.tarih; });

    // An existing list keeps its own indent; an empty one gets 4 like the files written by
    // liste_yaz.
    const int girinti = liste.boyut() ? liste.girinti() : 4;
    const QByteArray pad(girinti, ' ');
    std::string yeni;
    eleman_ekle(yeni, kayit, girinti);
    QByteArray out;
    // Room for the old bytes, the new record and the few characters of the brackets and
    // separators, so that the output seldom has to grow.
    out.reserve(int(liste.bayt().size() + yeni.size() + 16));
    out += "[\n";
    for (size_t i = 0; i < ogeler.size(); ++i) {
        if (ogeler[i].sira < 0) {
            out.append(yeni.data(), int(yeni.size()));
        } else {
            const std::string_view ham = liste.eleman(size_t(ogeler[i].sira)).ham();
            out += pad;
            out.append(ham.data(), int(ham.size()));
        }
        out += i + 1 < ogeler.size() ? ",\n" : "\n";
    }
    out += "]";
    return out;
}

// Runs `govde` as one change over the files of the kinds in `turler`. The body only collects;
// planla makes the file plans, the audit entries are added, and all is written together or not at
// all. The listeners are told after the write.
IslemSonucu DosyaDepo::islem(const Degisiklik& degisiklik, const std::vector<Tur>& turler,
                             const std::function<IslemSonucu(Islem&)>& govde)
{
    auto var = [&](Tur t) { return std::find(turler.begin(), turler.end(), t) != turler.end(); };
    QStringList yollar;
    // The places of the files in yollar, -1 for a kind that is not part of the change. For
    // Hareket, Sayac and Denetim, h is 0, the counters take 1 to 3, the trail starts at 4 and the
    // rest stay -1.
    int h = -1, s = -1, sayac = -1, kasa = -1, teklif = -1;
    if (var(Tur::Hareket)) {
        h = int(yollar.size());
        yollar << yol(veri_dosyasi::cari_hareketler);
    }
    if (var(Tur::Satis)) {
        s = int(yollar.size());
        yollar << yol(veri_dosyasi::satis_kayitlari);
    }
    if (var(Tur::Sayac)) {
        sayac = int(yollar.size());
        // in the order of Sayac
        yollar << yol(veri_dosyasi::satis_sayaci) << yol(veri_dosyasi::tahsilat_sayaci)
               << yol(veri_dosyasi::teklif_sayaci);
    }
    if (var(Tur::Teklif)) {
        teklif = int(yollar.size());
        yollar << yol(veri_dosyasi::teklifler);
    }
    if (var(Tur::Kasa)) {
        kasa = int(yollar.size());
        yollar << yol(veri_dosyasi::kasa_hareketleri);
    }
    // The trail's files come last, so that its entry is written in the same change as the data.
    std::optional<denetim_izi::Ekleme> iz;
    int iz_ilk = -1;
    if (var(Tur::Denetim)) {
        iz.emplace(m_klasor, std::vector<denetim_izi::Giris>{});
        iz_ilk = int(yollar.size());
        yollar += iz->yollar();
    }
    IslemSonucu ret = IslemSonucu::tamam();
    QStringList h_hesaplar, s_hesaplar;
    bool sayac_degisti = false, kasa_degisti = false, teklif_degisti = false;
    const json_file::Sonuc r = json_file::coklu_degistir(yollar, [&](std::vector<json_file::IslemDosyasi>& d) {
        DosyaIslemi is(d, h, s, sayac, kasa, teklif);
        ret = govde(is);
        // planla reports its refusal through ret as well, so after the change one variable tells
        // of the body's errors and of those in planning.
        if (!ret.ok() || !is.planla(ret))
            return false;
        if (!is.denetim.empty()) {
            // The message is set beforehand and cleared only when the entry is planned. It
            // therefore also stands when the body added entries but Denetim was not among the
            // kinds, and the change is refused.
            QString iz_hatasi = QStringLiteral("Denetim izi bu değişikliğe eklenemedi.");
            if (iz) {
                std::vector<denetim_izi::Giris> girisler;
                for (const DenetimKaydi& k : is.denetim) {
                    denetim_izi::Giris g;
                    g.tur = k.tur;
                    g.anahtar = k.anahtar;
                    g.islem = k.islem;
                    // Entries that give neither an old nor a new side carry no field differences,
                    // only their `kayit` and the reason.
                    if (!k.eski.is_null() || !k.yeni.is_null())
                        g.alanlar = denetim_izi::alan_farki(k.eski, k.yeni);
                    g.neden = k.neden;
                    g.kayit = k.kayit;
                    g.kullanici = degisiklik.kullanici;
                    girisler.push_back(std::move(g));
                }
                iz->girisleri_kur(std::move(girisler));
                if (iz->planla(d, size_t(iz_ilk), &iz_hatasi))
                    iz_hatasi.clear();
            }
            if (!iz_hatasi.isEmpty()) {
                ret = IslemSonucu::hata(QStringLiteral("Hata"), iz_hatasi);
                return false;
            }
        }
        // Copied out here, because `is` ends with the planner and the notices are sent only after
        // the write.
        h_hesaplar = is.h_hesaplar;
        s_hesaplar = is.s_hesaplar;
        sayac_degisti = is.sayac_degisti;
        kasa_degisti = is.kasa_degisti;
        teklif_degisti = is.teklif_degisti;
        return true;
    });
    if (!ret.ok())
        return ret;
    if (!r.ok)
        return sonuc(r, QString());
    // The body succeeded but had nothing to write; no file changed, so nobody is told.
    if (!r.yazildi)
        return ret;
    // When exactly one account was touched the notice names it; with several the empty key stands
    // for any.
    if (!h_hesaplar.isEmpty())
        duyur(Tur::Hareket, h_hesaplar.size() == 1 ? h_hesaplar.front() : QString());
    if (!s_hesaplar.isEmpty())
        duyur(Tur::Satis, s_hesaplar.size() == 1 ? s_hesaplar.front() : QString());
    if (sayac_degisti)
        duyur(Tur::Sayac, QString());
    if (kasa_degisti)
        duyur(Tur::Kasa, QString());
    if (teklif_degisti)
        duyur(Tur::Teklif, QString());
    return ret;
}

// ---- Export ----

namespace {

// One exported file: a hard link where the system has them (a data file is only ever replaced by
// a rename, never written in place, so the link keeps this version whatever comes later), else a
// copy in pieces with the file's modification time. Never the whole file in memory.
bool disa_kopyala(const QString& kaynak, const QString& hedef, QString& hata)
{
    const QString ad = QDir::toNativeSeparators(kaynak);
    if (!json_file::islem_izni(json_file::Islem::Ac)) {
        hata = QStringLiteral("“%1” dosyası okunamadı.").arg(ad);
        return false;
    }
    QDir().mkpath(QFileInfo(hedef).absolutePath());
    // The old target has to go first: a hard link cannot be made over an existing name. A target
    // left by an earlier export may also be a link to a data file, and opening it for writing
    // below would empty that file.
    QFile::remove(hedef);
#ifndef Q_OS_WIN
    // (On Windows a reader of the link would hold off the next rename over the data file.)
    std::error_code ec;
    std::filesystem::create_hard_link(QFile::encodeName(kaynak).toStdString(), QFile::encodeName(hedef).toStdString(),
                                      ec);
    // A link cannot be made across file systems, for example; then the copy below does the work.
    if (!ec)
        return true;
#endif
    QFile g(kaynak);
    if (!g.open(QIODevice::ReadOnly)) {
        hata = QStringLiteral("“%1” dosyası okunamadı.").arg(ad);
        return false;
    }
    QFile c(hedef);
    if (!c.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        hata = QStringLiteral("Dışa aktarılamadı: “%1” yazılamadı.").arg(QDir::toNativeSeparators(hedef));
        return false;
    }
    // Pieces of 1 MiB (1 << 20 is 1,048,576 bytes) keep the memory use the same for files of any
    // size.
    std::string parca(size_t(1) << 20, '\0');
    for (;;) {
        const qint64 n = g.read(parca.data(), qint64(parca.size()));
        if (n < 0) {
            hata = QStringLiteral("“%1” dosyası okunamadı.").arg(ad);
            return false;
        }
        if (n == 0)
            break;
        if (c.write(parca.data(), n) != n) {
            hata = QStringLiteral("Dışa aktarılamadı: “%1” yazılamadı.").arg(QDir::toNativeSeparators(hedef));
            return false;
        }
    }
    // A link shares the time of the data file, so the copy is given the same one and both ways of
    // exporting look alike.
    c.setFileTime(QFileInfo(kaynak).lastModified(), QFileDevice::FileModificationTime);
    return true;
}

} // namespace

IslemSonucu DosyaDepo::disa_aktar(const QString& hedef_klasor) const
{
    if (!QDir().mkpath(hedef_klasor))
        return IslemSonucu::hata(
            QStringLiteral("Hata"),
            QStringLiteral("Klasör oluşturulamadı: %1").arg(QDir::toNativeSeparators(hedef_klasor)));
    // The files of the list, then every other .json of the folder at any depth (the users, the
    // trail, files of older versions and of other tools), as a backup has always kept them; the
    // journal of a change under way is no data file.
    std::map<QString, QString> dosyalar; // name in the export -> file
    for (const char* ad : veri_dosyasi::HEPSI) {
        // A stock file kept elsewhere is exported under its usual name in the folder, so the
        // export is complete and can be read like a data folder.
        const QString kaynak = ad == veri_dosyasi::stok_verileri ? stok_yolu() : yol(ad);
        if (QFileInfo::exists(kaynak))
            dosyalar[QString::fromUtf8(ad)] = kaynak;
    }
    const QString kok = QDir::cleanPath(QFileInfo(m_klasor).absoluteFilePath()) + QLatin1Char('/');
    const QString hedef_kok = QDir::cleanPath(QFileInfo(hedef_klasor).absoluteFilePath()) + QLatin1Char('/');
    QDirIterator it(m_klasor, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = QDir::cleanPath(QFileInfo(it.next()).absoluteFilePath());
        const QString ad = y.mid(kok.size());
        // Leaves out the target folder when it lies inside the data folder, so an export does not
        // take itself or its files along. Names already entered from the list keep their source,
        // which matters for a stock file kept elsewhere.
        if (!y.startsWith(kok) || y.startsWith(hedef_kok) || !y.endsWith(QLatin1String(".json"), Qt::CaseInsensitive) ||
            ad == QLatin1String(json_file::GUNLUK_DOSYASI) || dosyalar.count(ad))
            continue;
        dosyalar[ad] = y;
    }
    // Every file under the locks of all of them at once: the export is one moment of the data,
    // each change of several files in it whole or not at all.
    // A stock file kept elsewhere (MIZANOR_STOK_JSON) is read under its own lock.
    QStringList iceride;
    for (const auto& [ad, k] : dosyalar)
        if (QDir::cleanPath(QFileInfo(k).absoluteFilePath()).startsWith(kok))
            iceride << k;
    const json_file::TopluKilit kilit(m_klasor, iceride);
    if (!kilit.tutuyor())
        return IslemSonucu::hata(QStringLiteral("Hata"), kilit.hata());
    for (const auto& [ad, k] : dosyalar) {
        QString neden;
        const QString hedef = QDir(hedef_klasor).filePath(ad);
        // This file is not covered by the common lock, so it is locked alone for the time of its
        // copy.
        if (!iceride.contains(k)) {
            json_file::Kilit ayri(k);
            if (!ayri.tutuyor())
                return IslemSonucu::hata(QStringLiteral("Hata"), ayri.hata());
            if (!disa_kopyala(k, hedef, neden))
                return IslemSonucu::hata(QStringLiteral("Hata"), neden);
            continue;
        }
        if (!QFileInfo::exists(k))
            continue; // removed since the folder was listed
        if (!disa_kopyala(k, hedef, neden))
            return IslemSonucu::hata(QStringLiteral("Hata"), neden);
    }
    IslemSonucu r = IslemSonucu::tamam();
    // A success can carry text too: callers should show `metin` even when the result is ok.
    r.metin = kilit.not_(); // files read without locks say so
    return r;
}

} // namespace depo

// ---- Users ----

namespace depo {

namespace {

namespace KA = kullanicilar::anahtar;

} // namespace

// The callers have to tell two answers apart: a null value means that a file exists but gives no
// users, an empty list that no file is there.
Kayit DosyaDepo::kullanicilar() const
{
    const QString y = yol(veri_dosyasi::kullanicilar);
    const json_file::BuyukListe l = json_file::BuyukListe::oku(y);
    if (l.durum() == json_file::Durum::Bozuk && !bosluk_mu(l.bayt()))
        return Kayit(); // stored but unreadable: nobody signs in on it
    Kayit liste = Kayit::array();
    for (size_t i = 0; i < l.boyut(); ++i)
        liste.push_back(l.eleman(i).json());
    // A file that holds nobody is not "no users yet": the first start's manager is not let in on it.
    if (liste.empty() && QFileInfo::exists(y))
        return Kayit();
    return liste;
}

IslemSonucu DosyaDepo::kullanicilari_degistir(const Degisiklik& d, const std::function<bool(Kayit&)>& degistir)
{
    const QString y = yol(veri_dosyasi::kullanicilar);
    // On the first start the data folder may not exist yet, and the users are written before other
    // data.
    QDir().mkpath(m_klasor);
    // The list and the audit entries of the change are written together.
    denetim_izi::Ekleme iz(m_klasor, {});
    QStringList yollar{y};
    yollar += iz.yollar();
    IslemSonucu red = IslemSonucu::tamam();
    QString iz_hatasi;
    bool degisti = false;
    const json_file::Sonuc s = json_file::coklu_degistir(yollar, [&](std::vector<json_file::IslemDosyasi>& f) {
        const json_file::BuyukListe& mevcut = f[0].mevcut;
        if (mevcut.durum() == json_file::Durum::Bozuk && !bosluk_mu(mevcut.bayt())) {
            red = IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Kullanıcılar dosyası okunamıyor."));
            red.bozuk_dosya = y;
            return false;
        }
        Kayit eski = Kayit::array();
        for (size_t i = 0; i < mevcut.boyut(); ++i)
            eski.push_back(mevcut.eleman(i).json());
        Kayit liste = eski;
        if (!degistir(liste))
            return false;
        if (!liste.is_array())
            liste = Kayit::array();
        // A callback that changed nothing causes no write, no entry and no notice.
        if (liste == eski)
            return false;
        f[0].yeni_bayt = QByteArray::fromStdString(json_file::dump(liste, 4));
        degisti = true;
        // The first list written where none was stored (the first start moves the program password
        // over) is no user's change: it records no entry.
        std::vector<denetim_izi::Giris> girisler;
        if (!eski.empty())
            girisler = ::kullanicilar::denetim_girisleri(eski, liste, d.neden);
        // The entries are made from the two lists and the reason; the user who made the change is
        // put in here.
        for (denetim_izi::Giris& g : girisler)
            g.kullanici = d.kullanici;
        if (girisler.empty())
            return true;
        iz.girisleri_kur(std::move(girisler));
        // The 1 is the index of the trail's first file, behind the users file. If the entry cannot
        // be planned, the list is not written either.
        return iz.planla(f, 1, &iz_hatasi);
    });
    if (!red.ok())
        return red;
    if (!iz_hatasi.isEmpty())
        return IslemSonucu::hata(QStringLiteral("Hata"), iz_hatasi);
    // Two notices, as views of the trail have to be refreshed as well as those of the users.
    if (s.ok && degisti) {
        duyur(Tur::Kullanici, QString());
        duyur(Tur::Denetim, QString());
    }
    return sonuc(s, QStringLiteral("Kullanıcılar kaydedilemedi:\n"));
}

// ---- Import ----

namespace {

// Matches denetim_izi.json and pieces with a dash and six digits. The pattern covers the whole
// relative path, so a file of that name in a subfolder is not part of the trail.
bool denetim_parcasi_mi(const QString& goreli)
{
    static const QRegularExpression ad(QStringLiteral("^denetim_izi(-\\d{6})?\\.json$"));
    return ad.match(goreli).hasMatch();
}

// The newest entry's place in a trail (its pieces oldest first): sira and hash; 0 and "" when empty.
void son_halka(const QStringList& parcalar, long long& sira, std::string& ozet, long long* adet = nullptr)
{
    sira = 0;
    ozet.clear();
    if (adet)
        *adet = 0;
    bool bulundu = false;
    // Goes from the newest piece back and takes the last entry of the first one that is valid and
    // not empty. When the number of entries is wanted too, it goes on through all pieces: with 100
    // and 40 entries adet is 140, and sira comes from the last of the 40.
    for (int i = parcalar.size() - 1; i >= 0; --i) {
        const json_file::BuyukListe l = json_file::BuyukListe::oku(parcalar[i]);
        if (adet)
            *adet += static_cast<long long>(l.boyut());
        if (bulundu || l.durum() != json_file::Durum::Gecerli || l.boyut() == 0)
            continue;
        const json_file::Eleman e = l.eleman(l.boyut() - 1);
        double s = 0;
        sira = e.sayi(denetim_izi::anahtar::sira, s) ? static_cast<long long>(s) : 0;
        ozet = e.metin(denetim_izi::anahtar::ozet);
        bulundu = true;
        if (!adet)
            break;
    }
}

QString halka_metni(const std::string& ozet, long long adet)
{
    return ozet.empty() ? QStringLiteral("(boş)")
                        : QStringLiteral("%1 (%2 kayıt)").arg(QString::fromStdString(ozet)).arg(adet);
}

} // namespace

// Replaces the folder's files with those of `kaynak_klasor` in one change. Files that the import
// does not bring stay, except for pieces of the old trail when a trail is imported. The open piece
// of the trail is not copied but written anew with an entry about the import.
IslemSonucu DosyaDepo::ice_aktar(const Degisiklik& d, const QString& kaynak_klasor)
{
    const QDir kaynak(kaynak_klasor);
    if (!kaynak.exists())
        return IslemSonucu::hata(
            QStringLiteral("Hata"),
            QStringLiteral("Aktarılacak klasör bulunamadı: %1").arg(QDir::toNativeSeparators(kaynak_klasor)));
    const QString veri = QDir::cleanPath(QFileInfo(m_klasor).absoluteFilePath());
    QDir().mkpath(veri);
    QStringList goreliler;
    QDirIterator it(kaynak_klasor, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString g = kaynak.relativeFilePath(it.next());
        if (g != QLatin1String(json_file::GUNLUK_DOSYASI))
            goreliler << g;
    }
    std::sort(goreliler.begin(), goreliler.end());
    if (goreliler.isEmpty())
        return IslemSonucu::hata(QStringLiteral("Hata"), QStringLiteral("Aktarılacak veri dosyası yok."));

    // The trail is one chain: when the import brings one, the folder's pieces it lacks go too (the
    // safety backup of a restore holds them), and the import's entry continues the imported chain.
    const QStringList simdiki_iz = denetim_izi::parca_dosyalari(veri);
    QStringList gelen_iz;
    for (const QString& g : goreliler)
        if (denetim_parcasi_mi(g))
            gelen_iz << kaynak.filePath(g);
    // parca_dosyalari' order: full pieces, then the open one
    std::sort(gelen_iz.begin(), gelen_iz.end(), [](const QString& a, const QString& b) {
        // The open piece belongs behind all full ones whatever its name sorts to; when just one of
        // the two is the open piece, the other comes first. Full pieces are ordered by path.
        const bool ak = QFileInfo(a).fileName() == QLatin1String(denetim_izi::anahtar::dosya);
        const bool bk = QFileInfo(b).fileName() == QLatin1String(denetim_izi::anahtar::dosya);
        return ak != bk ? bk : a < b;
    });
    long long eski_sira = 0, eski_adet = 0;
    std::string eski_ozet;
    // Read before anything is replaced, since the entry names the end of the old chain and its
    // length.
    son_halka(simdiki_iz, eski_sira, eski_ozet, &eski_adet);

    const QString acik = QDir(veri).filePath(QString::fromUtf8(denetim_izi::anahtar::dosya));
    QStringList yollar;
    std::vector<QString> kaynaklar;
    int acik_i = -1;
    // yollar[i] and kaynaklar[i] belong together, so every target without a source has to be
    // appended after this loop. The code below tells imported files by i < kaynaklar.size().
    for (const QString& g : goreliler) {
        yollar << QDir::cleanPath(veri + QLatin1Char('/') + g);
        kaynaklar.push_back(kaynak.filePath(g));
        if (yollar.back() == acik)
            acik_i = int(yollar.size()) - 1;
    }
    std::vector<int> silinecek;
    if (!gelen_iz.isEmpty())
        for (const QString& p : simdiki_iz)
            if (!yollar.contains(p) && QFileInfo::exists(p)) {
                silinecek.push_back(int(yollar.size()));
                yollar << p;
            }
    // A data set that keeps no trail at all (made before the trail, and none imported) gets none.
    const bool iz_var = !gelen_iz.isEmpty() || std::any_of(simdiki_iz.begin(), simdiki_iz.end(),
                                                           [](const QString& p) { return QFileInfo::exists(p); });
    // The entry about the import needs an open piece to go into, so it is added to the change even
    // when the import did not bring one.
    if (acik_i < 0 && iz_var) {
        acik_i = int(yollar.size());
        yollar << acik;
    }
    // The entry of the import itself.
    denetim_izi::Giris g;
    g.tur = QStringLiteral("geri_yukleme");
    g.islem = QStringLiteral("geri_yukle");
    g.neden = d.neden;
    g.kullanici = d.kullanici;
    g.alanlar = Kayit::array();
    g.alanlar.push_back(Kayit{{denetim_izi::anahtar::alan, "dosyalar"},
                              {denetim_izi::anahtar::eski, nullptr},
                              {denetim_izi::anahtar::yeni, goreliler.join(QStringLiteral(", ")).toStdString()}});

    json_file::IslemAyari ayar;
    ayar.veri_klasoru = veri;
    ayar.oku = false; // whole files replaced: what stands there now is not read (nor kept in memory)
    const json_file::Sonuc s = json_file::coklu_degistir(ayar, yollar, [&](std::vector<json_file::IslemDosyasi>& f) {
        // The open piece is left out because its content is generated below; a plain replacement
        // would lose the new entry.
        for (size_t i = 0; i < kaynaklar.size(); ++i)
            if (int(i) != acik_i)
                f[i].yeni_dosya = kaynaklar[i];
        for (int i : silinecek)
            f[size_t(i)].sil = true;
        if (acik_i < 0)
            return true;
        // The open piece last read under the change's locks: the imported one, or the folder's own.
        const QString acik_kaynak = acik_i < int(kaynaklar.size()) ? kaynaklar[size_t(acik_i)]
                                    : gelen_iz.isEmpty()           ? acik
                                                                   : QString();
        // Starts from the imported open piece, or from the folder's own when no trail was
        // imported. When a trail came without an open piece it starts empty. It runs after the
        // planner has returned, so acik_kaynak is captured by value, while the other names belong
        // to the surrounding function and are still there.
        f[size_t(acik_i)].yeni_uret = [&, acik_kaynak](QByteArray& bayt, QString& hata) {
            const json_file::BuyukListe l =
                acik_kaynak.isEmpty() ? json_file::BuyukListe() : json_file::BuyukListe::oku(acik_kaynak);
            if (l.durum() == json_file::Durum::Bozuk && !bosluk_mu(l.bayt())) {
                // Written over, its entries would be lost.
                hata = QStringLiteral("Denetim izi dosyası okunamıyor: %1").arg(QDir::toNativeSeparators(acik_kaynak));
                return false;
            }
            long long sira = 0, adet = 0;
            std::string ozet;
            // The chain that will stand after the change decides the link: if its last entry has
            // sira 140, the new one gets 141 and is built on that entry's hash.
            son_halka(gelen_iz.isEmpty() ? simdiki_iz : gelen_iz, sira, ozet, &adet);
            Kayit liste = Kayit::array();
            for (size_t i = 0; i < l.boyut(); ++i)
                liste.push_back(l.eleman(i).json());
            // Works on a copy, so g stays without the line about the trail, which is known only
            // now.
            denetim_izi::Giris giris = g;
            giris.alanlar.push_back(Kayit{{denetim_izi::anahtar::alan, "denetim_izi"},
                                          {denetim_izi::anahtar::eski, halka_metni(eski_ozet, eski_adet).toStdString()},
                                          {denetim_izi::anahtar::yeni, halka_metni(ozet, adet).toStdString()}});
            liste.push_back(denetim_izi::kayit_olustur(giris, sira + 1, ozet));
            bayt = QByteArray::fromStdString(json_file::dump(liste, 4));
            return true;
        };
        return true;
    });
    if (!s.ok)
        return sonuc(s, QString());
    // An import can bring any of the files, so every kind is announced without a key.
    for (Tur t : {Tur::Ayarlar, Tur::Hesap, Tur::Hareket, Tur::Satis, Tur::StokKarti, Tur::Sayac, Tur::Kasa,
                  Tur::UretimTanimlari, Tur::Teklif, Tur::Kullanici, Tur::Denetim})
        duyur(t, QString());
    return IslemSonucu::tamam();
}

// ---- First start ----

void DosyaDepo::bos_listeleri_olustur()
{
    QDir().mkpath(m_klasor);
    QStringList yollar;
    for (const char* ad : {veri_dosyasi::cari_hesaplar, veri_dosyasi::cari_hareketler, veri_dosyasi::satis_kayitlari,
                           veri_dosyasi::tahsilat_kayitlari})
        yollar << yol(ad);
    yollar << stok_yolu();
    // Only missing files are made; one that exists is left alone, even when it is blank or
    // damaged.
    for (const QString& y : yollar)
        if (!QFileInfo::exists(y))
            json_file::yaz_bayt(y, QByteArrayLiteral("[]"));
}

// ---- Audit trail ----

IslemSonucu DosyaDepo::denetimi_tara(const std::function<bool(const Satir&)>& gor) const
{
    // The pieces oldest first; a stop in one piece stops the whole read.
    bool dur = false;
    for (const QString& y : denetim_izi::parca_dosyalari(m_klasor)) {
        // The assignment inside the lambda remembers that the visitor wanted to stop. It has to,
        // since liste_tara reports a stopped scan as a success and the next piece would otherwise
        // be read.
        const IslemSonucu r = liste_tara(y, [&](const Satir& s) { return !(dur = !gor(s)); });
        if (!r.ok())
            return r;
        if (dur)
            break;
    }
    return IslemSonucu::tamam();
}

std::shared_ptr<Depo> ac(const QString& klasor, const QString& stok_dosyasi)
{
    std::shared_ptr<Depo> d = ac(klasor);
    // The separate stock file matters only to a file store whose own stock path is another one. A
    // database store is returned as it is, and paths are compared in cleaned absolute form, so a
    // different spelling of the same file makes no second store.
    if (stok_dosyasi.isEmpty() || !dynamic_cast<DosyaDepo*>(d.get()) ||
        QDir::cleanPath(QFileInfo(stok_dosyasi).absoluteFilePath()) ==
            QDir::cleanPath(QFileInfo(static_cast<DosyaDepo*>(d.get())->stok_yolu()).absoluteFilePath()))
        return d;
    return std::make_shared<DosyaDepo>(klasor, stok_dosyasi);
}

} // namespace depo
