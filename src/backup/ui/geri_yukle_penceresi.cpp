/*
 * Lets the user pick a backup, shows its date, size and record counts, and restores it after a
 * confirmation. A path typed or chosen leads to ozeti_goster, which fills the labels and the
 * table. The button leads to geri_yukle, which runs the restore on the data folder in the same
 * thread and then calls the restart function. Both functions given to the constructor are kept for
 * that moment.
 */
#include "backup/ui/geri_yukle_penceresi.h"
#include "backup/geri_yukleme.h"
#include "backup/ui/disket_resmi.h"
#include "backup/yedekleme_formu.h"
#include "common/paths.h"
#include "common/ui_hooks.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

GeriYuklePenceresi::GeriYuklePenceresi(std::function<bool(QString*)> cocuklari_kapat,
                                       std::function<void(QWidget*)> yeniden_baslat, QWidget* parent)
    : QDialog(parent), m_cocuklari_kapat(std::move(cocuklari_kapat)), m_yeniden_baslat(std::move(yeniden_baslat))
{
    setWindowTitle(QStringLiteral("Yedekten Geri Yükle"));
    setObjectName(QStringLiteral("yedekten_geri_yukle"));
    setModal(true);
    setFixedSize(630, 330);

    auto* yatay = new QHBoxLayout(this);
    // The "img" folder under the current directory is the second place searched for the picture.
    yatay->addWidget(yedek_ui::resim_cercevesi(
        yedek_ui::disket_resmi(paths::img_dir(), QDir::current().filePath(QStringLiteral("img"))), this));

    auto* sag = new QVBoxLayout;
    // Created before its heading, which takes the field as the input it labels.
    m_yol = new QLineEdit(this);
    sag->addWidget(yedek_ui::mavi_etiket(QStringLiteral("Yedek Dosyası"), this, m_yol));
    auto* satir = new QHBoxLayout;
    m_gozat = new QPushButton(QStringLiteral("Gözat"), this);
    satir->addWidget(m_yol, 1);
    satir->addWidget(m_gozat);
    sag->addLayout(satir);
    sag->addWidget(yedek_ui::mavi_etiket(QStringLiteral("Dosya Özellikleri"), this));
    auto* izgara = new QGridLayout;
    izgara->addWidget(new QLabel(QStringLiteral("Yedek Alınan Tarih:"), this), 0, 0);
    m_tarih = new QLabel(QStringLiteral("-"), this);
    izgara->addWidget(m_tarih, 0, 1);
    izgara->addWidget(new QLabel(QStringLiteral("Dosya Boyutu:"), this), 1, 0);
    m_boyut = new QLabel(QStringLiteral("-"), this);
    izgara->addWidget(m_boyut, 1, 1);
    izgara->setColumnStretch(1, 1);
    sag->addLayout(izgara);
    m_tablo = new QTableWidget(0, 2, this);
    m_tablo->setHorizontalHeaderLabels({QStringLiteral("JSON Dosyası"), QStringLiteral("Kayıt")});
    m_tablo->setAccessibleName(QStringLiteral("JSON Dosyası"));
    m_tablo->verticalHeader()->hide();
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tablo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tablo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // Four rows visible.
    m_tablo->verticalHeader()->setDefaultSectionSize(22);
    // Header, four rows of 22 pixels (88) and the frame at top and bottom. The row height here
    // must match the default section size set above.
    m_tablo->setFixedHeight(m_tablo->horizontalHeader()->sizeHint().height() + 4 * 22 + 2 * m_tablo->frameWidth());
    sag->addWidget(m_tablo);
    m_geri_yukle = new QPushButton(QStringLiteral("Geri Yükle"), this);
    sag->addWidget(m_geri_yukle);
    yatay->addLayout(sag, 1);

    connect(m_gozat, &QPushButton::clicked, this, &GeriYuklePenceresi::gozat);
    connect(m_geri_yukle, &QPushButton::clicked, this, &GeriYuklePenceresi::geri_yukle);
    // Fires on Enter or when the field loses focus, so the archive is not unpacked again at each
    // key press.
    connect(m_yol, &QLineEdit::editingFinished, this, &GeriYuklePenceresi::ozeti_goster);
    yedek_ui::ucte_bire_yerlestir(this);
}

