/*
 * Holds the parts that report windows are built from: a row model with its table view, coloured
 * bands, a save dialog, a background job and a set of print calls. A window fills the model with
 * tablo_ata(), and the view keeps its columns in proportion when it is resized. Slow work goes
 * through ArkaIs, which runs one function on a new thread and then a second one on the thread the
 * ArkaIs object lives in. Printing goes through the single object behind yazdirma(), whose members
 * can be replaced, so callers fetch it at each use and keep no copy.
 */
#include "reports/ui/rapor_ortak_ui.h"
#include "common/text.h"
#include "common/ui/pdf_gosterici.h"
#include "common/ui_hooks.h"
#include "platform/pdf_viewer.h"
#include "platform/printers.h"
#include <QBoxLayout>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace rapor_ui {

RaporModeli::RaporModeli(const QStringList& basliklar, const std::vector<Qt::Alignment>& hizalar, QObject* ust)
    : QAbstractTableModel(ust), m_basliklar(basliklar), m_hizalar(hizalar)
{
}

// After the swap `t` holds the old rows, and they are given up only once the views have been told
// of the new ones.
void RaporModeli::tablo_ata(rapor::Tablo t)
{
    beginResetModel();
    m_tablo.swap(t);
    endResetModel();
    rapor::tablo_birak(t); // the rows shown before
}

// The table is flat: a valid parent is a cell, which has no children, so both counts are 0 for it.
int RaporModeli::rowCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : int(m_tablo.size());
}
int RaporModeli::columnCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : m_basliklar.size();
}

QVariant RaporModeli::data(const QModelIndex& i, int rol) const
{
    // Only the row needs a bound check; value() gives an empty string for a column that a short
    // row does not have.
    if (!i.isValid() || size_t(i.row()) >= m_tablo.size())
        return {};
    switch (rol) {
    case Qt::DisplayRole:
        // A hand-written value of many thousand characters is shown short; the row keeps it whole.
        return text::liste_metni(m_tablo[size_t(i.row())].value(i.column()));
    case Qt::ToolTipRole: {
        const QString v = m_tablo[size_t(i.row())].value(i.column());
        return text::liste_icin_uzun(v) ? QVariant(v) : QVariant();
    }
    // A column beyond the given alignments goes left; vertical centring is added in both cases.
    case Qt::TextAlignmentRole:
        return QVariant(int(size_t(i.column()) < m_hizalar.size() ? m_hizalar[size_t(i.column())] : Qt::AlignLeft) |
                        Qt::AlignVCenter);
    case Qt::BackgroundRole:
        return i.row() % 2 == 0 ? QColor(0xDC, 0xDC, 0xDC) : QColor(Qt::white);
    default:
        return {};
    }
}

QVariant RaporModeli::headerData(int bolum, Qt::Orientation yon, int rol) const
{
    if (yon == Qt::Horizontal && rol == Qt::DisplayRole)
        return m_basliklar.value(bolum);
    if (yon == Qt::Horizontal && rol == Qt::TextAlignmentRole && size_t(bolum) < m_hizalar.size())
        return int(m_hizalar[size_t(bolum)] | Qt::AlignVCenter);
    return QAbstractTableModel::headerData(bolum, yon, rol);
}

namespace {

// Columns keep the given widths as their shares: a wider table widens them alike, so the last
// column does not take all the room and narrow ones stay readable.
class RaporTablosu : public QTableView
{
  public:
    RaporTablosu(const std::vector<int>& genislikler, QWidget* ust) : QTableView(ust), m_genislikler(genislikler) {}

  protected:
    // Widths 100, 100, 100 in a viewport of 500 give a factor of 1.67: two columns of 166 and a
    // last one of 500 - 332 = 168.
    void resizeEvent(QResizeEvent* e) override
    {
        QTableView::resizeEvent(e);
        int toplam = 0;
        for (int g : m_genislikler)
            toplam += g;
        const int alan = viewport()->width();
        // An empty list or one of zeros would lead to a division by zero below.
        if (toplam <= 0)
            return;
        // Never below 1: in a view narrower than the sum the columns keep their given widths and
        // the table scrolls sideways.
        const double kat = std::max(1.0, double(alan) / toplam);
        int kullanilan = 0;
        for (size_t c = 0; c < m_genislikler.size(); ++c) {
            int g = int(m_genislikler[c] * kat);
            // The last column takes what is left, so the fractions cut off above leave no gap at
            // the right edge.
            if (c + 1 == m_genislikler.size() && kat > 1.0)
                g = std::max(m_genislikler[c], alan - kullanilan);
            setColumnWidth(int(c), g);
            kullanilan += g;
        }
    }

