/*
 * Shows the stored quotes in a searchable table and opens a form for a new or chosen one. yenile
 * reads the folder into m_hepsi, ara filters that copy into the model, and the model feeds the
 * view. A form reports a change through degisti, which runs yenile again, so the list follows the
 * edits. The two free functions at the end are the entry points: one keeps a single list window,
 * the other runs the definitions dialog.
 */
#include "quotes/ui/teklifler_penceresi.h"
#include "common/paths.h"
#include "common/ui/alan_etiketi.h"
#include "common/ui_hooks.h"
#include "quotes/ui/teklif_factory.h"
#include "quotes/ui/teklif_formu_penceresi.h"
#include "quotes/ui/teklif_kisayollari.h"
#include "quotes/ui/teklif_uretim_tanimlari_penceresi.h"
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

using namespace teklif;

// The reset pair tells the view that all its indexes are void. The current row is lost with it, so
// after a search or reload the user has to select again.
void TeklifListesiModeli::ata(std::vector<ListeSatiri> s)
{
    beginResetModel();
    m_s = std::move(s);
    endResetModel();
}

// A valid parent is a cell, and cells of a table model have no children, hence 0.
int TeklifListesiModeli::rowCount(const QModelIndex& p) const
{
    return p.isValid() ? 0 : int(m_s.size());
}

// The 5 must agree with the cases in data and with the titles in headerData.
int TeklifListesiModeli::columnCount(const QModelIndex& p) const
{
    return p.isValid() ? 0 : 5;
}

