#pragma once
// The outcome of an operation that can fail in a way the user must see. Logic returns it; only the
// window shows it, through ui_hooks::goster.
#include <QString>
#include <utility>

enum class SonucTuru { Tamam, Uyari, Hata };

struct IslemSonucu
{
    SonucTuru tur = SonucTuru::Tamam;
    QString baslik;      // message box title ("Uyarı", "Hata", or the window's own)
    QString metin;       // message text
    QString bozuk_kopya; // kept copy of a damaged data file, when one was made on the way
    QString bozuk_dosya; // a data file that exists but cannot be read refused the change (Kurtar can be offered)

    bool ok() const { return tur == SonucTuru::Tamam; }
    explicit operator bool() const { return ok(); }

    static IslemSonucu tamam() { return {}; }
    static IslemSonucu uyari(const QString& baslik, const QString& metin)
    {
        return {SonucTuru::Uyari, baslik, metin, {}, {}};
    }
    static IslemSonucu hata(const QString& baslik, const QString& metin)
    {
        return {SonucTuru::Hata, baslik, metin, {}, {}};
    }
};

// A value, or the outcome that kept it from being made. For logic that is not a data-store user
// (those use depo::Deger<T>).
template <class T> struct Sonuclu
{
    IslemSonucu sonuc;
    T deger{};

    bool ok() const { return sonuc.ok(); }
    explicit operator bool() const { return ok(); }

    static Sonuclu tamam(T d) { return {IslemSonucu::tamam(), std::move(d)}; }
    static Sonuclu uyari(const QString& baslik, const QString& metin)
    {
        return {IslemSonucu::uyari(baslik, metin), T{}};
    }
    static Sonuclu hata(const QString& baslik, const QString& metin) { return {IslemSonucu::hata(baslik, metin), T{}}; }
};