// Reads and unpacks the JSON members in the interface thread, hence the wait cursor. A path that
// is empty or no file gives "-" and no rows, which clears the summary of the file before.
void GeriYuklePenceresi::ozeti_goster()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const yedek::ArsivOzeti o = yedek::arsiv_ozeti(m_yol->text().trimmed());
    QApplication::restoreOverrideCursor();
    m_tarih->setText(o.tarih);
    m_boyut->setText(o.boyut);
    // Rows must exist before setItem fills them. The table owns its items and deletes the old one
    // when a cell is set again.
    m_tablo->setRowCount(int(o.satirlar.size()));
    for (int i = 0; i < int(o.satirlar.size()); ++i) {
        m_tablo->setItem(i, 0, new QTableWidgetItem(o.satirlar[size_t(i)].ad));
        auto* sayi = new QTableWidgetItem(o.satirlar[size_t(i)].kayit);
        sayi->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_tablo->setItem(i, 1, sayi);
    }
}

void GeriYuklePenceresi::gozat()
{
    const QString secilen = ui_hooks::ac_dialogu(this, QStringLiteral("Yedek Dosyasını Seç (.ydk)"),
                                                 yedek::geri_yukleme_baslangic_klasoru(),
                                                 QStringLiteral("Yedek Dosyası (*.ydk);;Tüm Dosyalar (*.*)"));
    if (secilen.isEmpty())
        return;
    m_yol->setText(QDir::toNativeSeparators(secilen));
    // setText does not emit editingFinished, so the summary has to be refreshed by hand.
    ozeti_goster();
}

void GeriYuklePenceresi::geri_yukle()
{
    const QString yol = m_yol->text().trimmed();
    // Without a usable file the button opens the file dialog and stops; the restore needs another
    // click, made with the summary in view.
    if (yol.isEmpty() || !QFileInfo(yol).isFile()) {
        gozat();
        return;
    }
    const QString baslik = QStringLiteral("Geri Yükle");
    if (!ui_hooks::soru_hayir_varsayilan(this, baslik,
                                         QStringLiteral("Seçilen yedek dosyasındaki veriler\nmevcut kayıtların ÜZERİNE "
                                                        "yazılacaktır.\n\nDevam?")))
        return;
    yedek::GeriYuklemeAdimlari adimlar;
    // Runs inside the geri_yukle call below, so holding `baslik` by reference is fine. The wait
    // cursor is taken off for the question and put back after it, which keeps the calls paired
    // with the restore that follows.
    adimlar.guvenlik_yedegi_hatasi = [this, &baslik](const QString& hata) {
        QApplication::restoreOverrideCursor();
        const bool devam = ui_hooks::soru_hayir_varsayilan(
            this, baslik,
            QStringLiteral("Mevcut verilerin güvenlik yedeği alınamadı:\n%1\n\nGüvenlik yedeği olmadan geri "
                           "yüklensin mi?")
                .arg(hata));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return devam;
    };
    // May be empty; the restore then skips this step.
    adimlar.cocuklari_kapat = m_cocuklari_kapat;
    bool vazgecildi = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const IslemSonucu s = yedek::geri_yukle(yol, adimlar, paths::data_dir(), &vazgecildi);
    QApplication::restoreOverrideCursor();
    if (!s.ok()) {
        ui_hooks::goster(this, s);
        return;
    }
    // A stop by the user also arrives as a success, so this test must come before the success
    // message and the restart.
    if (vazgecildi)
        return;
    ui_hooks::bilgi(this, baslik,
                    QStringLiteral("Yedek başarıyla geri yüklendi.\nDeğişikliklerin tam uygulanması için program "
                                   "yeniden başlatılacak."));
    // Reached just after a completed restore; without a restart function the dialog stays open.
    if (m_yeniden_baslat)
        m_yeniden_baslat(this);
}
