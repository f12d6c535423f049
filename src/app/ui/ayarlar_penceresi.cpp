/*
 * Builds the modal settings dialog and moves values between its widgets and a settings_form::Form.
 * open_settings reads the stored settings, constructs the dialog, whose constructor builds the tab
 * pages and so creates the widgets, and then fills them through formu_goster. Saving runs the
 * other way: kaydet collects the widgets with form and fis_formu, lets settings_form check the
 * result and then store it. Loading must follow construction, because both directions dereference
 * the widget members. Removing the password bypasses this path and acts on the stored settings at
 * once.
 */
#include "app/ui/ayarlar_penceresi.h"
#include "app/settings_form.h"
#include "common/money.h"
#include "common/settings.h"
#include "common/ui/alan_etiketi.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"
#include "sales/satis_hesap.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The option texts are also the values: form() reads them back with currentText and secimi_goster
// looks them up by text. Rewording an option therefore makes a stored value with the old wording
// unknown to the list.
void secim_kur(QComboBox* c, const QStringList& secenekler, const QString& etiket)
{
    c->addItems(secenekler);
    c->setEditable(false);
    c->setAccessibleName(etiket);
}

void secimi_goster(QComboBox* c, const QString& deger)
{
    // findText matches the whole text, case included, and gives -1 for no match. Index -1 clears
    // the selection, and form() then reads an empty string from this box.
    const int i = c->findText(deger);
    c->setCurrentIndex(i); // an unknown stored value shows nothing chosen
}

} // namespace

AyarlarPenceresi::AyarlarPenceresi(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Program Ayarları"));
    setObjectName(QStringLiteral("ayarlar_penceresi"));
    setModal(true);

    auto* kok = new QVBoxLayout(this);
    // The dialog follows the size hint of its layout, so its size changes with the content instead
    // of being set by the user.
    kok->setSizeConstraint(QLayout::SetFixedSize); // not resizable
    m_sekmeler = new QTabWidget;
    kok->addWidget(m_sekmeler);

    // The page functions create the member widgets while they build each tab, so these calls must
    // come before anything that uses a field, such as setFocus at the end of this constructor.
    m_sekmeler->addTab(sirket_sayfasi(), QStringLiteral("Şirket Bilgileri"));
    m_sekmeler->addTab(sifre_sayfasi(), QStringLiteral("Şifreleme"));
    // The number-format group (currency word, grouping, decimals) has no controls: no display
    // applies it, as amounts are stored and read back as Turkish money text in TL everywhere. The
    // dialog keeps the stored values as they are.
    m_sekmeler->addTab(yedek_sayfasi(), QStringLiteral("Yedekleme"));
    m_sekmeler->addTab(fis_sayfasi(), QStringLiteral("Fiş"));
    m_sekmeler->addTab(secenekler_sayfasi(), QStringLiteral("Seçenekler"));

    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    auto* kapat = new QPushButton(QStringLiteral("Kapat"));
    auto* kaydet_d = new QPushButton(QStringLiteral("Ayarları Kaydet"));
    for (QPushButton* b : {kapat, kaydet_d}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in a text
        // field could press Kapat and drop what was typed.
        b->setAutoDefault(false);
        dugmeler->addWidget(b);
    }
    kok->addLayout(dugmeler);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);
    connect(kaydet_d, &QPushButton::clicked, this, &AyarlarPenceresi::kaydet);
    form_kisayollari(this, {{QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Ayarları Kaydet"),
                             dugmeye_bas(this, QStringLiteral("Ayarları Kaydet"))}});
    // Possible only now that sirket_sayfasi has created the field; typing starts at the company
    // name.
    m_unvan->setFocus(Qt::OtherFocusReason);
}

