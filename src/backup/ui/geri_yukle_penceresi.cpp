/*
 * Lets the user pick a backup archive, shows what it holds, and after a confirmation puts it back
 * into the data folder. A typed or picked path leads to ozeti_goster, which reads the archive and
 * keeps its rows in m_satirlar; the table and the stock text of the question are both built from
 * those rows. m_ozet_yolu ties the rows to a path, so geri_yukle reads the summary again when the
 * field has changed since. The writing is left to yedek::geri_yukle, and m_yeniden_baslat runs
 * only after it has succeeded.
 */
#include "backup/ui/geri_yukle_penceresi.h"
#include "backup/geri_yukleme.h"
#include "backup/ui/disket_resmi.h"
#include "backup/yedekleme_formu.h"
#include "common/paths.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"

#include <QApplication>
#include <QCheckBox>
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

GeriYuklePenceresi::GeriYuklePenceresi(std::function<IslemSonucu()> cocuklari_kapat,
                                       std::function<void(QWidget*)> yeniden_baslat, QWidget* parent)
    : QDialog(parent), m_cocuklari_kapat(std::move(cocuklari_kapat)), m_yeniden_baslat(std::move(yeniden_baslat))
{
    setWindowTitle(QStringLiteral("Yedekten Geri Yükle"));
    setObjectName(QStringLiteral("yedekten_geri_yukle"));
    setModal(true);
    setFixedSize(630, 330);

    auto* yatay = new QHBoxLayout(this);
    // The second folder is resolved against the current working directory at this moment, not
    // against the install folder.
    yatay->addWidget(yedek_ui::resim_cercevesi(
        yedek_ui::disket_resmi(paths::img_dir(), QDir::current().filePath(QStringLiteral("img"))), this));

    auto* sag = new QVBoxLayout;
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
    izgara->addWidget(new QLabel(QStringLiteral("Denetim İzi:"), this), 2, 0, Qt::AlignTop);
    m_denetim_izi = new QLabel(QStringLiteral("-"), this);
    m_denetim_izi->setWordWrap(true);
    izgara->addWidget(m_denetim_izi, 2, 1);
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
    // The height is the header, 4 rows of 22 (88 pixels) and the frame at top and bottom. The 22
    // here must stay equal to the default section size set above, or a row is cut off or a gap
    // appears.
    m_tablo->setFixedHeight(m_tablo->horizontalHeader()->sizeHint().height() + 4 * 22 + 2 * m_tablo->frameWidth());
    sag->addWidget(m_tablo);
    m_geri_yukle = new QPushButton(QStringLiteral("Geri Yükle"), this);
    // Stock cards stay as they are unless asked for; a data folder without cards of its own (a new
    // disk) takes them from the archive.
    m_stok = new QCheckBox(QStringLiteral("Stok kartlarını da geri yükle"), this);
    // Set before toggled is connected below, so this first state does not run satirlari_goster on
    // a dialog that has no summary yet.
    m_stok->setChecked(yedek::stok_geri_yuklenmeli(
        paths::data_dir(), paths::resource_dir() + QStringLiteral("/veriler/stok_verileri.json")));
    auto* alt = new QHBoxLayout;
    alt->addWidget(m_stok);
    alt->addWidget(m_geri_yukle, 1);
    sag->addLayout(alt);
    yatay->addLayout(sag, 1);

    connect(m_gozat, &QPushButton::clicked, this, &GeriYuklePenceresi::gozat);
    connect(m_geri_yukle, &QPushButton::clicked, this, &GeriYuklePenceresi::geri_yukle);
    // editingFinished comes on Enter or when the field loses focus, not on every key, so a
    // half-typed path is not opened as an archive.
    connect(m_yol, &QLineEdit::editingFinished, this, &GeriYuklePenceresi::ozeti_goster);
    // The tick changes only how the names are shown, so the kept rows are drawn again without
    // reading the archive.
    connect(m_stok, &QCheckBox::toggled, this, &GeriYuklePenceresi::satirlari_goster);
    QWidget::setTabOrder(m_stok, m_geri_yukle); // the box stands left of the button
    // Nothing is kept here that Escape could lose: it closes at once.
    kisayollari_kur(this, {{QKeySequence(Qt::CTRL | Qt::Key_O), QStringLiteral("Gözat"), [this] { gozat(); }},
                           {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [this] { reject(); }}});
    m_yol->setFocus(Qt::OtherFocusReason);
    yedek_ui::ucte_bire_yerlestir(this);
}

void GeriYuklePenceresi::ozeti_goster()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Kept trimmed because geri_yukle compares it with the trimmed text of the field; stored raw,
    // a trailing space would make the two differ each time.
    m_ozet_yolu = m_yol->text().trimmed();
    const yedek::ArsivOzeti o = yedek::arsiv_ozeti(m_ozet_yolu);
    QApplication::restoreOverrideCursor();
    m_tarih->setText(o.tarih);
    m_boyut->setText(o.boyut);
    m_denetim_izi->setText(o.denetim_izi.isEmpty() ? QStringLiteral("-") : o.denetim_izi);
    m_satirlar = o.satirlar;
    satirlari_goster();
}