  private:
    std::vector<int> m_genislikler;
};

} // namespace

QTableView* tablo_gorunumu(RaporModeli* model, const std::vector<int>& genislikler, QWidget* ust)
{
    auto* t = new RaporTablosu(genislikler, ust);
    t->setModel(model);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(20);
    t->setWordWrap(false);
    t->setStyleSheet(QStringLiteral("QTableView { background: white; }"));
    // These hold until the first resize, and can be set only after setModel(), because the header
    // has no sections before that.
    for (size_t c = 0; c < genislikler.size(); ++c)
        t->setColumnWidth(int(c), genislikler[c]);
    return t;
}

QLabel* bant(const QString& metin, const QString& renk, int punto, QWidget* ust)
{
    auto* l = new QLabel(metin, ust);
    l->setStyleSheet(QStringLiteral("QLabel { background: %1; color: white; font-family: Calibri; font-weight: bold; "
                                    "font-size: %2pt; padding: 6px; }")
                         .arg(renk)
                         .arg(punto));
    return l;
}

void beyaz_zemin(QWidget* w)
{
    // Child widgets inherit the palette, so those without a Window colour of their own turn white
    // too.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
}

// `etiket` must have its text already, since the accessible name is copied from it once.
QComboBox* cari_sec_kutusu(QLabel* etiket, int en, QWidget* ust)
{
    auto* k = new QComboBox(ust);
    k->setEditable(true);
    k->addItem(QStringLiteral("Tümü"));
    // Qt selects the first item added to an empty box, so the choice and the text are cleared
    // again.
    k->setCurrentIndex(-1);
    k->setEditText(QString());
    k->setMinimumWidth(en);
    k->setAccessibleName(etiket->text());
    etiket->setBuddy(k);
    return k;
}

QLabel* alt_bant(QBoxLayout* kok, const QString& metin, QWidget* ust)
{
    auto* alt = new QWidget(ust);
    alt->setAutoFillBackground(true);
    // With no selector the rule reaches the label inside as well, which gives it the same orange.
    alt->setStyleSheet(QStringLiteral("background: #ff8a00;"));
    auto* a = new QHBoxLayout(alt);
    auto* l = new QLabel(metin, alt);
    l->setStyleSheet(QStringLiteral("color: white; font-family: Calibri; font-weight: bold; font-size: 11pt;"));
    a->addStretch(1);
    a->addWidget(l);
    kok->addWidget(alt);
    return l;
}

void one_getir(QWidget* w)
{
    w->show();
    w->raise();
    w->activateWindow();
    // A window that is already on top keeps its flag; otherwise the timer below would take it
    // away.
    if (w->windowFlags() & Qt::WindowStaysOnTopHint)
        return;
    w->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // Changing a window flag hides the window in Qt, so it has to be shown again here and in the
    // timer.
    w->show();
    QPointer<QWidget> p(w);
    QTimer::singleShot(200, w, [p] {
        if (!p)
            return;
        p->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        p->show();
    });
}

QString kaydet_sor(QWidget* p, const QString& onerilen, const QString& filtre, const QString& uzanti)
{
    QString klasor = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The Documents folder may be unknown or missing on disk; the home folder stands in for it.
    if (klasor.isEmpty() || !QFileInfo(klasor).isDir())
        klasor = QDir::homePath();
    QString ad = ui_hooks::kaydet_dialogu(p, QStringLiteral("Kaydet"), QDir(klasor).filePath(onerilen), filtre);
    if (ad.isEmpty())
        return ad;
    // "ocak" becomes "ocak.pdf", while "ocak.2024" stays as it is, because "2024" counts as its
    // suffix.
    if (QFileInfo(ad).suffix().isEmpty())
        ad += uzanti;
    return ad;
}

