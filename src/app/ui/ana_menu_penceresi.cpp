/*
 * Builds the main menu window and runs the program's closing. Menu entries, buttons and F-keys
 * lead to the same few commands, which call the launcher or open a window; the F-keys do so by
 * clicking the button, so both act alike. Rights are marked on the controls while they are built,
 * and the session is applied once at the end. Each way of closing joins in kapanis_sirasi, which
 * asks, backs up, closes the child windows and then ends the event loop. Two flags keep that
 * sequence from being entered twice.
 */
#include "app/ui/ana_menu_penceresi.h"
#include "app/baslatici.h"
#include "app/ui/pencereler.h"
#include "common/image.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct DugmeTanimi
{
    const char* metin;
    const char* resim;
};
// The order is shared by position with m_simgeler, m_dugmeler, the eylemler array, the rights test
// in the button loop and the F-key table. Moving an entry means changing all of them, or a button
// runs another one's command.
const DugmeTanimi DUGMELER[5] = {{"Cari Hesaplar", "cari.png"},
                                 {"Stok Kartları", "stok.png"},
                                 {"Borçlu Cariler", "borclu.png"},
                                 {"Alacaklı Cariler", "alacakli.png"},
                                 {"Kasa Raporu", "kasa.png"}};

QFont calibri(int punto, bool kalin)
{
    QFont f(QStringLiteral("Calibri"), punto);
    f.setBold(kalin);
    return f;
}

} // namespace