// "Şirket Bilgileri": the company's name, contact and tax details.
QWidget* AyarlarPenceresi::sirket_sayfasi()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    int satir = 0;
    // Takes the member pointer by reference, so the call both creates the field and stores it in
    // the class. The label goes in column 0 and the field spans columns 1 to 3, which keeps it in
    // line with the paired rows below.
    auto tek = [&](QLineEdit*& e, const QString& t, int n) {
        e = alan(t, n);
        g->addWidget(alan_etiketi(t, e), satir, 0);
        g->addWidget(e, satir, 1, 1, 3, Qt::AlignLeft);
        ++satir;
    };
    // Puts two label and field pairs in one row, in columns 0-1 and 2-3. Like tek, it sets the
    // members through the references and moves on to the next row.
    auto cift = [&](QLineEdit*& a, const QString& ta, int na, QLineEdit*& b, const QString& tb, int nb) {
        a = alan(ta, na);
        b = alan(tb, nb);
        g->addWidget(alan_etiketi(ta, a), satir, 0);
        g->addWidget(a, satir, 1, Qt::AlignLeft);
        g->addWidget(alan_etiketi(tb, b), satir, 2);
        g->addWidget(b, satir, 3, Qt::AlignLeft);
        ++satir;
    };
    tek(m_unvan, QStringLiteral("Şirket Adı:"), 40);
    tek(m_yetkili, QStringLiteral("Yetkili Kişi:"), 30);
    tek(m_adres, QStringLiteral("Adres:"), 50);
    cift(m_il, QStringLiteral("İl:"), 20, m_ilce, QStringLiteral("İlçe:"), 20);
    cift(m_telefon, QStringLiteral("Telefon:"), 20, m_cep, QStringLiteral("Cep Telefonu:"), 20);
    cift(m_eposta, QStringLiteral("E-Posta:"), 30, m_web, QStringLiteral("Web:"), 30);
    cift(m_vergi_dairesi, QStringLiteral("Vergi Dairesi:"), 24, m_vergi_no, QStringLiteral("Vergi No:"), 24);
    // satir is now one past the last used row: three single and four paired rows fill 0 to 6, so
    // the empty row 7 takes the spare height and the fields stay at the top.
    g->setRowStretch(satir, 1);
    return w;
}

// "Şifreleme": the start-up password, its hint and its removal.
QWidget* AyarlarPenceresi::sifre_sayfasi()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_acilista_sor = new QCheckBox(QStringLiteral("Program açılışında şifre sor"));
    f->addRow(m_acilista_sor);
    m_sifre1 = alan(QStringLiteral("Şifre:"), 24);
    m_sifre2 = alan(QStringLiteral("Şifre (Tekrar):"), 24);
    m_ipucu = alan(QStringLiteral("Şifre İpucu:"), 30);
    for (QLineEdit* e : {m_sifre1, m_sifre2}) {
        e->setEchoMode(QLineEdit::Password);
        e->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // masked with "*"
        // Asks input methods and on-screen keyboards not to predict or capitalise the password; a
        // silently changed letter would be hard to notice behind the mask.
        e->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
    }
    f->addRow(alan_etiketi(QStringLiteral("Şifre:"), m_sifre1), m_sifre1);
    f->addRow(alan_etiketi(QStringLiteral("Şifre (Tekrar):"), m_sifre2), m_sifre2);
    f->addRow(alan_etiketi(QStringLiteral("Şifre İpucu:"), m_ipucu), m_ipucu);
    m_goster = new QCheckBox(QStringLiteral("Şifreyi Göster"));
    f->addRow(m_goster);
    // One box switches both fields together. The echo mode changes only what is drawn; text()
    // returns the typed password in either mode.
    connect(m_goster, &QCheckBox::toggled, this, [this](bool acik) {
        const auto kip = acik ? QLineEdit::Normal : QLineEdit::Password;
        m_sifre1->setEchoMode(kip);
        m_sifre2->setEchoMode(kip);
    });
    m_kaldir = new QPushButton(QStringLiteral("Şifreyi Kaldır"));
    m_kaldir->setAutoDefault(false);
    auto* kaldir_satiri = new QHBoxLayout;
    kaldir_satiri->addWidget(m_kaldir);
    kaldir_satiri->addStretch(1);
    f->addRow(kaldir_satiri);
    connect(m_kaldir, &QPushButton::clicked, this, &AyarlarPenceresi::sifreyi_kaldir);
    return w;
}

