#pragma once
// Shared test helpers: a temporary data root, file helpers, the message recorder.
#include "common/json_file.h"
#include "common/kisayol_tablosu.h"
#include "common/ui_hooks.h"
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace test_support {

// A button's, label's or menu entry's caption as it reads on the screen, without the Alt
// mnemonic's "&" (windows give their captions mnemonics when their shortcuts are installed).
template <class W> QString gorunen_metin(const W* w)
{
    return kisayol::mnemoniksiz(w->text());
}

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
// The desktop's MIME tables point PDFs at a viewer, so xdg-open (a stand-in on PATH) counts as one:
// XDG_DATA_DIRS names a folder under `klasor` whose mimeinfo.cache has a PDF entry, and the
// user's own config and data folders are left out.
void pdf_goruntuleyicisi_kayitli(const QString& klasor);
// With MIZANOR_PDF_KOPYA set to a folder, a copy of the document is left there to be looked at.
void pdf_kopyasini_birak(const QString& pdf);

// The numeric locale of a Turkish desktop (LC_NUMERIC=tr_TR.UTF-8: printf writes "1,5", strtod stops
// at ".") while it lives, then the C one the test executables run with. var(): the locale exists.
class TurkceSayiYereli
{
  public:
    TurkceSayiYereli();
    ~TurkceSayiYereli();
    TurkceSayiYereli(const TurkceSayiYereli&) = delete;
    TurkceSayiYereli& operator=(const TurkceSayiYereli&) = delete;
    bool var() const { return m_var; }

  private:
    bool m_var = false;
};

// A private CUPS server on loopback with its own configuration folder (needs root, cupsd, lpadmin
// and printer-driver-cups-pdf). The client side of this process talks only to it while it lives
// (CUPS_SERVER, CUPS_SERVERROOT, HOME into its folder). Jobs are kept in its spool folder.
class OzelCups
{
  public:
    OzelCups();
    ~OzelCups();
    OzelCups(const OzelCups&) = delete;
    OzelCups& operator=(const OzelCups&) = delete;

    // Starts the server; false with the reason why the test should be skipped.
    bool baslat(QString* neden);
    QString sunucu() const { return m_sunucu; } // "localhost:PORT"
    QString klasor() const;
    // A CUPS-PDF printer; false with lpadmin's output.
    bool yazici_ekle(const QString& ad, QString* cikti = nullptr);
    // Runs a CUPS tool against this server ("-h" and the server put first); its output.
    QString arac(const QString& program, const QStringList& args, int* kod = nullptr) const;
    // Job data files of the spool folder, oldest first.
    QStringList is_dosyalari() const;

  private:
    bool bir_kez_dene(QString* neden);
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QProcess> m_cupsd;
    QString m_sunucu;
};

// The files every reader must survive: name -> bytes.
QList<QPair<QString, QByteArray>> bozuk_icerikler();

// For a test that starts copies of itself with "--child <a> <b> <n>": in such a copy, runs `cocuk`
// with those three values and gives its exit code; otherwise nothing. The copies take turns on the
// files' locks, and on a busy machine a turn can come later than the program's own patience
// allows: they check what is written, not how soon.
std::optional<int> cocuk_olarak_calis(const std::function<int(const QString&, const QString&, int)>& cocuk);

} // namespace test_support
