#pragma once
// The desktop's "open" action for files, web addresses and mail links.
#include <string>

namespace platform {

bool ac(const std::string& dosya_veya_adres, std::string* hata = nullptr);

} // namespace platform