// The confirmation and the final exit are held as callables in m_onay and m_cikis, and
// kapanis_sirasi goes through them rather than calling the dialog or the application directly.
AnaMenuPenceresi::AnaMenuPenceresi(Baslatici& baslatici, QWidget* parent)
    : QMainWindow(parent), m_baslatici(baslatici), m_onay(&kapanis_onayi_sor),
      m_cikis([] { QCoreApplication::exit(0); })
{
    setWindowTitle(QStringLiteral("Ana Menü"));
    setObjectName(QStringLiteral("ana_menu"));
    setStyleSheet(QStringLiteral("#ana_menu, #ana_menu_orta { background: #2c3e50; }"));
    setWindowState(Qt::WindowMaximized);

    // Commands.
    auto cari = [this] { ui_hooks::goster(this, m_baslatici.cari_menuyu_ac()); };
    auto stok = [this] { ui_hooks::goster(this, m_baslatici.stok_kartlarini_ac()); };
    // Returns a handler for one report. It keeps only the pointer to the name, so the argument has
    // to be a string literal or other text that outlives the window.
    auto rapor = [this](const char* hangi) { return [this, hangi] { rapor_ac(QString::fromLatin1(hangi), this); }; };

    QMenuBar* bar = menuBar();
    QMenu* m = bar->addMenu(QStringLiteral("Cari İşlemleri"));
    connect(m->addAction(QStringLiteral("Cari Hesaplar")), &QAction::triggered, this, cari);
    connect(m->addAction(QStringLiteral("Cari Hesap Ekstresi")), &QAction::triggered, this,
            [this] { ui_hooks::goster(this, m_baslatici.cari_hesap_ekstresi_menuden()); });
    connect(m->addAction(QStringLiteral("Kasa Hareketi...")), &QAction::triggered, this,
            [this] { kasa_hareketi_penceresi_ac(this); });
    connect(m->addAction(QStringLiteral("Teklifler")), &QAction::triggered, this,
            [this] { teklifler_penceresi_ac(this); });
    // The marks go by position in the menu: 1 is the account statement, 2 the cash entry, 3 the
    // quotes, and 0 carries none. An action inserted before them shifts the numbers and would put
    // a right on the wrong command.
    yetki_isareti(m->actions().value(1), yetki::Hak::Ekstreler);
    yetki_isareti(m->actions().value(2), yetki::Hak::Tahsilat);
    yetki_isareti(m->actions().value(3), yetki::Hak::Teklifler);
    m = bar->addMenu(QStringLiteral("Stok Kartları"));
    connect(m->addAction(QStringLiteral("Stok Kartları")), &QAction::triggered, this, stok);
    yetki_isareti(m->actions().value(0), yetki::Hak::StokGoruntule);
    m = bar->addMenu(QStringLiteral("Cari Raporlar"));
    // The mark sits on the menu's own action, one for the whole menu, instead of on each report in
    // it.
    yetki_isareti(m->menuAction(), yetki::Hak::Raporlar);
    connect(m->addAction(QStringLiteral("Borçlu Cariler")), &QAction::triggered, this, rapor("borclu"));
    connect(m->addAction(QStringLiteral("Alacaklı Cariler")), &QAction::triggered, this, rapor("alacakli"));
    m->addSeparator();
    connect(m->addAction(QStringLiteral("Cari Kartlar Listesi")), &QAction::triggered, this, rapor("kartlar"));
    connect(m->addAction(QStringLiteral("Kasa Raporu")), &QAction::triggered, this, rapor("kasa"));
    m->addSeparator();
    connect(m->addAction(QStringLiteral("Yaşlandırma Raporu")), &QAction::triggered, this, rapor("yaslandirma"));
    connect(m->addAction(QStringLiteral("Vadesi Geçen Alacaklar")), &QAction::triggered, this, rapor("vadesi_gecen"));
    ayarlar_menusu_ekle(bar, this);
    // Closing from this menu gets the same sequence as the button and the title bar, with
    // confirmation and backup.
    program_bilgisi_menusu_ekle(bar, this, [this] { kapanis_sirasi(); });

    auto* orta = new QWidget(this);
    orta->setObjectName(QStringLiteral("ana_menu_orta"));
    setCentralWidget(orta);
    auto* dikey = new QVBoxLayout(orta);
    dikey->setContentsMargins(0, 0, 0, 0);
    dikey->setSpacing(0);

    // Icons: loaded once, 64 x 40 with the Lanczos filter; a missing picture leaves the text only.
    const QString img = paths::img_dir();
    for (int i = 0; i < 5; ++i) {
        const QImage resim(QDir(img).filePath(QString::fromLatin1(DUGMELER[i].resim)));
        if (!resim.isNull())
            m_simgeler[i] = QPixmap::fromImage(image::lanczos_olcekle(resim, QSize(64, 40)));
    }

    auto* satir = new QHBoxLayout;
    satir->setContentsMargins(20, 10, 0, 10);
    auto* cerceve = new QFrame(orta);
    cerceve->setObjectName(QStringLiteral("dugme_cercevesi"));
    cerceve->setStyleSheet(QStringLiteral("#dugme_cercevesi { background: #3399ff; }"
                                          "QToolButton { background: white; border: 1px solid #1f6fbf; padding: 4px;"
                                          " min-width: 96px; }"
                                          "QToolButton:hover { background: #e8f2ff; }"));
    auto* dugme_duzeni = new QHBoxLayout(cerceve);
    dugme_duzeni->setContentsMargins(6, 6, 6, 6);
    // In the order of DUGMELER, since the loop below pairs them by index.
    const std::function<void()> eylemler[5] = {cari, stok, rapor("borclu"), rapor("alacakli"), rapor("kasa")};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(cerceve);
        b->setText(QString::fromUtf8(DUGMELER[i].metin));
        b->setAccessibleName(b->text());
        // The icon is null when the picture could not be loaded; the button then falls back to its
        // text.
        if (!m_simgeler[i].isNull()) {
            b->setIcon(QIcon(m_simgeler[i]));
            b->setIconSize(QSize(64, 40));
            b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        } else {
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
        connect(b, &QToolButton::clicked, this, eylemler[i]);
        // Button 0 carries no mark, button 1 needs the right to view stock, and buttons 2 to 4 the
        // right to reports.
        if (i > 0)
            yetki_isareti(b, i == 1 ? yetki::Hak::StokGoruntule : yetki::Hak::Raporlar);
        dugme_duzeni->addWidget(b);
        m_dugmeler[i] = b;
    }
    // The later buttons' pictures, loaded as those of the first five.
    const auto resim_ver = [&img](QToolButton* b, const char* ad) {
        // The folder is captured by reference, which holds because this helper is called only
        // while the constructor runs.
        const QImage resim(QDir(img).filePath(QString::fromLatin1(ad)));
        if (resim.isNull()) {
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
            return;
        }
        b->setIcon(QIcon(QPixmap::fromImage(image::lanczos_olcekle(resim, QSize(64, 40)))));
        b->setIconSize(QSize(64, 40));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    };
    // The ageing report beside the other reports.
    auto* yaslandirma = new QToolButton(cerceve);
    // Two lines keep the button narrow when it has only text; the single-line form is set below
    // once the picture is known to be there.
    yaslandirma->setText(QStringLiteral("Yaşlandırma\nRaporu"));
    yaslandirma->setAccessibleName(QStringLiteral("Yaşlandırma Raporu"));
    resim_ver(yaslandirma, "yaslandirma.png");
    // resim_ver reports nothing back, so the style it has set tells whether the picture was
    // loaded.
    if (yaslandirma->toolButtonStyle() == Qt::ToolButtonTextUnderIcon)
        yaslandirma->setText(QStringLiteral("Yaşlandırma Raporu")); // one line under the picture, as the others
    // Lets the button take the full height of the row, also when it has no picture and would be
    // lower than its neighbours.
    yaslandirma->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    connect(yaslandirma, &QToolButton::clicked, this, rapor("yaslandirma"));
    dugme_duzeni->addWidget(yaslandirma);
    {
        auto* b = new QToolButton(cerceve);
        b->setText(QStringLiteral("Teklifler"));
        b->setAccessibleName(b->text());
        // The name is how the F-key table below finds this button again, as its pointer ends with
        // this block.
        b->setObjectName(QStringLiteral("teklifler_dugmesi"));
        resim_ver(b, "teklifler.png");
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        connect(b, &QToolButton::clicked, this, [this] { teklifler_penceresi_ac(this); });
        yetki_isareti(b, yetki::Hak::Teklifler);
        dugme_duzeni->addWidget(b);
    }
    satir->addWidget(cerceve);
    satir->addStretch(1);
    dikey->addLayout(satir);

    paths::schedule_internal_cleanup(this);

    // Clock under the button row at the right edge.
    m_saat = new QLabel(orta);
    m_saat->setFont(calibri(12, true));
    m_saat->setStyleSheet(QStringLiteral("color: white; background: #2c3e50;"));
    auto* saat_satiri = new QHBoxLayout;
    saat_satiri->setContentsMargins(10, 0, 10, 0);
    saat_satiri->addStretch(1);
    saat_satiri->addWidget(m_saat);
    dikey->addLayout(saat_satiri);
    m_saat_zamanlayici = new QTimer(this);
    // One shot at a time: saat_tik starts the next second itself, so stopping the timer once ends
    // the clock.
    m_saat_zamanlayici->setSingleShot(true);
    connect(m_saat_zamanlayici, &QTimer::timeout, this, &AnaMenuPenceresi::saat_tik);
    // Called directly to show the time at once and start the chain; the label and the timer must
    // both exist by now.
    saat_tik();

    dikey->addStretch(1);

    // Bottom bar.
    auto* alt = new QFrame(orta);
    alt->setObjectName(QStringLiteral("alt_cubuk"));
    alt->setStyleSheet(QStringLiteral("#alt_cubuk { background: #3399ff; } QLabel { color: white; }"));
    auto* alt_duzen = new QHBoxLayout(alt);
    alt_duzen->setContentsMargins(10, 10, 10, 10);
    auto* hos = new QLabel(QStringLiteral("HOŞGELDİNİZ"), alt);
    hos->setFont(calibri(12, true));
    m_tarih = new QLabel(text::bugun_satiri(QDate::currentDate()), alt);
    m_tarih->setFont(calibri(12, true));
    alt_duzen->addWidget(hos);
    alt_duzen->addSpacing(20);
    alt_duzen->addWidget(m_tarih);
    alt_duzen->addSpacing(20);
    auto* kullanici = new QLabel(alt);
    // The label starts empty and no member holds it, so it can be reached from elsewhere only by
    // this name.
    kullanici->setObjectName(QStringLiteral("kullanici_etiketi"));
    kullanici->setAccessibleName(QStringLiteral("Kullanıcı"));
    kullanici->setFont(calibri(12, true));
    alt_duzen->addWidget(kullanici);
    alt_duzen->addStretch(1);
    auto* kapat = new QPushButton(QStringLiteral("Programı Kapat"), alt);
    kapat->setStyleSheet(QStringLiteral("QPushButton { background: #d9282f; color: white; font-weight: bold;"
                                        " padding: 5px 14px; border: 1px solid #8b1a1f; }"));
    auto* kilit = new QPushButton(QStringLiteral("Ekranı Kilitle"), alt);
    kilit->setStyleSheet(QStringLiteral("QPushButton { background: #d3d3d3; color: black; padding: 5px 14px;"
                                        " border: 1px solid #8c8c8c; }"));
    auto* degistir = new QPushButton(QStringLiteral("Kullanıcı Değiştir"), alt);
    // Taken from the lock button, which therefore has to get its style first.
    degistir->setStyleSheet(kilit->styleSheet());
    alt_duzen->addWidget(kapat);
    alt_duzen->addWidget(degistir);
    alt_duzen->addWidget(kilit);
    // Tab follows the row as it stands: close, change user, lock.
    QWidget::setTabOrder(kapat, degistir);
    QWidget::setTabOrder(degistir, kilit);
    dikey->addWidget(alt);
    connect(kapat, &QPushButton::clicked, this, &AnaMenuPenceresi::kapanis_sirasi);
    connect(kilit, &QPushButton::clicked, this, [this] { ekran_kilitle(this); });

    // F-keys for the buttons of the row, named on their tooltips.
    auto* teklifler = cerceve->findChild<QToolButton*>(QStringLiteral("teklifler_dugmesi"));
    // F7 belongs to the quotes button although it stands last in the row, and F8 to the fifth
    // button. The ageing report has no key here.
    const std::pair<Qt::Key, QToolButton*> tuslar[] = {{Qt::Key_F2, m_dugmeler[0]}, {Qt::Key_F3, m_dugmeler[1]},
                                                       {Qt::Key_F4, m_dugmeler[2]}, {Qt::Key_F6, m_dugmeler[3]},
                                                       {Qt::Key_F7, teklifler},     {Qt::Key_F8, m_dugmeler[4]}};
    std::vector<Kisayol> tablo;
    for (const auto& [tus, b] : tuslar) {
        // The first button's tooltip reads "Cari Hesaplar (F2)" where the key's text is F2.
        b->setToolTip(QStringLiteral("%1 (%2)").arg(b->text(), kisayol::tus_metni(QKeySequence(tus))));
        // click() does nothing on a disabled button, so the key follows the button's state. The
        // pointer is copied into the handler because the loop variable is gone when the key is
        // pressed.
        tablo.push_back({QKeySequence(tus), b->text(), [b = b] { b->click(); }});
    }
    tablo.push_back({QKeySequence(Qt::CTRL | Qt::Key_L), kilit->text(), [kilit] { kilit->click(); }});
    kisayollari_kur(this, tablo);
    connect(degistir, &QPushButton::clicked, this, [this] { kullanici_degistir(this); });
    // Comes last, when the menu entries, buttons and labels it may have to adjust exist and carry
    // their marks.
    oturumu_uygula(this);
}

