#pragma once
// libzip helpers shared by the backup and the restore: an owning handle, opening with a Turkish
// reason, and the raw member names as the central directory stores them (libzip hands names out as
// C strings, so a name holding a NUL would look cut short and harmless).
#include "common/sonuc.h"
#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>
#include <zip.h>

namespace yedek::zip_ic {

struct Kapat
{
    void operator()(zip_t* z) const
    {
        if (z)
            zip_discard(z);
    }
};
using Arsiv = std::unique_ptr<zip_t, Kapat>;

// Opens an archive read-only with the consistency check; on failure an error with the reason in
// Turkish (and no handle).
Sonuclu<Arsiv> ac(const QString& yol);
// The libzip error of an archive or a member file as text.
QString hata_metni(zip_error_t* e);
QString hata_metni(int kod);

// The members' raw names in central-directory order (the order of libzip's indices). False when
// the directory cannot be found or read.
bool ham_adlar(const QString& yol, std::vector<QByteArray>& adlar);

} // namespace yedek::zip_ic
