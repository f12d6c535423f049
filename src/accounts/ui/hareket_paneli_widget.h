#pragma once
// Lower half of the accounts window: the active account's movements and the balance bar, kept
// current by the store's change notices (another window's or process's change of the movements;
// the account deleted elsewhere empties the panel with a note).
#include "common/depo.h"
#include <QString>
#include <QWidget>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

namespace cari {
struct HareketGorunumu;
}
namespace depo {
class Izleyici;
}

class QLabel;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class HareketPaneli : public QWidget
{
    Q_OBJECT
  public:
    explicit HareketPaneli(const QString& klasor, QWidget* parent = nullptr);

    // The account whose movements are shown; an empty code empties the panel.
    void hesap_ayarla(const QString& kod, const QString& unvan, const QString& grup);
    // Reads the movements afresh now, on this thread.
    void hareketleri_yukle();
    // Reads them on a worker thread, then fills the list here (a change notice uses it).
    // `hesabi_denetle`: the account's card may be gone (a notice about the accounts).
    void arka_planda_yukle(bool hesabi_denetle = false);
    void bosalt();
    // The text shown after "Hesap Bakiyesi:" (handed to a new sale).
    QString bakiye_metni() const;
    QString durum_etiketi_metni() const;
    QString durum_degeri_metni() const;
    // The note over the list ("" when none): the shown account was deleted elsewhere.
    QString not_metni() const;
    QTreeWidget* liste() const { return m_liste; }
    // How long the last load took (ms), for the window's diagnostics and the tests.
    qint64 son_yukleme_ms() const { return m_son_ms; }

    // Test seam: what a double-click on a sale starts (default: the own executable with
    // --satis-duzenle); the process id, or an error with the reason.
    // Starts the sales process for the stored sale (number, account code).
    using SatisBaslatici = Sonuclu<std::int64_t> (*)(const QString& belge_no, const QString& cari_kodu);
    void set_satis_baslatici(SatisBaslatici b) { m_satis_baslatici = b; }

  signals:
    void yuklendi();

  private:
    void degisiklik(int tur, const QString& anahtar);
    void islem_satiri_duzenle(QTreeWidgetItem* item);
    void satis_surecini_izle(std::int64_t pid);
    void uygula(const cari::HareketGorunumu& g);

    QString m_klasor;
    QString m_kod, m_unvan, m_grup;
    QString m_uygulanan_kod; // the account whose rows the list holds
    QTreeWidget* m_liste = nullptr;
    QLabel* m_bakiye_deger = nullptr;
    QLabel* m_durum_etiket = nullptr;
    QLabel* m_durum_deger = nullptr;
    QLabel* m_not = nullptr;
    depo::Izleyici* m_izleyici = nullptr;
    qint64 m_son_ms = 0;
    int m_nesil = 0;               // only the latest background load is shown
    bool m_hesabi_denetle = false; // a notice about the accounts came since the last load shown
    // Background loads still running; the panel waits for them when it goes, so none outlives the
    // process's objects at exit (a load touches only its own copies, never the panel).
    std::vector<std::future<void>> m_yukleyiciler;
    // The movements as last read: choosing another account filters them again; a change notice
    // drops them.
    std::shared_ptr<const depo::ListeOkuma> m_okunan;
    SatisBaslatici m_satis_baslatici = nullptr;
};
