/*
 * Operates the settings window as a user would, finding controls by caption, typing and clicking,
 * and then judges the result by ayarlar.json and by the message requests that were recorded. The
 * recorder m_kayit stands in for message boxes, questions and the folder chooser; an answer has to
 * be queued before the click that asks for it. Every slot works on its own GeciciVeri, declared
 * before the parent widget so that the windows are gone before the data. Between slots the
 * recorder is renewed, remaining top-level widgets are deleted and the json_file hook is taken
 * off, so no slot sees what another one left.
 */
#include "app/settings_form.h"
#include "app/sifre.h"
#include "app/ui/ayarlar_penceresi.h"
#include "test_support.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

namespace {

// Returns the first child of type T whose accessible name is ad or, for buttons, whose visible
// caption is ad; nullptr when there is none. Input fields carry their label's text as accessible
// name, so one lookup serves both kinds.
template <class T> T* bul(QWidget* w, const QString& ad)
{
    // The body is compiled for every T, also for QLineEdit, where a direct cast to QAbstractButton
    // would not compile; going through QWidget makes it valid. The is_base_of_v test in front
    // keeps that cast from running for anything but buttons.
    for (T* c : w->findChildren<T*>())
        if (c->accessibleName() == ad ||
            (std::is_base_of_v<QAbstractButton, T> &&
             test_support::gorunen_metin(static_cast<QAbstractButton*>(static_cast<QWidget*>(c))) == ad))
            return c;
    return nullptr;
}

// Captions are given as UTF-8 text from the source, letters such as "Ş" included. The result is
// null for an unknown caption, and most callers use it directly, so a renamed label shows up as a
// crash here and not as a failed comparison.
QLineEdit* alan(QWidget* w, const char* ad)
{
    return bul<QLineEdit>(w, QString::fromUtf8(ad));
}
QCheckBox* kutu(QWidget* w, const char* ad)
{
    return bul<QCheckBox>(w, QString::fromUtf8(ad));
}
// A failed check leaves only this helper: the slot is marked as failed but goes on with its next
// line.
void tikla(QWidget* w, const char* ad)
{
    QPushButton* b = bul<QPushButton>(w, QString::fromUtf8(ad));
    QVERIFY2(b, ad);
    b->click();
}

} // namespace

class TstUiSettingsDialog : public QObject
{
    Q_OBJECT
    ui_hooks::Kaydedici m_kayit;