ArkaIs::ArkaIs(QObject* ust) : QObject(ust) {}

ArkaIs::~ArkaIs()
{
    // As a child of the window this is destroyed after the window's own members, so `bitti` must
    // not run any more: the signal is cut first, then the thread is waited for.
    if (m_is) {
        m_is->disconnect(this);
        m_is->wait();
        delete m_is;
    }
}

// `is` runs on the new thread and must not touch widgets; what it needs is copied in, and its
// result is read in `bitti`.
bool ArkaIs::baslat(std::function<void()> is, std::function<void()> bitti)
{
    if (m_is)
        return false;
    m_bitti = std::move(bitti);
    m_is = QThread::create(std::move(is));
    // With `this` as the context the slot is queued to this object's thread, although the signal
    // comes from the worker.
    connect(m_is, &QThread::finished, this, [this] {
        QThread* t = m_is;
        m_is = nullptr;
        t->deleteLater();
        // Both members are cleared before the call, so `b` may itself start the next job without
        // losing its callback.
        std::function<void()> b = std::move(m_bitti);
        m_bitti = nullptr;
        if (b)
            b();
    });
    m_is->start();
    return true;
}

void ArkaIs::bekle()
{
    // wait() only ends the thread; m_is is cleared by the queued slot, which is delivered here by
    // hand. The loop goes on if `bitti` starts another job.
    while (m_is) {
        m_is->wait();
        QCoreApplication::sendPostedEvents(this);
        QCoreApplication::processEvents();
    }
}

// Only the printer's name is handed back, and `yazici` stays untouched when the dialog is
// cancelled.
static bool qt_yazici_sec(QWidget* p, QString* yazici)
{
    QPrinter pr;
    QPrintDialog d(&pr, p);
    d.setWindowTitle(QStringLiteral("Yazdır"));
    d.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (d.exec() != QDialog::Accepted)
        return false;
    *yazici = pr.printerName();
    return true;
}

Yazdirma& yazdirma()
{
    // Built at the first call and shared from then on. The values follow the order of the fields
    // in Yazdirma, so both must be changed together.
    static Yazdirma y{platform::yazicilar, platform::varsayilan_yazici, platform::pdf_yazdir,
                      // The outside viewer when there is one, else our own preview window.
                      [](const std::string& pdf, std::string* hata) {
                          const IslemSonucu s = pdf_gosterici::goster(nullptr, QString::fromStdString(pdf));
                          if (!s.ok() && hata)
                              *hata = s.metin.toStdString();
                          return s.ok();
                      },
                      // The cash report's: its own search list, else the program associated with PDF files.
                      [](const std::string& pdf, std::string* hata) { return platform::kasa_raporu_yazdir(pdf, hata); },
                      qt_yazici_sec,
                      [](const std::string& pdf, std::string* hata) {
                          if (platform::yazdirma_dialogu_sunar())
                              return platform::kart_listesi_goster(pdf, hata);
                          // Looked up when called, so a replaced `goster` is used here too.
                          return yazdirma().goster(pdf, hata);
                      }};
    return y;
}

QString goruntuleyici_yok_metni(const QString& yol)
{
    return QStringLiteral("PDF oluşturuldu:\n") + QDir::toNativeSeparators(yol) +
           QStringLiteral("\n\nBir PDF görüntüleyici ile açıp yazdırabilirsiniz.");
}

// Swaps the heading for saving with the one for printing: "PDF kaydedilemedi:\nX" ends as "Rapor
// yazdırılamıyor: PDF oluşturulamadı:\nX". A text without that heading is kept whole as the
// reason.
IslemSonucu yazdirma_hatasi(IslemSonucu s)
{
    const QString on = QStringLiteral("PDF kaydedilemedi:\n");
    const QString neden = s.metin.startsWith(on) ? s.metin.mid(on.size()) : s.metin;
    s.baslik = QStringLiteral("Yazdır");
    s.metin = QStringLiteral("Rapor yazdırılamıyor: PDF oluşturulamadı:\n") + neden;
    return s;
}

} // namespace rapor_ui