// "Yedekleme": the automatic backup, when it runs and where it goes.
QWidget* AyarlarPenceresi::yedek_sayfasi()
{
    auto* w = new QWidget;
    auto* f = new QFormLayout(w);
    f->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    m_otomatik = new QCheckBox(QStringLiteral("Otomatik yedekleme aktif"));
    f->addRow(m_otomatik);
    m_zaman = new QComboBox;
    secim_kur(m_zaman, {QStringLiteral("Her Gün"), QStringLiteral("Her Hafta"), QStringLiteral("Her Ay")},
              QStringLiteral("Yedekleme Zamanı:"));
    f->addRow(alan_etiketi(QStringLiteral("Yedekleme Zamanı:"), m_zaman), m_zaman);
    m_tetik = new QComboBox;
    secim_kur(m_tetik, {QStringLiteral("Program Kapanışında"), QStringLiteral("Program Açılışında")},
              QStringLiteral("Tetik:"));
    f->addRow(alan_etiketi(QStringLiteral("Tetik:"), m_tetik), m_tetik);
    m_dizin = alan(QStringLiteral("Yedekleme Dizini:"), 40);
    auto* gozat = new QPushButton(QStringLiteral("Gözat…"));
    gozat->setAutoDefault(false);
    connect(gozat, &QPushButton::clicked, this, &AyarlarPenceresi::dizin_sec);
    auto* satir = new QHBoxLayout;
    satir->addWidget(m_dizin);
    satir->addWidget(gozat);
    satir->addStretch(1);
    // The label is tied to the text field explicitly, because the row's field side is a layout
    // that also holds the browse button.
    f->addRow(alan_etiketi(QStringLiteral("Yedekleme Dizini:"), m_dizin), satir);
    return w;
}

// "Seçenekler": the warnings, the search and the default terms.
QWidget* AyarlarPenceresi::secenekler_sayfasi()
{
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    m_stok_sifir = new QCheckBox(QStringLiteral("Stok bakiyesi sıfıra düşen ürün için uyar"));
    m_vade = new QCheckBox(QStringLiteral("Vade tarihi gelen hesap hareketleri için uyar"));
    m_icinde_arama = new QCheckBox(QStringLiteral("Kayıt aramalarda metin içinde arama yapılsın"));
    m_baslangicta_cari = new QCheckBox(QStringLiteral("Program açılışında Cari Hesaplar açılsın"));
    for (QCheckBox* c : {m_stok_sifir, m_vade, m_icinde_arama, m_baslangicta_cari})
        v->addWidget(c);
    auto* vf = new QFormLayout;
    // A plain text field without a validator: form() hands on the text exactly as typed, and so it
    // does for the rate below.
    m_varsayilan_vade = new QLineEdit;
    m_varsayilan_vade->setMaximumWidth(80);
    m_vade_farki = new QLineEdit;
    m_vade_farki->setMaximumWidth(80);
    vf->addRow(alan_etiketi(QStringLiteral("Varsayılan Vade (Gün):"), m_varsayilan_vade), m_varsayilan_vade);
    vf->addRow(alan_etiketi(QStringLiteral("Aylık Vade Farkı Oranı (%):"), m_vade_farki), m_vade_farki);
    v->addLayout(vf);
    v->addStretch(1);
    return w;
}

