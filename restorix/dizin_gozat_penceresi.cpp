/*
 * Lets the user walk through drives and folders, pick a file and hand its path out through
 * secildi. Drive and folder changes meet in klasoru_ayarla, which sets m_klasor and refills both
 * lists from it. A drive or folder the user picks is tested before it is entered, so after a
 * failure m_surucu and m_klasor still name the previous place. Choosing a file changes just the
 * text of txt_dizin, and that text is what "Tamam" sends.
 */
#include "dizin_gozat_penceresi.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "baslik_seridi.h"
#include "mesaj.h"
#include "renkler.h"

namespace restorix {

namespace {

// Item data role for a folder's full path. The visible text is indented and holds one name, so it
// cannot be used to navigate.
constexpr int YOL_ROLU = Qt::UserRole;

// Folder names from the root down to `klasor`, each with its full path.
QVector<QPair<QString, QString>> ust_klasorler(const QString& klasor)
{
    // Walks upwards and prepends, so the root comes first: "/srv/veri" gives "/", "srv", "veri"
    // with the paths "/", "/srv", "/srv/veri".
    QVector<QPair<QString, QString>> zincir;
    QDir d(klasor);
    for (;;) {
        const QString yol = d.absolutePath();
        QString ad = d.dirName();
        // A root has no folder name of its own, so its path serves as the label.
        if (d.isRoot() || ad.isEmpty())
            ad = QDir::toNativeSeparators(yol);
        zincir.prepend({ad, yol});
        // cdUp() fails when the parent does not exist; the chain then starts at the highest folder
        // reached.
        if (d.isRoot() || !d.cdUp())
            break;
    }
    return zincir;
}

} // namespace

DizinGozatPenceresi::DizinGozatPenceresi(const QString& baslangic_klasoru, QVector<Surucu> suruculer, QWidget* ebeveyn)
    : QDialog(ebeveyn, Qt::Dialog | Qt::FramelessWindowHint), m_suruculer(std::move(suruculer))
{
    setObjectName(QStringLiteral("frm_dizingozat"));
    setWindowTitle(QStringLiteral("Dosyaya Gözat"));
    setStyleSheet(renk::pencere_stili());
    setAttribute(Qt::WA_StyledBackground);

    auto* cerceve = new QFrame(this);
    cerceve->setObjectName(QStringLiteral("cerceve"));
    auto* dis = new QVBoxLayout(this);
    dis->setContentsMargins(0, 0, 0, 0);
    dis->addWidget(cerceve);
    auto* yerlesim = new QVBoxLayout(cerceve);
    yerlesim->setContentsMargins(1, 1, 1, 10);
    yerlesim->setSpacing(8);

    m_serit = new BaslikSeridi(QStringLiteral("Dosyaya Gözat"), QString(), cerceve);
    yerlesim->addWidget(m_serit);
    // Closing from the strip rejects the dialog, so secildi is not emitted.
    connect(m_serit, &BaslikSeridi::kapat_istendi, this, &QDialog::reject);

    auto* govde = new QGroupBox(cerceve);
    auto* izgara = new QGridLayout(govde);
    izgara->setContentsMargins(10, 10, 10, 10);
    m_drive = new QComboBox(govde);
    m_drive->setObjectName(QStringLiteral("Drive1"));
    m_drive->setAccessibleName(QStringLiteral("Sürücü"));
    for (const Surucu& s : m_suruculer)
        m_drive->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), s.metin);
    m_dir = new QListWidget(govde);
    m_dir->setObjectName(QStringLiteral("Dir1"));
    m_dir->setAccessibleName(QStringLiteral("Klasör"));
    m_file = new QListWidget(govde);
    m_file->setObjectName(QStringLiteral("File1"));
    m_file->setAccessibleName(QStringLiteral("Dosya"));
    // Equal columns whatever the folder names: the lists' own width hints are not used.
    for (QWidget* w : {static_cast<QWidget*>(m_drive), static_cast<QWidget*>(m_dir), static_cast<QWidget*>(m_file)})
        w->setSizePolicy(QSizePolicy::Ignored, w == m_drive ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    izgara->addWidget(m_drive, 0, 0);
    izgara->addWidget(m_dir, 1, 0);
    izgara->addWidget(m_file, 0, 1, 2, 1);
    izgara->setColumnStretch(0, 1);
    izgara->setColumnStretch(1, 1);
    auto* govde_kapsayici = new QVBoxLayout;
    govde_kapsayici->setContentsMargins(10, 0, 10, 0);
    govde_kapsayici->addWidget(govde, 1);

    auto* secilen = new QGroupBox(QStringLiteral("Seçilen Dosya"), cerceve);
    auto* secilen_yerlesim = new QHBoxLayout(secilen);
    m_txt_dizin = new QLineEdit(secilen);
    m_txt_dizin->setObjectName(QStringLiteral("txt_dizin"));
    m_txt_dizin->setReadOnly(true);
    m_txt_dizin->setAccessibleName(QStringLiteral("Seçilen Dosya"));
    secilen_yerlesim->addWidget(m_txt_dizin, 1);
    m_tamam = new QPushButton(QStringLiteral("Tamam"), secilen);
    m_tamam->setObjectName(QStringLiteral("cmd_tamam"));
    m_tamam->setDefault(true);
    secilen_yerlesim->addWidget(m_tamam);
    govde_kapsayici->addWidget(secilen);
    yerlesim->addLayout(govde_kapsayici, 1);

    connect(m_drive, qOverload<int>(&QComboBox::currentIndexChanged), this, &DizinGozatPenceresi::surucu_degisti);
    connect(m_dir, &QListWidget::itemActivated, this, &DizinGozatPenceresi::klasor_etkinlesti);
    connect(m_file, &QListWidget::itemClicked, this, &DizinGozatPenceresi::dosya_secildi);
    // Activation covers the keyboard. A double click may run the slot more than once, which just
    // writes the same text again.
    connect(m_file, &QListWidget::itemActivated, this, &DizinGozatPenceresi::dosya_secildi);
    connect(m_tamam, &QPushButton::clicked, this, &DizinGozatPenceresi::tamam);

    // An empty start folder resolves to the working directory. The path also goes into txt_dizin,
    // so "Tamam" without a file choice sends the start folder.
    const QString baslangic = QDir(baslangic_klasoru).absolutePath();
    m_txt_dizin->setText(QDir::toNativeSeparators(baslangic));
    // -1 when no drive root holds the start folder; the drive box then shows no selection.
    m_surucu = surucu_sirasi(m_suruculer, baslangic);
    {
        // The slot is already connected: unblocked, this could enter the drive's root first, or
        // report an unreadable drive, before the start folder is shown.
        const QSignalBlocker engel(m_drive);
        m_drive->setCurrentIndex(m_surucu);
    }
    klasoru_ayarla(baslangic);

    resize(520, 400);
    // Uses the size set by resize(), so it has to come after it.
    if (const QScreen* ekran = QGuiApplication::primaryScreen())
        move(ekran->availableGeometry().center() - rect().center());
}

