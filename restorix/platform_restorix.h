#pragma once
// Operating-system calls of Restorix. The header uses the standard library only, so the Windows
// implementation compiles without Qt; the Linux counterpart lives in restorix_linux.cpp.
#include <string>
#include <vector>

namespace restorix::platform {

struct Surucu
{
    std::wstring metin; // text shown in the drive list, e.g. "c: [SISTEM]"
    std::wstring kok;   // root folder of the drive or volume, e.g. "C:\"
};

// Windows: the logical drives. Linux: the mounted volumes.
std::vector<Surucu> suruculer();

// Starts `program` with the given arguments (each passed as one argument, never through a shell),
// in `calisma_klasoru`, minimised with focus where the system knows that state. Does not wait.
bool simge_durumunda_baslat(const std::wstring& program, const std::vector<std::wstring>& argumanlar,
                            const std::wstring& calisma_klasoru);

// Makes a rename inside `klasor` durable (syncs the folder on Linux; nothing to do on Windows).
void klasoru_diske_yaz(const std::wstring& klasor);

} // namespace restorix::platform