// Creates a field wide enough for about genislik_harf digits, plus 12 pixels. With a zero 8 pixels
// wide, 40 gives 40 * 8 + 12 = 332 pixels. This limits the visible width, not the length of the
// text. The field has no parent yet; it gets one when the caller's layout is in place on its page.
QLineEdit* AyarlarPenceresi::alan(const QString& etiket, int genislik_harf)
{
    auto* e = new QLineEdit;
    e->setAccessibleName(etiket);
    const QFontMetrics fm(e->font());
    e->setFixedWidth(fm.horizontalAdvance(QLatin1Char('0')) * genislik_harf + 12);
    return e;
}

// Copies the current state of the widgets without checking or trimming it; kaydet has the result
// checked before it is stored. A field added to the dialog needs a line here and one in
// formu_goster, or its value is lost on one of the two ways.
settings_form::Form AyarlarPenceresi::form() const
{
    settings_form::Form f;
    f.unvan = m_unvan->text();
    f.yetkili = m_yetkili->text();
    f.adres = m_adres->text();
    f.il = m_il->text();
    f.ilce = m_ilce->text();
    f.telefon = m_telefon->text();
    f.cep = m_cep->text();
    f.eposta = m_eposta->text();
    f.web = m_web->text();
    f.vergi_dairesi = m_vergi_dairesi->text();
    f.vergi_no = m_vergi_no->text();
    f.acilista_sor = m_acilista_sor->isChecked();
    f.sifre1 = m_sifre1->text();
    f.sifre2 = m_sifre2->text();
    f.ipucu = m_ipucu->text();
    // These three come from members that formu_goster filled, not from widgets, so a save returns
    // what was loaded.
    f.para_birim = m_para_birim;
    f.ondalik = m_ondalik;
    f.binlik_ayrac = m_binlik;
    f.otomatik = m_otomatik->isChecked();
    f.zaman = m_zaman->currentText();
    f.tetik = m_tetik->currentText();
    f.dizin = m_dizin->text();
    f.stok_sifir_uyar = m_stok_sifir->isChecked();
    f.vade_uyar = m_vade->isChecked();
    f.icinde_arama = m_icinde_arama->isChecked();
    f.baslangicta_cari = m_baslangicta_cari->isChecked();
    f.varsayilan_vade_gun = m_varsayilan_vade->text();
    f.vade_farki_orani = m_vade_farki->text();
    f.fis = fis_formu();
    return f;
}

// Fills the dialog from f. parola_kayitli only decides whether the removal button can be used.
void AyarlarPenceresi::formu_goster(const settings_form::Form& f, bool parola_kayitli)
{
    m_kaldir->setEnabled(parola_kayitli);
    m_unvan->setText(f.unvan);
    m_yetkili->setText(f.yetkili);
    m_adres->setText(f.adres);
    m_il->setText(f.il);
    m_ilce->setText(f.ilce);
    m_telefon->setText(f.telefon);
    m_cep->setText(f.cep);
    m_eposta->setText(f.eposta);
    m_web->setText(f.web);
    m_vergi_dairesi->setText(f.vergi_dairesi);
    m_vergi_no->setText(f.vergi_no);
    m_acilista_sor->setChecked(f.acilista_sor);
    // The password fields start empty whatever f holds; an empty first field means that no new
    // password is being set.
    m_sifre1->clear();
    m_sifre2->clear();
    m_ipucu->setText(f.ipucu);
    m_para_birim = f.para_birim;
    m_ondalik = f.ondalik;
    m_binlik = f.binlik_ayrac;
    m_otomatik->setChecked(f.otomatik);
    secimi_goster(m_zaman, f.zaman);
    secimi_goster(m_tetik, f.tetik);
    m_dizin->setText(QDir::toNativeSeparators(f.dizin));
    m_stok_sifir->setChecked(f.stok_sifir_uyar);
    m_vade->setChecked(f.vade_uyar);
    m_icinde_arama->setChecked(f.icinde_arama);
    m_baslangicta_cari->setChecked(f.baslangicta_cari);
    m_varsayilan_vade->setText(f.varsayilan_vade_gun);
    m_vade_farki->setText(f.vade_farki_orani);
    fis_goster(f.fis);
    form_kaydedildi(this); // what the file holds is not typing
}

