/*
 * Covers the screen and keeps the main window disabled until a password is accepted. The
 * constructor picks one of two modes. With the program password, a key release in the field starts
 * a check and the right text opens the lock without Enter; with a signed-in user found in the
 * users file, Enter submits name and password together. Either check runs on a worker thread and
 * reports back on the interface thread, with m_calisan allowing one at a time. Success in both
 * modes ends in ac(), which sets the flag that closeEvent() requires.
 */
#include "app/ui/ekran_kilidi.h"
#include "app/settings_form.h"
#include "app/sifre.h"
#include "app/splash_logic.h"
#include "app/ui/pencereler.h"
#include "common/kullanicilar.h"
#include "common/paths.h"
#include "common/settings.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"
#include <QCloseEvent>
#include <QDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <memory>

namespace {

// The lock symbol as text where a font has it, else drawn (a desktop without an emoji font).
// The password that opens the lock: the signed-in user's once there is a users file, else the
// program password of the settings. `kullanici` tells which (an older form is rehashed only in
// the settings; the users file is rehashed at the next sign-in).
std::string kilit_parolasi(bool* kullanici = nullptr)
{
    const QString klasor = paths::data_dir_env();
    // A users file that does not contain the signed-in name falls through to the settings
    // password, and `kullanici` is then false.
    if (kullanicilar::kayitli(klasor)) {
        const Json liste = kullanicilar::yukle(klasor);
        if (const Json* k = kullanicilar::bul(liste, kullanicilar::oturum().kullanici_adi)) {
            if (kullanici)
                *kullanici = true;
            const auto p = k->find(kullanicilar::anahtar::parola);
            // A record with no password, or one that is not a string, gives an empty result, which
            // ekrani_kilitle() takes as no password set.
            return p != k->end() && p->is_string() ? p->get<std::string>() : std::string();
        }
    }
    if (kullanici)
        *kullanici = false;
    return sifre::saklanan_parola();
}

void kilit_simgesi_kur(QLabel* l)
{
    const QString simge = QStringLiteral("🔒");
    l->setAccessibleName(simge);
    // The empty name stands for the label's own font, tried before the two emoji families.
    for (const QString& aile : {QString(), QStringLiteral("Segoe UI Emoji"), QStringLiteral("Noto Color Emoji")}) {
        QFont f = l->font();
        if (!aile.isEmpty())
            f.setFamily(aile);
        f.setPointSize(36);
        // The code point does not fit in one 16-bit QChar, hence the UCS-4 test.
        if (QFontMetrics(f).inFontUcs4(0x1F512)) {
            l->setFont(f);
            l->setText(simge);
            return;
        }
    }
    // The pixmap is sized in device pixels but drawn in 48 x 56 units: at a ratio of 2 it holds 96
    // x 112 pixels and the coordinates below stay the same.
    const qreal olcek = l->devicePixelRatioF();
    QPixmap pm(QSize(48, 56) * olcek);
    pm.setDevicePixelRatio(olcek);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(QStringLiteral("#8a8f98")), 6));
    p.setBrush(Qt::NoBrush);
    // The shackle goes first: it reaches down to y = 38 and the body, starting at y = 24, covers
    // its lower part.
    p.drawRoundedRect(QRectF(11, 4, 26, 34), 13, 13);
    p.setPen(QPen(QColor(QStringLiteral("#9c6b12")), 2));
    p.setBrush(QColor(QStringLiteral("#f2b632")));
    p.drawRoundedRect(QRectF(4, 24, 40, 30), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#6b4a0c")));
    p.drawEllipse(QRectF(20, 32, 8, 8));
    p.drawRect(QRectF(22.5, 38, 3, 9));
    p.end();
    l->setPixmap(pm);
}

} // namespace