void AnaMenuPenceresi::saat_tik()
{
    m_saat->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    // The second is counted from here, after the label has changed, so a blocked event loop leaves
    // no backlog of ticks.
    m_saat_zamanlayici->start(1000);
}

void AnaMenuPenceresi::closeEvent(QCloseEvent* e)
{
    // The window does not close by this event, whoever sent it; it goes away only at the end of
    // kapanis_sirasi.
    e->ignore();
    // Run after the event has returned: the sequence may destroy this window.
    QTimer::singleShot(0, this, &AnaMenuPenceresi::kapanis_sirasi);
}

void AnaMenuPenceresi::kapanis_sirasi()
{
    // While the confirmation is open, further close requests are ignored as well.
    if (m_kapaniyor || m_soruluyor)
        return;
    // The confirmation runs its own event loop, in which the button or the title bar can ask to
    // close again. The flag is cleared afterwards, so a "no" leaves the window ready for the next
    // request.
    m_soruluyor = true;
    const bool evet = m_onay(this);
    m_soruluyor = false;
    if (!evet)
        return;
    // From here on there is no way back: the flag stays set and later requests return at once.
    m_kapaniyor = true;
    m_saat_zamanlayici->stop();

    // The backup runs while this window still stands, as it is the parent of the message. Its
    // result is only shown; the closing goes on either way.
    ui_hooks::goster(this, cikis_yedegi(this));

    m_baslatici._close_child_windows_and_processes();

    // Windows that belong to the main window, then the main window itself.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == this)
            continue;
        // Climbs the whole parent chain, so a dialog opened from another dialog of this window is
        // found too. Windows without this one among their ancestors are left alone.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (p == this) {
                w->hide();
                // Deferred, because deleting at once could also destroy children that are still to
                // come in the list being walked.
                w->deleteLater();
                break;
            }
    }
    hide();
    // Has to be deferred as well: m_cikis is a member and is called on the next line, so the
    // object must live until control is back in the event loop.
    deleteLater();
    m_cikis();
}

