#pragma once
// Data files of the data folder. Every read and write goes through here.
//
// Reading: UTF-8; a missing or unparsable file, or a wrong top-level type, reads as empty;
// elements of a list that are not objects are skipped.
// Changing: under an inter-process lock for that file (an OS lock on "<file>.lock" beside it, see
// platform/dosya_kilidi.h), the current content is read fresh, changed, written to a temporary file
// in the same folder, flushed, renamed over the old one and the folder synced. A crash leaves the
// old or the new file.
// A list that exists but cannot be read is never changed: the change is refused with `bozuk_dosya`
// set, the file stays as it is, and kurtar() can save its readable records (the window offers
// "Kurtar" and then tries the change again). A blank file holds nothing and reads as empty. An
// object file (settings) or a whole replacement (yaz_json) keeps a damaged old content beside
// itself ("<name>.bozuk-yyyyMMdd-HHmmss") before the first write over it; the result then carries
// that copy's path so the window can tell the user.
// Failures say why: another process holds the file (after a wait long enough for the biggest file
// on a slow disk), the disk is full, the folder is read-only, or the system's own text.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using Json = nlohmann::ordered_json;

namespace json_file {

struct Sonuc
{
    bool ok = true;
    bool yazildi = false; // the file was replaced
    QString hata;         // Turkish text of the failure, for a "Hata" box
    QString bozuk_kopya;  // path of the kept copy of a damaged file, when one was made
    QString bozuk_dosya;  // the change was refused: this data file exists but cannot be read; it was
                          // left as it is, and kurtar() saves what is readable in it
    explicit operator bool() const { return ok; }
};

// Gecerli: the file parses as JSON (the change functions also keep a copy of a file whose top level
// is not the type they expect, since writing over it would lose its content).
enum class Durum { Yok, Gecerli, Bozuk };

// Text made valid UTF-8 (invalid sequences replaced by U+FFFD) before it goes into a record.
std::string gecerli_utf8(std::string_view s);
// Serialises like the data files: `indent` spaces (negative: compact), non-ASCII as is, never throws.
std::string dump(const Json& j, int indent = 4);

Durum durum(const QString& yol);
Json oku_liste(const QString& yol);      // array of objects (elements that are not objects dropped)
Json oku_nesne(const QString& yol);      // object, or {}
QByteArray oku_bayt(const QString& yol); // raw bytes; empty when missing

// read -> change -> write under the file's lock. `degistir` gets the current content (empty list or
// object when missing or damaged) and returns false to leave the file untouched.
Sonuc degistir_liste(const QString& yol, const std::function<bool(Json& liste)>& degistir, int indent = 4);
Sonuc degistir_nesne(const QString& yol, const std::function<bool(Json& nesne)>& degistir, int indent = 4);
// Same for a small text file (counters); `metin` holds the current bytes ("" when missing).
Sonuc degistir_metin(const QString& yol, const std::function<bool(QByteArray& metin)>& degistir);
// Whole replacement under the lock (atomic, durable).
Sonuc yaz_json(const QString& yol, const Json& deger, int indent = 4);
Sonuc yaz_bayt(const QString& yol, const QByteArray& bayt);

// ---- Big lists (movements, sales): scanned, never loaded as a DOM ----

// One element of a scanned list: its raw bytes and cheap field access (parsed on demand).
class Eleman
{
  public:
    Eleman(std::string_view ham, const char* tampon_sonu);
    std::string_view ham() const { return m_ham; }
    bool var(std::string_view anahtar) const;
    // Value of a top-level key as text: strings as they are; numbers, booleans in their JSON text;
    // null, missing, arrays and objects give "". `var_mi` tells whether the key was there at all.
    std::string metin(std::string_view anahtar, bool* var_mi = nullptr) const;
    // Numbers only: true and the value when the key holds a JSON number.
    bool sayi(std::string_view anahtar, double& deger) const;
    // The raw JSON text of a key's value (for arrays/objects), empty when missing.
    std::string_view ham_deger(std::string_view anahtar) const;
    Json json() const; // full parse of this element (nlohmann), for the few that need it

