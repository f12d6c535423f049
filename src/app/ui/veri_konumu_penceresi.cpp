/*
 * Edits where this computer keeps its data and moves records between the data folder and a
 * PostgreSQL server. goster fills the form from a baglanti::Ayar and ayar reads it back; testing,
 * saving and connecting all take their settings from ayar, so they work on what the form shows,
 * not on what was last saved. The password is not part of that structure: it travels beside it,
 * with m_sifre_degisti telling whether the user typed one. Both transfers and the window of
 * connected computers open their connection through baglan.
 */
#include "app/ui/veri_konumu_penceresi.h"
#include "app/ui/bagli_bilgisayarlar_penceresi.h"
#include "common/kullanicilar.h"
#include "common/paths.h"
#include "common/pg/pg_aktarim.h"
#include "common/pg/pg_aktarim_modu.h"
#include "common/ui/kisayollar.h"
#include "common/ui_hooks.h"
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

const QString baslik()
{
    return QStringLiteral("Veri Konumu");
}

} // namespace

// The order at the end matters: the signals are connected and m_sifre_kayitli is set before goster
// fills the form, since goster uses that flag for the password hint.
VeriKonumuPenceresi::VeriKonumuPenceresi(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(baslik());
    auto* ana = new QVBoxLayout(this);
    m_dosyalar = new QRadioButton(QStringLiteral("Bu bilgisayar (dosyalar)"));
    m_veritabani = new QRadioButton(QStringLiteral("Veritabanı sunucusu (PostgreSQL)"));
    ana->addWidget(m_dosyalar);
    ana->addWidget(m_veritabani);

    m_sunucu_alani = new QWidget;
    auto* form = new QFormLayout(m_sunucu_alani);
    // Adds a labelled row; the buddy and the accessible name tie the label to the field for
    // keyboard and screen reader.
    auto satir = [form](const QString& etiket, QWidget* w) {
        auto* l = new QLabel(etiket);
        l->setBuddy(w);
        w->setAccessibleName(etiket);
        form->addRow(l, w);
    };
    m_sunucu = new QLineEdit;
    satir(QStringLiteral("Sunucu"), m_sunucu);
    m_port = new QSpinBox;
    // The spin box clamps to this range: a port of 0 given to goster shows as 1, and ayar then
    // returns 1.
    m_port->setRange(1, 65535);
    m_port->setValue(5432);
    satir(QStringLiteral("Port"), m_port);
    m_veritabani_adi = new QLineEdit;
    satir(QStringLiteral("Veritabanı"), m_veritabani_adi);
    m_kullanici = new QLineEdit;
    satir(QStringLiteral("Kullanıcı"), m_kullanici);
    m_sifre = new QLineEdit;
    m_sifre->setEchoMode(QLineEdit::Password);
    satir(QStringLiteral("Şifre"), m_sifre);
    m_guvenlik = new QComboBox;
    // Each item carries its enum value as data, so ayar and goster depend neither on the order nor
    // on the wording of the items.
    m_guvenlik->addItem(QStringLiteral("Doğrulanmış TLS"), static_cast<int>(baglanti::Guvenlik::DogrulanmisTls));
    m_guvenlik->addItem(QStringLiteral("TLS"), static_cast<int>(baglanti::Guvenlik::Tls));
    m_guvenlik->addItem(QStringLiteral("Yok"), static_cast<int>(baglanti::Guvenlik::Yok));
    satir(QStringLiteral("Güvenlik"), m_guvenlik);
    // This row is built by hand because its field is a container of two widgets; the label's buddy
    // has to be the line edit inside it.
    auto* ca_satiri = new QWidget;
    auto* ca_duzen = new QHBoxLayout(ca_satiri);
    ca_duzen->setContentsMargins(0, 0, 0, 0);
    m_ca = new QLineEdit;
    m_ca_sec = new QPushButton(QStringLiteral("Gözat..."));
    ca_duzen->addWidget(m_ca, 1);
    ca_duzen->addWidget(m_ca_sec);
    auto* ca_etiketi = new QLabel(QStringLiteral("CA Dosyası"));
    ca_etiketi->setBuddy(m_ca);
    m_ca->setAccessibleName(QStringLiteral("CA Dosyası"));
    form->addRow(ca_etiketi, ca_satiri);
    m_dene = new QPushButton(QStringLiteral("Bağlantıyı Dene"));
    form->addRow(QString(), m_dene);
    auto* aktarim = new QHBoxLayout;
    m_ice_aktar = new QPushButton(QStringLiteral("Dosyalardan Veritabanına Aktar"));
    m_disa_aktar = new QPushButton(QStringLiteral("Veritabanından Dosyalara Aktar"));
    m_bagli = new QPushButton(QStringLiteral("Bağlı Bilgisayarlar"));
    aktarim->addWidget(m_ice_aktar);
    aktarim->addWidget(m_disa_aktar);
    aktarim->addWidget(m_bagli);
    form->addRow(aktarim);
    ana->addWidget(m_sunucu_alani);

    auto* dugmeler = new QDialogButtonBox;
    QPushButton* kaydet_d = dugmeler->addButton(QStringLiteral("Kaydet"), QDialogButtonBox::AcceptRole);
    dugmeler->addButton(QStringLiteral("İptal"), QDialogButtonBox::RejectRole);
    ana->addWidget(dugmeler);

    // One button is enough: the two exclude each other, so a switch in either direction toggles
    // this one.
    connect(m_dosyalar, &QRadioButton::toggled, this, &VeriKonumuPenceresi::durumu_guncelle);
    connect(m_guvenlik, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &VeriKonumuPenceresi::durumu_guncelle);
    // editingFinished comes with Enter or loss of focus, not with setText, so filling the form in
    // goster does not run the slot.
    connect(m_sunucu, &QLineEdit::editingFinished, this, &VeriKonumuPenceresi::sunucu_degisti);
    // textEdited reports the user's edits only; the clear() in goster does not set the flag.
    connect(m_sifre, &QLineEdit::textEdited, this, [this] { m_sifre_degisti = true; });
    connect(m_ca_sec, &QPushButton::clicked, this, &VeriKonumuPenceresi::ca_sec);
    connect(m_dene, &QPushButton::clicked, this, &VeriKonumuPenceresi::dene);
    connect(kaydet_d, &QPushButton::clicked, this, &VeriKonumuPenceresi::kaydet);
    connect(m_ice_aktar, &QPushButton::clicked, this, &VeriKonumuPenceresi::veritabanina_aktar);
    connect(m_disa_aktar, &QPushButton::clicked, this, &VeriKonumuPenceresi::dosyalara_aktar);
    connect(m_bagli, &QPushButton::clicked, this, [this] { bagli_bilgisayarlar(); });
    connect(dugmeler, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Only the presence of the file is checked here; the password itself is not read into the
    // form.
    m_sifre_kayitli = QFile::exists(QDir(baglanti::klasor()).filePath(QString::fromUtf8(baglanti::SIFRE_DOSYASI)));
    goster(baglanti::oku());
    form_kisayollari(
        this, {{QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Kaydet"), [kaydet_d] { kaydet_d->click(); }}});
    (m_veritabani->isChecked() ? m_sunucu : static_cast<QWidget*>(m_dosyalar))->setFocus(Qt::OtherFocusReason);
}

// Reads the whole form, including the server fields when they are disabled, so choosing the files
// option does not blank them in the result.
baglanti::Ayar VeriKonumuPenceresi::ayar() const
{
    baglanti::Ayar a;
    a.konum = m_veritabani->isChecked() ? baglanti::Konum::Veritabani : baglanti::Konum::Dosyalar;
    a.sunucu = m_sunucu->text().trimmed();
    a.port = m_port->value();
    a.veritabani = m_veritabani_adi->text().trimmed();
    a.kullanici = m_kullanici->text().trimmed();
    a.guvenlik = static_cast<baglanti::Guvenlik>(m_guvenlik->currentData().toInt());
    a.ca_dosyasi = m_ca->text().trimmed();
    return a;
}

void VeriKonumuPenceresi::goster(const baglanti::Ayar& a)
{
    (a.konum == baglanti::Konum::Veritabani ? m_veritabani : m_dosyalar)->setChecked(true);
    m_sunucu->setText(a.sunucu);
    m_port->setValue(a.port);
    m_veritabani_adi->setText(a.veritabani);
    m_kullanici->setText(a.kullanici);
    // A value missing from the box gives index -1, which leaves nothing selected.
    m_guvenlik->setCurrentIndex(m_guvenlik->findData(static_cast<int>(a.guvenlik)));
    m_ca->setText(a.ca_dosyasi);
    // The stored password is never shown; typing replaces it.
    m_sifre->clear();
    m_sifre->setPlaceholderText(m_sifre_kayitli ? QStringLiteral("(kayıtlı)") : QString());
    // Whatever was typed before is forgotten with the cleared field, so the flag has to fall with
    // it.
    m_sifre_degisti = false;
    // Called directly because the setters above signal only a change: if the files button was not
    // checked and the database is chosen, its toggled never fires.
    durumu_guncelle();
}

// Brings the enabled state in line with the form. Disabling the server area disables everything
// inside it, so the test, both transfers and the connected computers can be reached only with the
// database option chosen. The CA field keeps its own state underneath: with verified TLS but the
// files option it stays greyed until the area is enabled.
void VeriKonumuPenceresi::durumu_guncelle()
{
    m_sunucu_alani->setEnabled(m_veritabani->isChecked());
    const bool dogrulanmis =
        static_cast<baglanti::Guvenlik>(m_guvenlik->currentData().toInt()) == baglanti::Guvenlik::DogrulanmisTls;
    m_ca->setEnabled(dogrulanmis);
    m_ca_sec->setEnabled(dogrulanmis);
}

// A server on this computer leaves the chosen security as it is. For another one the new index
// signals durumu_guncelle, which opens the CA field.
void VeriKonumuPenceresi::sunucu_degisti()
{
    // Anything but this computer: verified TLS only.
    if (!baglanti::yerel_sunucu(m_sunucu->text()))
        m_guvenlik->setCurrentIndex(m_guvenlik->findData(static_cast<int>(baglanti::Guvenlik::DogrulanmisTls)));
}

void VeriKonumuPenceresi::ca_sec()
{
    // An empty path leaves the earlier entry in place.
    const QString yol = ui_hooks::ac_dialogu(this, QStringLiteral("Sertifika (CA) Dosyası"), m_ca->text(),
                                             QStringLiteral("Sertifikalar (*.crt *.pem *.cer);;Tüm Dosyalar (*)"));
    if (!yol.isEmpty())
        m_ca->setText(yol);
}

// Tries the values on the form, so a setting can be tested before kaydet stores it.
void VeriKonumuPenceresi::dene()
{
    const IslemSonucu r = baglanti::baglantiyi_dene(ayar(), m_sifre->text());
    if (r)
        ui_hooks::bilgi(this, baslik(), QStringLiteral("Bağlantı başarılı."));
    else
        ui_hooks::goster(this, r);
}

void VeriKonumuPenceresi::kaydet()
{
    const baglanti::Ayar a = ayar();
    // The flag lets yaz tell a password the user edited from a field that is empty because the
    // stored one is not shown. On failure the dialog stays open with its entries.
    const IslemSonucu r = baglanti::yaz(a, m_sifre->text(), m_sifre_degisti);
    if (!r) {
        ui_hooks::goster(this, r);
        return;
    }
    ui_hooks::bilgi(this, baslik(),
                    QStringLiteral("Veri konumu kaydedildi. Program yeniden açıldığında geçerli olur."));
    accept();
}

// Opens b with the settings on the form and shows any failure itself, so callers just return on
// false. Typing "abc" and deleting it again sets m_sifre_degisti but leaves the text empty; that
// counts as no typed password, and nullopt is passed.
bool VeriKonumuPenceresi::baglan(pg::Baglanti& b)
{
    // A typed password is used as it is; otherwise the stored one.
    const std::optional<QString> sifre =
        m_sifre_degisti && !m_sifre->text().isEmpty() ? std::optional<QString>(m_sifre->text()) : std::nullopt;
    const IslemSonucu r = pg::secimle_baglan(b, ayar(), sifre, kullanicilar::oturum().kullanici_adi);
    if (!r)
        ui_hooks::goster(this, r);
    return r.ok();
}

void VeriKonumuPenceresi::veritabanina_aktar()
{
    // Read once, so the folder named in the question is the one transferred.
    const QString klasor = paths::data_dir_env();
    if (!ui_hooks::soru(this, baslik(),
                        QStringLiteral("Bu bilgisayarın veri klasöründeki kayıtlar (%1) veritabanına aktarılacak. "
                                       "Veritabanı boş olmalıdır. Devam edilsin mi?")
                            .arg(QDir::toNativeSeparators(klasor))))
        return;
    pg::Baglanti b;
    if (!baglan(b))
        return;
    // Override cursors stack, so each set needs its one restore; it comes before the result is
    // looked at, so that neither message appears under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    pg::AktarimOzeti oz;
    const IslemSonucu r = pg::dosyalardan_aktar(b, klasor, &oz);
    QApplication::restoreOverrideCursor();
    if (!r) {
        ui_hooks::goster(this, r);
        return;
    }
    ui_hooks::bilgi(this, baslik(), QStringLiteral("Dosyalar veritabanına aktarıldı.\n\n") + oz.metin());
}

void VeriKonumuPenceresi::dosyalara_aktar()
{
    const QString hedef = ui_hooks::klasor_sec(this, QStringLiteral("Dosyaların Aktarılacağı Klasör"), QString());
    if (hedef.isEmpty())
        return;
    const QDir h(hedef);
    // The question comes only when *.json or *.txt files lie directly in the folder; one holding
    // just pictures or subfolders goes straight on. It is asked before connecting, so a refusal
    // costs nothing.
    if (!h.entryList({QStringLiteral("*.json"), QStringLiteral("*.txt")}, QDir::Files).isEmpty() &&
        !ui_hooks::soru(this, baslik(),
                        QStringLiteral("Seçilen klasörde veri dosyaları var; veritabanındaki kayıtlar bunların "
                                       "yerine yazılacak. Devam edilsin mi?")))
        return;
    pg::Baglanti b;
    if (!baglan(b))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Filled by the transfer; its text ends the success message.
    pg::AktarimOzeti oz;
    const IslemSonucu r = pg::dosyalara_aktar(b, hedef, &oz);
    QApplication::restoreOverrideCursor();
    if (!r) {
        ui_hooks::goster(this, r);
        return;
    }
    ui_hooks::bilgi(this, baslik(),
                    QStringLiteral("Veritabanı dosyalara aktarıldı (%1).\n\n").arg(QDir::toNativeSeparators(hedef)) +
                        oz.metin());
}

// Unlike the transfers, which keep their connection on the stack, this one is on the heap: the
// window outlives the call and takes ownership of it. If connecting fails, the unique_ptr frees it
// on return.
QDialog* VeriKonumuPenceresi::bagli_bilgisayarlar()
{
    auto b = std::make_unique<pg::Baglanti>();
    if (!baglan(*b))
        return nullptr;
    auto* p = new BagliBilgisayarlarPenceresi(std::move(b), this);
    // The window deletes itself when closed, or goes with this dialog as its parent, so the
    // returned pointer must not be kept beyond that.
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->show();
    return p;
}

// Blocks until the dialog is closed; whether it was saved is not passed on to the caller.
void veri_konumu_ac(QWidget* parent)
{
    VeriKonumuPenceresi d(parent);
    d.exec();
}