  private slots:
    void init()
    {
        // A new recorder drops the requests and unused answers of the slot before.
        m_kayit = {};
        m_kayit.kur();
    }
    void cleanup()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            delete w;
        // The hook can block writing for the whole process, so it is removed even when a slot
        // ended early.
        json_file::test_kancasi_kur({});
    }

    void sekmeler_ve_alanlar()
    {
        test_support::GeciciVeri v;
        QWidget ana;
        AyarlarPenceresi* d = open_settings(&ana);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Program Ayarları"));
        QStringList adlar;
        // Tab texts contain the "&" of their Alt letter; mnemoniksiz takes it out before the
        // comparison.
        for (int i = 0; i < d->sekmeler()->count(); ++i)
            adlar << kisayol::mnemoniksiz(d->sekmeler()->tabText(i));
        QCOMPARE(adlar, (QStringList{"Şirket Bilgileri", "Şifreleme", "Yedekleme", "Fiş", "Seçenekler"}));
        for (const char* a :
             {"Şirket Adı:", "Yetkili Kişi:", "Adres:", "İl:", "İlçe:", "Telefon:", "Cep Telefonu:", "E-Posta:", "Web:",
              "Vergi Dairesi:", "Vergi No:", "Şifre:", "Şifre (Tekrar):", "Şifre İpucu:", "Yedekleme Dizini:"})
            QVERIFY2(alan(d, a), a);
        QVERIFY(alan(d, "Şirket Adı:")->width() > alan(d, "Yetkili Kişi:")->width());
        QVERIFY(alan(d, "Adres:")->width() > alan(d, "Şirket Adı:")->width());
        QCOMPARE(alan(d, "Şirket Adı:")->text(), QStringLiteral("Mizanor"));
        QCOMPARE(alan(d, "Şifre:")->echoMode(), QLineEdit::Password);
        // The style is asked with the field itself as argument, because a style sheet can set the
        // mask character for single widgets.
        for (const char* a : {"Şifre:", "Şifre (Tekrar):"}) // masked with "*"
            QCOMPARE(alan(d, a)->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, alan(d, a)),
                     int('*'));
        // One check box governs both password fields.
        kutu(d, "Şifreyi Göster")->setChecked(true);
        QCOMPARE(alan(d, "Şifre:")->echoMode(), QLineEdit::Normal);
        QCOMPARE(alan(d, "Şifre (Tekrar):")->echoMode(), QLineEdit::Normal);
        // No number-format controls: no display applies them.
        for (QLabel* l : d->findChildren<QLabel*>())
            QVERIFY2(l->text() != "Para Birimi:" && l->text() != "Ondalık basamak:", qPrintable(l->text()));
        for (QCheckBox* k : d->findChildren<QCheckBox*>())
            QVERIFY(!k->text().startsWith("Binlik ayraç"));
        QVERIFY(!bul<QPushButton>(d, "Şifreyi Kaldır")->isEnabled()); // nothing stored yet
        // Optional screenshots: when the variable names a folder, each page is saved there,
        // ayarlar_0.png to ayarlar_4.png for the five tabs. Unset, it reads as empty and the loop
        // does not run.
        const QByteArray klasor = qgetenv("MIZANOR_EKRAN_GORUNTUSU");
        for (int i = 0; !klasor.isEmpty() && i < d->sekmeler()->count(); ++i) {
            d->sekmeler()->setCurrentIndex(i);
            d->grab().save(QStringLiteral("%1/ayarlar_%2.png").arg(QString::fromLocal8Bit(klasor)).arg(i));
        }
        // One dialog at a time.
        QCOMPARE(open_settings(&ana), d);
        QCOMPARE(ana.findChildren<AyarlarPenceresi*>().size(), 1);
    }

    // Every control to its key, and back into the controls on the next opening.
    void kaydet_ve_yeniden_ac()
    {
        test_support::GeciciVeri v;
        // The file starts with values the save must carry over untouched ("ozel", the whole
        // "format" block) and with a margin stored as the text "2,5", which has to be read as 2.5
        // and written back as a number.
        v.yaz_json("ayarlar.json", Json{{"sirket", {{"unvan", "Eski"}}},
                                        {"format", {{"para_birim", "USD"}, {"ondalik", 4}, {"binlik_ayrac", false}}},
                                        {"ozel", 5},
                                        {"fis", {{"ust_bosluk_mm", "2,5"}}}});
        QWidget ana;
        AyarlarPenceresi* d = open_settings(&ana);
        // The spaces around the name are there to be trimmed: the file must hold "Renk Ofset".
        alan(d, "Şirket Adı:")->setText(QStringLiteral("  Renk Ofset  "));
        alan(d, "Cep Telefonu:")->setText(QStringLiteral("0555 000 00 00"));
        alan(d, "Vergi No:")->setText(QStringLiteral("42"));
        kutu(d, "Program açılışında şifre sor")->setChecked(true);
        alan(d, "Şifre:")->setText(QStringLiteral("Matbaa*1"));
        alan(d, "Şifre (Tekrar):")->setText(QStringLiteral("Matbaa*1"));
        alan(d, "Şifre İpucu:")->setText(QStringLiteral("makine"));
        kutu(d, "Otomatik yedekleme aktif")->setChecked(true);
        bul<QComboBox>(d, "Yedekleme Zamanı:")->setCurrentText(QStringLiteral("Her Hafta"));
        // The chosen folder is queued before "Gözat…" is clicked, since the request is answered
        // during the click.
        m_kayit.dosya_cevaplari = {v.kok() + "/yedek"};
        tikla(d, "Gözat…");
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Klasor);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Yedekleme Dizini Seç"));
        QCOMPARE(alan(d, "Yedekleme Dizini:")->text(), v.kok() + "/yedek");
        kutu(d, "Program açılışında Cari Hesaplar açılsın")->setChecked(false);
        // The slip's page: stored values shown, the defaults for the keys the file lacks.
        QCOMPARE(bul<QComboBox>(d, "Kağıt Genişliği:")->currentText(), QStringLiteral("80 mm"));
        QCOMPARE(bul<QDoubleSpinBox>(d, "Üst Boşluk (mm):")->value(), 2.5);
        QCOMPARE(bul<QDoubleSpinBox>(d, "Sol Boşluk (mm):")->value(), 4.0);
        QVERIFY(kutu(d, "Hesap bakiyesi (HESAP BAKİYENİZ)")->isChecked());
        bul<QComboBox>(d, "Kağıt Genişliği:")->setCurrentText(QStringLiteral("58 mm"));
        bul<QDoubleSpinBox>(d, "Firma Adı Punto:")->setValue(10);
        kutu(d, "Yazıyla tutar (YALNIZ)")->setChecked(false);

        tikla(d, "Ayarları Kaydet");
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Bilgi"));
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Ayarlar kaydedildi."));
        QVERIFY(d->isVisible()); // stays open
        QVERIFY(alan(d, "Şifre:")->text().isEmpty());

        const Json j = v.oku_json("ayarlar.json");
        QCOMPARE(j["sirket"]["unvan"], Json("Renk Ofset"));
        // The field labelled "Cep Telefonu:" is stored under the key "faks", and "ceptelefonu"
        // stays empty. Reopening below reads it back into the same field, so both directions must
        // keep to this key.
        QCOMPARE(j["sirket"]["faks"], Json("0555 000 00 00"));
        QCOMPARE(j["sirket"]["ceptelefonu"], Json(""));
        QCOMPARE(j["sirket"]["vergi_no"], Json("42"));
        QCOMPARE(j["sifre"]["acilista_sor"], Json(true));
        QCOMPARE(j["sifre"]["ipucu"], Json("makine"));
        // The raw text of the file is searched, so the password may not appear under any key;
        // check_password still has to accept it.
        QVERIFY(!v.oku("ayarlar.json").contains("Matbaa*1"));
        QVERIFY(sifre::check_password(QStringLiteral("Matbaa*1")));
        // The stored number format is kept as it was.
        QCOMPARE(j["format"], (Json{{"para_birim", "USD"}, {"ondalik", 4}, {"binlik_ayrac", false}}));
        QCOMPARE(j["yedek"]["enabled"], Json(true));
        QCOMPARE(j["yedek"]["otomatik"], Json(true));
        QCOMPARE(j["yedek"]["zaman"], Json("Her Hafta"));
        QCOMPARE(j["yedek"]["dizin"], Json((v.kok() + "/yedek").toStdString()));
        QCOMPARE(j["secenek"]["baslangicta_cari"], Json(false));
        QCOMPARE(j["ozel"], Json(5));
        QCOMPARE(j["fis"]["kagit_genislik_mm"], Json(58.0));
        QCOMPARE(j["fis"]["ust_bosluk_mm"], Json(2.5));
        QCOMPARE(j["fis"]["baslik_punto"], Json(10.0));
        QCOMPARE(j["fis"]["yazi_ile_goster"], Json(false));
        // This key was neither in the starting file nor set in this test, so 297 is a default that
        // saving writes out.
        QCOMPARE(j["fis"]["kagit_yukseklik_mm"], Json(297.0));

        d->close();
        QTest::qWait(0);
        // open_settings returns the existing window while there is one, so a deletion posted by
        // close() has to be carried out before the next opening. Only then do the controls below
        // show what was read from the file.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AyarlarPenceresi* d2 = open_settings(&ana);
        QVERIFY(d2);
        QCOMPARE(alan(d2, "Şirket Adı:")->text(), QStringLiteral("Renk Ofset"));
        QCOMPARE(alan(d2, "Cep Telefonu:")->text(), QStringLiteral("0555 000 00 00"));
        QVERIFY(alan(d2, "Şifre:")->text().isEmpty()); // the stored password is never shown
        QCOMPARE(bul<QComboBox>(d2, "Yedekleme Zamanı:")->currentText(), QStringLiteral("Her Hafta"));
        QCOMPARE(bul<QComboBox>(d2, "Kağıt Genişliği:")->currentText(), QStringLiteral("58 mm"));
        QVERIFY(!kutu(d2, "Yazıyla tutar (YALNIZ)")->isChecked());
        QVERIFY(kutu(d2, "Program açılışında şifre sor")->isChecked());
        QVERIFY(bul<QPushButton>(d2, "Şifreyi Kaldır")->isEnabled());

        // Saving again with empty password fields keeps the stored password.
        tikla(d2, "Ayarları Kaydet");
        QVERIFY(sifre::check_password(QStringLiteral("Matbaa*1")));
    }

    void red_ve_yazma_hatasi()
    {
        test_support::GeciciVeri v;
        v.yaz_json("ayarlar.json", Json{{"sirket", {{"unvan", "Eski"}}}});
        // The file's bytes are kept, so that each later comparison also notices a rewrite with the
        // same content in another layout.
        const QByteArray once = v.oku("ayarlar.json");
        QWidget ana;
        AyarlarPenceresi* d = open_settings(&ana);
        kutu(d, "Program açılışında şifre sor")->setChecked(true);
        alan(d, "Şifre:")->setText(QStringLiteral("bir"));
        alan(d, "Şifre (Tekrar):")->setText(QStringLiteral("iki"));
        tikla(d, "Ayarları Kaydet");
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Hata);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Hata"));
        QCOMPARE(m_kayit.son()->metin, QStringLiteral("Şifre ve Tekrar aynı olmalı."));
        QCOMPARE(v.oku("ayarlar.json"), once);

        // The write fails: an error instead of "Ayarlar kaydedildi.", dialog open, input kept.
        alan(d, "Şifre (Tekrar):")->setText(QStringLiteral("bir"));
        alan(d, "Şirket Adı:")->setText(QStringLiteral("Yeni"));
        // Emptied so that the count of 1 below covers the second save alone.
        m_kayit.temizle();
        // The hook is asked before each file step and its false makes that step fail: here only
        // Yaz is refused, reading still works.
        json_file::test_kancasi_kur([](json_file::Islem i) { return i != json_file::Islem::Yaz; });
        tikla(d, "Ayarları Kaydet");
        json_file::test_kancasi_kur({});
        QCOMPARE(m_kayit.istekler.size(), size_t(1));
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Hata);
        QCOMPARE(m_kayit.son()->baslik, QStringLiteral("Hata"));
        // Only a non-empty text is asked for; the wording of a write error is not laid down here.
        QVERIFY(!m_kayit.son()->metin.isEmpty());
        QVERIFY(d->isVisible());
        QCOMPARE(alan(d, "Şirket Adı:")->text(), QStringLiteral("Yeni"));
        QCOMPARE(alan(d, "Şifre:")->text(), QStringLiteral("bir"));
        QCOMPARE(v.oku("ayarlar.json"), once);

        // Escape closes like "Kapat": nothing saved.
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(!d->isVisible());
        QCOMPARE(v.oku("ayarlar.json"), once);
    }

    void sifreyi_kaldir()
    {
        test_support::GeciciVeri v;
        // Starts with the digest of "p" in the file, as a saved password would be, so the remove
        // button is enabled from the beginning.
        v.yaz_json("ayarlar.json",
                   Json{{"sifre", {{"acilista_sor", true}, {"parola", sifre::sifre_ozeti(QStringLiteral("p"))}}}});
        QWidget ana;
        AyarlarPenceresi* d = open_settings(&ana);
        QPushButton* kaldir = bul<QPushButton>(d, "Şifreyi Kaldır");
        QVERIFY(kaldir->isEnabled());
        m_kayit.soru_cevaplari = {false};
        kaldir->click();
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Soru);
        // After "Hayır" the empty password is still refused, which shows that the stored one is in
        // place.
        QVERIFY(!sifre::check_password(QString()));

        m_kayit.soru_cevaplari = {true};
        kaldir->click();
        QCOMPARE(m_kayit.son()->tur, ui_hooks::Tur::Bilgi);
        const Json j = v.oku_json("ayarlar.json");
        QCOMPARE(j["sifre"]["parola"], Json(""));
        QCOMPARE(j["sifre"]["acilista_sor"], Json(false));
        QVERIFY(!kutu(d, "Program açılışında şifre sor")->isChecked());
        QVERIFY(!kaldir->isEnabled());
        // With "parola" emptied there is nothing left to ask for, and check_password accepts the
        // empty text. The start-up question is switched off in the same step, in the file as well
        // as in the check box.
        QVERIFY(sifre::check_password(QString()));
    }
};

QTEST_MAIN(TstUiSettingsDialog)
#include "tst_ui_ayarlar_penceresi.moc"