// Builds the confirmation without running it and hands it to the caller. Without a parent it is
// left where the system puts it, and the caller has to delete it.
QDialog* kapanis_onay_dialogu(QWidget* ana)
{
    auto* d = new QDialog(ana, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    d->setWindowTitle(QStringLiteral("Programı Kapat"));
    d->setModal(true);
    d->setObjectName(QStringLiteral("kapanis_onayi"));
    d->setStyleSheet(QStringLiteral("#kapanis_onayi { background: #f0f0f0; }"));
    auto* dikey = new QVBoxLayout(d);
    dikey->setContentsMargins(0, 0, 0, 12);

    auto* bant = new QLabel(QStringLiteral(" Programı Kapat"), d);
    bant->setObjectName(QStringLiteral("bant"));
    bant->setStyleSheet(QStringLiteral("background: #c00000; color: white; font-weight: bold; padding: 6px;"));
    dikey->addWidget(bant);

    auto* orta = new QHBoxLayout;
    orta->setContentsMargins(18, 12, 18, 8);
    auto* soru = new QLabel(QStringLiteral("?"), d);
    soru->setObjectName(QStringLiteral("soru_isareti"));
    soru->setFont(calibri(32, true));
    soru->setStyleSheet(QStringLiteral("color: #0b7dda;"));
    orta->addWidget(soru);
    orta->addSpacing(12);
    auto* yazilar = new QVBoxLayout;
    auto* s1 = new QLabel(QStringLiteral("Programı kapatmak istediğinize emin misiniz?"), d);
    QFont f1 = s1->font();
    f1.setPointSize(11);
    f1.setBold(true);
    s1->setFont(f1);
    auto* s2 = new QLabel(QStringLiteral("Kaydedilmemiş bilgiler varsa kaybolacaktır."), d);
    QFont f2 = s2->font();
    f2.setPointSize(9);
    s2->setFont(f2);
    s2->setStyleSheet(QStringLiteral("color: #555555;"));
    yazilar->addWidget(s1);
    yazilar->addWidget(s2);
    orta->addLayout(yazilar);
    dikey->addLayout(orta);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    auto* evet = new QPushButton(QStringLiteral("Evet"), d);
    QFont fe = evet->font();
    fe.setBold(true);
    evet->setFont(fe);
    // Enter confirms, since this is the default button; Escape, "Hayır" and the title bar's close
    // button all reject.
    evet->setDefault(true);
    auto* hayir = new QPushButton(QStringLiteral("Hayır"), d);
    hayir->setAutoDefault(false);
    dugmeler->addWidget(evet);
    dugmeler->addWidget(hayir);
    dugmeler->addStretch(1);
    dikey->addLayout(dugmeler);
    QObject::connect(evet, &QPushButton::clicked, d, &QDialog::accept);
    QObject::connect(hayir, &QPushButton::clicked, d, &QDialog::reject);
    kisayollari_kur(d, {{QKeySequence(Qt::Key_Escape), QStringLiteral("Hayır"), [d] { d->reject(); }}});

    d->adjustSize();
    // The size is fixed before the move below, which needs the final rectangle to centre the
    // dialog.
    d->setFixedSize(d->sizeHint());
    // With the main window at 0,0 and 1920 × 1080 in size, its centre is 959,539; a dialog of 400
    // × 180 has its own at 199,89, so it moves to 760,450.
    if (ana)
        d->move(ana->geometry().center() - d->rect().center());
    evet->setFocus();
    return d;
}

bool kapanis_onayi_sor(QWidget* ana)
{
    // The guarded pointer becomes null if the parent is destroyed while exec() runs, and the
    // delete below then does nothing instead of freeing the dialog twice.
    QPointer<QDialog> d = kapanis_onay_dialogu(ana);
    const bool evet = d->exec() == QDialog::Accepted;
    delete d;
    return evet;
}

QWidget* ana_menu_olustur(Baslatici& baslatici)
{
    // Returned without a parent and not yet shown. After a confirmed close the window deletes
    // itself through deleteLater(), so a pointer kept by the caller is no longer valid then.
    return new AnaMenuPenceresi(baslatici);
}
