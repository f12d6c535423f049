#pragma once
// Child processes: started with argument lists (never through a shell), without a console window.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct Surec
{
    std::int64_t pid = 0; // 0: none
};

// Starts `program` with `args` in `calisma_klasoru` ("" = inherited). On failure returns pid 0
// and sets `hata` to the system's text.
Surec baslat(const std::string& program, const std::vector<std::string>& args, const std::string& calisma_klasoru,
             std::string* hata = nullptr);
bool calisiyor_mu(const Surec& s); // false once it has ended (reaps it)
void sonlandir(const Surec& s);    // terminate at once, no message to its windows; failures ignored
std::string calisan_program();     // full path of the running executable (UTF-8)
// This process's arguments as UTF-8, the program first, exactly as its starter passed them (before
// any toolkit takes options out). On Windows read from the wide command line, so letters outside
// the code page survive; elsewhere argv as it stands.
std::vector<std::string> komut_satiri(int argc, char** argv);
// Full path of a program found through the search path (PATH), "" when none. A name holding a
// folder separator is taken as it stands ("" when that file does not exist).
std::string yolda_bul(const std::string& ad);

} // namespace platform
