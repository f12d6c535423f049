#include "test_support.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace test_support {

GeciciVeri::GeciciVeri() : m_dir(std::make_unique<QTemporaryDir>())
{
    m_eski_var = qEnvironmentVariableIsSet("LOCALAPPDATA");
    m_eski_local = qgetenv("LOCALAPPDATA");
    qputenv("LOCALAPPDATA", m_dir->path().toUtf8());
    qunsetenv("MIZANOR_VERI_DIR");
    qunsetenv("MIZANOR_STOK_JSON");
    qunsetenv("MIZANOR_IMG_DIR");
    QDir().mkpath(veri());
}

GeciciVeri::~GeciciVeri()
{
    if (m_eski_var)
        qputenv("LOCALAPPDATA", m_eski_local);
    else
        qunsetenv("LOCALAPPDATA");
}

CalismaKlasoru::CalismaKlasoru(const QString& klasor) : m_onceki(QDir::currentPath())
{
    QDir::setCurrent(klasor);
}

CalismaKlasoru::~CalismaKlasoru()
{
    QDir::setCurrent(m_onceki);
}

QByteArray dosya_oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString GeciciVeri::kok() const
{
    return m_dir->path();
}
QString GeciciVeri::veri() const
{
    return m_dir->path() + QStringLiteral("/Mizanor/veriler");
}

void GeciciVeri::yaz(const QString& ad, const QByteArray& icerik) const
{
    QFile f(yol(ad));
    QDir().mkpath(QFileInfo(f).absolutePath());
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(icerik);
}

void GeciciVeri::yaz_json(const QString& ad, const Json& j) const
{
    yaz(ad, QByteArray::fromStdString(json_file::dump(j, 4)));
}

QByteArray GeciciVeri::oku(const QString& ad) const
{
    QFile f(yol(ad));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

Json GeciciVeri::oku_json(const QString& ad) const
{
    return Json::parse(oku(ad).toStdString(), nullptr, false);
}

QList<QPair<QString, QByteArray>> bozuk_icerikler()
{
    QByteArray rastgele(4096, '\0');
    QRandomGenerator g(12345);
    for (auto& c : rastgele)
        c = char(g.bounded(256));
    return {
        {QStringLiteral("bos"), QByteArray()},
        {QStringLiteral("rastgele"), rastgele},
        {QStringLiteral("yarim"), QByteArrayLiteral("[{\"cari_kodu\": \"CARI00001\", \"unv")},
        {QStringLiteral("nesne"), QByteArrayLiteral("{\"cari_kodu\": \"CARI00001\"}")},
        {QStringLiteral("sayi"), QByteArrayLiteral("42")},
        {QStringLiteral("null"), QByteArrayLiteral("null")},
        {QStringLiteral("karisik"),
         QByteArrayLiteral("[1, \"x\", null, [], {\"cari_kodu\": 5, \"borc\": \"abc\", \"alacak\": \"-\", "
                           "\"tarih\": \"32.13.2025 99:99\"}, {\"borc\": \"1.2.3,4,5 TL\", \"cari_kodu\": null}]")},
    };
}

static QString calistir(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString pdf_metni(const QString& pdf, bool duzen)
{
    QStringList a;
    if (duzen)
        a << QStringLiteral("-layout");
    a << pdf << QStringLiteral("-");
    return calistir(QStringLiteral("pdftotext"), a);
}

int pdf_sayfa_sayisi(const QString& pdf)
{
    QRegularExpression re(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    auto m = re.match(calistir(QStringLiteral("pdfinfo"), {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QStringList pdf_fontlari(const QString& pdf)
{
    QStringList satirlar = calistir(QStringLiteral("pdffonts"), {pdf}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList fontlar;
    for (int i = 2; i < satirlar.size(); ++i) // after the heading and its rule
        fontlar << satirlar[i].simplified();
    return fontlar;
}

QList<PdfKelime> pdf_kelimeleri(const QString& pdf)
{
    QList<PdfKelime> v;
    const QString xml = calistir(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression sayfa_re(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression kelime_re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    int sayfa = 0;
    double en = 0, boy = 0;
    for (const QString& satir : xml.split(QLatin1Char('\n'))) {
        const auto s = sayfa_re.match(satir);
        if (s.hasMatch()) {
            ++sayfa;
            en = s.captured(1).toDouble();
            boy = s.captured(2).toDouble();
            continue;
        }
        const auto k = kelime_re.match(satir);
        if (!k.hasMatch())
            continue;
        PdfKelime w;
        w.sayfa = sayfa;
        w.x1 = k.captured(1).toDouble();
        w.y1 = k.captured(2).toDouble();
        w.x2 = k.captured(3).toDouble();
        w.y2 = k.captured(4).toDouble();
        w.sayfa_en = en;
        w.sayfa_boy = boy;
        w.metin = k.captured(5)
                      .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                      .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                      .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                      .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        v << w;
    }
    return v;
}

void pdf_kopyasini_birak(const QString& pdf)
{
    const QString klasor = qEnvironmentVariable("MIZANOR_PDF_KOPYA");
    if (klasor.isEmpty())
        return;
    QDir().mkpath(klasor);
    const QString hedef = klasor + QLatin1Char('/') + QFileInfo(pdf).fileName();
    QFile::remove(hedef);
    QFile::copy(pdf, hedef);
}

} // namespace test_support
