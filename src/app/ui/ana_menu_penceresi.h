#pragma once
// Main menu window "Ana Menü": menu bar, button row, clock, date line, bottom bar, close sequence.
#include <QMainWindow>
#include <QPixmap>
#include <functional>

class Baslatici;
class QDialog;
class QLabel;
class QTimer;
class QToolButton;

class AnaMenuPenceresi : public QMainWindow
{
    Q_OBJECT
  public:
    explicit AnaMenuPenceresi(Baslatici& baslatici, QWidget* parent = nullptr);

    // Close sequence: confirmation, exit backup, children, windows, end of the process.
    void kapanis_sirasi();
    bool kapaniyor() const { return m_kapaniyor; }
    Baslatici& baslatici() const { return m_baslatici; }

    QLabel* saat_etiketi() const { return m_saat; }
    QLabel* tarih_etiketi() const { return m_tarih; }
    QTimer* saat_zamanlayici() const { return m_saat_zamanlayici; }
    QToolButton* dugme(int i) const { return m_dugmeler[i]; }
    const QPixmap& simge(int i) const { return m_simgeler[i]; }

    // Test seams: the answer of the confirmation (default: the dialog below) and the last step.
    void set_onay(std::function<bool(QWidget*)> f) { m_onay = std::move(f); }
    void set_cikis(std::function<void()> f) { m_cikis = std::move(f); }

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void saat_tik();

    Baslatici& m_baslatici;
    bool m_kapaniyor = false;
    bool m_soruluyor = false; // the close confirmation is open
    QLabel* m_saat = nullptr;
    QLabel* m_tarih = nullptr;
    QTimer* m_saat_zamanlayici = nullptr;
    QToolButton* m_dugmeler[5] = {};
    QPixmap m_simgeler[5];
    std::function<bool(QWidget*)> m_onay;
    std::function<void()> m_cikis;
};

// The close confirmation dialog ("Programı Kapat"), modal over `ana`; accepted means yes.
QDialog* kapanis_onay_dialogu(QWidget* ana);
bool kapanis_onayi_sor(QWidget* ana);
