#pragma once
// The screen lock: a frameless window over the whole screen until the program password is typed.
#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;

class EkranKilidi : public QWidget
{
    Q_OBJECT
  public:
    // `ana` is disabled while the lock is open and enabled again when it unlocks.
    explicit EkranKilidi(QWidget* ana, const QString& ipucu);
    ~EkranKilidi() override;
    QLineEdit* alan() const { return m_alan; }
    // With a users file: the name that unlocks (the signed-in user at first); nullptr without one.
    QLineEdit* kullanici_alani() const { return m_kullanici; }
    QPushButton* ipucu_dugmesi() const { return m_ipucu_d; }
    bool denetleniyor() const { return m_calisan; }
    void ipucu_goster(); // "?"

  signals:
    void acildi();

  protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void closeEvent(QCloseEvent* olay) override;

  private:
    struct Istek
    {
        QString metin;
        bool enter = false;
    };
    void tus_birakildi(bool enter);
    void denetle(const Istek& istek);
    void sonuc(const Istek& istek, bool kabul, const std::string& saklanan, const std::string& yeni);
    void ac();
    void giris_dene(); // with a users file: name and password on Enter, counted toward the lock-out

    QPointer<QWidget> m_ana;
    QString m_ipucu;
    QLineEdit* m_alan;
    QLineEdit* m_kullanici = nullptr;
    QPushButton* m_ipucu_d;
    bool m_calisan = false;      // a check runs in the background
    bool m_bekleyen_var = false; // a newer text waits for it
    Istek m_bekleyen;
    bool m_acik = false;         // unlocked: close requests are honoured
    bool m_enter_basili = false; // Enter went down in the field and has not come up yet
};

// Opens the lock when a password is set; otherwise tells the user how to set one. nullptr then.
EkranKilidi* ekrani_kilitle(QWidget* ana);
