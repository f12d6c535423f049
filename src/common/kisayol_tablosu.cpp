/*
 * Checks a table of keyboard shortcuts and manages the "&" letters that give menu and button
 * titles their Alt keys. The table check compares entries with each other and with the keys text
 * fields use themselves, and returns readable problems, an empty list meaning none. For titles,
 * one function adds a free letter while the caller's list carries the letters taken from one call
 * to the next, and another reports letters used twice. Both compare letters in one normalised
 * upper-case form.
 */
#include "common/kisayol_tablosu.h"
#include <QMap>

namespace kisayol {

const QList<QKeySequence>& standart_metin_tuslari()
{
    // Built once, on the first call, so a later change of platform theme is not picked up.
    // Bindings shared by several actions are kept once.
    static const QList<QKeySequence> tuslar = [] {
        QList<QKeySequence> t;
        for (auto s : {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Cut, QKeySequence::Copy,
                       QKeySequence::Paste, QKeySequence::SelectAll, QKeySequence::Delete,
                       QKeySequence::DeleteEndOfWord, QKeySequence::DeleteStartOfWord, QKeySequence::MoveToNextWord,
                       QKeySequence::MoveToPreviousWord, QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
                       QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine, QKeySequence::SelectStartOfLine,
                       QKeySequence::SelectEndOfLine, QKeySequence::Backspace})
            for (const QKeySequence& k : QKeySequence::keyBindings(s))
                if (!t.contains(k))
                    t << k;
        // The same keys on every desktop, whatever the platform theme binds.
        for (const char* k : {"Ctrl+C", "Ctrl+V", "Ctrl+X", "Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+A", "Ctrl+Insert",
                              "Shift+Insert", "Shift+Delete", "Ctrl+Delete", "Ctrl+Backspace", "Ctrl+Left",
                              "Ctrl+Right", "Home", "End", "Delete", "Backspace"}) {
            const QKeySequence s(QString::fromLatin1(k));
            if (!t.contains(s))
                t << s;
        }
        return t;
    }();
    return tuslar;
}

QString tus_metni(const QKeySequence& tus)
{
    // PortableText gives the same English key names in every language, which the replacements
    // below rely on.
    QString m = tus.toString(QKeySequence::PortableText);
    m.replace(QStringLiteral("Return"), QStringLiteral("Enter"));
    m.replace(QStringLiteral("Ins"), QStringLiteral("Insert"));
    m.replace(QStringLiteral("Del"), QStringLiteral("Delete"));
    m.replace(QStringLiteral("Esc"), QStringLiteral("Escape"));
    if (m.endsWith(QStringLiteral("Up")) || m.endsWith(QStringLiteral("Down")))
        m = m.left(m.lastIndexOf(QLatin1Char('+')) + 1) +
            (m.endsWith(QStringLiteral("Up")) ? QStringLiteral("↑") : QStringLiteral("↓"));
    return m;
}

// Entries without a key are reported and take no part in the comparisons. Starting j at i + 1
// reports each pair once, so three entries on one key in the same scope give three messages. An
// empty `alan` meets every other scope.
QStringList denetle(const std::vector<Tanim>& tablo)
{
    QStringList sorunlar;
    for (size_t i = 0; i < tablo.size(); ++i) {
        const Tanim& a = tablo[i];
        if (a.tus.isEmpty()) {
            sorunlar << QStringLiteral("\"%1\" işleminin tuşu yok.").arg(a.ad);
            continue;
        }
        // Two shortcuts on one key where both are heard: Qt calls the key ambiguous and runs
        // neither. Keys bound to two different controls never meet.
        for (size_t j = i + 1; j < tablo.size(); ++j)
            if (tablo[j].tus == a.tus && (a.alan.isEmpty() || tablo[j].alan.isEmpty() || a.alan == tablo[j].alan))
                sorunlar << QStringLiteral("%1 tuşu iki işlemde: \"%2\" ve \"%3\".")
                                .arg(tus_metni(a.tus), a.ad, tablo[j].ad);
        if (a.metin_alani && standart_metin_tuslari().contains(a.tus))
            sorunlar << QStringLiteral("%1 tuşu (\"%2\") metin alanlarının kendi tuşunu kapatıyor.")
                            .arg(tus_metni(a.tus), a.ad);
    }
    return sorunlar;
}

namespace {

// Upper-casing turns both "i" and "ı" into "I"; mapping "İ" there too makes all the Turkish forms
// count as one key.
QString harf_tusu(QChar c)
{
    QString h = QString(c).toUpper();
    if (h == QStringLiteral("İ"))
        h = QStringLiteral("I");
    return h;
}

} // namespace

// Gives the letter after the first single "&", or an empty string if there is none; "&&" is
// skipped as a pair so that its second half is not taken for a marker.
QString mnemonik_harfi(const QString& baslik)
{
    for (int i = 0; i + 1 < baslik.size(); ++i) {
        if (baslik[i] != QLatin1Char('&'))
            continue;
        if (baslik[i + 1] == QLatin1Char('&')) {
            ++i; // "&&" is a plain "&"
            continue;
        }
        return harf_tusu(baslik[i + 1]);
    }
    return QString();
}

// "&Dosya" becomes "Dosya" and "A&&B" becomes "A&B". A lone "&" at the very end marks nothing and
// is kept.
QString mnemoniksiz(const QString& baslik)
{
    QString m;
    m.reserve(baslik.size());
    for (int i = 0; i < baslik.size(); ++i) {
        if (baslik[i] == QLatin1Char('&') && i + 1 < baslik.size()) {
            if (baslik[i + 1] == QLatin1Char('&')) {
                m += QLatin1Char('&');
                ++i;
            }
            continue; // the letter after a single "&" follows as it is
        }
        m += baslik[i];
    }
    return m;
}

// A title that already has a letter is returned unchanged, even if that letter is taken;
// mnemonik_cakismalari reports such clashes. Otherwise the first free letter is marked and added
// to `alinan`: with "S" taken, "Sil" becomes "S&il" and "I" is taken too. With no free letter the
// title comes back as it was.
QString mnemonik_ekle(const QString& baslik, QStringList& alinan)
{
    const QString var = mnemonik_harfi(baslik);
    if (!var.isEmpty()) {
        if (!alinan.contains(var))
            alinan << var;
        return baslik;
    }
    for (int i = 0; i < baslik.size(); ++i) {
        if (baslik[i] == QLatin1Char('&')) {
            ++i; // the second "&" of "&&"
            continue;
        }
        if (!baslik[i].isLetter())
            continue;
        const QString h = harf_tusu(baslik[i]);
        if (alinan.contains(h))
            continue;
        alinan << h;
        return baslik.left(i) + QLatin1Char('&') + baslik.mid(i);
    }
    return baslik;
}

QStringList mnemonik_cakismalari(const QStringList& basliklar)
{
    // QMap keeps its keys sorted, so the messages come out in letter order whatever the order of
    // the titles.
    QMap<QString, QStringList> harfler;
    for (const QString& b : basliklar) {
        const QString h = mnemonik_harfi(b);
        if (!h.isEmpty())
            harfler[h] << b;
    }
    QStringList sorunlar;
    for (auto it = harfler.cbegin(); it != harfler.cend(); ++it)
        if (it.value().size() > 1)
            sorunlar
                << QStringLiteral("Alt+%1 birden çok yerde: %2").arg(it.key(), it.value().join(QStringLiteral(", ")));
    return sorunlar;
}

} // namespace kisayol
