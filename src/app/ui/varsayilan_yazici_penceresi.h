#pragma once
// "Varsayılan Yazıcı Seç": picks the system's default printer from the list of printers.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <string>

class QListWidget;

class VarsayilanYaziciPenceresi : public QDialog
{
    Q_OBJECT
  public:
    // `ata` sets the default: true, or false with the failure's text.
    using Atayici = std::function<bool(const std::string& ad, std::string* hata)>;
    VarsayilanYaziciPenceresi(const QStringList& yazicilar, const QString& varsayilan, Atayici ata,
                              QWidget* parent = nullptr);
    QListWidget* liste() const { return m_liste; }
    void sec(); // "Seç"

  private:
    QListWidget* m_liste;
    Atayici m_ata;
};

// The quick default-printer dialog of the "Ayarlar" menu.
void varsayilan_yazici_sec(QWidget* parent);
