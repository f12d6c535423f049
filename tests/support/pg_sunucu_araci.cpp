// The tests' PostgreSQL server for a test that is no C++ test (tests/atspi): starts the server of
// test_support::PgSunucu, makes one fresh database and prints its libpq connection string as one
// line on stdout; the server stops when stdin is closed (the test ended or died).
// Exit code 77 (skipped) when no server could be set up here.
#include "pg_sunucu.h"
#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    test_support::PgSunucu& s = test_support::PgSunucu::ortak();
    if (!s.hazir()) {
        std::fprintf(stderr, "PostgreSQL test sunucusu kurulamadı: %s\n", qPrintable(s.hata()));
        return 77;
    }
    const std::string vt = s.yeni_veritabani();
    if (vt.empty()) {
        std::fprintf(stderr, "Test veritabanı oluşturulamadı.\n");
        return 1;
    }
    std::cout << s.baglanti_metni(vt) << std::endl;
    std::string satir;
    while (std::getline(std::cin, satir)) {
    }
    return 0;
}
