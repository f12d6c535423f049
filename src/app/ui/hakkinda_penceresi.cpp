/*
 * Builds two modal dialogs, one showing the program's identity and clickable addresses over a
 * background picture and one offering support channels, and sends the chosen address to a single
 * opener. A left click on a label becomes tiklandi, the constructors tie that signal or a button
 * to about_ui::adres_ac, and adres_ac hands the address to a replaceable function or to the
 * platform. That function is shared by the whole process. Both dialogs fix their size before they
 * position themselves, because the position is computed from the size.
 */
#include "app/ui/hakkinda_penceresi.h"
#include "app/about_logic.h"
#include "app/splash_logic.h"
#include "common/app_info.h"
#include "common/paths.h"
#include "common/ui/kisayollar.h"
#include "platform/shell.h"
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace about_ui {
namespace {
// Created at first use and empty until acici_kur stores something; adres_ac takes empty to mean
// the platform's own open action. Setting an empty Acici therefore restores the default.
Acici& acici()
{
    static Acici a;
    return a;
}
} // namespace

void acici_kur(Acici a)
{
    acici() = std::move(a);
}

bool adres_ac(const QString& adres)
{
    // Refused before either opener is asked, so a recorder put in by acici_kur is not called with
    // an empty address, and the caller can react to false.
    if (adres.isEmpty())
        return false;
    if (acici())
        return acici()(adres);
    return platform::ac(adres.toStdString());
}

} // namespace about_ui

namespace {

void ekranda_konumla(QWidget* w)
{
    // The parent's screen keeps the dialog on the monitor its owner is on; without a parent the
    // primary screen serves. If there is no screen either, the window is not moved.
    QScreen* s = w->parentWidget() && w->parentWidget()->screen() ? w->parentWidget()->screen()
                                                                  : QGuiApplication::primaryScreen();
    if (s)
        w->move(splash::konum(w->size(), s->geometry()));
}

QFont segoe(bool kalin, bool alti_cizili = false)
{
    QFont f(QStringLiteral("Segoe UI"));
    f.setPointSize(9);
    f.setBold(kalin);
    f.setUnderline(alti_cizili);
    return f;
}

} // namespace

TiklanirEtiket::TiklanirEtiket(const QString& metin, const QString& renk, const QString& uzerinde_renk, QWidget* parent)
    : QLabel(metin, parent), m_renk(renk), m_uzerinde(uzerinde_renk)
{
    setCursor(Qt::PointingHandCursor);
    // Keeps QLabel from detecting rich text, so angle brackets in a text are shown and not parsed.
    setTextFormat(Qt::PlainText);
    setAccessibleName(metin);
    renk_ver(m_renk);
}

void TiklanirEtiket::renk_ver(const QString& renk)
{
    // Each call replaces the whole style sheet, so the transparent background has to be repeated
    // with the colour; without it the picture painted by the parent could be covered.
    setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(renk));
}

void TiklanirEtiket::mouseReleaseEvent(QMouseEvent* e)
{
    // Fires at release inside the label, so pressing and then dragging off cancels the click, as
    // with a button.
    if (e->button() == Qt::LeftButton && rect().contains(e->pos()))
        emit tiklandi();
    QLabel::mouseReleaseEvent(e);
}

void TiklanirEtiket::enterEvent(QEvent* e)
{
    // An empty hover colour means no change on entry: the web and mail labels pass one, the
    // support label passes a blue.
    if (!m_uzerinde.isEmpty())
        renk_ver(m_uzerinde);
    QLabel::enterEvent(e);
}

void TiklanirEtiket::leaveEvent(QEvent* e)
{
    renk_ver(m_renk);
    QLabel::leaveEvent(e);
}

