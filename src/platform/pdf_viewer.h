#pragma once
// Showing and printing PDF documents through what the system offers.
#include <string>

namespace platform {

bool pdf_goster(const std::string& pdf, std::string* hata = nullptr);
bool pdf_sessiz_yazdir(const std::string& pdf, const std::string& yazici, std::string* hata = nullptr);
bool goruntuleyici_var();   // a viewer/print tool exists on this system

} // namespace platform
