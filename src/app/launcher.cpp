/*
 * Runs the main menu's child windows as separate processes and shows launch problems itself,
 * through ui_hooks over m_ebeveyn. Accounts and stock are limited to one running process by their
 * slots, while each statement request starts a new process and replaces the slot. Successful
 * starts go on to the timed owner attachment. The free functions at the end handle two small files
 * in the data folder: the last selected account, which the statement launch reads back, and the
 * sale mark.
 */
#include "app/baslatici.h"
#include "accounts/cari_deposu.h"
#include "common/json_file.h"
#include "common/paths.h"
#include "common/ui_hooks.h"
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

// Converts to UTF-8 and keeps order and count, since the child reads some arguments by position.
std::vector<std::string> std_args(const QStringList& l)
{
    std::vector<std::string> v;
    for (const QString& s : l)
        v.push_back(s.toStdString());
    return v;
}

} // namespace

Baslatici::Baslatici(QObject* parent) : QObject(parent) {}

static platform::Surec baslat(const QString& program, const QStringList& args, const QString& klasor, QString* hata)
{
    std::string h;
    // The platform call reports errors in a std::string; it is passed on only if the caller gave a
    // place for it. The pid tells whether the start worked.
    platform::Surec s = platform::baslat(program.toStdString(), std_args(args), klasor.toStdString(), &h);
    if (hata)
        *hata = QString::fromStdString(h);
    return s;
}

// Looks for the child's largest window and ties it to the owner, trying again while the window is
// missing or the call fails. It returns at once, before the first try has run.
void Baslatici::attach_owner_async(std::int64_t pid, platform::PencereId sahip, int deneme)
{
    // Each try runs on the event loop: the first as soon as it is idle, the others 120 ms apart.
    QTimer::singleShot(deneme == 0 ? 0 : 120, [pid, sahip, deneme] {
        const auto adaylar = platform::surec_pencereleri(pid);
        const platform::PencereId en = platform::en_buyuk(adaylar);
        // The order of the tests matters: sahip_ata is called only with both a found window and an
        // owner.
        if (en && sahip && platform::sahip_ata(en, sahip))
            return;
        // The last try has deneme 24, since 24 + 1 is no longer below 25.
        if (deneme + 1 < 25)
            attach_owner_async(pid, sahip, deneme + 1);
    });
}

void Baslatici::cari_menuyu_ac()
{
    // A running accounts child is raised by its window title, so this text must match that title
    // exactly. An ended child fails the test and a new one is started.
    if (platform::calisiyor_mu(m_cari)) {
        pencereyi_uste_getir(QStringLiteral("Cari Hesap Takip"));
        return;
    }
    QString hata;
    platform::Surec s = baslat(m_program.isEmpty() ? QString::fromStdString(platform::calisan_program()) : m_program,
                               {QStringLiteral("--cari-menu")}, paths::data_root(), &hata);
    if (!s.pid) {
        ui_hooks::hata(m_ebeveyn, QStringLiteral("Cari Hesaplar"), QStringLiteral("Cari penceresi başlatılamadı:\n") + hata);
        return;
    }
    // Stored only after the pid check; the running test on the next call and the final close both
    // work from this slot.
    m_cari = s;
    attach_owner_async(s.pid, m_sahip);
}

void Baslatici::stok_kartlarini_ac()
{
    // Same single-process rule as for the accounts window, with the stock slot and its own window
    // title.
    if (platform::calisiyor_mu(m_stok)) {
        pencereyi_uste_getir(QStringLiteral("Stok Kartları"));
        return;
    }
    QString hata;
    platform::Surec s = baslat(m_program.isEmpty() ? QString::fromStdString(platform::calisan_program()) : m_program,
                               {QStringLiteral("--stok-menu")}, paths::install_dir(), &hata);
    if (!s.pid) {
        ui_hooks::hata(m_ebeveyn, QStringLiteral("Stok Kartları"), QStringLiteral("Stok ekranı yüklenemedi:\n") + hata);
        return;
    }
    m_stok = s;
    attach_owner_async(s.pid, m_sahip);
}

// Catches what the file reading or launch preparation throws and shows it, so the exception does
// not travel on into the menu's caller.
void Baslatici::cari_hesap_ekstresi_menuden()
{
    try {
        ekstre_hazirla_ve_baslat();
    } catch (const std::exception& e) {
        ui_hooks::hata(m_ebeveyn, QStringLiteral("Cari Hesap Ekstresi"),
                       QStringLiteral("Ekstre açılırken hata oluştu:\n") + QString::fromUtf8(e.what()));
    }
}

