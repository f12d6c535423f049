#pragma once
// Child processes of the main menu: the three slots, launch rules, owner attachment, close. A launch
// that fails comes back as a result for the main menu to show.
#include "common/sonuc.h"
#include "platform/process.h"
#include "platform/window_owner.h"
#include <QObject>
#include <QString>
#include <QStringList>

class Baslatici : public QObject
{
    Q_OBJECT
  public:
    explicit Baslatici(QObject* parent = nullptr);

    // Owner window for attachment (the main menu window's native id; 0 = none).
    void set_sahip(platform::PencereId sahip) { m_sahip = sahip; }

    IslemSonucu cari_menuyu_ac();
    IslemSonucu cari_hesap_ekstresi_menuden();
    IslemSonucu stok_kartlarini_ac();
    void _close_child_windows_and_processes();

    const platform::Surec& cari_slot() const { return m_cari; }
    const platform::Surec& ekstre_slot() const { return m_ekstre; }
    const platform::Surec& stok_slot() const { return m_stok; }

    // Executable started for children (tests may point it elsewhere).
    void set_program(const QString& p) { m_program = p; }

    // Tries up to 25 times, 120 ms apart, on the event loop; gives up silently.
    static void attach_owner_async(std::int64_t pid, platform::PencereId sahip, int deneme = 0);

  private:
    IslemSonucu ekstre_hazirla_ve_baslat();
    platform::Surec m_cari, m_ekstre, m_stok;
    platform::PencereId m_sahip = 0;
    QString m_program;
};

// Waits 0.5 s, then shows and raises the first top-level window titled exactly `baslik`.
void pencereyi_uste_getir(const QString& baslik);
