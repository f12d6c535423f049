#include "accounts/ui/cari_kisayollari.h"
#include "accounts/ui/cari_hesap_penceresi.h"
#include "accounts/ui/kasa_hareketi_penceresi.h"
#include "accounts/ui/tahsilat_penceresi.h"
#include "common/ui/kisayollar.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <memory>

void cari_hesap_kisayollari(CariHesapPenceresi* w)
{
    kisayollari_kur(
        w, {
               {QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("Ara"), odakla(w->arama_alani())},
               {QKeySequence(Qt::Key_F3), QStringLiteral("Ara"), odakla(w->arama_alani())},
               {QKeySequence(Qt::CTRL | Qt::Key_N), QStringLiteral("Cari Ekle"),
                dugmeye_bas(w, QStringLiteral("Cari Ekle"))},
               {QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Kaydet"), dugmeye_bas(w, QStringLiteral("Kaydet"))},
               {QKeySequence(Qt::Key_F4), QStringLiteral("Satış"), [w] { w->satis(); }},
               {QKeySequence(Qt::Key_F6), QStringLiteral("Tahsilat"), [w] { w->tahsilat(); }},
               {QKeySequence(Qt::Key_F9), QStringLiteral("Hesap Ekstresi"), [w] { w->hesap_ekstresi(); }},
           });
    // A list window starts at its search field.
    w->arama_alani()->setFocus(Qt::OtherFocusReason);
}

void tahsilat_kisayollari(TahsilatPenceresi* w)
{
    auto izleyici = std::make_shared<DegisiklikIzleyici>(std::vector<QWidget*>{
        w->tarih_alani(), w->saat_alani(), w->no_alani(), w->sekil_alani(), w->tutar_alani(), w->aciklama_alani()});
    // What is saved is no longer "typed": from then on only new typing asks.
    QObject::connect(w->kaydet_dugmesi(), &QPushButton::clicked, w, [w, izleyici] {
        if (w->kaydedildi())
            izleyici->yenile();
    });
    odakta_tumunu_sec(w->tutar_alani());
    kisayollari_kur(w, {
                           {QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Kaydet"),
                            dugmeye_bas(w, QStringLiteral("✔ Kaydet"))},
                           {QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Makbuz"),
                            dugmeye_bas(w, QStringLiteral("🖨 Makbuz"))},
                           {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"),
                            [w, izleyici] { sorarak_kapat(w, izleyici->degisti()); }},
                       });
}

void kasa_hareketi_kisayollari(KasaHareketiPenceresi* w)
{
    auto izleyici = std::make_shared<DegisiklikIzleyici>(std::vector<QWidget*>{
        w->tarih_alani(), w->saat_alani(), w->no_alani(), w->odeme_alani(), w->tutar_alani(), w->aciklama_alani()});
    QObject::connect(w->kaydet_dugmesi(), &QPushButton::clicked, w, [izleyici] { izleyici->yenile(); });
    odakta_tumunu_sec(w->tutar_alani());
    kisayollari_kur(w, {
                           {QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Kaydet"),
                            dugmeye_bas(w, QStringLiteral("✔ Kaydet"))},
                           {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"),
                            [w, izleyici] { sorarak_kapat(w, izleyici->degisti()); }},
                       });
}