QVariant TeklifListesiModeli::data(const QModelIndex& i, int rol) const
{
    // An index past the rows gives an empty value instead of reading outside m_s.
    if (!i.isValid() || i.row() >= int(m_s.size()))
        return {};
    const ListeSatiri& s = m_s[size_t(i.row())];
    if (rol == Qt::DisplayRole) {
        switch (i.column()) {
        case 0:
            return s.teklif_no;
        case 1:
            return s.tarih;
        case 2:
            return s.musteri;
        case 3:
            return s.tutar;
        case 4:
            return s.durum;
        }
    }
    if (rol == Qt::TextAlignmentRole && i.column() == 3)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TeklifListesiModeli::headerData(int b, Qt::Orientation o, int rol) const
{
    static const char* const basliklar[5] = {"Teklif No", "Tarih", "Cari/Müşteri", "Tutar", "Durum"};
    if (o == Qt::Horizontal && rol == Qt::DisplayRole && b >= 0 && b < 5)
        return QString::fromUtf8(basliklar[b]);
    // Row headers, other roles and sections outside 0 to 4 get the answer of the base class.
    return QAbstractTableModel::headerData(b, o, rol);
}

// Qt::Window makes this a window of its own even when it has a parent; the parent still owns it.
TekliflerPenceresi::TekliflerPenceresi(const QString& klasor, QWidget* parent)
    : QWidget(parent, Qt::Window), m_klasor(klasor.isEmpty() ? paths::data_dir_env() : klasor)
{
    setWindowTitle(QStringLiteral("Teklifler"));
    resize(860, 560);
    // Must follow resize, since it takes half the size off the centre of the screen: at 860 x 560
    // that is 430 to the left and 280 up.
    if (QScreen* ekran = QGuiApplication::primaryScreen()) // centred, as the other windows open
        move(ekran->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    auto* dis = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    m_arama = new QLineEdit;
    m_arama->setClearButtonEnabled(true);
    ust->addWidget(alan_etiketi(QStringLiteral("Ara:"), m_arama, this, QStringLiteral("Ara")));
    ust->addWidget(m_arama, 1);
    auto* yeni = new QPushButton(QStringLiteral("Yeni Teklif"));
    auto* ac_d = new QPushButton(QStringLiteral("Aç"));
    auto* yenile_d = new QPushButton(QStringLiteral("Yenile"));
    for (QPushButton* b : {yeni, ac_d, yenile_d})
        ust->addWidget(b);
    dis->addLayout(ust);

    m_model = new TeklifListesiModeli(this);
    m_tablo = new QTableView;
    m_tablo->setModel(m_model);
    m_tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tablo->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->setAlternatingRowColors(true);
    m_tablo->verticalHeader()->hide();
    m_tablo->verticalHeader()->setDefaultSectionSize(22);
    // The customer column takes the width left over by the four fixed ones below.
    m_tablo->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    for (auto [c, w] : {std::pair<int, int>{0, 100}, {1, 90}, {3, 130}, {4, 190}})
        m_tablo->setColumnWidth(c, w);
    dis->addWidget(m_tablo, 1);

    auto* alt = new QHBoxLayout;
    alt->addStretch();
    auto* kapat = new QPushButton(QStringLiteral("Kapat"));
    alt->addWidget(kapat);
    dis->addLayout(alt);

    connect(m_arama, &QLineEdit::textChanged, this, &TekliflerPenceresi::ara);
    connect(yeni, &QPushButton::clicked, this, [this] { yeni_teklif(); });
    connect(ac_d, &QPushButton::clicked, this, [this] { secileni_ac(); });
    connect(yenile_d, &QPushButton::clicked, this, &TekliflerPenceresi::yenile);
    connect(m_tablo, &QTableView::doubleClicked, this, [this] { secileni_ac(); });
    connect(kapat, &QPushButton::clicked, this, &QWidget::close);
    // The first fill needs the search field and the model, so it comes after both are built.
    yenile();
    teklifler_kisayollari(this);
}

void TekliflerPenceresi::yenile()
{
    m_hepsi = teklif::liste(m_klasor);
    // The typed search is applied again, so a reload caused by a form does not bring back the full
    // list.
    ara(m_arama->text());
}

// Filters the rows in memory, so typing does not read the files. The qualified call is needed
// because this method hides the function of the same name.
void TekliflerPenceresi::ara(const QString& metin)
{
    m_model->ata(teklif::ara(m_hepsi, metin));
}

// Opens a form on the same folder; an empty number means a new quote. The form deletes itself on
// close, so a caller may use the returned pointer only while the form is open.
TeklifFormu* TekliflerPenceresi::ac(const QString& teklif_no)
{
    auto* f = new TeklifFormu(m_klasor, teklif_no, this);
    f->setAttribute(Qt::WA_DeleteOnClose);
    connect(f, &TeklifFormu::degisti, this, &TekliflerPenceresi::yenile);
    f->show();
    return f;
}

TeklifFormu* TekliflerPenceresi::yeni_teklif()
{
    return ac(QString());
}

TeklifFormu* TekliflerPenceresi::secileni_ac()
{
    const QModelIndex i = m_tablo->currentIndex();
    if (!i.isValid()) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Açılacak teklifi seçin."));
        return nullptr;
    }
    // The view shows the model directly, so its row is the index into satirlar. A sorting proxy in
    // between would need the index mapped back first.
    return ac(m_model->satirlar().at(size_t(i.row())).teklif_no);
}

QWidget* teklifler_penceresi_ac(QWidget* ana)
{
    // The pointer turns null by itself when the window is deleted on close, and the next call then
    // builds a new one.
    static QPointer<TekliflerPenceresi> acik;
    if (acik) {
        acik->yenile();
        // showNormal also brings back a minimized window, which raise alone would not do.
        acik->showNormal();
        acik->raise();
        acik->activateWindow();
        return acik;
    }
    auto* w = new TekliflerPenceresi(QString(), ana);
    w->setAttribute(Qt::WA_DeleteOnClose);
    acik = w;
    w->show();
    return w;
}

void uretim_tanimlari_ac(QWidget* ana)
{
    // The dialog is modal and lives on the stack; exec returns when it is closed.
    UretimTanimlariPenceresi d(QString(), ana);
    d.exec();
}
