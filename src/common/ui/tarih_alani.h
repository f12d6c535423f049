#pragma once
// A date field (QDateEdit with the calendar popup, Turkish locale, dd.MM.yyyy) that takes a whole
// date typed over it: "01.01.2025", "1.1.2025" or "01012025" replaces the shown date, whatever part
// of the field the cursor was in. QDateEdit alone edits one section at a time, so typing a whole date
// into it gave another day. The arrow keys and the calendar work as in QDateEdit.
#include <QDateEdit>

class TarihAlani : public QDateEdit
{
    Q_OBJECT
  public:
    explicit TarihAlani(const QDate& tarih, QWidget* ebeveyn = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool focusNextPrevChild(bool ileri) override;

  private:
    // Ends typing: a whole date in range becomes the field's date, anything else leaves it.
    void bitir();
    void goster(const QString& metin);
    bool m_yaziliyor = false;
    QString m_tampon;
};