    // Several keys in one pass over the element: `degerler[k]` gets what ham_deger(anahtarlar[k])
    // gives, a null view (data() == nullptr) when the key is missing. `degerler` holds as many views
    // as there are keys.
    void alanlar(std::initializer_list<std::string_view> anahtarlar, std::string_view* degerler) const;
    // What metin() and sayi() make of a raw value got from alanlar() (empty or null: missing).
    static std::string metin_degeri(std::string_view ham_deger);
    static bool sayi_degeri(std::string_view ham_deger, double& deger);

  private:
    size_t sinir() const; // how far past m_ham.data() the buffer may be read
    std::string_view m_ham;
    const char* m_sonu; // end of the padded buffer m_ham lives in
};

// Content of a big list file as read once: padded bytes plus the element spans.
class BuyukListe
{
  public:
    static BuyukListe oku(const QString& yol); // missing/damaged: empty, durum tells
    static BuyukListe bayttan(const QByteArray& bayt);
    Durum durum() const { return m_durum; }
    size_t boyut() const { return m_elemanlar.size(); }
    Eleman eleman(size_t i) const;
    std::string_view bayt() const { return m_bayt ? std::string_view(m_bayt.get(), m_boy) : std::string_view("", 0); }
    int girinti() const { return m_girinti; } // indentation of the elements (4 when unknown)

    // Copies share the bytes read (they are never changed once read).

