#pragma once
// Showing and printing our own PDFs from a window: through the outside viewer where the system has
// one, else in a preview window of our own (Poppler, loaded with the window), page by page, with zoom and a print
// button; printing with the viewer's print dialog where it offers one (Windows: SumatraPDF), else with a Qt print
// dialog (printer, copies, pages) whose choice is submitted to that printer.
#include "common/sonuc.h"
#include <QDialog>
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
namespace pdf_onizleme {
class Belge;
}

// The preview window: one page at a time, "◀" / "▶", zoom "−" / "+", and "Yazdır".
class PdfOnizlemePenceresi : public QDialog
{
    Q_OBJECT
  public:
    explicit PdfOnizlemePenceresi(const QString& pdf, QWidget* parent = nullptr);
    ~PdfOnizlemePenceresi() override;

    bool acildi() const; // the document could be read
    int sayfa_sayisi() const;
    int sayfa() const { return m_sayfa; } // from 0
    double olcek() const { return m_olcek; }
    void sayfaya_git(int sayfa);
    void yakinlastir(double carpan);
    void yazdir();
    const QLabel* goruntu() const { return m_goruntu; } // the rendered page
    QPushButton* yazdir_dugmesi() const { return m_yazdir; }

  private:
    void ciz();

    QString m_pdf;
    QString m_hata;                               // why the module could not be loaded
    std::unique_ptr<pdf_onizleme::Belge> m_belge; // drawn by the module that is loaded with the first preview
    int m_sayfa = 0;
    double m_olcek = 1.0;
    QScrollArea* m_alan = nullptr;
    QLabel* m_goruntu = nullptr;
    QLabel* m_durum = nullptr;
    QPushButton *m_onceki = nullptr, *m_sonraki = nullptr, *m_yazdir = nullptr;
};

namespace pdf_gosterici {

// Shows the file: the outside viewer when there is one, else our preview window (not modal, deleted
// when closed). A failure comes back for the caller to show.
IslemSonucu goster(QWidget* parent, const QString& pdf, const QString& baslik = QStringLiteral("Önizleme"));
// Offers a print dialog for the file and prints on the printer chosen there. Cancelling is no
// failure.
IslemSonucu yazdirma_dialogu(QWidget* parent, const QString& pdf, const QString& baslik = QStringLiteral("Yazdırma"));
// Submits the file with what a (Qt) print dialog chose: printer, copies, pages.
IslemSonucu secimle_yazdir(const QString& pdf, const QPrinter& secim,
                           const QString& baslik = QStringLiteral("Yazdırma"));

// Tests replace the modal Qt print dialog: the hook gets the printer to fill in and says whether
// the user pressed "Yazdır".
void dialog_kancasi_kur(std::function<bool(QPrinter&)> kanca);

} // namespace pdf_gosterici