// Lists the members the skip rule applies to, whatever the state of the box, with the mark cut
// off. The mark has 13 characters, so "stok_verileri.json  [atlanacak]" (31) becomes
// "stok_verileri.json" (18). The cut goes by length alone and relies on every row with `stok` set
// ending in the mark.
QStringList GeriYuklePenceresi::stok_dosyalari() const
{
    QStringList l;
    for (const yedek::OzetSatiri& s : m_satirlar)
        if (s.stok)
            l << s.ad.left(s.ad.size() - int(qstrlen("  [atlanacak]")));
    return l;
}

// Draws m_satirlar into the table and reads nothing from disk, so it can run on every toggle. An
// empty list leaves a table without rows.
void GeriYuklePenceresi::satirlari_goster()
{
    const std::vector<yedek::OzetSatiri>& satirlar = m_satirlar;
    const QString ek = QStringLiteral("  [atlanacak]");
    m_tablo->setRowCount(int(satirlar.size()));
    for (int i = 0; i < int(satirlar.size()); ++i) {
        const yedek::OzetSatiri& s = satirlar[size_t(i)];
        // The stored name keeps its mark; only the shown text loses it while the box is ticked, so
        // unticking brings the mark back. The table owns the items and deletes the one a cell held
        // before.
        m_tablo->setItem(
            i, 0, new QTableWidgetItem(s.stok && m_stok->isChecked() ? s.ad.left(s.ad.size() - ek.size()) : s.ad));
        auto* sayi = new QTableWidgetItem(s.kayit);
        sayi->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_tablo->setItem(i, 1, sayi);
    }
}

void GeriYuklePenceresi::gozat()
{
    const QString secilen = ui_hooks::ac_dialogu(this, QStringLiteral("Yedek Dosyasını Seç (.ydk)"),
                                                 yedek::geri_yukleme_baslangic_klasoru(),
                                                 QStringLiteral("Yedek Dosyası (*.ydk);;Tüm Dosyalar (*.*)"));
    // A cancelled file dialog leaves the path and the summary as they were.
    if (secilen.isEmpty())
        return;
    m_yol->setText(QDir::toNativeSeparators(secilen));
    // setText does not emit editingFinished, so the summary has to be asked for here.
    ozeti_goster();
}

void GeriYuklePenceresi::geri_yukle()
{
    const QString yol = m_yol->text().trimmed();
    // Without an existing file the button acts as "Gözat" and stops there: a newly picked archive
    // is not restored until the button is pressed again, with its summary in view.
    if (yol.isEmpty() || !QFileInfo(yol).isFile()) {
        gozat();
        return;
    }
    const QString baslik = QStringLiteral("Geri Yükle");
    // What happens to the stock cards is said in the question: the skipped files are easily out of
    // sight in the list.
    if (m_yol->text().trimmed() != m_ozet_yolu)
        ozeti_goster();
    // Read once, so the question and the restore below go by the same choice.
    const bool stok_da = m_stok->isChecked();
    const QStringList stok = stok_dosyalari();
    QString stok_metni;
    if (!stok.isEmpty())
        stok_metni =
            stok_da ? QStringLiteral("Stok kartları (%1) da geri yüklenecek.\n\n").arg(stok.join(QStringLiteral(", ")))
                    : QStringLiteral("Stok kartları (%1) geri yüklenmeyecek; mevcut stok kartları korunur.\n\n")
                          .arg(stok.join(QStringLiteral(", ")));
    // A cut trail is said once more where the user decides.
    const QString iz = m_denetim_izi->text();
    // Tests the text of the label, so this prefix has to match the one denetim_izi_satiri writes
    // for a cut trail.
    if (iz.startsWith(QStringLiteral("KESİK")))
        stok_metni += QStringLiteral("Denetim izi %1\n\n").arg(iz);
    if (!ui_hooks::soru_hayir_varsayilan(this, baslik,
                                         QStringLiteral("Seçilen yedek dosyasındaki veriler\nmevcut kayıtların ÜZERİNE "
                                                        "yazılacaktır.\n\n") +
                                             stok_metni + QStringLiteral("Devam?")))
        return;
    yedek::GeriYuklemeAdimlari adimlar;
    // Runs in the middle of yedek::geri_yukle, while the wait cursor is set. It takes that cursor
    // off for the question and puts it back afterwards, so the single restore after the call still
    // balances. `baslik` is held by reference, so this must not be called once the function has
    // returned.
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
    // Copied, not moved: after an error or a refusal the dialog stays open, and the next attempt
    // needs the callback again.
    adimlar.cocuklari_kapat = m_cocuklari_kapat;
    adimlar.stok_kartlari = stok_da;
    bool vazgecildi = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const IslemSonucu s = yedek::geri_yukle(yol, adimlar, paths::data_dir(), &vazgecildi);
    QApplication::restoreOverrideCursor();
    if (!s.ok()) {
        ui_hooks::goster(this, s);
        return;
    }
    // A stop by the user also comes back as Tamam, so this flag must be tested before success is
    // announced and the restart begins.
    if (vazgecildi)
        return;
    ui_hooks::bilgi(this, baslik,
                    QStringLiteral("Yedek başarıyla geri yüklendi.\nDeğişikliklerin tam uygulanması için program "
                                   "yeniden başlatılacak."));
    // The dialog is still open here; the callback gets it as the window to start from. An empty
    // callback leaves the dialog as it is.
    if (m_yeniden_baslat)
        m_yeniden_baslat(this);
}