// The sales slip's page: paper, margins, font sizes and what the slip shows.
QWidget* AyarlarPenceresi::fis_sayfasi()
{
    auto* w = new QWidget;
    auto* g = new QGridLayout(w);
    m_fis_genislik = new QComboBox;
    m_fis_genislik->addItems({QStringLiteral("58 mm"), QStringLiteral("80 mm")});
    m_fis_genislik->setAccessibleName(QStringLiteral("Kağıt Genişliği:"));
    g->addWidget(alan_etiketi(QStringLiteral("Kağıt Genişliği:"), m_fis_genislik), 0, 0);
    g->addWidget(m_fis_genislik, 0, 1, Qt::AlignLeft);
    // One row of the number table: label in UTF-8, lowest and highest value, step, and number of
    // decimals.
    struct Sayi
    {
        const char* etiket;
        double alt, ust, adim;
        int ondalik;
    };
    // The position in this table is the only link between a spin box and its setting. The arrays
    // in fis_formu and fis_goster list the settings in the same order, so a change here must be
    // made in both as well.
    const Sayi sayilar[8] = {{"Kağıt Yüksekliği (mm):", 40, 1000, 10, 0},
                             {"Üst Boşluk (mm):", 0, 30, 0.5, 1},
                             {"Sol Boşluk (mm):", 0, 15, 0.5, 1},
                             {"Sağ Boşluk (mm):", 0, 15, 0.5, 1},
                             {"Önizleme Üst Kaydırma (mm):", 0, 50, 0.5, 1},
                             {"Firma Adı Punto:", 6, 24, 0.5, 1},
                             {"Satır Punto:", 6, 14, 0.5, 1},
                             {"Toplam Punto:", 8, 24, 0.5, 1}};
    // Paper and margins on the left, font sizes on the right.
    for (int i = 0; i < 8; ++i) {
        auto* e = new QDoubleSpinBox;
        e->setRange(sayilar[i].alt, sayilar[i].ust);
        e->setSingleStep(sayilar[i].adim);
        e->setDecimals(sayilar[i].ondalik);
        const QString etiket = QString::fromUtf8(sayilar[i].etiket);
        e->setAccessibleName(etiket);
        m_fis_sayilar[i] = e;
        // Row 0 holds the paper width. Entries 0 to 4 go to rows 1 to 5 on the left, entries 5 to
        // 7 to rows 1 to 3 on the right; i = 6 gives row 2, label in column 2 and box in column 3.
        const int satir = i < 5 ? i + 1 : i - 4, sutun = i < 5 ? 0 : 2;
        g->addWidget(alan_etiketi(etiket, e), satir, sutun);
        g->addWidget(e, satir, sutun + 1, Qt::AlignLeft);
    }
    auto* goster = new QLabel(QStringLiteral("Fişte gösterilecekler:"));
    goster->setStyleSheet(QStringLiteral("font-weight: bold;"));
    g->addWidget(goster, 6, 0, 1, 4);
    // The order must match the arrays of flags in fis_formu and fis_goster, which reach the boxes
    // by index.
    const char* secimler[4] = {"Firma adresi", "Yazıyla tutar (YALNIZ)", "Hesap bakiyesi (HESAP BAKİYENİZ)",
                               "Teşekkür satırı"};
    for (int i = 0; i < 4; ++i) {
        m_fis_secimler[i] = new QCheckBox(QString::fromUtf8(secimler[i]));
        // Two boxes to a row, each two columns wide: i = 3 gives row 7 + 1 = 8, starting at column
        // 2.
        g->addWidget(m_fis_secimler[i], 7 + i / 2, (i % 2) * 2, 1, 2);
    }
    g->setRowStretch(9, 1);
    return w;
}