EkranKilidi::EkranKilidi(QWidget* ana, const QString& ipucu) : QWidget(nullptr), m_ana(ana), m_ipucu(ipucu)
{
    // Parentless, so that disabling the main window leaves the lock usable.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("EKRAN KİLİDİ AKTİF | Mizanor Cari Hesap Takip"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("ekran_kilidi"));
    // The selector names this window so that the colour does not spread to the child widgets.
    setStyleSheet(QStringLiteral("#ekran_kilidi { background: #c0ffff; }"));
    // A QWidget subclass does not paint its style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);

    auto* panel = new QFrame;
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setLineWidth(2);
    panel->setStyleSheet(QStringLiteral("#panel { background: #e3f8ff; border: 2px outset #9cc7dd; }"));
    auto* pv = new QVBoxLayout(panel);
    pv->setContentsMargins(0, 0, 0, 12);
    auto* bant = new QLabel(QStringLiteral("  GÜVENLİK"));
    bant->setStyleSheet(QStringLiteral("background: #2b7abf; color: white; font-weight: bold; padding: 6px;"));
    pv->addWidget(bant);

    auto* govde = new QHBoxLayout;
    govde->setContentsMargins(16, 12, 16, 0);
    auto* kilit = new QLabel;
    kilit_simgesi_kur(kilit);
    govde->addWidget(kilit);
    auto* sag = new QVBoxLayout;
    auto* etiket = new QLabel(QStringLiteral("Program Şifresini Giriniz"));
    QFont ef = etiket->font();
    ef.setBold(true);
    etiket->setFont(ef);
    sag->addWidget(etiket);
    bool kullanici = false;
    // Called just for the flag; the password is read again when a check starts.
    kilit_parolasi(&kullanici);
    if (kullanici) {
        // The lock opens with a user's name and password: the signed-in user's, or another user's,
        // who then becomes the signed-in user.
        etiket->setText(QStringLiteral("Parolanızı Giriniz"));
        auto* ad = new QLabel(QStringLiteral("Kullanıcı: %1").arg(kullanicilar::oturum().kullanici_adi));
        ad->setObjectName(QStringLiteral("kilit_kullanicisi"));
        sag->addWidget(ad);
        // From here on a non-null m_kullanici is what marks the name and password mode in
        // eventFilter().
        m_kullanici = new QLineEdit(kullanicilar::oturum().kullanici_adi);
        m_kullanici->setAccessibleName(QStringLiteral("Kullanıcı Adı"));
        m_kullanici->setPlaceholderText(QStringLiteral("Kullanıcı Adı"));
        m_kullanici->setMinimumWidth(200);
        m_kullanici->installEventFilter(this);
        sag->addWidget(m_kullanici);
    }
    auto* satir = new QHBoxLayout;
    m_alan = new QLineEdit;
    m_alan->setEchoMode(QLineEdit::Password);
    m_alan->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // masked with "*"
    m_alan->setMinimumWidth(200);
    m_alan->setAccessibleName(etiket->text());
    m_alan->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    etiket->setBuddy(m_alan);
    m_alan->installEventFilter(this);
    satir->addWidget(m_alan);
    m_ipucu_d = new QPushButton(QStringLiteral("?"));
    m_ipucu_d->setAccessibleName(QStringLiteral("Şifre İpucu"));
    m_ipucu_d->setFixedWidth(28);
    m_ipucu_d->setAutoDefault(false);
    connect(m_ipucu_d, &QPushButton::clicked, this, &EkranKilidi::ipucu_goster);
    satir->addWidget(m_ipucu_d);
    sag->addLayout(satir);
    govde->addLayout(sag);
    pv->addLayout(govde);

    auto* kok = new QVBoxLayout(this);
    kok->addStretch(1);
    auto* orta = new QHBoxLayout;
    orta->addStretch(1);
    orta->addWidget(panel);
    orta->addStretch(1);
    kok->addLayout(orta);
    kok->addStretch(1);

    // The lock goes on the screen that shows the main window. The full geometry is used, not the
    // available one, so that the area of a taskbar is covered too.
    QScreen* ekran = ana && ana->screen() ? ana->screen() : QGuiApplication::primaryScreen();
    if (ekran)
        setGeometry(ekran->geometry());
    if (m_ana)
        m_ana->setEnabled(false);
    // No key leaves the lock: only the password does.
    kisayollari_kur(this,
                    {{QKeySequence(Qt::CTRL | Qt::Key_I), QStringLiteral("Şifre İpucu"), [this] { ipucu_goster(); }}});
    m_alan->setFocus(Qt::OtherFocusReason);
}

EkranKilidi::~EkranKilidi()
{
    // Gives the main window back if the lock is destroyed without passing through ac(). m_ana is a
    // QPointer, so it reads as null once that window is gone.
    if (m_ana)
        m_ana->setEnabled(true);
}