  private:
    std::shared_ptr<char> m_bayt; // the file, followed by padding for the scanner
    size_t m_boy = 0;
    std::vector<std::pair<size_t, size_t>> m_elemanlar; // [begin, end) of each object element
    Durum m_durum = Durum::Yok;
    int m_girinti = 4;
    friend struct BuyukListeErisim;
};

// What a change of a big list does: drop the elements `cikar` says, put `basa` before the rest and
// `sona` after it. Untouched elements keep their bytes exactly.
struct BuyukDegisiklik
{
    std::function<bool(const Eleman&)> cikar;
    std::vector<Json> basa;
    std::vector<Json> sona;
};

// Under the file's lock: read fresh, let `planla` look at the current content and fill in the
// change (return false to write nothing), then write atomically and durably.
Sonuc buyuk_degistir(const QString& yol, const std::function<bool(const BuyukListe&, BuyukDegisiklik&)>& planla);

// ---- Changes of several files as one ----
//
// A change that spans files (a sale: movements and sales; an account delete; a restore) is one
// transaction: the locks of all its files are taken in one fixed order (by path) before any is
// read, each is read fresh, the planner says what each becomes, every target is checked before
// anything is written (no link, folder or read-only file), every new file is written beside its
// target ("<file>.islem-<pid>-<n>", with the target's permissions) and the old content kept under a
// second name beside it, the set is recorded in the folder's journal "islem_gunlugu.json", the new
// files are renamed into place and the journal removed; a rename that fails rolls the set back to
// the old files. A process that finds a journal (at start, see bekleyen_islemleri_tamamla, before
// any change of a file it names, and before a reader reads one) finishes the set or rolls it back,
// so after a crash at any moment all files of the change are new or all are old, and no reader
// sees half of one. The journal lives in the root of the data folder and names its files by their path
// relative to it ("alt/ek.json"); the files of one change may lie in any sub-folder of it, never
// outside.

// The journal's name in the data folder's root. It is no data file: a copy of it is never put back.
constexpr char GUNLUK_DOSYASI[] = "islem_gunlugu.json";

// One file of such a change: what was read under the lock, and what the planner makes of it.
struct IslemDosyasi
{
    QString yol;
    // The content read under the lock, scanned as a list: durum() Yok (missing), Gecerli, or
    // Bozuk (not a list; bayt() still holds the bytes, for a file that is not JSON at all).
    BuyukListe mevcut;
    // Set by the planner, at most one; a file with none stays as it is.
    std::optional<BuyukDegisiklik> degisiklik; // change of a list: untouched elements keep their bytes
    std::optional<QByteArray> yeni_bayt;       // or the whole new content
    // or the whole new content made only when this file is written, one file after another, so a
    // big set never sits in memory at once; false (with the reason) stops the change before any
    // file is in place
    std::function<bool(QByteArray& bayt, QString& hata)> yeni_uret;
    // or the bytes of this file (copied piece by piece when this file is written, never whole in
    // memory: a restore's big members)
    QString yeni_dosya;
    bool sil = false; // or the file is removed
};

// Runs one change of the files `yollar` (in the order given to the planner). `planla` returns
// false to write nothing (the result is then ok, yazildi false). A list change over a file that
// exists but is damaged is refused (bozuk_dosya set) before anything is written; a whole new
// content over a damaged file keeps the old one aside first (bozuk_kopya).
// Example (two whole files):
//     coklu_degistir({hesaplar, hareketler}, [&](std::vector<IslemDosyasi>& d) {
//         d[0].yeni_bayt = yeni_hesaplar; d[1].yeni_bayt = yeni_hareketler; return true; });
Sonuc coklu_degistir(const QStringList& yollar, const std::function<bool(std::vector<IslemDosyasi>&)>& planla);

// How a change of several files runs.
struct IslemAyari
{
    // The data folder: its root holds the journal, and every file of the change must lie below it
    // (a path outside it, or reaching out through a linked folder, is refused before anything is
    // locked). Empty: all files in one folder, which holds the journal.
    QString veri_klasoru;
    // False: the current contents are not read (`mevcut` stays empty, nothing of a damaged file is
    // kept aside), for a change that only replaces whole files (a restore, whose safety backup
    // holds the old ones).
    bool oku = true;
};
// Folders missing on the way to a file are made when its lock is taken (and left when the change
// fails: the caller removes those it wants gone).
Sonuc coklu_degistir(const IslemAyari& ayar, const QStringList& yollar,
                     const std::function<bool(std::vector<IslemDosyasi>&)>& planla);

// Finishes a change of several files that a dead process left in `klasor` (its journal), and
// removes new files that a dead process wrote before it recorded its journal (in `klasor` and its
// sub-folders). Call at start.
// False with the reason when a journal is there but cannot be finished now, or when it had to be
// rolled back or put aside (the reason says which).
bool bekleyen_islemleri_tamamla(const QString& klasor, QString* hata = nullptr);

// ---- Recovering a damaged list ----

// What kurtar() did.
struct Kurtarma
{
    bool ok = false;
    int kurtarilan = 0; // whole records written back
    QString asil;       // where the damaged original was kept
    QString hata;       // why it failed
    QString kodlama;    // the encoding the file was read in when it was not UTF-8
};
// Under the file's lock: keeps the damaged file beside itself ("<name>.bozuk-yyyyMMdd-HHmmss") and
// writes back every whole record that can be read from it: a damaged element is skipped and the
// reading starts again at the next element's start, so every whole record before and after it is
// kept. A file that is not UTF-8 but reads in the single-byte Turkish encoding (Windows-1254) is
// read as that (`kodlama`). A file that reads well is left alone (ok, nothing kept).
Kurtarma kurtar(const QString& yol);

// ---- Waiting for a lock ----

// Called about ten times a second while a change waits for another process's lock, with the time
// waited so far (ms), and once with -1 when the wait is over. Windows install one that shows a busy
// cursor and, after a second, a notice.
void bekleme_kancasi_kur(std::function<void(int ms)> kanca);

// ---- Reading each version of a big list once ----
//
// BuyukListe::oku, buyuk_degistir and coklu_degistir remember, per file, what they read of it:
// its identity (device, inode, size, modification and change time with nanoseconds, and the
// change counter that every change of ours writes on the new file as its extended attribute
// "user.mizanor.surum", where the file system keeps such attributes) and the
// scan's result. When the identity is unchanged the file is still read, straight through a small
// buffer, and a hash of its bytes compared with the one remembered: only when they match is the
// remembered scan used, so a file changed behind our back (a hand edit that kept size, time and
// inode, another PC on a share) is always read and checked afresh. The saving is the check and
// the fresh buffer, not the read.
struct OkumaSayimi
{
    unsigned long long denetlenen = 0; // reads that scanned and checked the bytes
    unsigned long long hatirlanan = 0; // reads whose bytes matched what was remembered
};
OkumaSayimi okuma_sayimi();
// Forgets what was remembered (tests; a process that wants its memory back).
void okunanlari_unut();

// ---- Test seam: every file operation goes through it ----
enum class Islem { Ac, Yaz, Flush, Sync, Yeniden_adlandir, Kilit };
// The hook is called before each operation; returning false makes that operation fail.
void test_kancasi_kur(std::function<bool(Islem)> kanca);
// A fault with its reason: a full disk, a read-only folder, a write cut short (half the bytes
// written, then the failure), or a plain failure.
enum class Ariza { Yok, Hata, DiskDolu, SaltOkunur, KisaYazma };
void test_ariza_kur(std::function<Ariza(Islem)> kanca);
// How long a change waits for another process's lock before it gives up (default 60000 ms).
void test_kilit_bekleme_kur(int ms);
// Smallest piece of a big list scanned by a thread of its own (0: the default, 2 MiB); tiny pieces
// make small test files take the side-by-side scan and read.
void test_tarama_parcasi_kur(size_t bayt);

// ---- Callers that do their own work on data files (backup, restore) ----

// The inter-process lock of one data file (the same lock the changes above take), held while the
// object lives. Several may be held at once; take them in one fixed order (sorted paths).
class Kilit
{
  public:
    explicit Kilit(const QString& yol);
    ~Kilit();
    Kilit(const Kilit&) = delete;
    Kilit& operator=(const Kilit&) = delete;
    bool tutuyor() const { return m_tutuyor; }
    const QString& hata() const { return m_hata; } // why it could not be taken