// Takes the paper width from the list's text: "57,5 mm" is cut at the first space to "57,5",
// turned into "57.5" and read as 57.5. A text that yields no number becomes 0.0.
settings_form::FisAyarlari AyarlarPenceresi::fis_formu() const
{
    settings_form::FisAyarlari f;
    // "58 mm", "80 mm" or a stored width the list was given.
    f.kagit_genislik_mm =
        money::duz_sayi_oku(
            m_fis_genislik->currentText().section(QLatin1Char(' '), 0, 0).replace(QLatin1Char(','), QLatin1Char('.')))
            .value_or(0.0);
    // Pointers to the fields of f, in the order of the number table in fis_sayfasi, so that one
    // loop can fill them.
    double* sayilar[8] = {&f.kagit_yukseklik_mm, &f.ust_bosluk_mm, &f.sol_bosluk_mm, &f.sag_bosluk_mm,
                          &f.onizleme_ust_mm,    &f.baslik_punto,  &f.yazi_punto,    &f.toplam_punto};
    for (int i = 0; i < 8; ++i)
        *sayilar[i] = m_fis_sayilar[i]->value();
    bool* secimler[4] = {&f.adres_goster, &f.yazi_ile_goster, &f.bakiye_goster, &f.tesekkur_goster};
    for (int i = 0; i < 4; ++i)
        *secimler[i] = m_fis_secimler[i]->isChecked();
    return f;
}

void AyarlarPenceresi::fis_goster(const settings_form::FisAyarlari& f)
{
    // A width typed by hand into the file stays: it joins the list.
    // Shown with the decimal comma ("57,5 mm"); read back by fis_formu.
    const QString genislik = satis::olcu_metni(f.kagit_genislik_mm) + QStringLiteral(" mm");
    // The entry has to exist before setCurrentText, which on a list that cannot be edited ignores
    // a text it does not find. The lookup also keeps a width from being added twice.
    if (m_fis_genislik->findText(genislik) < 0)
        m_fis_genislik->addItem(genislik);
    m_fis_genislik->setCurrentText(genislik);
    const double sayilar[8] = {f.kagit_yukseklik_mm, f.ust_bosluk_mm, f.sol_bosluk_mm, f.sag_bosluk_mm,
                               f.onizleme_ust_mm,    f.baslik_punto,  f.yazi_punto,    f.toplam_punto};
    // A spin box forces the value into its range and decimals: a top margin of 35 is shown as 30,
    // and 2.34 as 2.3. The next save takes the shown value, not the loaded one.
    for (int i = 0; i < 8; ++i)
        m_fis_sayilar[i]->setValue(sayilar[i]);
    const bool secimler[4] = {f.adres_goster, f.yazi_ile_goster, f.bakiye_goster, f.tesekkur_goster};
    for (int i = 0; i < 4; ++i)
        m_fis_secimler[i]->setChecked(secimler[i]);
}

void AyarlarPenceresi::dizin_sec()
{
    const QString secilen =
        ui_hooks::klasor_sec(this, QStringLiteral("Yedekleme Dizini Seç"), m_dizin->text().trimmed());
    // An empty answer leaves the field as it was. A chosen folder only changes the field; it is
    // stored with the next save.
    if (!secilen.isEmpty())
        m_dizin->setText(QDir::toNativeSeparators(secilen));
}

