/*
 * Shows a modal window that takes a payment from one account, either as a new collection or as a
 * stored one opened for editing, which can also be cancelled. The constructor builds the fields
 * and buttons, fills them from the store and then keeps a snapshot of the fields; saving and
 * printing compare against that snapshot to see whether the user changed anything. A successful
 * save switches the buttons from saving to receipt and OK. The receipt window itself is opened
 * through a function registered from outside, held in one shared place.
 */
#include "accounts/ui/tahsilat_penceresi.h"
#include "accounts/cari_deposu.h"
#include "accounts/tahsilat.h"
#include "accounts/ui/cari_kisayollari.h"
#include "accounts/vade_verisi.h"
#include "common/money.h"
#include "common/saat.h"
#include "common/ui/alan_etiketi.h"
#include "common/ui/bozuk_dosya_sorusu.h"
#include "common/ui/tarih_alani.h"
#include "common/ui/yetki_denetimi.h"
#include "common/ui_hooks.h"
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <limits>

namespace {

// The local static is created at the first call, so an opener can be registered at any point of
// the start-up. It is handed out by reference because makbuz_acici_kur assigns through it; until
// then it is empty, which makbuz_olustur_ve_yazdir tests for.
MakbuzAcici& makbuz_acici()
{
    static MakbuzAcici acici;
    return acici;
}

// Takes the parent before the buddy, the reverse of alan_etiketi; both are widgets, so take care
// with the order when changing a call. Labels of plain display values pass no buddy.
QLabel* etiket(const QString& metin, QWidget* p, QWidget* buddy = nullptr)
{
    QLabel* l = alan_etiketi(metin, buddy, p);
    l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return l;
}

} // namespace

// Replaces whatever opener was registered before, for all windows of the process, including one
// already open, since the opener is looked up at each click.
void makbuz_acici_kur(MakbuzAcici acici)
{
    makbuz_acici() = std::move(acici);
}

// The order of the steps matters: the fields and buttons must exist before acilan_tahsilati_doldur
// writes to them, and the visibility of the closed sale and the snapshot depend on what it filled
// in.
TahsilatPenceresi::TahsilatPenceresi(QWidget* sahip, const QString& klasor, const QString& kod, const QString& grup,
                                     const QString& unvan, const QString& belge_no)
    : QDialog(sahip), m_klasor(klasor), m_kod(kod), m_grup(grup), m_unvan(unvan), m_acilan_no(belge_no)
{
    setWindowTitle(QStringLiteral("TAHSİLAT İŞLEMİ"));
    setModal(true);
    setFixedSize(380, 325);
    setObjectName(QStringLiteral("tahsilat_penceresi"));
    setStyleSheet(QStringLiteral("#tahsilat_penceresi { background: #99FFFF; }"));

    auto* dikey = new QVBoxLayout(this);
    dikey->setContentsMargins(0, 0, 0, 6);
    dikey->setSpacing(4);

    auto* bant = new QLabel(QStringLiteral("TAHSİLAT İŞLEMİ"), this);
    bant->setAlignment(Qt::AlignCenter);
    bant->setStyleSheet(QStringLiteral("background: #007ACC; color: white; font-weight: bold; padding: 6px;"));
    dikey->addWidget(bant);

    auto* izgara = new QGridLayout;
    izgara->setContentsMargins(10, 2, 10, 2);
    izgara->setVerticalSpacing(3);
    dikey->addLayout(izgara);

    const int satir = hesap_bilgilerini_kur(izgara);
    QLabel* kapatilan_e = islem_alanlarini_kur(izgara, satir);
    dugmeleri_kur(dikey);

    acilan_tahsilati_doldur();
    // The list starts with a blank entry, so a count of 1 means there is no sale to offer: the row
    // is hidden and the height stays 325. With one open sale the count is 2 and the window grows
    // to 352. Counted after the filling, which may add the stored collection's own sale.
    const bool kapatilan_var = m_kapatilan->count() > 1;
    kapatilan_e->setVisible(kapatilan_var);
    m_kapatilan->setVisible(kapatilan_var);
    if (kapatilan_var)
        setFixedSize(380, 352);
    // Taken after the filling, so the stored values are the baseline; taken earlier, an untouched
    // stored collection would look changed.
    m_acilan_alanlar = alanlar();
    m_tutar->setFocus();
    m_tutar->selectAll();
    tahsilat_kisayollari(this);
}

