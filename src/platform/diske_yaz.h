#pragma once
// Making written bytes durable with the system's own call: fsync on Linux, FlushFileBuffers on Windows.
#include <string>

namespace platform {

// A file open for writing, by its C runtime descriptor (QFile::handle()). False when it failed; the
// reason is then son_sistem_hatasi().
bool tanitici_diske_yaz(int tanitici);
// A file by its path (UTF-8), opened for the purpose. False when it could not be opened or flushed.
bool dosyayi_diske_yaz(const std::string& yol);

} // namespace platform
