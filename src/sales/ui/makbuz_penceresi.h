#pragma once
// The receipt window "Tahsilat Makbuzu" of a saved collection: the receipt on screen, "🖨 Yazdır"
// and "PDF Kaydet".
#include "sales/tahsilat_makbuzu.h"
#include <QDialog>
#include <QMap>

class QLabel;
class QPushButton;

class MakbuzPenceresi : public QDialog
{
    Q_OBJECT
  public:
    MakbuzPenceresi(QWidget* sahip, const QString& veri_klasoru, const QString& kod, const QString& grup,
                    const QString& unvan, const QString& bakiye, const QString& makbuz_no,
                    const satis::FirmaBilgisi& firma, const satis::TahsilatHareketi& hareket);

    void yazdir();     // "🖨 Yazdır"
    void pdf_kaydet(); // "PDF Kaydet"
    // The receipt PDF from the window's data, the amount read again from the movement; the error
    // saying why on failure.
    Sonuclu<QString> pdf_olustur() const;

    QPushButton* yazdir_dugmesi() const { return m_yazdir; }
    QPushButton* kaydet_dugmesi() const { return m_kaydet; }
    // The text shown beside a label ("Yalnız:", "Tahsilat Tutarı:", ...), or a heading line's text.
    QString deger(const QString& etiket) const { return m_degerler.value(etiket); }

  private:
    QString m_klasor, m_kod, m_grup, m_unvan, m_bakiye, m_no;
    satis::FirmaBilgisi m_firma;
    satis::TahsilatHareketi m_hareket;
    QMap<QString, QString> m_degerler;
    QPushButton *m_yazdir = nullptr, *m_kaydet = nullptr;
};

// makbuz_penceresi_ac: reads the accounts and the collection movement, then opens the window over
// `sahip` (not modal; it closes with its close button). A file that cannot be read is reported here
// ("Makbuz Hatası") and no window opens. An error with the reason only when the window itself could
// not be built.
IslemSonucu makbuz_penceresi_ac(QWidget* sahip, const QString& veri_klasoru, const QString& kod, const QString& grup,
                                const QString& unvan, const QString& bakiye, const QString& makbuz_no,
                                MakbuzPenceresi** pencere = nullptr);