// The account's code, group, title and balance above a rule; returns the next row.
int TahsilatPenceresi::hesap_bilgilerini_kur(QGridLayout* izgara)
{
    // Advanced by the last widget of each row: the four values take rows 0 to 3, the rule takes
    // row 4, and 5 is returned as the first row for islem_alanlarini_kur.
    int satir = 0;
    auto* kod_deger = new QLabel(m_kod, this);
    kod_deger->setStyleSheet(QStringLiteral("font-weight: bold; color: #00008B;"));
    izgara->addWidget(etiket(QStringLiteral("Cari Kodu:"), this), satir, 0);
    izgara->addWidget(kod_deger, satir++, 1, 1, 2);
    izgara->addWidget(etiket(QStringLiteral("Grubu:"), this), satir, 0);
    izgara->addWidget(new QLabel(m_grup, this), satir++, 1, 1, 2);
    izgara->addWidget(etiket(QStringLiteral("Ünvanı:"), this), satir, 0);
    izgara->addWidget(new QLabel(m_unvan, this), satir++, 1, 1, 2);
    // Left empty here; acilan_tahsilati_doldur sets the balance, and a save replaces it.
    m_bakiye = new QLabel(this);
    izgara->addWidget(etiket(QStringLiteral("Hesap Bakiyesi:"), this), satir, 0);
    izgara->addWidget(m_bakiye, satir++, 1, 1, 2);

    auto* cizgi = new QFrame(this);
    cizgi->setFrameShape(QFrame::HLine);
    cizgi->setStyleSheet(QStringLiteral("color: grey;"));
    izgara->addWidget(cizgi, satir++, 0, 1, 3);
    return satir;
}

// The collection's fields from row `satir` on; returns the label of the closed sale, shown with it.
QLabel* TahsilatPenceresi::islem_alanlarini_kur(QGridLayout* izgara, int satir)
{
    // Read once so that date and time belong to the same moment.
    const QDateTime simdi = saat::simdi();
    m_tarih = new TarihAlani(simdi.date(), this);
    m_tarih->setCalendarPopup(true);
    m_tarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_tarih->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    m_tarih->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
    m_saat = new QTimeEdit(simdi.time(), this);
    m_saat->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_saat->setAccessibleName(QStringLiteral("İşlem Saati:"));
    izgara->addWidget(etiket(QStringLiteral("İşlem Tarihi:"), this, m_tarih), satir, 0);
    izgara->addWidget(m_tarih, satir, 1);
    izgara->addWidget(m_saat, satir++, 2);

    // A provisional text, replaced when acilan_tahsilati_doldur loads a stored collection or gets
    // a new number.
    m_no = new QLineEdit(QStringLiteral("T-00001"), this);
    m_yenile = new QPushButton(QStringLiteral("↻"), this);
    m_yenile->setAccessibleName(QStringLiteral("Yeni Makbuz No"));
    m_yenile->setAutoDefault(false);
    m_yenile->setFixedWidth(32);
    izgara->addWidget(etiket(QStringLiteral("Makbuz No:"), this, m_no), satir, 0);
    izgara->addWidget(m_no, satir, 1);
    izgara->addWidget(m_yenile, satir++, 2, Qt::AlignLeft);
    connect(m_yenile, &QPushButton::clicked, this, &TahsilatPenceresi::generate_belge_no);

    m_sekil = new QComboBox(this);
    m_sekil->setEditable(true);
    // A typed payment kind is used as it is; it does not join the list of kinds.
    m_sekil->setInsertPolicy(QComboBox::NoInsert);
    m_sekil->addItems({QStringLiteral("Nakit"), QStringLiteral("Açık Hesap"), QStringLiteral("Kredi Kartı"),
                       QStringLiteral("Banka Havalesi")});
    m_sekil->setCurrentIndex(0);
    izgara->addWidget(etiket(QStringLiteral("Tahsilat Şekli:"), this, m_sekil), satir, 0);
    izgara->addWidget(m_sekil, satir++, 1, 1, 2);

    m_tutar = new QLineEdit(QStringLiteral("0,00"), this);
    izgara->addWidget(etiket(QStringLiteral("Tahsilat Tutarı:"), this, m_tutar), satir, 0);
    izgara->addWidget(m_tutar, satir, 1);
    izgara->addWidget(new QLabel(QStringLiteral("TL"), this), satir++, 2);

    m_aciklama = new QLineEdit(this);
    // The default limit of 32767 characters would cut a longer stored text on the next save.
    for (QLineEdit* e : {m_no, m_aciklama})
        e->setMaxLength(std::numeric_limits<int>::max());
    izgara->addWidget(etiket(QStringLiteral("Açıklama:"), this, m_aciklama), satir, 0);
    izgara->addWidget(m_aciklama, satir++, 1, 1, 2);
    // The sale the collection pays, offered only when the account has open sales.
    m_kapatilan = new QComboBox(this);
    // The blank first entry stands for no sale: its data is an empty string, which is also what
    // the save passes on while the row is hidden.
    m_kapatilan->addItem(QString(), QString());
    // The visible text is a description, the item data the bare document number; saving and
    // findData work with the data. The open sales are read once, when the window is built.
    for (const vade::Kalem& s : vade::acik_satislar(m_klasor, m_kod, saat::bugun()))
        m_kapatilan->addItem(vade::acik_satis_metni(s), QString::fromStdString(s.belge_no));
    QLabel* kapatilan_e = etiket(QStringLiteral("Kapatılan Satış:"), this, m_kapatilan);
    izgara->addWidget(kapatilan_e, satir, 0);
    izgara->addWidget(m_kapatilan, satir++, 1, 1, 2);
    izgara->setColumnStretch(1, 1);
    return kapatilan_e;
}

