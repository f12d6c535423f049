/*
 * Edits the user list beside a read-only table of rights, changes the signed-in user's password,
 * and lists and verifies the audit trail. Both windows keep the data folder and load through it
 * again at each refresh. Selecting a user copies the row into the form and notes the name in
 * m_duzenlenen; saving passes that name along with the form, so an edit, a rename and a new user
 * take the same path, and the table is then rebuilt. The audit window turns its fields into a
 * filter, applies it to the whole trail and shows the result.
 */
#include "app/ui/kullanicilar_penceresi.h"
#include "common/denetim_izi.h"
#include "common/kullanicilar.h"
#include "common/ui/kisayollar.h"
#include "common/ui/tarih_alani.h"
#include "common/ui_hooks.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace KA = kullanicilar::anahtar;

namespace {

// A field that is absent or not a string yields an empty text, so an incomplete record shows a
// blank cell and get does not throw on a wrong type.
QString metin(const Json& k, const char* alan)
{
    const auto it = k.find(alan);
    return it != k.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// Table items are editable by default; clearing that flag leaves the cell selectable only. The
// caller must hand the item to setItem, which takes ownership.
QTableWidgetItem* hucre(const QString& s)
{
    auto* h = new QTableWidgetItem(s);
    h->setFlags(h->flags() & ~Qt::ItemIsEditable);
    return h;
}

// The field is created without a parent; it gets one through the form layout once that layout is
// part of a window.
QLineEdit* alan(QFormLayout* f, const QString& etiket)
{
    auto* e = new QLineEdit;
    e->setAccessibleName(etiket);
    f->addRow(etiket, e);
    return e;
}

} // namespace

KullanicilarPenceresi::KullanicilarPenceresi(const QString& klasor, QWidget* parent) : QDialog(parent), m_klasor(klasor)
{
    setWindowTitle(QStringLiteral("Kullanıcılar"));
    resize(760, 520);
    auto* dis = new QVBoxLayout(this);
    auto* sekmeler = new QTabWidget;
    dis->addWidget(sekmeler);

    auto* kullanici_sayfasi = new QWidget;
    auto* kd = new QHBoxLayout(kullanici_sayfasi);
    m_liste = new QTableWidget(0, 4);
    m_liste->setAccessibleName(QStringLiteral("Kullanıcılar"));
    m_liste->setHorizontalHeaderLabels(
        {QStringLiteral("Kullanıcı Adı"), QStringLiteral("Ad Soyad"), QStringLiteral("Rol"), QStringLiteral("Etkin")});
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setSelectionMode(QAbstractItemView::SingleSelection);
    m_liste->horizontalHeader()->setStretchLastSection(true);
    kd->addWidget(m_liste, 3);
    auto* sag = new QVBoxLayout;
    auto* form = new QFormLayout;
    m_ad = alan(form, QStringLiteral("Kullanıcı Adı:"));
    m_ad_soyad = alan(form, QStringLiteral("Ad Soyad:"));
    m_rol = new QComboBox;
    m_rol->addItems(yetki::roller());
    m_rol->setAccessibleName(QStringLiteral("Rol:"));
    form->addRow(QStringLiteral("Rol:"), m_rol);
    m_etkin = new QCheckBox(QStringLiteral("Etkin"));
    m_etkin->setChecked(true);
    form->addRow(QString(), m_etkin);
    m_parola = alan(form, QStringLiteral("Parola:"));
    m_parola->setEchoMode(QLineEdit::Password);
    m_parola->setPlaceholderText(QStringLiteral("boş: değişmez"));
    sag->addLayout(form);
    auto* yeni_d = new QPushButton(QStringLiteral("Yeni"));
    auto* kaydet_d = new QPushButton(QStringLiteral("Kaydet"));
    auto* sifre_d = new QPushButton(QStringLiteral("Şifre Değiştir"));
    sag->addWidget(yeni_d);
    sag->addWidget(kaydet_d);
    sag->addWidget(sifre_d);
    sag->addStretch(1);
    kd->addLayout(sag, 2);
    sekmeler->addTab(kullanici_sayfasi, QStringLiteral("Kullanıcılar"));

    // The roles table, read-only: as the program applies it.
    const auto& haklar = yetki::haklar();
    const QStringList roller = yetki::roller();
    m_roller = new QTableWidget(int(haklar.size()), roller.size());
    m_roller->setAccessibleName(QStringLiteral("Roller"));
    m_roller->setHorizontalHeaderLabels(roller);
    m_roller->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList satirlar;
    // Rows follow haklar and columns follow roller, the same order as the two header lists. Each
    // cell asks yetki::karar, so a new right or role appears here without a change to this loop.
    for (size_t i = 0; i < haklar.size(); ++i) {
        satirlar << yetki::hak_adi(haklar[i]);
        for (int r = 0; r < roller.size(); ++r)
            m_roller->setItem(int(i), r, hucre(yetki::karar_metni(yetki::karar(roller[r], haklar[i]))));
    }
    m_roller->setVerticalHeaderLabels(satirlar);
    sekmeler->addTab(m_roller, QStringLiteral("Roller"));

    auto* kapat = new QDialogButtonBox(QDialogButtonBox::Close);
    kapat->button(QDialogButtonBox::Close)->setText(QStringLiteral("Kapat"));
    dis->addWidget(kapat);

    // Close has the reject role in QDialogButtonBox, so a click on it arrives as rejected, not
    // accepted.
    connect(kapat, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_liste, &QTableWidget::itemSelectionChanged, this, &KullanicilarPenceresi::secileni_yukle);
    connect(yeni_d, &QPushButton::clicked, this, &KullanicilarPenceresi::yeni);
    connect(kaydet_d, &QPushButton::clicked, this, &KullanicilarPenceresi::kaydet);
    connect(sifre_d, &QPushButton::clicked, this, &KullanicilarPenceresi::sifre_degistir);
    // Only a user with the right edits others; everyone may change their own password.
    const bool yetkili = kullanicilar::izinli(yetki::Hak::Kullanicilar);
    // The list type is spelled out because the pointers have different classes and plain braces
    // could not deduce a common one. The password button is left out, so it stays enabled for
    // everyone.
    for (QWidget* w : std::initializer_list<QWidget*>{yeni_d, kaydet_d, m_ad, m_ad_soyad, m_rol, m_etkin, m_parola}) {
        w->setEnabled(yetkili);
        if (!yetkili)
            w->setToolTip(yetki::yetki_ipucu(yetki::Hak::Kullanicilar));
    }
    yenile();
    form_kisayollari(
        this,
        {{QKeySequence(Qt::CTRL | Qt::Key_N), QStringLiteral("Yeni"), dugmeye_bas(this, QStringLiteral("Yeni"))},
         {QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Kaydet"), dugmeye_bas(this, QStringLiteral("Kaydet"))}});
    // A user chosen in the list or a new empty card is what the form shows, not typing.
    connect(m_liste, &QTableWidget::itemSelectionChanged, this, [this] { form_kaydedildi(this); });
    // Slots run in connection order, so yeni has already emptied the form when this one runs; it
    // must stay below the earlier connections. The selection signal alone would not do:
    // clearSelection sends it before the fields are emptied, and sends none when nothing was
    // selected.
    connect(yeni_d, &QPushButton::clicked, this, [this] { form_kaydedildi(this); });
    m_liste->setFocus(Qt::OtherFocusReason);
}

void KullanicilarPenceresi::yenile()
{
    const Json liste = kullanicilar::yukle(m_klasor);
    // Dropping the rows also drops the selection, so after a refresh m_duzenlenen, not the table,
    // tells who is being edited.
    m_liste->setRowCount(0);
    for (const Json& k : liste) {
        if (!k.is_object())
            continue;
        // The row is counted from the table and not from the list, because skipped entries would
        // leave gaps: with a user, a stray number and another user, the users land in rows 0 and
        // 1.
        const int r = m_liste->rowCount();
        m_liste->insertRow(r);
        m_liste->setItem(r, 0, hucre(metin(k, KA::kullanici_adi)));
        m_liste->setItem(r, 1, hucre(metin(k, KA::ad_soyad)));
        m_liste->setItem(r, 2, hucre(metin(k, KA::rol)));
        // A record without this field counts as enabled. secileni_yukle compares with the same
        // "Evet", so the two texts have to change together.
        m_liste->setItem(r, 3, hucre(k.value(KA::etkin, true) ? QStringLiteral("Evet") : QStringLiteral("Hayır")));
    }
}

void KullanicilarPenceresi::secileni_yukle()
{
    const auto secili = m_liste->selectedItems();
    // Happens when yeni clears the selection or yenile removes the rows. Returning here leaves the
    // form as it is, which keeps the saved values visible after kaydet.
    if (secili.isEmpty())
        return;
    const int r = secili.first()->row();
    // The name as stored, kept apart from what is typed later: if ali is changed to veli in the
    // form, kaydet passes ali as the user being edited and veli as the new name.
    m_duzenlenen = m_liste->item(r, 0)->text();
    m_ad->setText(m_duzenlenen);
    m_ad_soyad->setText(m_liste->item(r, 1)->text());
    m_rol->setCurrentText(m_liste->item(r, 2)->text());
    m_etkin->setChecked(m_liste->item(r, 3)->text() == QStringLiteral("Evet"));
    // A password typed for the previously selected user must not be saved for this one; empty
    // leaves the password unchanged, as the placeholder says.
    m_parola->clear();
}

void KullanicilarPenceresi::yeni()
{
    m_liste->clearSelection();
    // From here the next kaydet passes an empty name and so adds a user instead of changing the
    // one last selected.
    m_duzenlenen.clear();
    m_ad->clear();
    m_ad_soyad->clear();
    m_rol->setCurrentText(QString::fromUtf8(yetki::TEZGAH));
    m_etkin->setChecked(true);
    m_parola->clear();
    m_ad->setFocus();
}

void KullanicilarPenceresi::kaydet()
{
    // Checked again against the role signed in now, because the constructor only disabled the
    // controls for the role of that moment and this method is public.
    const IslemSonucu izin = yetki::denetle(kullanicilar::oturum().rol, yetki::Hak::Kullanicilar);
    if (!izin.ok()) {
        ui_hooks::goster(this, izin);
        return;
    }
    const IslemSonucu r = kullanicilar::kaydet(m_klasor, m_duzenlenen, m_ad->text(), m_ad_soyad->text(),
                                               m_rol->currentText(), m_etkin->isChecked(), m_parola->text());
    // On failure nothing in the form is touched, the typed password included, so the user can
    // correct one field and try again.
    if (!r.ok()) {
        ui_hooks::goster(this, r);
        return;
    }
    m_parola->clear();
    // A second save must edit the same user. After adding ali, m_duzenlenen would still be empty
    // and the next "Kaydet" would be passed on as another new user; ad_duzelt brings the typed
    // name into the form compared from then on.
    m_duzenlenen = kullanicilar::ad_duzelt(m_ad->text());
    yenile();
}

void KullanicilarPenceresi::sifre_degistir()
{
    // Concerns the signed-in user, whichever row is selected in the list.
    kendi_sifresini_degistir(this, m_klasor);
}

// The dialog lives on the stack and exec blocks until it closes, which is why the handler below
// may capture the locals by reference. The layouts and fields are owned by the dialog and go with
// it.
void kendi_sifresini_degistir(QWidget* sahip, const QString& klasor)
{
    QDialog d(sahip);
    d.setWindowTitle(QStringLiteral("Şifre Değiştir"));
    auto* dis = new QVBoxLayout(&d);
    auto* form = new QFormLayout;
    auto* eski = alan(form, QStringLiteral("Mevcut Parola:"));
    auto* yeni1 = alan(form, QStringLiteral("Yeni Parola:"));
    auto* yeni2 = alan(form, QStringLiteral("Yeni Parola (Tekrar):"));
    for (QLineEdit* e : {eski, yeni1, yeni2})
        e->setEchoMode(QLineEdit::Password);
    dis->addWidget(new QLabel(QStringLiteral("Kullanıcı: %1").arg(kullanicilar::oturum().kullanici_adi)));
    dis->addLayout(form);
    auto* b = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    b->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Kaydet"));
    b->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Vazgeç"));
    dis->addWidget(b);
    QObject::connect(b, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // Clicks the real button, so the shortcut passes through the same checks as the mouse.
    form_kisayollari(&d, {{QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Kaydet"),
                           [b] { b->button(QDialogButtonBox::Ok)->click(); }}});
    eski->setFocus(Qt::OtherFocusReason);
    // Connected to this handler and not to QDialog::accept, so each failed check returns with the
    // dialog still open and the typed texts kept.
    QObject::connect(b, &QDialogButtonBox::accepted, &d, [&] {
        // Only the repetition is compared here; the current password goes unchecked to
        // kullanicilar::sifre_degistir, whose result decides whether the dialog closes.
        if (yeni1->text() != yeni2->text()) {
            ui_hooks::uyari(&d, QStringLiteral("Şifre Değiştir"), QStringLiteral("Yeni parolalar aynı değil."));
            return;
        }
        const IslemSonucu r =
            kullanicilar::sifre_degistir(klasor, kullanicilar::oturum().kullanici_adi, eski->text(), yeni1->text());
        if (!r.ok()) {
            ui_hooks::goster(&d, r);
            return;
        }
        ui_hooks::bilgi(&d, QStringLiteral("Şifre Değiştir"), QStringLiteral("Parola değiştirildi."));
        d.accept();
    });
    d.exec();
}

DenetimIziPenceresi::DenetimIziPenceresi(const QString& klasor, QWidget* parent) : QDialog(parent), m_klasor(klasor)
{
    setWindowTitle(QStringLiteral("Denetim İzi"));
    resize(1000, 600);
    auto* dis = new QVBoxLayout(this);
    auto* suzgec = new QHBoxLayout;
    // The helpers add to a row that has no parent yet; its widgets get theirs when dis->addLayout
    // takes the row in. The buddy ties each label to its field.
    auto tarih = [&](const QString& etiket, const QDate& d) {
        auto* e = new TarihAlani(d);
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setCalendarPopup(true);
        e->setAccessibleName(etiket);
        auto* l = new QLabel(etiket);
        l->setBuddy(e);
        suzgec->addWidget(l);
        suzgec->addWidget(e);
        return e;
    };
    auto metin_alani = [&](const QString& etiket) {
        auto* e = new QLineEdit;
        e->setAccessibleName(etiket);
        auto* l = new QLabel(etiket);
        l->setBuddy(e);
        suzgec->addWidget(l);
        suzgec->addWidget(e);
        return e;
    };
    const QDate bugun = QDate::currentDate();
    // addMonths stays within the target month: from the 31st, when the month before is shorter, it
    // gives that month's last day.
    m_bas = tarih(QStringLiteral("Başlangıç:"), bugun.addMonths(-1));
    m_bit = tarih(QStringLiteral("Bitiş:"), bugun);
    m_kullanici = metin_alani(QStringLiteral("Kullanıcı:"));
    m_tur = metin_alani(QStringLiteral("Tür:"));
    m_anahtar = metin_alani(QStringLiteral("Anahtar:"));
    auto* listele_d = new QPushButton(QStringLiteral("Listele"));
    auto* dogrula_d = new QPushButton(QStringLiteral("Zinciri Doğrula"));
    suzgec->addWidget(listele_d);
    suzgec->addWidget(dogrula_d);
    suzgec->addSpacing(18); // room for the "?" of the window's corner
    dis->addLayout(suzgec);
    // Nine columns, in the order of the header texts and of hucreler in listele; a new column
    // needs all three changed.
    m_tablo = new QTableWidget(0, 9);
    m_tablo->setAccessibleName(QStringLiteral("Denetim İzi"));
    m_tablo->setHorizontalHeaderLabels({QStringLiteral("Sıra"), QStringLiteral("Zaman"), QStringLiteral("Kullanıcı"),
                                        QStringLiteral("Bilgisayar"), QStringLiteral("Tür"), QStringLiteral("Anahtar"),
                                        QStringLiteral("İşlem"), QStringLiteral("Değişiklikler"),
                                        QStringLiteral("Neden")});
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->horizontalHeader()->setStretchLastSection(true);
    dis->addWidget(m_tablo);
    m_durum = new QLabel;
    m_durum->setAccessibleName(QStringLiteral("Durum"));
    dis->addWidget(m_durum);
    connect(listele_d, &QPushButton::clicked, this, &DenetimIziPenceresi::listele);
    connect(dogrula_d, &QPushButton::clicked, this, &DenetimIziPenceresi::dogrula);
    // Has to come after the fields, the table and the status label exist, since listele reads or
    // writes each of them.
    listele();
    // A filter typed in a field lists at Enter, as "Listele" does.
    for (QLineEdit* e : {m_kullanici, m_tur, m_anahtar})
        connect(e, &QLineEdit::returnPressed, this, &DenetimIziPenceresi::listele);
    kisayollari_kur(this, {{QKeySequence(Qt::Key_F5), QStringLiteral("Listele"), [this] { listele(); }},
                           {QKeySequence(Qt::CTRL | Qt::Key_F), QStringLiteral("Ara"), odakla(m_kullanici)},
                           {QKeySequence(Qt::Key_F3), QStringLiteral("Ara"), odakla(m_kullanici)},
                           {QKeySequence(Qt::Key_Escape), QStringLiteral("Kapat"), [this] { reject(); }}});
    m_bas->setFocus(Qt::OtherFocusReason);
}

void DenetimIziPenceresi::listele()
{
    namespace DA = denetim_izi::anahtar;
    denetim_izi::Suzgec s;
    s.bas = m_bas->date();
    s.bit = m_bit->date();
    s.kullanici = m_kullanici->text();
    s.tur = m_tur->text();
    s.anahtar = m_anahtar->text();
    // The whole trail is read again at each listing, so entries written since the last one appear;
    // the filter then works on what was read.
    const std::vector<Json> kayitlar = denetim_izi::suz(denetim_izi::tumunu_oku(m_klasor), s);
    // Set before the cells are filled, because setItem needs an existing row. In rows kept from
    // the last listing, setItem deletes the old item.
    m_tablo->setRowCount(int(kayitlar.size()));
    int r = 0;
    for (const Json& k : kayitlar) {
        // A missing or unreadable time gives an invalid QDateTime, whose text is empty, so the row
        // stays with a blank time.
        const QDateTime z = QDateTime::fromString(metin(k, DA::zaman), Qt::ISODate);
        // The LL makes value() return a 64-bit number, as it takes its type from the default; a
        // plain 0 would narrow to int. A record without the field shows 0.
        const QStringList hucreler{QString::number(k.value(DA::sira, 0LL)),
                                   z.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                                   metin(k, DA::kullanici),
                                   metin(k, DA::bilgisayar),
                                   metin(k, DA::tur),
                                   metin(k, DA::anahtar),
                                   metin(k, DA::islem),
                                   denetim_izi::alanlar_metni(k),
                                   metin(k, DA::neden)};
        for (int c = 0; c < hucreler.size(); ++c)
            m_tablo->setItem(r, c, new QTableWidgetItem(hucreler[c]));
        ++r;
    }
    m_durum->setText(QStringLiteral("%1 kayıt").arg(kayitlar.size()));
}

void DenetimIziPenceresi::dogrula()
{
    // Takes only the folder, so the filters have no influence: the check is not limited to the
    // rows listed.
    const denetim_izi::Dogrulama d = denetim_izi::zinciri_dogrula(m_klasor);
    // Replaces the record count in the same label and stays readable after the message box is
    // closed, until the next listing.
    m_durum->setText(d.metin);
    if (d.saglam)
        ui_hooks::bilgi(this, QStringLiteral("Denetim İzi"), d.metin);
    else
        ui_hooks::hata(this, QStringLiteral("Denetim İzi"), d.metin);
}
