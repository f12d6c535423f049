/*
 * Lets the user choose the system's default printer. varsayilan_yazici_sec collects the printer
 * names and the current default, and opens the modal dialog only when there is a printer to show.
 * The dialog never calls the platform layer itself: sec hands the selected name to the setter
 * given at construction and reports the outcome. The button, a double click and the Return
 * shortcut all lead to sec.
 */
#include "app/ui/varsayilan_yazici_penceresi.h"
#include "app/splash_logic.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"
#include "platform/printers.h"
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString BASLIK = QStringLiteral("Varsayılan Yazıcı");
}

VarsayilanYaziciPenceresi::VarsayilanYaziciPenceresi(const QStringList& yazicilar, const QString& varsayilan,
                                                     Atayici ata, QWidget* parent)
    : QDialog(parent), m_ata(std::move(ata))
{
    setWindowTitle(QStringLiteral("Varsayılan Yazıcı Seç"));
    setModal(true);
    auto* kok = new QVBoxLayout(this);
    auto* etiket = new QLabel(QStringLiteral("Varsayılan yapacağınız yazıcıyı seçin:"));
    kok->addWidget(etiket);
    m_liste = new QListWidget;
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->addItems(yazicilar);
    m_liste->setAccessibleName(etiket->text());
    etiket->setBuddy(m_liste);
    // The list is 4 to 12 rows high: 2 printers still get 4 rows, 20 printers get 12 and the rest
    // scroll.
    const int satir = std::clamp(int(yazicilar.size()), 4, 12);
    // An empty list has no row to measure (the hint is -1), so the font height stands in.
    const int yukseklik = m_liste->sizeHintForRow(0) > 0 ? m_liste->sizeHintForRow(0) : fontMetrics().height() + 4;
    m_liste->setFixedHeight(yukseklik * satir + 2 * m_liste->frameWidth());
    kok->addWidget(m_liste);

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    auto* sec_d = new QPushButton(QStringLiteral("Seç"));
    auto* iptal = new QPushButton(QStringLiteral("İptal"));
    dugmeler->addWidget(sec_d);
    dugmeler->addWidget(iptal);
    dugmeler->addStretch(1);
    kok->addLayout(dugmeler);
    connect(sec_d, &QPushButton::clicked, this, &VarsayilanYaziciPenceresi::sec);
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_liste, &QListWidget::itemDoubleClicked, this, &VarsayilanYaziciPenceresi::sec);

    // A default that is not in the list gives -1; no row is preselected then.
    const int i = yazicilar.indexOf(varsayilan);
    if (i >= 0 && !varsayilan.isEmpty()) {
        m_liste->setCurrentRow(i);
        m_liste->scrollToItem(m_liste->item(i));
    }

    kisayollari_kur(this, {{QKeySequence(Qt::Key_Return), QStringLiteral("Seç"), [this] { sec(); }, m_liste},
                           {QKeySequence(Qt::Key_Escape), QStringLiteral("İptal"), [this] { reject(); }}});
    m_liste->setFocus(Qt::OtherFocusReason);

    setFixedWidth(480);
    // The height is fixed once all widgets are in, and before the move, which places the window by
    // its size().
    setFixedHeight(sizeHint().height());
    if (QScreen* ekran = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen())
        move(splash::konum(size(), ekran->geometry()));
}

void VarsayilanYaziciPenceresi::sec()
{
    const auto secili = m_liste->selectedItems();
    // This is the one case that leaves the dialog open, so the user can still pick.
    if (secili.isEmpty()) {
        ui_hooks::uyari(this, BASLIK, QStringLiteral("Lütfen bir yazıcı seçin."));
        return;
    }
    const QString ad = secili.first()->text();
    std::string hata;
    // An empty setter counts as a failure, with no text after the heading.
    if (m_ata && m_ata(ad.toStdString(), &hata))
        ui_hooks::bilgi(this, BASLIK, QStringLiteral("Varsayılan yazıcı: ") + ad);
    else
        ui_hooks::hata(this, BASLIK, QStringLiteral("Ayarlanamadı:\n") + QString::fromStdString(hata));
    accept();
}

void varsayilan_yazici_sec(QWidget* parent)
{
    QStringList adlar;
    for (const std::string& ad : platform::yazicilar())
        adlar << QString::fromStdString(ad);
    if (adlar.isEmpty()) {
        ui_hooks::uyari(parent, BASLIK, QStringLiteral("Sistemde tanımlı yazıcı bulunamadı."));
        return;
    }
    // The dialog lives on the stack; exec holds this function until it is closed.
    VarsayilanYaziciPenceresi d(adlar, QString::fromStdString(platform::varsayilan_yazici()),
                                &platform::varsayilan_yazici_ata, parent);
    d.exec();
}
