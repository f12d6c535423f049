#pragma once
// The listening connection of a program: LISTEN on the store's channel, change notices (kind and key)
// as the triggers send them. When the connection drops (a killed session, a server restart) it is made
// again with a growing pause between attempts (0.1 s doubling up to 5 s), subscribed again, and
// `yeniden_baglandi_al` says so once: notices sent meanwhile are not replayed by the server, so every
// open view must read its data again.
#include <chrono>
#include <string>
#include <vector>

struct pg_conn;

namespace pg {

inline constexpr char BILDIRIM_KANALI[] = "mizanor_degisiklik";

struct Bildirim
{
    std::string tur;     // the table's kind ("hesap", "hareket", …)
    std::string anahtar; // its key; "" when any record of the kind may have changed
    int gonderen_pid = 0;
};

// "tur|anahtar" as the triggers write it.
Bildirim bildirim_coz(const std::string& yuk, int pid = 0);

class Dinleyici
{
  public:
    explicit Dinleyici(std::string baglanti_metni, std::string kanal = BILDIRIM_KANALI);
    ~Dinleyici();
    Dinleyici(const Dinleyici&) = delete;
    Dinleyici& operator=(const Dinleyici&) = delete;

    // Waits up to `ms` for notices (returns as soon as some came). While the connection is down it
    // tries again when the pause is over.
    std::vector<Bildirim> bekle(int ms);
    bool bagli() const;
    int sunucu_pid() const;
    // The socket to watch (QSocketNotifier); -1 while not connected.
    int soket() const;
    // True once after a reconnect.
    bool yeniden_baglandi_al();
    int yeniden_baglanma_sayisi() const { return m_yeniden; }

  private:
    bool baglan_dene();
    void kopar();
    void al(std::vector<Bildirim>& v);

    std::string m_metin;
    std::string m_kanal;
    pg_conn* m_conn = nullptr;
    bool m_ilk = true;
    bool m_yeniden_baglandi = false;
    int m_yeniden = 0;
    std::chrono::milliseconds m_ara{100};
    std::chrono::steady_clock::time_point m_sonraki{};
};

} // namespace pg
