#pragma once
// Font files by their Windows names: arial.ttf, arialbd.ttf, calibri.ttf, calibrib.ttf, segoeui.ttf,
// DejaVuSans.ttf... mapped to metric-compatible families on Linux.
#include <string>

namespace platform {

std::string fonts_klasoru(); // system fonts folder
// Full path of a font file for a Windows font file name; "" when nothing fits.
std::string font_dosyasi(const std::string& windows_adi);

} // namespace platform
