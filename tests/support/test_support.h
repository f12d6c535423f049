#pragma once
// Shared test helpers: a temporary data root, file helpers, the message recorder.
#include "common/json_file.h"
#include "common/ui_hooks.h"
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace test_support {

// A fresh temporary folder set as LOCALAPPDATA (the data root is <tmp>/Mizanor), with the data
// folder created. MIZANOR_* variables are cleared while it lives.
class GeciciVeri
{
  public:
    GeciciVeri();
    ~GeciciVeri();
    QString kok() const;  // the temporary folder
    QString veri() const; // <kok>/Mizanor/veriler
    QString yol(const QString& ad) const { return veri() + QLatin1Char('/') + ad; }
    void yaz(const QString& ad, const QByteArray& icerik) const;
    void yaz_json(const QString& ad, const Json& j) const;
    QByteArray oku(const QString& ad) const;
    Json oku_json(const QString& ad) const;

  private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QByteArray m_eski_local;
    bool m_eski_var = false;
};

// Makes `klasor` the working folder while it lives (the program folder of a window process).
class CalismaKlasoru
{
  public:
    explicit CalismaKlasoru(const QString& klasor);
    ~CalismaKlasoru();
    CalismaKlasoru(const CalismaKlasoru&) = delete;
    CalismaKlasoru& operator=(const CalismaKlasoru&) = delete;

  private:
    QString m_onceki;
};

// The bytes of a file (empty when it cannot be read).
QByteArray dosya_oku(const QString& yol);

// A PDF read back as a reader would, through poppler-utils: the text (pdftotext, with -layout when
// asked), the number of pages (pdfinfo) and the fonts (pdffonts: one line per font, "name type
// emb sub"). Empty / 0 when the tool fails.
QString pdf_metni(const QString& pdf, bool duzen = false);
int pdf_sayfa_sayisi(const QString& pdf);
QStringList pdf_fontlari(const QString& pdf);
// The words of a PDF with their boxes (pdftotext -bbox): page from 1, points from the top-left
// corner of the page, in reading order.
struct PdfKelime
{
    int sayfa = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double sayfa_en = 0, sayfa_boy = 0;
    QString metin;
};
QList<PdfKelime> pdf_kelimeleri(const QString& pdf);
// With MIZANOR_PDF_KOPYA set to a folder, a copy of the document is left there to be looked at.
void pdf_kopyasini_birak(const QString& pdf);

// The files every reader must survive: name -> bytes.
QList<QPair<QString, QByteArray>> bozuk_icerikler();

} // namespace test_support