// The button bar: cancel at the left; save, receipt and OK at the right.
void TahsilatPenceresi::dugmeleri_kur(QVBoxLayout* dikey)
{
    dikey->addStretch(1);
    auto* cubuk = new QHBoxLayout;
    cubuk->setContentsMargins(10, 0, 10, 0);
    m_iptal = new QPushButton(QStringLiteral("❌ İptal Et"), this);
    m_kaydet = new QPushButton(QStringLiteral("✔ Kaydet"), this);
    m_makbuz = new QPushButton(QStringLiteral("🖨 Makbuz"), this);
    m_tamam = new QPushButton(QStringLiteral("✔ TAMAM"), this);
    // With auto-default off, Enter in a field goes to the one button set as default: save at
    // first, OK after kaydedildi_goster.
    for (QPushButton* b : {m_iptal, m_kaydet, m_makbuz, m_tamam})
        b->setAutoDefault(false);
    cubuk->addWidget(m_iptal);
    cubuk->addStretch(1);
    cubuk->addWidget(m_kaydet);
    cubuk->addWidget(m_makbuz);
    cubuk->addWidget(m_tamam);
    dikey->addLayout(cubuk);
    m_iptal->setVisible(duzenleme());
    // Hidden here and shown later, the receipt button also by acilan_tahsilati_doldur, so this
    // method has to run before that one.
    m_makbuz->hide();
    m_tamam->hide();
    m_kaydet->setDefault(true);
    connect(m_kaydet, &QPushButton::clicked, this, &TahsilatPenceresi::kaydet_butonuna_bas);
    connect(m_iptal, &QPushButton::clicked, this, &TahsilatPenceresi::iptal_et);
    yetki_ui::uygula(m_iptal, yetki::Hak::KayitDuzeltIptal);
    connect(m_makbuz, &QPushButton::clicked, this, &TahsilatPenceresi::makbuz_olustur_ve_yazdir);
    connect(m_tamam, &QPushButton::clicked, this, &QDialog::accept);
}