// Goes from the last-account file to the account list to the launch, and stops with a message at
// the first step that fails. Nothing is started before the account is settled.
void Baslatici::ekstre_hazirla_ve_baslat()
{
    const QString baslik = QStringLiteral("Cari Hesap Ekstresi");
    const QString klasor = paths::data_dir_env();
    const QString son = QDir(klasor).filePath(QStringLiteral("son_secilen_cari.json"));
    const QString w1 = QStringLiteral("Önce 'Cari Hesaplar' penceresinde bir cari seçin\n"
                                      "veya cari penceresindeki 'Hesap Ekstresi' butonunu kullanın.");
    if (!QFileInfo::exists(son)) {
        ui_hooks::uyari(m_ebeveyn, baslik, w1);
        return;
    }
    SonCari c = son_secilen_cariyi_oku(klasor);
    // Trimmed before the emptiness test and the search: a code of blanks counts as no selection,
    // and " K1 " is looked up as "K1".
    c.cari_kodu = c.cari_kodu.trimmed();
    c.unvan = c.unvan.trimmed();
    c.grup = c.grup.trimmed();
    if (c.cari_kodu.isEmpty()) {
        ui_hooks::uyari(m_ebeveyn, baslik, w1);
        return;
    }
    // The list is consulted only if its file exists. If it does, a code not in it stops the
    // launch, so no statement opens for an account that has been removed.
    if (QFileInfo::exists(QDir(klasor).filePath(QStringLiteral("cari_hesaplar.json")))) {
        const Json liste = cari::hesaplari_oku(klasor);
        const Json* bulunan = nullptr;
        for (const Json& a : liste)
            if (cari::alan(a, "cari_kodu") == c.cari_kodu) {
                // Points into liste and is valid only inside this block; the title and group are
                // copied out below before it ends.
                bulunan = &a;
                break;
            }
        if (!bulunan) {
            ui_hooks::uyari(m_ebeveyn, baslik,
                            QStringLiteral("Son seçilen cari bulunamadı: %1\nLütfen cari listesinden cariyi yeniden seçin.")
                                .arg(c.cari_kodu));
            return;
        }
        // A member the account lacks keeps the value read from the last-account file.
        for (auto [anahtar, hedef] : {std::pair<const char*, QString*>{"unvan", &c.unvan}, {"musteri_grubu", &c.grup}})
            if (auto it = bulunan->find(anahtar); it != bulunan->end() && !it->is_null())
                *hedef = cari::alan(*bulunan, anahtar);
    }
    QString hata;
    // The code, title and group are separate list elements, so blanks inside a title do not split
    // it.
    platform::Surec s =
        baslat(m_program.isEmpty() ? QString::fromStdString(platform::calisan_program()) : m_program,
               {QStringLiteral("--ekstre"), c.cari_kodu, c.unvan, c.grup}, QString(), &hata);
    if (!s.pid) {
        ui_hooks::hata(m_ebeveyn, baslik, QStringLiteral("Ekstre penceresi başlatılamadı:\n") + hata);
        return;
    }
    m_ekstre = s;
    attach_owner_async(s.pid, m_sahip);
}

void Baslatici::_close_child_windows_and_processes()
{
    // Ends the children known from the slots and touches only those still running.
    for (platform::Surec* s : {&m_cari, &m_ekstre, &m_stok})
        if (platform::calisiyor_mu(*s))
            platform::sonlandir(*s);
}

void pencereyi_uste_getir(const QString& baslik)
{
    // The delay runs on the event loop, so the caller is not blocked during the half second.
    QTimer::singleShot(500, [baslik] {
        if (platform::PencereId id = platform::baslikla_bul(baslik.toStdString()))
            platform::one_getir(id);
    });
}

// Stores the selection that son_secilen_cariyi_oku reads back. The group key here is "grup",
// whereas the account list uses "musteri_grubu"; the key names must stay the same in the writer
// and the reader.
void son_secilen_cariyi_kaydet(const QString& klasor, const QString& kod, const QString& unvan, const QString& grup)
{
    Json j = Json::object();
    j["cari_kodu"] = json_file::gecerli_utf8(kod.toStdString());
    j["unvan"] = json_file::gecerli_utf8(unvan.toStdString());
    j["grup"] = json_file::gecerli_utf8(grup.toStdString());
    // A failed write is ignored by its writer.
    json_file::yaz_json(QDir(klasor).filePath(QStringLiteral("son_secilen_cari.json")), j, -1);
}

SonCari son_secilen_cariyi_oku(const QString& klasor)
{
    const Json j = json_file::oku_nesne(QDir(klasor).filePath(QStringLiteral("son_secilen_cari.json")));
    // The values fill SonCari by position, so their order must follow its members: code, title,
    // group.
    return {cari::alan(j, "cari_kodu"), cari::alan(j, "unvan"), cari::alan(j, "grup")};
}

void satis_isareti_yaz(const QString& klasor, const QString& cari_kodu)
{
    const QString kod = cari_kodu.trimmed();
    // A blank code leaves an existing mark file untouched.
    if (kod.isEmpty())
        return;
    // The file holds just the trimmed code as UTF-8, without a line end.
    json_file::yaz_bayt(QDir(klasor).filePath(QStringLiteral("satis_yapildi.txt")), kod.toUtf8());
}
