/*
 * Sends messages, questions and file choosers through one process-wide table of callbacks, so
 * callers do not depend on what shows them. The public calls pack their arguments into an Istek
 * and pass it to the matching callback. While a callback is unset, a message is dropped, a
 * question answers no and a chooser returns an empty path. Kaydedici fills the same table with
 * callbacks that record the request and answer from queues.
 */
#include "ui_hooks.h"
#include "sonuc.h"
#include <QDir>

namespace ui_hooks {
namespace {
// Built on first use, so a kur call during static initialisation already finds a constructed
// table.
Kancalar& tablo()
{
    static Kancalar k;
    return k;
}
} // namespace

// Replaces the whole table: a callback left empty in k becomes unset, it does not keep its earlier
// value.
void kur(const Kancalar& k)
{
    tablo() = k;
}
const Kancalar& kancalar()
{
    return tablo();
}

static void mesaj(QWidget* p, Tur t, const QString& b, const QString& m)
{
    if (tablo().mesaj)
        tablo().mesaj(p, Istek{t, b, m, {}});
}

void uyari(QWidget* p, const QString& b, const QString& m)
{
    mesaj(p, Tur::Uyari, b, m);
}
void hata(QWidget* p, const QString& b, const QString& m)
{
    mesaj(p, Tur::Hata, b, m);
}
void bilgi(QWidget* p, const QString& b, const QString& m)
{
    mesaj(p, Tur::Bilgi, b, m);
}

bool soru(QWidget* p, const QString& b, const QString& m)
{
    return tablo().soru ? tablo().soru(p, Istek{Tur::Soru, b, m, {}}) : false;
}

bool soru_hayir_varsayilan(QWidget* p, const QString& b, const QString& m)
{
    Istek i{Tur::Soru, b, m, {}};
    i.varsayilan_hayir = true;
    return tablo().soru ? tablo().soru(p, i) : false;
}

bool soru_dugmeli(QWidget* p, const QString& b, const QString& m, const QString& evet, const QString& hayir)
{
    Istek i{Tur::Soru, b, m, {}};
    i.evet_dugmesi = evet;
    i.hayir_dugmesi = hayir;
    return tablo().soru ? tablo().soru(p, i) : false;
}

void goster(QWidget* p, const IslemSonucu& s)
{
    // Checked apart from s.tur, so a successful result with a kept copy still warns; a failed one
    // shows two boxes, this one first.
    if (!s.bozuk_kopya.isEmpty())
        uyari(p, QStringLiteral("Uyarı"),
              QStringLiteral("Veri dosyası okunamadığı için eski hali şu adla saklandı:\n%1")
                  .arg(QDir::toNativeSeparators(s.bozuk_kopya)));
    if (s.tur == SonucTuru::Uyari)
        uyari(p, s.baslik, s.metin);
    else if (s.tur == SonucTuru::Hata)
        hata(p, s.baslik, s.metin);
}

static QString dosya(QWidget* p, Tur t, const QString& b, const QString& m, const QString& f)
{
    return tablo().dosya ? tablo().dosya(p, Istek{t, b, m, f}) : QString();
}

QString kaydet_dialogu(QWidget* p, const QString& b, const QString& o, const QString& f)
{
    return dosya(p, Tur::Kaydet, b, o, f);
}
QString ac_dialogu(QWidget* p, const QString& b, const QString& k, const QString& f)
{
    return dosya(p, Tur::Ac, b, k, f);
}
QString klasor_sec(QWidget* p, const QString& b, const QString& k)
{
    return dosya(p, Tur::Klasor, b, k, {});
}

// The lambdas keep this, so the recorder must outlive its place in the table.
void Kaydedici::kur()
{
    Kancalar k;
    k.mesaj = [this](QWidget*, const Istek& i) { istekler.push_back(i); };
    k.soru = [this](QWidget*, const Istek& i) {
        istekler.push_back(i);
        // With soru_cevaplari = {false} the first question gets no and the next ones yes.
        if (soru_cevaplari.empty())
            return true;
        bool c = soru_cevaplari.front();
        soru_cevaplari.erase(soru_cevaplari.begin());
        return c;
    };
    k.dosya = [this](QWidget*, const Istek& i) {
        istekler.push_back(i);
        if (dosya_cevaplari.empty())
            return QString();
        QString c = dosya_cevaplari.front();
        dosya_cevaplari.erase(dosya_cevaplari.begin());
        return c;
    };
    // Qualified because the plain name would find this member function.
    ui_hooks::kur(k);
}

} // namespace ui_hooks
