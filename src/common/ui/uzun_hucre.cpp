/*
 * Writes long values into cells in shortened form, reads the whole value back, and shows it as a
 * tooltip where the column cuts it. The shortened text is the display text and the whole value
 * sits under TAM_DEGER, which is set only for long values; readers therefore fall back to the
 * display text when that role is empty. The tooltip filter asks kesik_mi on each tooltip event, so
 * it follows column widths as they change.
 */
#include "common/ui/uzun_hucre.h"
#include "common/text.h"
#include <QAbstractItemView>
#include <QEvent>
#include <QHelpEvent>
#include <QStyle>
#include <QTableWidgetItem>
#include <QToolTip>
#include <QTreeWidgetItem>

namespace uzun_hucre {

// A short value stores nothing beside the text (most cells of a long list), and a cell reused for
// a short value drops the whole value of the long one it held.
void yaz(QTableWidgetItem* oge, const QString& deger)
{
    oge->setText(text::liste_metni(deger));
    if (text::liste_icin_uzun(deger))
        oge->setData(TAM_DEGER, deger);
    else if (oge->data(TAM_DEGER).isValid())
        oge->setData(TAM_DEGER, QVariant());
}

void yaz(QTreeWidgetItem* oge, int sutun, const QString& deger)
{
    oge->setText(sutun, text::liste_metni(deger));
    if (text::liste_icin_uzun(deger))
        oge->setData(sutun, TAM_DEGER, deger);
    else if (oge->data(sutun, TAM_DEGER).isValid())
        oge->setData(sutun, TAM_DEGER, QVariant());
}

QTableWidgetItem* yeni(const QString& deger)
{
    // Belongs to the caller until it is put into a table.
    auto* oge = new QTableWidgetItem;
    yaz(oge, deger);
    return oge;
}

QString oku(const QTableWidgetItem* oge)
{
    if (!oge)
        return QString();
    const QVariant tam = oge->data(TAM_DEGER);
    return tam.isValid() ? tam.toString() : oge->text();
}

QString oku(const QTreeWidgetItem* oge, int sutun)
{
    if (!oge)
        return QString();
    const QVariant tam = oge->data(sutun, TAM_DEGER);
    return tam.isValid() ? tam.toString() : oge->text(sutun);
}

namespace {

QString tam_deger(const QModelIndex& i)
{
    const QVariant tam = i.data(TAM_DEGER);
    return tam.isValid() ? tam.toString() : i.data(Qt::DisplayRole).toString();
}

// A tooltip of a hand-written value of many thousand characters would lay out all of them.
QString ipucu_metni(const QString& v)
{
    constexpr int EN_FAZLA = 1000;
    return v.size() > EN_FAZLA ? v.left(EN_FAZLA) + QChar(0x2026) : v;
}

// Parented to the view it watches, so it is destroyed with it and m_v stays valid.
class IpucuSuzgeci : public QObject
{
  public:
    explicit IpucuSuzgeci(QAbstractItemView* v) : QObject(v), m_v(v) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::ToolTip)
            return false;
        auto* h = static_cast<QHelpEvent*>(e);
        const QModelIndex i = m_v->indexAt(h->pos());
        if (!i.isValid() || !i.data(Qt::ToolTipRole).toString().isEmpty())
            return false; // the view shows the cell's own tooltip
        if (kesik_mi(m_v, i))
            QToolTip::showText(h->globalPos(), ipucu_metni(tam_deger(i)), m_v->viewport(), m_v->visualRect(i));
        else
            QToolTip::hideText();
        // Handled either way, so the view does not process the event again.
        return true;
    }

  private:
    QAbstractItemView* m_v;
};

} // namespace

bool kesik_mi(const QAbstractItemView* gorunum, const QModelIndex& sira)
{
    if (!sira.isValid())
        return false;
    const QString tam = tam_deger(sira);
    if (tam.isEmpty())
        return false;
    if (tam != sira.data(Qt::DisplayRole).toString())
        return true; // shortened for the list already
    const QVariant f = sira.data(Qt::FontRole);
    const QFontMetrics fm(f.isValid() ? f.value<QFont>() : gorunum->font());
    // Room on both sides of the text: with a style margin of 2 this is 6, so text 95 wide counts
    // as cut in a column of 100.
    const int kenar = 2 * (gorunum->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, gorunum) + 1);
    int en = 0;
    // Lines stand below each other, so the widest one decides, not their sum.
    for (const QString& satir : tam.split(QLatin1Char('\n')))
        en = std::max(en, fm.horizontalAdvance(satir));
    return en + kenar > gorunum->visualRect(sira).width();
}

void kesik_ipucu_kur(QAbstractItemView* gorunum)
{
    // Installed on the viewport because tooltip events arrive there and indexAt() expects its
    // coordinates. Each call adds another filter, so once per view is enough.
    gorunum->viewport()->installEventFilter(new IpucuSuzgeci(gorunum));
}

} // namespace uzun_hucre