HakkindaPenceresi::HakkindaPenceresi(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("PROGRAM HAKKINDA"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const app_info::Kimlik k = app_info::kimlik();

    const QString zemin = about::arka_plan_bul(paths::img_dir());
    // A picture that fails to load leaves m_zemin null, the same state as no picture: the size
    // falls back to 380 x 430 and paintEvent fills with a plain colour.
    if (!zemin.isEmpty())
        m_zemin.load(zemin);
    const QSize boyut = m_zemin.isNull() ? QSize(380, 430) : m_zemin.size();
    setFixedSize(boyut);
    const int W = boyut.width();

    // Call it after the font and style are set, since adjustSize measures with them. With W = 380
    // and a label 100 wide, x becomes 140.
    auto ortala = [W](QWidget* w, int y) {
        w->adjustSize();
        w->move((W - w->width()) / 2, y);
    };
    int y = int(boyut.height() * 0.27);
    auto* surum = new QLabel(k.APP_VERSION, this);
    surum->setObjectName(QStringLiteral("surum"));
    surum->setFont(segoe(true));
    surum->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    ortala(surum, y);
    y += 26;
    auto* hak = new QLabel(k.COPYRIGHT_TEXT, this);
    hak->setObjectName(QStringLiteral("hak"));
    hak->setFont(segoe(false));
    hak->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    ortala(hak, y);
    y += 18;

    auto* web = new TiklanirEtiket(QStringLiteral("Web: ") + k.APP_WEB, QStringLiteral("white"), QString(), this);
    auto* eposta =
        new TiklanirEtiket(QStringLiteral("E-posta: ") + k.APP_EMAIL, QStringLiteral("white"), QString(), this);
    web->setObjectName(QStringLiteral("web"));
    eposta->setObjectName(QStringLiteral("eposta"));
    for (auto* e : {web, eposta}) {
        e->setFont(segoe(false, true));
        e->adjustSize();
    }
    // A gap of 18 and a margin of 8 at each side: at W = 380, widths 150 and 170 make 338, within
    // 364, so they start at x = 21 and x = 189.
    const int toplam = web->width() + 18 + eposta->width();
    if (toplam <= W - 2 * 8) {
        web->move((W - toplam) / 2, y);
        eposta->move((W - toplam) / 2 + web->width() + 18, y);
    } else {
        // Too wide for the window side by side (long addresses, a wider font): one under the other,
        // each centred, so that neither is cut at the window's edges.
        web->move((W - web->width()) / 2, y);
        // Moves the support line down as well, from 194 to 212 in the 430 high window.
        y += 18;
        eposta->move((W - eposta->width()) / 2, y);
    }
    connect(web, &TiklanirEtiket::tiklandi, this, [k] { about_ui::adres_ac(about::web_adresi(k)); });
    connect(eposta, &TiklanirEtiket::tiklandi, this, [k] { about_ui::adres_ac(about::eposta_adresi(k)); });
    y += 34;

    auto* destek = new TiklanirEtiket(QStringLiteral("Canlı Destek Hattı ile görüşmek için tıklayınız."),
                                      QStringLiteral("black"), QStringLiteral("#0b63ff"), this);
    destek->setObjectName(QStringLiteral("destek"));
    destek->setFont(segoe(false));
    ortala(destek, y);
    connect(destek, &TiklanirEtiket::tiklandi, this, [k] { about_ui::adres_ac(about::destek_adresi(k)); });

    // The three addresses are texts to click; by keyboard they open with Alt and their first letter.
    kisayollari_kur(
        this,
        {
            {QKeySequence(Qt::ALT | Qt::Key_W), QStringLiteral("Web Sitesi"), [web] { emit web->tiklandi(); }},
            {QKeySequence(Qt::ALT | Qt::Key_E), QStringLiteral("E-posta"), [eposta] { emit eposta->tiklandi(); }},
            {QKeySequence(Qt::ALT | Qt::Key_C), QStringLiteral("Canlı Destek"), [destek] { emit destek->tiklandi(); }},
            {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [this] { reject(); }},
        });
    ekranda_konumla(this);
}

void HakkindaPenceresi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_zemin.isNull())
        p.fillRect(rect(), QColor(QStringLiteral("#e7662c")));
    else
        p.drawPixmap(0, 0, m_zemin);
}

DestekPenceresi::DestekPenceresi(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Uzaktan Yardım"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(280, 170);
    const app_info::Kimlik k = app_info::kimlik();

    auto* v = new QVBoxLayout(this);
    auto* soru = new QLabel(QStringLiteral("Hangi kanaldan destek almak istersiniz?"));
    QFont f = soru->font();
    f.setBold(true);
    soru->setFont(f);
    soru->setAlignment(Qt::AlignCenter);
    soru->setWordWrap(true);
    v->addWidget(soru);
    auto* sohbet = new QPushButton(about::canli_sohbet_etiketi(k));
    auto* wa = new QPushButton(QStringLiteral("WhatsApp Destek"));
    auto* vazgec = new QPushButton(QStringLiteral("Vazgeç"));
    // Buttons in a QDialog are auto-default unless told otherwise, which lets Enter click one of
    // them.
    for (QPushButton* b : {sohbet, wa, vazgec}) {
        b->setAutoDefault(false);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        v->addWidget(b);
    }
    connect(sohbet, &QPushButton::clicked, this, [this, k] {
        about_ui::adres_ac(about::canli_sohbet_adresi(k));
        accept();
    });
    connect(wa, &QPushButton::clicked, this, [this, k] {
        about_ui::adres_ac(about::whatsapp_adresi(k));
        accept();
    });
    connect(vazgec, &QPushButton::clicked, this, &QDialog::reject);
    kisayollari_kur(this, {{QKeySequence(Qt::Key_Escape), QStringLiteral("Vazgeç"), [this] { reject(); }}});
    sohbet->setFocus(Qt::OtherFocusReason);
    ekranda_konumla(this);
}