// The stored collection being edited in the fields; a new one gets the next free number.
void TahsilatPenceresi::acilan_tahsilati_doldur()
{
    // If the stored collection is not found, m_kayitli is not set here, and with it the shortcut
    // for an unchanged save and the early receipt button stay off.
    if (duzenleme()) {
        m_bakiye->setText(cari::bakiye_metni(cari::hesap_bakiyesi_hesapla(m_klasor, m_kod)));
        if (const auto d = cari::tahsilat_duzenleme_yukle(m_klasor, m_kod, m_acilan_no)) {
            // Date and time are optional one by one; a missing one leaves its field at the moment
            // of opening.
            if (d->tarih)
                m_tarih->setDate(*d->tarih);
            if (d->saat)
                m_saat->setTime(*d->saat);
            // The stored date is also kept as text, so a save with untouched fields can hand it
            // back exactly instead of rebuilding it from what the fields display.
            m_kayitli_tarih = d->tarih_metni;
            m_kayitli = true;
            // A stored collection's receipt can be printed as it is, without saving it again.
            m_makbuz->show();
            m_no->setText(d->belge_no);
            // The combo box is editable, so a stored kind that is not among the four listed ones
            // still appears.
            m_sekil->setCurrentText(d->odeme_sekli);
            m_tutar->setText(d->tutar);
            m_aciklama->setText(d->aciklama);
            if (!d->kapatilan_belge.isEmpty()) {
                // The linked sale may be absent from the open ones, for example because this very
                // collection settled it. findData then gives -1, the number is added as its own
                // entry, and the next lookup finds it; without this the link would be lost on the
                // next save.
                if (m_kapatilan->findData(d->kapatilan_belge) < 0)
                    m_kapatilan->addItem(d->kapatilan_belge, d->kapatilan_belge);
                m_kapatilan->setCurrentIndex(m_kapatilan->findData(d->kapatilan_belge));
            }
        }
    } else {
        // A new collection never starts on a number that the counter has already handed out; the
        // movements are read once for the balance and the number.
        const cari::TahsilatAcilisi a = cari::tahsilat_acilisi(m_klasor, m_kod);
        m_bakiye->setText(cari::bakiye_metni(a.bakiye));
        m_no->setText(a.no);
    }
}

// A failure leaves the number in the field as it was. In an edited collection a number that
// differs from m_acilan_no makes the save check it like that of a new one.
void TahsilatPenceresi::generate_belge_no()
{
    const depo::Deger<QString> no = cari::generate_belge_no(m_klasor);
    if (no.ok())
        m_no->setText(no.deger);
    else
        ui_hooks::goster(this, no.sonuc);
}

// Copies the texts as typed, without trimming or parsing, so a snapshot can be taken even while
// the amount is not readable. The opening, the save and the receipt each take one this way.
cari::TahsilatDuzenleme TahsilatPenceresi::alanlar() const
{
    cari::TahsilatDuzenleme a;
    a.tarih = m_tarih->date();
    a.saat = m_saat->time();
    a.belge_no = m_no->text();
    a.odeme_sekli = m_sekil->currentText();
    a.tutar = m_tutar->text();
    a.aciklama = m_aciklama->text();
    return a;
}

// Reached after a write and also after an unchanged stored collection was confirmed. Setting
// m_kaydedildi makes further calls of kaydet_butonuna_bas return at once and lets the receipt skip
// its check for unsaved changes.
void TahsilatPenceresi::kaydedildi_goster()
{
    m_kaydedildi = true;
    m_kaydet->setDefault(false);
    m_kaydet->hide();
    m_makbuz->show();
    m_tamam->show();
    m_tamam->setDefault(true);
}

