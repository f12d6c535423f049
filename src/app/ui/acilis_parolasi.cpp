/*
 * Asks for the start-up password and, where the data folder has a users file, signs the user in.
 * The constructor chooses the form from the number of users: a name field shows only when there
 * are several. Button and Enter both lead to tamam(), which checks against the users file, or
 * against the settings password when there is none. Success opens the session before the dialog is
 * accepted; a failure leaves the dialog open for another try.
 */
#include "app/ui/acilis_parolasi.h"
#include "app/settings_form.h"
#include "app/sifre.h"
#include "app/splash_logic.h"
#include "common/kullanicilar.h"
#include "common/paths.h"
#include "common/settings.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

AcilisParolasi::AcilisParolasi(QWidget* parent, const QString& klasor)
    : QDialog(parent), m_klasor(klasor.isEmpty() ? paths::data_dir() : klasor)
{
    const bool dosya_var = kullanicilar::kayitli(m_klasor);
    const Json liste = dosya_var ? kullanicilar::yukle(m_klasor) : Json::array();
    const bool coklu = liste.size() > 1;
    setWindowTitle(QStringLiteral("Açılış Parolası"));
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(290, coklu ? 200 : 160);

    auto* kok = new QVBoxLayout(this);
    auto* metin =
        new QLabel(QStringLiteral("Lütfen parolayı girin.\n\nProgram Ayarları bölümünden değiştirebilirsiniz."));
    metin->setAlignment(Qt::AlignCenter);
    metin->setWordWrap(true);
    kok->addWidget(metin);
    // The name to sign in with; hidden while the only user is the program's manager.
    m_kullanici = new QLineEdit(liste.size() == 1 && liste[0].is_object()
                                    ? QString::fromStdString(liste[0].value(kullanicilar::anahtar::kullanici_adi, ""))
                                    : QString::fromUtf8(kullanicilar::VARSAYILAN_YONETICI));
    m_kullanici->setAccessibleName(QStringLiteral("Kullanıcı Adı"));
    m_kullanici->setPlaceholderText(QStringLiteral("Kullanıcı Adı"));
    // Even while hidden the field matters: tamam() passes its text as the user name. With several
    // users it is emptied below, so the name has to be typed.
    m_kullanici->setVisible(coklu);
    if (coklu)
        m_kullanici->clear();
    kok->addWidget(m_kullanici);
    m_alan = new QLineEdit;
    m_alan->setEchoMode(QLineEdit::Password);
    m_alan->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // masked with "*"
    m_alan->setAccessibleName(QStringLiteral("Parola"));
    m_alan->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    kok->addWidget(m_alan);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    auto* tamam_d = new QPushButton(QStringLiteral("Tamam"));
    auto* iptal = new QPushButton(QStringLiteral("İptal"));
    // Enter in the password field already reaches tamam() through returnPressed. An auto-default
    // button would be clicked by the same key and run the check twice.
    tamam_d->setAutoDefault(false);
    iptal->setAutoDefault(false);
    dugmeler->addWidget(tamam_d);
    dugmeler->addWidget(iptal);
    dugmeler->addStretch(1);
    kok->addLayout(dugmeler);

    connect(tamam_d, &QPushButton::clicked, this, &AcilisParolasi::tamam);
    connect(m_alan, &QLineEdit::returnPressed, this, &AcilisParolasi::tamam);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject); // Escape rejects as well
    kisayollari_kur(this, {{QKeySequence(Qt::Key_Escape), QStringLiteral("İptal"), [this] { reject(); }}});

    // Placed like the splash picture, on the parent's screen or else the primary one; without a
    // screen the position is left to the system.
    if (QScreen* ekran = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())
        move(splash::konum(size(), ekran->geometry()));
    QLineEdit* ilk = coklu ? m_kullanici : m_alan;
    ilk->setFocus();
    connect(m_kullanici, &QLineEdit::returnPressed, m_alan, qOverload<>(&QWidget::setFocus));
    // The dialog is not on screen yet while it is being constructed, so raising and focusing are
    // repeated shortly afterwards. With this as context, the call is dropped if the dialog is
    // destroyed first.
    QTimer::singleShot(50, this, [this, ilk] {
        raise();
        activateWindow();
        ilk->setFocus();
        ilk->end(false);
    });
}

void AcilisParolasi::tamam()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Stays empty where the general wrong-password text is to be shown.
    QString neden;
    bool dogru = false;
    if (kullanicilar::kayitli(m_klasor)) {
        const kullanicilar::Giris g = kullanicilar::giris(m_klasor, m_kullanici->text(), m_alan->text());
        // The refusal's own text is kept for a locked account or while the name field is visible;
        // a sole user with a hidden name gets the general text.
        dogru = g.sonuc.ok();
        if (dogru)
            kullanicilar::oturum_ac({g.kullanici_adi, g.ad_soyad, g.rol});
        else if (g.sonuc.metin == QString::fromUtf8(kullanicilar::KILITLI) || m_kullanici->isVisible())
            neden = g.sonuc.metin;
    } else {
        dogru = sifre::check_password(m_alan->text());
    }
    // Restored before the message box opens, which would otherwise show the wait cursor until it
    // is closed.
    QApplication::restoreOverrideCursor();
    if (dogru) {
        // The dialog object can outlive accept(), so the typed password is taken out of the field
        // first.
        m_alan->clear();
        accept();
        return;
    }
    ui_hooks::hata(this, QStringLiteral("Hatalı Parola"),
                   neden.isEmpty() ? QStringLiteral("Parola yanlış, tekrar deneyin.") : neden);
    // The focus comes back to the field also where no window manager hands it back.
    raise();
    activateWindow();
    // The wrong entry stays selected, so the next key typed replaces it.
    m_alan->selectAll();
    m_alan->setFocus();
}

bool acilis_sifresi_gerekli()
{
    return sifre::acilista_sorulur();
}