bool EkranKilidi::eventFilter(QObject* nesne, QEvent* olay)
{
    if (m_kullanici && (nesne == m_alan || nesne == m_kullanici) && olay->type() == QEvent::KeyPress) {
        // Each try is counted toward the name's lock-out, so only Enter tries: name, then password.
        const auto* k = static_cast<QKeyEvent*>(olay);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (nesne == m_kullanici)
                m_alan->setFocus();
            else
                giris_dene();
            // Enter is consumed here and does not reach the line edit.
            return true;
        }
        return QWidget::eventFilter(nesne, olay);
    }
    if (m_kullanici)
        return QWidget::eventFilter(nesne, olay);
    // Program password mode. The check hangs on the release because the text already contains the
    // typed character by then. Auto-repeat releases are skipped, so a key held down leads to one
    // check, when it is let go.
    if (nesne == m_alan && (olay->type() == QEvent::KeyPress || olay->type() == QEvent::KeyRelease)) {
        const auto* k = static_cast<QKeyEvent*>(olay);
        const bool enter_tusu = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (olay->type() == QEvent::KeyPress) {
            if (enter_tusu)
                m_enter_basili = true;
        } else if (!k->isAutoRepeat()) {
            // Enter counts only when it was also pressed here: the release of the Enter that
            // dismissed the refusal box lands in the field and must not bring the box back.
            const bool enter = enter_tusu && m_enter_basili;
            if (enter_tusu)
                m_enter_basili = false;
            tus_birakildi(enter);
        }
    }
    return QWidget::eventFilter(nesne, olay);
}

// An ignored close also keeps the object alive, since WA_DeleteOnClose acts on an accepted close.
void EkranKilidi::closeEvent(QCloseEvent* olay)
{
    if (!m_acik)
        olay->ignore(); // only the right password closes the lock
    else
        QWidget::closeEvent(olay);
}

void EkranKilidi::tus_birakildi(bool enter)
{
    if (m_acik)
        return;
    const QString metin = m_alan->text();
    if (metin.isEmpty()) {
        // Emptying the field also drops a waiting text, so it is not checked after the running
        // one.
        m_bekleyen_var = false;
        return;
    }
    const Istek istek{metin, enter};
    if (m_calisan) {
        // One check at a time; only the newest text is looked at next.
        m_bekleyen = istek;
        // If "ab" and then "abc" arrive while "a" is being checked, "abc" overwrites "ab" and "ab"
        // is not checked.
        m_bekleyen_var = true;
        return;
    }
    denetle(istek);
}

void EkranKilidi::denetle(const Istek& istek)
{
    // PBKDF2 takes about a second: the check runs off the interface thread so typing stays fluid.
    m_calisan = true;
    // Shared by the worker and the finished handler. The worker writes it before the thread ends
    // and the handler reads it afterwards, so no lock is needed.
    struct Cikti
    {
        bool kabul = false;
        std::string yeni;
        bool yeni_yazma = false;
    };
    auto cikti = std::make_shared<Cikti>();
    bool kullanici = false;
    const std::string saklanan = kilit_parolasi(&kullanici);
    // This path serves the mode without a name field, so a user's password turns up here if the
    // record was found after the lock was built. Its renewed form is then dropped, because sonuc()
    // would store it as the program password.
    if (kullanici)
        cikti->yeni_yazma = true;
    // The worker captures copies and no `this`, so the lock may be destroyed while a check runs.
    QThread* is = QThread::create([cikti, saklanan, metin = istek.metin] {
        const sifre::Denetim d = sifre::parola_denetle(saklanan, metin);
        cikti->kabul = d.kabul;
        cikti->yeni = cikti->yeni_yazma ? std::string() : d.yeni_bicim;
    });
    connect(is, &QThread::finished, is, &QObject::deleteLater);
    // With `this` as context the handler runs on the interface thread, and is not called if the
    // lock is gone by then.
    connect(is, &QThread::finished, this,
            [this, istek, cikti, saklanan] { sonuc(istek, cikti->kabul, saklanan, cikti->yeni); });
    is->start();
}

void EkranKilidi::sonuc(const Istek& istek, bool kabul, const std::string& saklanan, const std::string& yeni)
{
    m_calisan = false;
    // A result counts only for the text still in the field: if "1234" is accepted but the field
    // already reads "12345", the lock stays shut and the newer text gets its own check.
    const bool guncel = istek.metin == m_alan->text();
    if (kabul && guncel) {
        if (!yeni.empty())
            sifre::parolayi_yenile(saklanan, yeni);
        ac();
        return;
    }
    // Without Enter a wrong text is passed over silently, since every half-typed password fails.
    if (!kabul && guncel && istek.enter) {
        ui_hooks::hata(this, QStringLiteral("Hatalı Parola"), QStringLiteral("Parola yanlış, tekrar deneyin."));
        // The message took the focus; the lock comes back to the front with the text selected, so
        // the next typing replaces it.
        raise();
        activateWindow();
        m_alan->selectAll();
        m_alan->setFocus();
    }
    if (m_bekleyen_var) {
        m_bekleyen_var = false;
        const Istek sonraki = m_bekleyen;
        // If the field changed again, tus_birakildi() takes its present text but keeps the Enter:
        // "abc" waiting with Enter and "abcd" now in the field means "abcd" is checked as entered.
        if (sonraki.metin == m_alan->text())
            denetle(sonraki);
        else
            tus_birakildi(sonraki.enter);
    }
}

