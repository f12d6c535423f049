/*
 * Gives a finished sales window its keyboard use: Enter moves through the input line, the line
 * list takes arrow, edit and delete keys, and a table binds the window's shortcuts. The actions go
 * through the window's own methods, so its checks and messages apply as they do for the buttons.
 * Removed lines, whether deleted by key or by button, go onto one shared stack from which Ctrl+Z
 * takes the latest.
 */
#include "sales/ui/satis_kisayollari.h"
#include "common/ui/kisayollar.h"
#include "sales/ui/satis_penceresi.h"
#include "stock/ui/stok_secici.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <memory>
#include <optional>

using satis::Satir;

namespace {

// A removed line and where it stood, for Ctrl+Z in the list.
struct Silinen
{
    // A full copy, because the window erases its own line on deletion.
    Satir satir;
    int sira;
};

// Decides whether Escape has to ask before closing. A viewed or just saved sale has nothing to
// lose; otherwise lines in the list count, and so does a code, name or price typed but not yet
// added.
bool degisiklik_var(SatisPenceresi* w)
{
    if (w->goruntuleme_modunda() || w->kayit_sonrasi())
        return false;
    if (!w->satirlar().empty())
        return true;
    for (QLineEdit* e : {w->g_kod_alani(), w->g_ad_alani(), w->g_fiyat_alani()})
        if (!e->text().trimmed().isEmpty())
            return true;
    return false;
}

void stok_bul_suzerek(SatisPenceresi* w)
{
    if (w->goruntuleme_modunda())
        return;
    auto* secici = new StokSecici(w);
    QObject::connect(secici, &StokSecici::stokSecildi, w, [w](const Json& kayit) {
        w->stok_secildi(kayit);
        // The picked card fills code, name, unit and price: the quantity comes next.
        w->activateWindow();
        w->g_miktar_alani()->setFocus();
    });
    // The picker takes over the code typed so far before it opens, so the user goes on from that
    // text.
    secici->aranmis_ac(w->g_kod_alani()->text());
    secici->ac();
}

// ekle() returns nothing, so success is read from the list: one line more than before means it was
// added. The disabled button stands for view mode, which a key press would otherwise bypass.
void satir_ekle_ve_don(SatisPenceresi* w)
{
    if (!w->ekle_dugmesi()->isEnabled())
        return;
    const size_t once = w->satirlar().size();
    w->ekle();
    if (w->satirlar().size() > once)
        w->g_kod_alani()->setFocus(); // a new line starts; a refused one keeps the focus for correction
}

} // namespace