void AyarlarPenceresi::kaydet()
{
    // One snapshot serves the check, the save and both tests around the wait cursor, so setting
    // and restoring the cursor stay paired.
    const settings_form::Form f = form();
    const QString red = settings_form::reddet_nedeni(f);
    if (!red.isEmpty()) {
        ui_hooks::hata(this, QStringLiteral("Hata"), red);
        return;
    }
    // Hashing a new password takes a moment.
    if (!f.sifre1.isEmpty())
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const settings_form::KayitSonucu k = settings_form::kaydet(f);
    if (!f.sifre1.isEmpty())
        QApplication::restoreOverrideCursor();
    // The cursor is restored before this point, so that no message box opens under the wait
    // cursor.
    if (!k.sonuc.ok()) {
        ui_hooks::goster(this, k.sonuc);
        return; // the dialog stays open with what was typed
    }
    // The password is stored by now; left in the fields, it would be sent again with the next
    // save. The fields are emptied before form_kaydedildi, so that this does not count as a new
    // edit.
    m_sifre1->clear();
    m_sifre2->clear();
    form_kaydedildi(this);
    // Uses the settings returned by the save, so the button becomes available as soon as a first
    // password is stored.
    m_kaldir->setEnabled(settings_form::parola_var(k.ayarlar));
    ui_hooks::goster(this, k.sonuc); // tells of a kept copy of a damaged settings file
    ui_hooks::bilgi(this, QStringLiteral("Bilgi"), QStringLiteral("Ayarlar kaydedildi."));
}

void AyarlarPenceresi::sifreyi_kaldir()
{
    if (!ui_hooks::soru(this, QStringLiteral("Şifreyi Kaldır"),
                        QStringLiteral("Kayıtlı program şifresi kaldırılsın mı?\n"
                                       "Açılışta şifre sorulmaz, ekran kilidi de kullanılamaz.")))
        return;
    // Takes effect at once, without "Ayarları Kaydet". It is given nothing from the dialog, so
    // other unsaved edits stay in their fields.
    const IslemSonucu s = settings_form::sifreyi_kaldir();
    if (!s.ok()) {
        ui_hooks::hata(this, QStringLiteral("Hata"), s.metin);
        return;
    }
    // Brings the widgets in line with the stored state, so that a later save does not ask for a
    // start-up prompt without a password.
    m_acilista_sor->setChecked(false);
    m_sifre1->clear();
    m_sifre2->clear();
    m_kaldir->setEnabled(false);
    ui_hooks::bilgi(this, QStringLiteral("Bilgi"), QStringLiteral("Şifre kaldırıldı."));
}

// Shows the dialog and returns without waiting for it to close. An open dialog of the same parent
// is brought to the front and returned instead of a second one; nullptr means the settings could
// not be read. The dialog deletes itself on closing, so a caller must not keep the plain pointer
// beyond that.
AyarlarPenceresi* open_settings(QWidget* parent)
{
    // Tracks the dialog opened without a parent, which no child search could find. QPointer turns
    // null when the dialog is deleted.
    static QPointer<AyarlarPenceresi> sahipsiz;
    AyarlarPenceresi* acik = nullptr;
    if (parent) {
        const auto liste = parent->findChildren<AyarlarPenceresi*>(QString(), Qt::FindDirectChildrenOnly);
        // A closed dialog can remain a child until its deferred deletion runs, so only a visible
        // one counts as open.
        for (AyarlarPenceresi* p : liste)
            if (p->isVisible())
                acik = p;
    } else if (sahipsiz && sahipsiz->isVisible()) {
        acik = sahipsiz;
    }
    if (acik) {
        acik->raise();
        acik->activateWindow();
        acik->setFocus();
        return acik;
    }

    Json ayarlar;
    try {
        // Read before the dialog is created, so a failure leaves no half-filled window behind.
        ayarlar = settings::varsayilanlarla_ayarlari_oku();
    } catch (const std::exception& e) {
        ui_hooks::hata(parent, QStringLiteral("Hata"),
                       QStringLiteral("Ayarlar okunamadı:\n") + QString::fromUtf8(e.what()));
        return nullptr;
    }
    auto* d = new AyarlarPenceresi(parent);
    d->setAttribute(Qt::WA_DeleteOnClose);
    // Filled before show(), so the user does not see empty fields or edit values that loading
    // would then overwrite.
    d->formu_goster(settings_form::formu_doldur(ayarlar), settings_form::parola_var(ayarlar));
    if (!parent)
        sahipsiz = d;
    d->show();
    d->raise();
    d->activateWindow();
    return d;
}