void EkranKilidi::giris_dene()
{
    // Enter during a running check is dropped, not queued as in tus_birakildi(), so repeated
    // presses do not add tries.
    if (m_acik || m_calisan || m_alan->text().isEmpty())
        return;
    // PBKDF2 takes about a second: the check runs off the interface thread.
    m_calisan = true;
    auto g = std::make_shared<kullanicilar::Giris>();
    const QString klasor = paths::data_dir_env(), ad = m_kullanici->text(), parola = m_alan->text();
    QThread* is = QThread::create([g, klasor, ad, parola] { *g = kullanicilar::giris(klasor, ad, parola); });
    connect(is, &QThread::finished, is, &QObject::deleteLater);
    connect(is, &QThread::finished, this, [this, g] {
        m_calisan = false;
        if (g->sonuc.ok()) {
            // Another user's name replaces the session and is applied to the main window before
            // ac() enables it. The same name leaves the session as it is.
            if (g->kullanici_adi != kullanicilar::oturum().kullanici_adi) {
                kullanicilar::oturum_ac({g->kullanici_adi, g->ad_soyad, g->rol});
                oturumu_uygula(m_ana);
            }
            ac();
            return;
        }
        ui_hooks::hata(this, QStringLiteral("Hatalı Parola"), g->sonuc.metin);
        raise();
        activateWindow();
        m_alan->selectAll();
        m_alan->setFocus();
    });
    is->start();
}

void EkranKilidi::ac()
{
    // Must be set before close(), because closeEvent() refuses while it is false.
    m_acik = true;
    m_alan->clear();
    if (m_ana)
        m_ana->setEnabled(true);
    // Emitted after the main window is enabled, so a receiver finds it usable. The object outlives
    // close() until control returns to the event loop, which lets the callers finish.
    emit acildi();
    close();
}

void EkranKilidi::ipucu_goster()
{
    if (m_ipucu.isEmpty()) {
        ui_hooks::bilgi(this, QStringLiteral("Şifre İpucu"), QStringLiteral("Herhangi bir şifre ipucu tanımlanmamış."));
        return;
    }
    QDialog d(this);
    d.setObjectName(QStringLiteral("ipucu_penceresi"));
    d.setWindowTitle(QStringLiteral("Şifre İpucu"));
    // The lock itself stays on top, so its hint window needs the same flag to be seen.
    d.setWindowFlag(Qt::WindowStaysOnTopHint);
    d.setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* v = new QVBoxLayout(&d);
    v->setSizeConstraint(QLayout::SetFixedSize);
    auto* l = new QLabel(m_ipucu);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    l->setFixedWidth(260);
    // The hint is free text; as plain text, something like <b> appears as typed.
    l->setTextFormat(Qt::PlainText);
    v->addWidget(l);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"));
    connect(kapat, &QPushButton::clicked, &d, &QDialog::accept);
    v->addWidget(kapat, 0, Qt::AlignHCenter);
    kisayollari_kur(&d, {{QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [&d] { d.reject(); }}});
    // The size is settled before the position is worked out from sizeHint().
    d.adjustSize();
    if (QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen())
        d.move(splash::konum(d.sizeHint(), ekran->geometry()));
    d.exec();
    activateWindow();
    m_alan->setFocus();
}

EkranKilidi* ekrani_kilitle(QWidget* ana)
{
    // A stored value made up of spaces counts as no password, so the screen is not locked with it.
    if (QString::fromStdString(kilit_parolasi()).trimmed().isEmpty()) {
        ui_hooks::bilgi(
            ana, QStringLiteral("Ekran Kilidi"),
            QStringLiteral("Ekran kilidi için önce Program Ayarları > Şifre bölümünden parola tanımlayın."));
        return nullptr;
    }
    // The lock deletes itself on closing, so the caller must not delete it or use the returned
    // pointer after it has opened.
    auto* k = new EkranKilidi(ana, sifre::saklanan_ipucu());
    k->show();
    k->raise();
    k->activateWindow();
    k->alan()->setFocus();
    return k;
}
