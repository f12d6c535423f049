#pragma once
// The PDF renderer of the preview window lives in a module of its own (mizanor_pdf_onizleme, beside
// the executable), so that Poppler and the libraries it pulls in are loaded when a preview or a print
// dialog first needs them, not at every start of every process.
#include "common/sonuc.h"
#include <QImage>
#include <QString>
#include <memory>

namespace pdf_onizleme {

class Belge
{
  public:
    virtual ~Belge() = default;
    virtual bool kilitli() const = 0;
    virtual int sayfa_sayisi() const = 0;
    // Page `sayfa` (from 0) at `dpi`, antialiased; a null image when it cannot be drawn.
    virtual QImage sayfa_ciz(int sayfa, double dpi) const = 0;
};

// The module's one entry point: opens a file, nullptr when it cannot be read.
using AcIslevi = Belge* (*)(const QString& pdf);
inline constexpr char AC_ISLEVI[] = "mizanor_pdf_ac";
inline constexpr char MODUL_ADI[] = "mizanor_pdf_onizleme";

// Opens `pdf` through the module, loading the module on first use. An error saying why when the
// module cannot be loaded; a null document (and no error) when the file cannot be read.
Sonuclu<std::unique_ptr<Belge>> ac(const QString& pdf);
// Whether the module can be loaded (loading it when it is not yet); the error says why not.
IslemSonucu modul_yuklu();

} // namespace pdf_onizleme