void DizinGozatPenceresi::klasoru_ayarla(const QString& klasor)
{
    // Kept absolute because klasor_etkinlesti compares it with the absolute paths stored in the
    // items. Both lists read m_klasor, so it is set before they are filled.
    m_klasor = QDir(klasor).absolutePath();
    klasorleri_doldur();
    dosyalari_doldur();
}

void DizinGozatPenceresi::surucu_degisti(int sira)
{
    // The box reports -1 when it has no selection.
    if (sira < 0 || sira >= m_suruculer.size())
        return;
    const Surucu& s = m_suruculer[sira];
    if (!surucu_okunabilir_mi(s.kok)) {
        mesaj::hata(this, QStringLiteral("Hata"), s.metin + QStringLiteral(" sürücüsüne erişim sağlanamadı."));
        // Puts the box back on the last drive entered. Without the blocker this would call the
        // slot again for that drive and jump from the current folder to its root.
        const QSignalBlocker engel(m_drive);
        m_drive->setCurrentIndex(m_surucu);
        return;
    }
    m_surucu = sira;
    klasoru_ayarla(s.kok);
}

void DizinGozatPenceresi::klasor_etkinlesti(QListWidgetItem* oge)
{
    if (!oge)
        return;
    // A copy, since klasoru_ayarla clears the list and deletes `oge` with it; the item must not be
    // used after that call.
    const QString yol = oge->data(YOL_ROLU).toString();
    if (yol == m_klasor)
        return;
    // A folder without read rights, or one removed since the list was filled, would show as an
    // empty folder: the user is told, and the lists stay on the current folder (filled again, so
    // that a removed folder leaves the list).
    if (!surucu_okunabilir_mi(yol)) {
        mesaj::hata(this, QStringLiteral("Hata"),
                    QDir::toNativeSeparators(yol) + QStringLiteral(" klasörüne erişim sağlanamadı."));
        klasoru_ayarla(m_klasor);
        return;
    }
    klasoru_ayarla(yol);
}

void DizinGozatPenceresi::dosya_secildi(QListWidgetItem* oge)
{
    if (!oge)
        return;
    // The file list holds bare names, so the name is joined to the current folder here.
    m_txt_dizin->setText(QDir::toNativeSeparators(QDir(m_klasor).filePath(oge->text())));
}

void DizinGozatPenceresi::tamam()
{
    // Sent before accept(), so directly connected slots run while the dialog is still open.
    emit secildi(m_txt_dizin->text());
    accept();
}

void DizinGozatPenceresi::klasorleri_doldur()
{
    m_dir->clear();
    const QIcon acik = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon kapali = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const auto zincir = ust_klasorler(m_klasor);
    int girinti = 0;
    QListWidgetItem* simdiki = nullptr;
    for (const auto& [ad, yol] : zincir) {
        // Three spaces per level. Passing m_dir to the constructor appends the item and gives the
        // list ownership of it.
        auto* oge = new QListWidgetItem(acik, QString(girinti * 3, QLatin1Char(' ')) + ad, m_dir);
        oge->setData(YOL_ROLU, yol);
        simdiki = oge;
        ++girinti;
    }
    const QDir d(m_klasor);
    const auto altlar = d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& alt : altlar) {
        // `girinti` now equals the length of the chain, so subfolders sit one level below the
        // current folder: for "/srv/veri" the chain is indented by 0, 3 and 6 spaces and its
        // subfolders by 9.
        auto* oge = new QListWidgetItem(kapali, QString(girinti * 3, QLatin1Char(' ')) + alt.fileName(), m_dir);
        oge->setData(YOL_ROLU, alt.absoluteFilePath());
    }
    // Marks the last folder of the chain, the one whose contents are shown. This selects without
    // activating, so klasor_etkinlesti does not run.
    if (simdiki)
        m_dir->setCurrentItem(simdiki);
}

// Leaves txt_dizin alone: a path chosen earlier stays there after a folder change until another
// file is chosen.
void DizinGozatPenceresi::dosyalari_doldur()
{
    const QSignalBlocker engel(m_file);
    m_file->clear();
    const QDir d(m_klasor);
    m_file->addItems(d.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

} // namespace restorix