// To be called once per window and after its widgets are built: the fields are used at once, and a
// second call would connect everything twice.
void satis_kisayollarini_kur(SatisPenceresi* w)
{
    QScrollArea* liste = w->liste_alani();
    liste->setFocusPolicy(Qt::StrongFocus);
    liste->setAccessibleName(QStringLiteral("Satış Listesi"));
    // Shared by the handlers below, which outlive this function; it is freed with the last of
    // them.
    auto silinenler = std::make_shared<std::vector<Silinen>>();

    // Enter moves along the input line; on its last field it adds the line and starts the next.
    QWidget* sira[] = {w->g_kod_alani(), w->g_ad_alani(),     w->g_birim_secimi(), w->g_fiyat_alani(), w->g_en_alani(),
                       w->g_boy_alani(), w->g_miktar_alani(), w->g_kdv_alani(),    w->g_durum_secimi()};
    // Stops before the last field, whose Enter adds the line through the table below. A combo box
    // reports Enter through its line edit and is passed over if it has none.
    for (size_t i = 0; i + 1 < std::size(sira); ++i) {
        QLineEdit* e = qobject_cast<QLineEdit*>(sira[i]);
        if (!e)
            if (auto* k = qobject_cast<QComboBox*>(sira[i]))
                e = k->lineEdit();
        if (e) {
            QWidget* sonraki = sira[i + 1];
            QObject::connect(e, &QLineEdit::returnPressed, w, [sonraki] { sonraki->setFocus(Qt::TabFocusReason); });
        }
    }
    for (QLineEdit* e : {w->g_fiyat_alani(), w->odenen_alani()})
        odakta_tumunu_sec(e);
    // Fields that are only shown stay out of the Tab order (a click still reaches them to copy).
    for (QLineEdit* e : {w->kod_alani(), w->grup_alani(), w->unvan_alani(), w->g_tutar_alani(), w->toplam_alani(),
                         w->kdv_toplam_alani(), w->genel_toplam_alani()})
        e->setFocusPolicy(Qt::ClickFocus);

    auto secili_sil = [w, silinenler] {
        const int s = w->secili();
        if (w->goruntuleme_modunda() || s < 0 || s >= int(w->satirlar().size()))
            return;
        silinenler->push_back({w->satirlar()[size_t(s)], s});
        w->secileni_sil();
        // The selection stays at the same place so that several lines can be deleted in a row:
        // after removing index 4 of five lines, min(4, 3) selects the new last one.
        if (!w->satirlar().empty())
            w->satir_sec(std::min(s, int(w->satirlar().size()) - 1));
    };
    // A line removed with "Seçileni Sil" comes back with Ctrl+Z as well: the line is noted when the
    // button goes down, and kept once the window's own handler has removed it.
    struct Basilan
    {
        Silinen silinen;
        size_t boyut;
    };
    auto basilan = std::make_shared<std::optional<Basilan>>();
    // Pressing notes the line while it still exists. If the button is released elsewhere no click
    // follows, and the next press replaces the note.
    QObject::connect(w->sil_dugmesi(), &QPushButton::pressed, w, [w, basilan] {
        const int s = w->secili();
        basilan->reset();
        if (s >= 0 && s < int(w->satirlar().size()))
            *basilan = Basilan{{w->satirlar()[size_t(s)], s}, w->satirlar().size()};
    });
    // Qt calls slots in the order they were connected, and the window connected its own first, so
    // the line is already gone here. Noted with 4 lines and now 3: 3 + 1 equals 4 and the line is
    // kept for undo; any other count means nothing was removed.
    QObject::connect(w->sil_dugmesi(), &QPushButton::clicked, w, [w, basilan, silinenler] {
        if (*basilan && w->satirlar().size() + 1 == (*basilan)->boyut)
            silinenler->push_back((*basilan)->silinen);
        basilan->reset();
    });
    auto geri_al = [w, silinenler] {
        if (w->goruntuleme_modunda() || silinenler->empty())
            return;
        const Silinen s = silinenler->back();
        silinenler->pop_back();
        std::vector<Satir> v = w->satirlar();
        // The list may have become shorter since: a line noted at index 5 goes to the end of a
        // list of three, index 3, which insert accepts.
        const int yer = std::clamp(s.sira, 0, int(v.size()));
        v.insert(v.begin() + yer, s.satir);
        // hazir_satis replaces description and quote number too, so the current ones are passed
        // back in to survive the undo.
        w->hazir_satis(v, w->aciklama_alani()->text(), w->teklif_no());
        w->satir_sec(yer);
    };
    auto kaydet = [w] {
        if (!w->kayit_sonrasi())
            w->islemi_kaydet();
    };
    auto kaydet_ve_fis = [w] {
        if (!w->kayit_sonrasi())
            w->islemi_kaydet();
        // Asked again after saving: a refused or cancelled save leaves the window in its unsaved
        // state, and no slip is opened.
        if (w->kayit_sonrasi())
            w->yazdir();
    };
    auto yazdir = [w] {
        if (w->kayit_sonrasi())
            w->yazdir();
    };
    auto komsu = [w](int adim) {
        return [w, adim] {
            const int n = int(w->satirlar().size());
            if (n == 0)
                return;
            // Without a selection, down starts at the first line and up at the last. Otherwise the
            // step stops at the ends: from index 3 of four lines, down stays at 3.
            const int s = w->secili() < 0 ? (adim > 0 ? 0 : n - 1) : std::clamp(w->secili() + adim, 0, n - 1);
            w->satir_sec(s);
            if (QLabel* h = w->hucre(s, 0))
                w->liste_alani()->ensureWidgetVisible(h);
        };
    };

    // Entries with a widget at the end belong to that widget, which is why Return can stand here
    // twice: on the VAT status box it adds the line, in the list it edits the selected one.
    kisayollari_kur(
        w, {
               {QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("İşlemi Kaydet"), kaydet},
               {QKeySequence(Qt::CTRL | Qt::Key_Return), QStringLiteral("Kaydet ve Fişi Göster"), kaydet_ve_fis},
               {QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Yazdır"), yazdir},
               {QKeySequence(Qt::Key_F5), QStringLiteral("Yeni Belge No"),
                [w] {
                    if (!w->goruntuleme_modunda())
                        w->belge_no_al();
                }},
               {QKeySequence(Qt::ALT | Qt::Key_O), QStringLiteral("Ödenen Tutar"), odakla(w->odenen_alani())},
               {QKeySequence(Qt::Key_Insert), QStringLiteral("Yeni Satır"),
                [w] {
                    if (!w->goruntuleme_modunda())
                        w->g_kod_alani()->setFocus(Qt::ShortcutFocusReason);
                }},
               {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [w] { sorarak_kapat(w, degisiklik_var(w)); }},
               {QKeySequence(Qt::Key_F2), QStringLiteral("Stok Bul"), [w] { stok_bul_suzerek(w); }, w->g_kod_alani()},
               {QKeySequence(Qt::Key_Return), QStringLiteral("Satırı Ekle"), [w] { satir_ekle_ve_don(w); },
                w->g_durum_secimi()},
               {QKeySequence(Qt::Key_Up), QStringLiteral("Önceki Satır"), komsu(-1), liste},
               {QKeySequence(Qt::Key_Down), QStringLiteral("Sonraki Satır"), komsu(1), liste},
               {QKeySequence(Qt::Key_Return), QStringLiteral("Satırı Düzenle"), [w] { w->secileni_duzenle(); }, liste},
               {QKeySequence(Qt::CTRL | Qt::Key_Delete), QStringLiteral("Satırı Sil"), secili_sil, liste},
               {QKeySequence(Qt::CTRL | Qt::Key_Z), QStringLiteral("Silinen Satırı Geri Getir"), geri_al, liste},
           });
    // The work starts at the stock code of the input line.
    w->g_kod_alani()->setFocus(Qt::OtherFocusReason);
}
