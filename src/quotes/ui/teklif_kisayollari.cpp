/*
 * Binds keys of the quote list and the quote form to actions of those windows through
 * kisayollari_kur. The list's bindings hold no state of their own. The form's bindings share a
 * small block with the starting point for spotting unsaved changes and a stack of deleted lines,
 * so that a delete can be taken back and Escape can tell whether anything differs.
 */
#include "quotes/ui/teklif_kisayollari.h"
#include "common/ui/kisayollar.h"
#include "quotes/ui/teklif_formu_penceresi.h"
#include "quotes/ui/teklifler_penceresi.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <memory>

void teklifler_kisayollari(TekliflerPenceresi* w)
{
    kisayollari_kur(w, {
                           {QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("Ara"), odakla(w->arama())},
                           {QKeySequence(Qt::Key_F3), QStringLiteral("Ara"), odakla(w->arama())},
                           {QKeySequence(Qt::Key_F5), QStringLiteral("Yenile"), [w] { w->yenile(); }},
                           {QKeySequence(Qt::Key_Insert), QStringLiteral("Yeni Teklif"), [w] { w->yeni_teklif(); }},
                           {QKeySequence(Qt::Key_Return), QStringLiteral("Aç"), [w] { w->secileni_ac(); }, w->tablo()},
                           {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [w] { w->close(); }},
                       });
    w->tablo()->setAccessibleName(QStringLiteral("Teklif Listesi"));
    w->arama()->setFocus(Qt::OtherFocusReason);
}

void teklif_formu_kisayollari(TeklifFormu* w)
{
    QTableWidget* liste = w->satirlar_tablosu();
    if (liste->accessibleName().isEmpty())
        liste->setAccessibleName(QStringLiteral("Teklif Satırları"));
    // Held through a shared_ptr that the closures below copy, so it outlives this function and
    // goes away with the last of them.
    struct Durum
    {
        DegisiklikIzleyici alanlar;
        size_t satir_sayisi;
        // Row and copy of each deleted line, newest last.
        std::vector<std::pair<int, teklif::TeklifSatiri>> silinenler;
    };
    // The line count is read here, so the form must already hold its quote when this function is
    // called.
    auto d = std::make_shared<Durum>(Durum{DegisiklikIzleyici({w->no_alani(), w->tarih_alani(), w->gecerlilik_alani(),
                                                               w->cari_secimi(), w->musteri_alani(), w->not_alani()}),
                                           w->teklif().satirlar.size(),
                                           {}});
    // A saved quote is the new starting point.
    QObject::connect(w, &TeklifFormu::degisti, w, [w, d] {
        d->alanlar.yenile();
        d->satir_sayisi = w->teklif().satirlar.size();
    });
    auto sil = [w, d] {
        const int r = w->satirlar_tablosu()->currentRow();
        // currentRow() is -1 when no row is current.
        if (r < 0 || r >= int(w->teklif().satirlar.size()))
            return;
        // The copy has to be taken before satiri_sil(), while the index still refers to this line.
        d->silinenler.push_back({r, w->teklif().satirlar[size_t(r)]});
        w->satiri_sil();
        // Keeps the selection at the same place, or on the new last row: deleting row 2 of three
        // leaves two lines, and min(2, 1) selects row 1.
        if (!w->teklif().satirlar.empty())
            w->satirlar_tablosu()->selectRow(std::min(r, int(w->teklif().satirlar.size()) - 1));
    };
    auto geri_al = [w, d] {
        if (d->silinenler.empty())
            return;
        // Newest first, because each row number fits the list as it was at that deletion. From A,
        // B, C, deleting row 1 twice stores (1, B) and (1, C); undoing gives A, C and then A, B,
        // C.
        const auto s = d->silinenler.back();
        d->silinenler.pop_back();
        w->satir_araya_koy(s.first, s.second);
    };
    kisayollari_kur(
        w, {
               {QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Kaydet"), [w] { w->kaydet(); }},
               {QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Yazdır"), [w] { w->yazdir(); }},
               {QKeySequence(Qt::Key_Insert), QStringLiteral("İş Satırı Ekle"), [w] { w->is_satiri_ekle(); }},
               {QKeySequence(Qt::Key_F2), QStringLiteral("Stok Satırı Ekle"), [w] { w->stok_satiri_ekle(); }, liste},
               {QKeySequence(Qt::Key_F2), QStringLiteral("Cari Listesi"), [w] { w->cari_secimi()->showPopup(); },
                w->cari_secimi()},
               {QKeySequence(Qt::Key_Return), QStringLiteral("Satırı Düzenle"), [w] { w->satiri_duzenle(); }, liste},
               {QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Satırı Sil"), sil, liste},
               {QKeySequence(Qt::CTRL | Qt::Key_Z), QStringLiteral("Silinen Satırı Geri Getir"), geri_al, liste},
               {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"),
                [w, d] { sorarak_kapat(w, d->alanlar.degisti() || d->satir_sayisi != w->teklif().satirlar.size()); }},
           });
}
