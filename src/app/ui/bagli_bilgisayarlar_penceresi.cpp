/*
 * Lists the computers and users connected to the database in a read-only table, with the number of
 * rows in a line below it. The constructor builds the widgets, ties the button and F5 to yenile()
 * and runs it once, so the list is asked for before the window appears. Each refresh runs over the
 * connection the window owns and returns with either new rows or an error shown through ui_hooks.
 */
#include "app/ui/bagli_bilgisayarlar_penceresi.h"
#include "common/pg/bagli_bilgisayarlar.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

BagliBilgisayarlarPenceresi::BagliBilgisayarlarPenceresi(std::unique_ptr<pg::Baglanti> baglanti, QWidget* parent)
    : QDialog(parent), m_b(std::move(baglanti))
{
    setWindowTitle(QStringLiteral("Bağlı Bilgisayarlar"));
    resize(520, 320);
    auto* ana = new QVBoxLayout(this);
    m_tablo = new QTableWidget(0, 3);
    m_tablo->setHorizontalHeaderLabels(
        {QStringLiteral("Bilgisayar"), QStringLiteral("Kullanıcı"), QStringLiteral("Bağlantı")});
    m_tablo->setAccessibleName(QStringLiteral("Bağlı Bilgisayarlar"));
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tablo->verticalHeader()->hide();
    m_tablo->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tablo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    ana->addWidget(m_tablo);
    m_durum = new QLabel;
    ana->addWidget(m_durum);
    auto* dugmeler = new QDialogButtonBox;
    // ActionRole has no signal of its own in the dialog, so this button is connected by hand; the
    // RejectRole one arrives through rejected().
    QPushButton* yenile_d = dugmeler->addButton(QStringLiteral("Yenile"), QDialogButtonBox::ActionRole);
    dugmeler->addButton(QStringLiteral("Kapat"), QDialogButtonBox::RejectRole);
    ana->addWidget(dugmeler);
    connect(yenile_d, &QPushButton::clicked, this, &BagliBilgisayarlarPenceresi::yenile);
    connect(dugmeler, &QDialogButtonBox::rejected, this, &QDialog::reject);
    kisayollari_kur(this, {{QKeySequence(Qt::Key_F5), QStringLiteral("Yenile"), [this] { yenile(); }},
                           {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [this] { reject(); }}});
    m_tablo->setFocus(Qt::OtherFocusReason);
    // Comes last because yenile() writes to m_tablo and m_durum, which have no value until the
    // lines above set them.
    yenile();
}

BagliBilgisayarlarPenceresi::~BagliBilgisayarlarPenceresi() = default;

void BagliBilgisayarlarPenceresi::yenile()
{
    std::vector<pg::BagliBilgisayar> liste;
    // A missing connection becomes an ordinary error result, so both failures leave through the
    // same branch.
    const IslemSonucu r =
        m_b ? pg::bagli_bilgisayarlar(*m_b, liste)
            : IslemSonucu::hata(QString::fromUtf8(pg::BASLIK), QStringLiteral("Veritabanına bağlanılmadı."));
    // Returns before the table is touched: after a failed refresh the earlier rows and count stay
    // on screen.
    if (!r) {
        ui_hooks::goster(this, r);
        return;
    }
    // Surplus rows of a longer earlier list are deleted with their items here; setItem below
    // replaces what is left in the others.
    m_tablo->setRowCount(int(liste.size()));
    for (int i = 0; i < int(liste.size()); ++i) {
        const pg::BagliBilgisayar& b = liste[size_t(i)];
        m_tablo->setItem(
            i, 0, new QTableWidgetItem(b.bu_oturum ? b.bilgisayar + QStringLiteral(" (bu bilgisayar)") : b.bilgisayar));
        m_tablo->setItem(i, 1, new QTableWidgetItem(b.kullanici));
        auto* n = new QTableWidgetItem(QString::number(b.baglanti_sayisi));
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_tablo->setItem(i, 2, n);
    }
    // Counts rows, not connections: two rows with 3 and 1 connections give 2.
    m_durum->setText(QStringLiteral("%1 bilgisayar ve kullanıcı bağlı.").arg(liste.size()));
}
