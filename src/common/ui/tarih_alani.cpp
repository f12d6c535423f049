/*
 * Lets a date be typed as one run of characters over a QDateEdit. While m_yaziliyor is set, digits
 * and separators collect in m_tampon and are shown raw; bitir ends this by parsing them and
 * putting the formatted date back. Other keys, moving on with Tab and losing focus call bitir
 * before the base class acts.
 */
#include "common/ui/tarih_alani.h"
#include "common/text.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

TarihAlani::TarihAlani(const QDate& tarih, QWidget* ebeveyn) : QDateEdit(tarih, ebeveyn)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
}

void TarihAlani::goster(const QString& metin)
{
    // Not interpreted while it is typed: QDateEdit's validator would turn "31.02" into 28.02.
    QLineEdit* e = lineEdit();
    // Keeps QDateEdit from hearing of the change and parsing half a date.
    const QSignalBlocker b(e);
    const QValidator* v = e->validator();
    e->setValidator(nullptr);
    e->setText(metin);
    e->setValidator(v);
    e->setCursorPosition(metin.size());
}

void TarihAlani::bitir()
{
    if (!m_yaziliyor)
        return;
    // Cleared before setDate(), whose signals could lead back here; a nested call then returns at
    // once.
    m_yaziliyor = false;
    const std::optional<QDate> d = text::yazilan_tarih_oku(m_tampon);
    if (d && *d >= minimumDate() && *d <= maximumDate())
        setDate(*d);
    goster(textFromDateTime(dateTime()));
}

void TarihAlani::keyPressEvent(QKeyEvent* e)
{
    const QString t = e->text();
    const bool yazi = t.size() == 1 && (t[0].isDigit() || QStringLiteral("./-").contains(t[0])) &&
                      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (yazi && !isReadOnly()) {
        if (!m_yaziliyor) {
            m_tampon.clear();
            m_yaziliyor = true;
        }
        // "dd.MM.yyyy" has 10 characters; further ones are swallowed.
        if (m_tampon.size() < 10)
            m_tampon += t;
        goster(m_tampon);
        // A whole date takes effect at once: the four digits of the year end it.
        const std::optional<QDate> d = text::yazilan_tarih_oku(m_tampon);
        // An out-of-range date stays visible as typed until typing ends.
        if (d && *d >= minimumDate() && *d <= maximumDate())
            bitir();
        e->accept();
        return;
    }
    if (m_yaziliyor && e->key() == Qt::Key_Backspace) {
        m_tampon.chop(1);
        goster(m_tampon);
        e->accept();
        return;
    }
    if (m_yaziliyor && e->key() == Qt::Key_Escape) {
        // With nothing typed left, bitir shows the stored date again.
        m_tampon.clear();
        bitir();
        e->accept();
        return;
    }
    bitir();
    QDateEdit::keyPressEvent(e);
}

bool TarihAlani::focusNextPrevChild(bool ileri)
{
    bitir();
    return QDateEdit::focusNextPrevChild(ileri);
}

void TarihAlani::focusOutEvent(QFocusEvent* e)
{
    bitir();
    QDateEdit::focusOutEvent(e);
}