// Runs from the cheapest test to the write: already saved, unchanged, amount, number, then the
// store. Each refusal returns with the fields untouched and the save button still active, so the
// user can correct and try again.
void TahsilatPenceresi::kaydet_butonuna_bas()
{
    if (m_kaydedildi)
        return;
    const cari::TahsilatDuzenleme simdiki = alanlar();
    // A stored collection saved again unchanged keeps its date and bytes: nothing is written.
    if (m_kayitli && cari::tahsilat_degismedi(m_acilan_alanlar, simdiki)) {
        kaydedildi_goster();
        return;
    }
    const cari::TutarDenetimi tutar = cari::tahsilat_tutari_denetle(m_tutar->text());
    if (!tutar.tutar) {
        if (tutar.baslik == QLatin1String("Hata"))
            ui_hooks::hata(this, tutar.baslik, tutar.metin);
        else
            ui_hooks::uyari(this, tutar.baslik, tutar.metin);
        return;
    }
    const QString no = m_no->text();
    // Trimming serves only this test; the number goes to the store as typed.
    if (no.trimmed().isEmpty()) {
        ui_hooks::uyari(this, QStringLiteral("Uyarı"), QStringLiteral("Makbuz No boş olamaz."));
        return;
    }
    cari::TahsilatGirdisi g;
    g.cari_kodu = m_kod;
    g.grup = m_grup;
    g.unvan = m_unvan;
    g.odeme_sekli = m_sekil->currentText();
    g.belge_no = no;
    g.aciklama = m_aciklama->text();
    g.kapatilan_belge = m_kapatilan->currentData().toString();
    g.tutar = *tutar.tutar;
    // The date and time as the fields show them. Untouched, a stored collection keeps its stored
    // date and a new one gets the moment of saving.
    const bool tarih_ayni = simdiki.tarih == m_acilan_alanlar.tarih && simdiki.saat == m_acilan_alanlar.saat;
    // Fills one of two members: the stored text for an untouched stored collection, otherwise a
    // time, which is the clock for an untouched new one and the fields once either was changed.
    // Kept as a lambda because it runs again before a replacing save.
    auto zaman_ata = [&] {
        if (m_kayitli && tarih_ayni)
            g.tarih_metni = m_kayitli_tarih;
        else
            g.zaman = tarih_ayni ? saat::simdi() : QDateTime(m_tarih->date(), m_saat->time());
    };
    zaman_ata();
    // A number the window was not opened with is checked in the same read as the save: another
    // account's number is refused, this account's is replaced only when the user says so.
    const bool yeni_numara = !duzenleme() || no != m_acilan_no;
    // The last argument is the permission to replace; the first attempt goes without it, so an
    // existing number is reported back instead of being overwritten.
    cari::TahsilatKaydi r = cari::tahsilat_kaydet(m_klasor, g, yeni_numara, false);
    // After a recovery the same request is repeated, still without permission to replace.
    if (ui_hooks::bozuk_dosyayi_kurtar(this, r.sonuc.bozuk_dosya))
        r = cari::tahsilat_kaydet(m_klasor, g, yeni_numara, false);
    // Settles a number that is already taken. Say this account already has T-00012: pass 0 asks,
    // and on yes saves with permission; pass 1 sees that it was written and leaves. The second
    // pass also catches a number that another account took while the question was open. A failed
    // save skips the loop and is reported below it.
    for (int deneme = 0; r.sonuc.ok() && yeni_numara && deneme < 2; ++deneme) {
        if (r.no == cari::NoDurumu::BaskaHesaptaVar) {
            ui_hooks::uyari(this, QStringLiteral("Uyarı"),
                            QStringLiteral("'%1' numaralı makbuz başka bir caride (%2) kullanılıyor.\n"
                                           "Lütfen başka bir makbuz numarası girin veya ↻ ile yeni numara alın.")
                                .arg(no, r.baska_kod));
            return;
        }
        // Either the number was free or the replacement has been written: nothing is left to ask.
        if (r.no != cari::NoDurumu::HesaptaVar || r.yazildi)
            break;
        if (!ui_hooks::soru_hayir_varsayilan(
                this, QStringLiteral("Soru"),
                QStringLiteral("Bu caride '%1' numaralı bir tahsilat zaten var.\n"
                               "Kaydederseniz önceki tahsilatın yerine geçecek. Devam edilsin mi?")
                    .arg(no)))
            return;
        // The question may have stood open for a while: a new collection opened at 10:00 and
        // confirmed at 10:05 is stored with 10:05.
        zaman_ata();
        r = cari::tahsilat_kaydet(m_klasor, g, yeni_numara, true);
    }
    const IslemSonucu& s = r.sonuc;
    if (!s.ok()) {
        ui_hooks::hata(this, QStringLiteral("Hata"), QStringLiteral("Tahsilat kaydedilemedi:\n") + s.metin);
        return;
    }
    // The save succeeded here; this only tells the user where the copy of the unreadable file is,
    // and the window goes on to its saved state.
    if (!s.bozuk_kopya.isEmpty())
        ui_hooks::uyari(this, QStringLiteral("Uyarı"),
                        QStringLiteral("Hareket dosyası okunamadığı için bir kopyası saklandı:\n") + s.bozuk_kopya);
    // The balance comes with the save's result, so the movements need not be read again for it.
    m_bakiye->setText(cari::bakiye_metni(r.bakiye_sonra));
    kaydedildi_goster();
}

