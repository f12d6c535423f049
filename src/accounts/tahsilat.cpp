// Collections logic. The counter is advanced under its lock, so two windows never draw one number.
#include "accounts/tahsilat.h"
#include "accounts/cari_deposu.h"
#include "common/money.h"
#include "common/text.h"
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

namespace cari {

namespace k = cari::anahtar;

QString tahsilat_no_metni(long long n) { return QStringLiteral("T-%1").arg(n, 5, 10, QLatin1Char('0')); }

static long long sayac_degeri(const QByteArray& metin)
{
    const QByteArray t = metin.trimmed();
    if (t.isEmpty() || t.size() > 15)
        return 1;
    for (char c : t)
        if (c < '0' || c > '9')
            return 1;
    return t.toLongLong();
}

std::optional<QString> generate_belge_no(const QString& klasor)
{
    long long n = 1;
    const json_file::Sonuc s =
        json_file::degistir_metin(dosya_yolu(klasor, cari::dosya::tahsilat_sayaci), [&](QByteArray& metin) {
            n = sayac_degeri(metin);
            metin = QByteArray::number(n + 1);
            return true;
        });
    if (!s.ok)
        return std::nullopt;
    return tahsilat_no_metni(n);
}

QString yeni_tahsilat_no(const QString& klasor)
{
    const QString varsayilan = tahsilat_no_metni(1);
    const QString yol = dosya_yolu(klasor, cari::dosya::tahsilat_sayaci);
    if (!QFileInfo::exists(yol) || sayac_degeri(json_file::oku_bayt(yol)) <= 1)
        return varsayilan;
    return generate_belge_no(klasor).value_or(varsayilan);
}

double hesap_bakiyesi_hesapla(const QString& klasor, const QString& kod)
{
    return bakiye_tahsilat(json_file::BuyukListe::oku(dosya_yolu(klasor, cari::dosya::hareketler)), kod);
}

QString bakiye_metni(double bakiye) { return money::para_metni_yuvarla_cift(std::fabs(bakiye), true); }

std::optional<double> tutar_oku(const QString& alan)
{
    static const QRegularExpression sayi(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = QString(alan).replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
    if (!sayi.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

Json tahsilat_kaydi(const TahsilatGirdisi& g)
{
    auto u = [](const QString& s) { return json_file::gecerli_utf8(s.toStdString()); };
    Json j = Json::object();
    j[k::cari_kodu] = u(g.cari_kodu);
    j[k::grup] = u(g.grup);
    j[k::unvan] = u(g.unvan);
    j[k::tarih] = u(text::tarih_saat_metni(g.zaman));
    j[k::islem_tipi] = k::TAHSILAT;
    j[k::odeme_sekli] = u(g.odeme_sekli);
    j[k::belge_no] = u(g.belge_no);
    j[k::aciklama] = u(g.aciklama);
    j[k::borc] = "0,00 TL";
    j[k::alacak] = u(money::para_metni_yuvarla_cift(g.tutar, true));
    j[k::hesap_bakiye] = g.hesap_bakiye;
    return j;
}

bool tahsilat_no_kullanilmis(const QString& klasor, const QString& kod, const QString& belge_no)
{
    const json_file::BuyukListe l = json_file::BuyukListe::oku(dosya_yolu(klasor, cari::dosya::hareketler));
    for (size_t i = 0; i < l.boyut(); ++i)
        if (cift_eslesir(l.eleman(i), kod, belge_no, Karsilastirma::Aynen))
            return true;
    return false;
}

json_file::Sonuc tahsilat_kaydet(const QString& klasor, TahsilatGirdisi& g)
{
    g.hesap_bakiye = hesap_bakiyesi_hesapla(klasor, g.cari_kodu);
    return hareket_yaz(klasor, tahsilat_kaydi(g), Konum::Basa, Karsilastirma::Aynen);
}

json_file::Sonuc tahsilat_iptal(const QString& klasor, const QString& kod, const QString& belge_no)
{
    if (!QFileInfo::exists(dosya_yolu(klasor, cari::dosya::hareketler)))
        return {};
    return hareket_sil(klasor, kod, belge_no, Karsilastirma::Aynen);
}

std::optional<TahsilatDuzenleme> tahsilat_duzenleme_yukle(const QString& klasor, const QString& kod,
                                                          const QString& belge_no)
{
    const json_file::BuyukListe l = json_file::BuyukListe::oku(dosya_yolu(klasor, cari::dosya::hareketler));
    const std::string k8 = kod.toStdString(), b8 = belge_no.toStdString();
    std::optional<TahsilatDuzenleme> d;
    for (size_t i = 0; i < l.boyut(); ++i) {
        const json_file::Eleman e = l.eleman(i);
        if (e.metin(k::belge_no) != b8 || e.metin(k::cari_kodu) != k8)
            continue;
        TahsilatDuzenleme t;
        t.tarih = text::gun_oku(QString::fromStdString(e.metin(k::tarih)));
        t.belge_no = QString::fromStdString(e.metin(k::belge_no));
        bool var = false;
        t.odeme_sekli = QString::fromStdString(e.metin(k::odeme_sekli, &var));
        if (!var)
            t.odeme_sekli = QStringLiteral("Nakit");
        double sayi = 0;
        if (e.sayi(k::alacak, sayi)) {
            // A number in the file has a decimal point already; dropping "." would multiply it.
            t.tutar = std::isfinite(sayi) ? QString::number(sayi, 'f', 2) : QStringLiteral("0.00");
        } else {
            QString alacak = QString::fromStdString(e.metin(k::alacak, &var));
            if (!var)
                alacak = QStringLiteral("0,00 TL");
            t.tutar =
                alacak.remove(QStringLiteral(" TL")).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        }
        t.aciklama = QString::fromStdString(e.metin(k::aciklama));
        d = t;
    }
    return d;
}

} // namespace cari
