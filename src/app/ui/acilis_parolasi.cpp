/*
 * Asks for the start-up password in a small modal dialog and closes as accepted only when
 * sifre::check_password agrees. The button and the Enter key both lead to tamam, which leaves the
 * dialog open after a wrong entry; cancelling rejects it. Whether to ask at all is answered
 * separately by acilis_sifresi_gerekli.
 */
#include "app/ui/acilis_parolasi.h"
#include "app/settings_form.h"
#include "app/sifre.h"
#include "app/splash_logic.h"
#include "common/settings.h"
#include "common/ui_hooks.h"
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

AcilisParolasi::AcilisParolasi(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Açılış Parolası"));
    setModal(true);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The size has to be fixed before the move below, which uses size() to work out the position.
    setFixedSize(290, 160);

    auto* kok = new QVBoxLayout(this);
    auto* metin =
        new QLabel(QStringLiteral("Lütfen parolayı girin.\n\nProgram Ayarları bölümünden değiştirebilirsiniz."));
    metin->setAlignment(Qt::AlignCenter);
    metin->setWordWrap(true);
    kok->addWidget(metin);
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
    // Buttons in a QDialog are auto-default. Left so, Enter in the field could also click this
    // button and run tamam a second time beside returnPressed.
    tamam_d->setAutoDefault(false);
    iptal->setAutoDefault(false);
    dugmeler->addWidget(tamam_d);
    dugmeler->addWidget(iptal);
    dugmeler->addStretch(1);
    kok->addLayout(dugmeler);

    connect(tamam_d, &QPushButton::clicked, this, &AcilisParolasi::tamam);
    connect(m_alan, &QLineEdit::returnPressed, this, &AcilisParolasi::tamam);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject); // Escape rejects as well

    if (QScreen* ekran = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())
        move(splash::konum(size(), ekran->geometry()));
    m_alan->setFocus();
    // Repeats the activation shortly after construction, when the event loop is running. With
    // `this` as context the call is dropped if the dialog has been destroyed by then.
    QTimer::singleShot(50, this, [this] {
        raise();
        activateWindow();
        m_alan->setFocus();
        m_alan->end(false);
    });
}

void AcilisParolasi::tamam()
{
    // The check runs on the interface thread and PBKDF2 is slow, hence the wait cursor. It is
    // restored before the error box can appear.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool dogru = sifre::check_password(m_alan->text());
    QApplication::restoreOverrideCursor();
    if (dogru) {
        m_alan->clear();
        accept();
        return;
    }
    ui_hooks::hata(this, QStringLiteral("Hatalı Parola"), QStringLiteral("Parola yanlış, tekrar deneyin."));
    // The focus comes back to the field also where no window manager hands it back.
    raise();
    activateWindow();
    // Selecting the wrong text lets the next typed character replace it.
    m_alan->selectAll();
    m_alan->setFocus();
}

bool acilis_sifresi_gerekli()
{
    return sifre::acilista_sorulur();
}