// Asks the user first and for the permission second, so a declined question never leads to the
// permission step. The reason gathered there goes along with the cancellation.
void TahsilatPenceresi::iptal_et()
{
    if (!duzenleme())
        return;
    if (!ui_hooks::soru(this, QStringLiteral("İptal"),
                        QStringLiteral("Bu tahsilatı iptal etmek istediğinize emin misiniz?")))
        return;
    yetki_ui::Onay onay;
    if (!yetki_ui::izin_al(this, m_klasor, yetki::Hak::KayitDuzeltIptal, true, &onay))
        return;
    // Tells a real removal from a call that succeeded but found nothing; s.ok() alone does not
    // show the difference.
    bool kaldirildi = false;
    // Uses the number the window was opened with, not the field, which the user may have edited
    // without saving.
    IslemSonucu s = cari::tahsilat_iptal(m_klasor, m_kod, m_acilan_no, onay.neden, &kaldirildi, true);
    if (ui_hooks::bozuk_dosyayi_kurtar(this, s.bozuk_dosya))
        s = cari::tahsilat_iptal(m_klasor, m_kod, m_acilan_no, onay.neden, &kaldirildi, true);
    if (!s.ok()) {
        ui_hooks::hata(this, QStringLiteral("Hata"), QStringLiteral("Tahsilat iptal edilemedi:\n") + s.metin);
        return;
    }
    // Nothing stored to cancel any more (removed meanwhile): the window stays as it is.
    if (kaldirildi)
        accept();
}

// Checks in turn that an opener is registered, that a stored collection has no unsaved edits and
// that the amount can be read, then hands over the account, the balance text and the number.
void TahsilatPenceresi::makbuz_olustur_ve_yazdir()
{
    const MakbuzAcici& acici = makbuz_acici();
    if (!acici) {
        ui_hooks::hata(this, QStringLiteral("Makbuz Hatası"),
                       QStringLiteral("Makbuz penceresi modülü bulunamadı:\n"
                                      "Makbuz penceresi bu sürümde henüz kullanılamıyor."));
        return;
    }
    // The receipt is drawn from the stored collection: changes not saved yet would not be on it.
    if (!m_kaydedildi && m_kayitli && !cari::tahsilat_degismedi(m_acilan_alanlar, alanlar())) {
        ui_hooks::uyari(this, QStringLiteral("Makbuz"),
                        QStringLiteral("Değişiklikler henüz kaydedilmedi; makbuz kayıtlı tahsilatı gösterir.\n"
                                       "Makbuzda görünmeleri için önce kaydedin."));
        return;
    }
    const QString no = m_no->text().trimmed();
    // Only a test of readability: the parsed amount is not passed to the opener.
    if (!money::tutar_oku_okunamazsa_bos(m_tutar->text())) {
        ui_hooks::hata(this, QStringLiteral("Makbuz Hatası"), QStringLiteral("Tutar okunamadı:\n") + m_tutar->text());
        return;
    }
    const IslemSonucu s = acici(this, m_kod, m_grup, m_unvan, m_bakiye->text(), no);
    if (!s.ok())
        ui_hooks::hata(this, QStringLiteral("Makbuz Hatası"),
                       QStringLiteral("Makbuz penceresi açılamadı:\n") + s.metin);
}

// Blocks until the window closes, since exec() runs its own event loop; that is why the dialog can
// live on the stack. No result is returned, so a caller that shows the movements has to reload
// them afterwards, whether or not something was saved.
void tahsilat_penceresi_ac(QWidget* sahip, const QString& klasor, const QString& kod, const QString& grup,
                           const QString& unvan, const QString& belge_no)
{
    TahsilatPenceresi p(sahip, klasor, kod, grup, unvan, belge_no);
    // Centres the window over its owner. For an owner at 100,100 sized 1000 x 700 the centre is
    // 599,449; the centre of a 380 x 325 window is 189,162, so it moves to 410,287.
    if (sahip)
        p.move(sahip->geometry().center() - p.rect().center());
    // A zero timer fires only once exec() runs its event loop, when the window is being shown;
    // raising it before that would have no window to act on. Passing p as the context drops the
    // call if p is already gone.
    QTimer::singleShot(0, &p, [&p] {
        p.raise();
        p.activateWindow();
    });
    p.exec();
}
