/*
 * Asks for a folder and writes one backup archive into it through yedek::yedekle. The path field
 * is the only state: gozat fills it and yedekle passes it on. The dialog closes after a success
 * and stays open after an error, so that another folder can be tried.
 */
#include "backup/ui/yedekleme_penceresi.h"
#include "backup/ui/disket_resmi.h"
#include "backup/yedek_arsivi.h"
#include "backup/yedekleme_formu.h"
#include "common/paths.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

YedeklemePenceresi::YedeklemePenceresi(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Yedekleme"));
    setModal(true);
    resize(620, 250);

    auto* yatay = new QHBoxLayout(this);
    yatay->addWidget(yedek_ui::resim_cercevesi(yedek_ui::disket_resmi(paths::img_dir()), this));

    auto* kutu = new QGroupBox(QStringLiteral(" YEDEKLEME BİLGİLERİ "), this);
    auto* d = new QVBoxLayout(kutu);
    auto* kaynak = new QHBoxLayout;
    kaynak->addWidget(yedek_ui::mavi_etiket(QStringLiteral("Yedek Kaynağı:"), kutu));
    kaynak->addWidget(new QLabel(QStringLiteral("veriler/*.json"), kutu), 1);
    d->addLayout(kaynak);
    m_klasor = new QLineEdit(yedek::yedekleme_baslangic_klasoru(), kutu);
    d->addWidget(yedek_ui::mavi_etiket(QStringLiteral("Yedek Alınacak Dizin:"), kutu, m_klasor));
    auto* satir = new QHBoxLayout;
    m_gozat = new QPushButton(QStringLiteral("Gözat…"), kutu);
    satir->addWidget(m_klasor, 1);
    satir->addWidget(m_gozat);
    d->addLayout(satir);
    d->addStretch(1);
    m_yedekle = new QPushButton(QStringLiteral("Yedekle"), kutu);
    // Starts from the button's own font, so family and size stay and only the weight changes.
    QFont f = m_yedekle->font();
    f.setBold(true);
    m_yedekle->setFont(f);
    d->addWidget(m_yedekle);
    yatay->addWidget(kutu, 1);

    connect(m_gozat, &QPushButton::clicked, this, &YedeklemePenceresi::gozat);
    connect(m_yedekle, &QPushButton::clicked, this, &YedeklemePenceresi::yedekle);
    yedek_ui::ucte_bire_yerlestir(this);
    form_kisayollari(this, {{QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Yedekle"),
                             dugmeye_bas(this, QStringLiteral("Yedekle"))}});
}

void YedeklemePenceresi::gozat()
{
    QString bas = m_klasor->text().trimmed();
    // An emptied field opens the chooser at the default backup folder, but the field itself stays
    // empty unless a folder is chosen.
    if (bas.isEmpty())
        bas = QDir::toNativeSeparators(yedek::varsayilan_yedek_klasoru());
    const QString secilen = ui_hooks::klasor_sec(this, QStringLiteral("Yedek Dizini Seç"), bas);
    if (!secilen.isEmpty())
        m_klasor->setText(QDir::toNativeSeparators(secilen));
}

void YedeklemePenceresi::yedekle()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const IslemSonucu s = yedek::yedekle(m_klasor->text());
    // Taken off before any message is shown, so the user does not answer under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!s.ok()) {
        ui_hooks::goster(this, s);
        return;
    }
    // A backup that succeeded can still carry `bozuk_kopya`. It goes into a fresh result holding
    // nothing else, so it gets a message of its own before the success text and is not mixed with
    // it.
    if (!s.bozuk_kopya.isEmpty()) {
        IslemSonucu k;
        k.bozuk_kopya = s.bozuk_kopya;
        ui_hooks::goster(this, k);
    }
    ui_hooks::bilgi(this, s.baslik, s.metin);
    // Reached only on success, after the messages have been closed.
    accept();
}