  private:
    struct Ic;
    std::unique_ptr<Ic> m_ic;
    bool m_tutuyor = false;
    QString m_hata;
};

// The bytes of a file read whole under its lock, so they are one committed version of it. False
// with the Turkish reason in `hata` when it is missing, cannot be locked or cannot be read.
bool kilitli_oku(const QString& yol, QByteArray& bayt, QString* hata);
// The same without taking the lock (the caller holds it, for example through a TopluKilit).
bool oku_tam(const QString& yol, QByteArray& bayt, QString* hata);

// The locks of every file of `yollar` at once, in the fixed order the changes take them, after a
// change of several files that was left unfinished in `veri_klasoru` has been finished (or rolled
// back): while it lives no change of these files runs, so what is read of them is one moment of
// all of them, each change of several files whole or not at all. Where the locks cannot be made
// at all (a read-only folder, a lock file that is a folder), none is held and `kilitsiz()` says
// so with the reason in `not_()`: the files are then read as they are.
class TopluKilit
{
  public:
    TopluKilit(const QString& veri_klasoru, const QStringList& yollar);
    ~TopluKilit();
    TopluKilit(const TopluKilit&) = delete;
    TopluKilit& operator=(const TopluKilit&) = delete;
    bool tutuyor() const { return m_tutuyor; } // taken (or none could be made, see kilitsiz)
    bool kilitsiz() const { return m_kilitsiz; }
    const QString& hata() const { return m_hata; } // why it could not be taken
    const QString& not_() const { return m_not; }  // what the caller should tell the user

  private:
    struct Ic;
    std::unique_ptr<Ic> m_ic;
    bool m_tutuyor = false;
    bool m_kilitsiz = false;
    QString m_hata;
    QString m_not;
};
// Asks the test seam about one file operation done outside this module; false: it is to fail.
bool islem_izni(Islem i);

} // namespace json_file
