/*
 * Starts the account, stock and statement windows as child processes of the main menu and attaches
 * their windows to it. A launch goes through one helper that returns a process with pid 0 and an
 * error text on failure; on success the process is stored in its slot and the owner attachment
 * begins on the event loop. The account and stock launches raise the existing window while their
 * process runs, whereas the statement first checks the last selected account and starts a new
 * process each time. The owner must be set before a launch, because its value is copied then.
 */
#include "app/baslatici.h"
#include "accounts/cari_anahtarlar.h"
#include "accounts/cari_deposu.h"
#include "accounts/son_secilen_cari.h"
#include "common/json_file.h"
#include "common/oturum_belirteci.h"
#include "common/paths.h"
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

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
    platform::Surec s = oturum_belirteci::cocuk_baslat(program.toStdString(), std_args(args), klasor.toStdString(), &h);
    if (hata)
        *hata = QString::fromStdString(h);
    return s;
}

// Static, with its values captured by copy, so pending tries do not depend on a Baslatici object
// still being alive.
void Baslatici::attach_owner_async(std::int64_t pid, platform::PencereId sahip, int deneme)
{
    // Each try runs on the event loop: the first as soon as it is idle, the others 120 ms apart.
    QTimer::singleShot(deneme == 0 ? 0 : 120, [pid, sahip, deneme] {
        // The windows are looked up again on each try, because a child that has just started may
        // not have made its window yet. The largest one is taken as the window to attach.
        const auto adaylar = platform::surec_pencereleri(pid);
        const platform::PencereId en = platform::en_buyuk(adaylar);
        // With an owner of 0 this never succeeds, and the tries simply run out.
        if (en && sahip && platform::sahip_ata(en, sahip))
            return;
        // `deneme` runs from 0 to 24, so the last try comes after 24 waits of 120 ms, about 2.9
        // seconds.
        if (deneme + 1 < 25)
            attach_owner_async(pid, sahip, deneme + 1);
    });
}

IslemSonucu Baslatici::cari_menuyu_ac()
{
    if (platform::calisiyor_mu(m_cari)) {
        pencereyi_uste_getir(QStringLiteral("Cari Hesap Takip"));
        return {};
    }
    QString hata;
    // Without a program set, the running executable starts itself again, and the mode argument
    // selects the window.
    platform::Surec s = baslat(m_program.isEmpty() ? QString::fromStdString(platform::calisan_program()) : m_program,
                               {QStringLiteral("--cari-menu")}, paths::data_root(), &hata);
    // On failure the method returns before the slot is assigned, so m_cari keeps its former value.
    if (!s.pid)
        return IslemSonucu::hata(QStringLiteral("Cari Hesaplar"),
                                 QStringLiteral("Cari penceresi başlatılamadı:\n") + hata);
    m_cari = s;
    attach_owner_async(s.pid, m_sahip);
    return {};
}

IslemSonucu Baslatici::stok_kartlarini_ac()
{
    if (platform::calisiyor_mu(m_stok)) {
        pencereyi_uste_getir(QStringLiteral("Stok Kartları"));
        return {};
    }
    QString hata;
    platform::Surec s = baslat(m_program.isEmpty() ? QString::fromStdString(platform::calisan_program()) : m_program,
                               {QStringLiteral("--stok-menu")}, paths::install_dir(), &hata);
    if (!s.pid)
        return IslemSonucu::hata(QStringLiteral("Stok Kartları"), QStringLiteral("Stok ekranı yüklenemedi:\n") + hata);
    m_stok = s;
    attach_owner_async(s.pid, m_sahip);
    return {};
}

IslemSonucu Baslatici::cari_hesap_ekstresi_menuden()
{
    // Reading the account files may throw; the exception becomes a result here, so the menu
    // handles it like a failed launch.
    try {
        return ekstre_hazirla_ve_baslat();
    } catch (const std::exception& e) {
        return IslemSonucu::hata(QStringLiteral("Cari Hesap Ekstresi"),
                                 QStringLiteral("Ekstre açılırken hata oluştu:\n") + QString::fromUtf8(e.what()));
    }
}

IslemSonucu Baslatici::ekstre_hazirla_ve_baslat()
{
    const QString baslik = QStringLiteral("Cari Hesap Ekstresi");
    const QString klasor = paths::data_dir_env();
    const QString son = QDir(klasor).filePath(QString::fromLatin1(cari::dosya::son_secilen));
    const QString w1 = QStringLiteral("Önce 'Cari Hesaplar' penceresinde bir cari seçin\n"
                                      "veya cari penceresindeki 'Hesap Ekstresi' butonunu kullanın.");
    if (!QFileInfo::exists(son))
        return IslemSonucu::uyari(baslik, w1);
    // A file without a usable code is treated like a missing one: both give the same request to
    // select an account first.
    SonCari c = son_secilen_cariyi_oku(klasor);
    c.cari_kodu = c.cari_kodu.trimmed();
    c.unvan = c.unvan.trimmed();
    c.grup = c.grup.trimmed();
    if (c.cari_kodu.isEmpty())
        return IslemSonucu::uyari(baslik, w1);
    // Without an account file there is nothing to check against, and the values of the
    // last-account file are used as they are.
    if (QFileInfo::exists(QDir(klasor).filePath(QString::fromLatin1(cari::dosya::hesaplar)))) {
        const Json liste = cari::hesaplari_oku(klasor);
        // Points into `liste`, so it must not be used outside this block.
        const Json* bulunan = nullptr;
        for (const Json& a : liste)
            if (cari::alan(a, cari::anahtar::cari_kodu) == c.cari_kodu) {
                bulunan = &a;
                break;
            }
        if (!bulunan)
            return IslemSonucu::uyari(
                baslik, QStringLiteral("Son seçilen cari bulunamadı: %1\nLütfen cari listesinden cariyi yeniden seçin.")
                            .arg(c.cari_kodu));
        // A member the account lacks keeps the value read from the last-account file.
        for (auto [anahtar, hedef] : {std::pair<const char*, QString*>{cari::anahtar::unvan, &c.unvan},
                                      {cari::anahtar::musteri_grubu, &c.grup}})
            if (auto it = bulunan->find(anahtar); it != bulunan->end() && !it->is_null())
                *hedef = cari::alan(*bulunan, anahtar);
    }
    QString hata;
    // Code, title and group are positional; an empty title or group is still passed, so the ones
    // after it do not shift.
    platform::Surec s = baslat(m_program.isEmpty() ? QString::fromStdString(platform::calisan_program()) : m_program,
                               {QStringLiteral("--ekstre"), c.cari_kodu, c.unvan, c.grup}, QString(), &hata);
    if (!s.pid)
        return IslemSonucu::hata(baslik, QStringLiteral("Ekstre penceresi başlatılamadı:\n") + hata);
    m_ekstre = s;
    attach_owner_async(s.pid, m_sahip);
    return {};
}

void Baslatici::_close_child_windows_and_processes()
{
    // Processes that have already ended are passed over, and the slots are not reset.
    for (platform::Surec* s : {&m_cari, &m_ekstre, &m_stok})
        if (platform::calisiyor_mu(*s))
            platform::sonlandir(*s);
}

void pencereyi_uste_getir(const QString& baslik)
{
    // The title is captured by copy because the lambda runs after the caller has returned. If no
    // window has that title by then, nothing happens.
    QTimer::singleShot(500, [baslik] {
        if (platform::PencereId id = platform::baslikla_bul(baslik.toStdString()))
            platform::one_getir(id);
    });
}
