#pragma once
// Helpers of the Windows test program: a temporary folder, files, waiting for a child, and the child
// modes the cases start the program itself in.
#include <cstdint>
#include <string>
#include <vector>

namespace yardimci {

// A fresh folder under the system's temporary folder, with blanks and Turkish letters in its name;
// removed at the end of the run.
const std::string& gecici_klasor();
std::string yeni_klasor(const std::string& ad); // below gecici_klasor(), created
bool dosya_yaz(const std::string& yol, const std::string& icerik);
bool dosya_oku(const std::string& yol, std::string* icerik);
bool var_mi(const std::string& yol); // file or folder
void sil(const std::string& yol);    // file or folder with all it holds
// Waits until the file exists and can be read (a child writes it), at most `ms`.
bool dosyayi_bekle(const std::string& yol, int ms, std::string* icerik = nullptr);
std::string bu_program();
std::string klasoru(const std::string& yol); // the folder part of a path
std::int64_t gecen_ms(std::int64_t bas);
std::int64_t simdi_ms();

// Argument lists written by a child and read back: each argument with its length, so that blanks,
// quotes and empty arguments stay as they are.
std::string liste_yaz(const std::vector<std::string>& l);
std::vector<std::string> liste_oku(const std::string& s);

// The viewer's stand-in: a copy of this program under a viewer's name, which records its arguments
// into the file named by MIZANOR_SAHTE_KAYIT and ends.
void sahte_goruntuleyici_koy(const std::string& yol);
// The arguments the stand-in received (without the program), waiting at most a few seconds; empty
// when none came. The record is removed.
std::vector<std::string> sahte_kayit_al(int ms = 20000); // a Wine process may take seconds to start on a busy machine
std::string sahte_kayit_yolu();

// Runs the child modes; -1 when `args` names none.
int cocuk_modu(const std::vector<std::string>& args);

} // namespace yardimci
