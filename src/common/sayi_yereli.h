#pragma once
// The numeric locale of the process. QCoreApplication takes every locale category from the
// environment, and a Turkish desktop (LC_NUMERIC=tr_TR.UTF-8) makes printf write "1234,56" and strtod
// stop at the ".": libraries that format numbers with printf (libxlsxwriter's cell values and column
// widths) would then write decimal commas into their files. Our own code reads and writes numbers
// with <charconv> and the money module, so it does not depend on this; the libraries do.
namespace sayi_yereli {

// Sets the C numeric locale for the whole process; called right after the application object is made.
// The other categories (character set, messages) stay as the environment says.
void c_yerelini_kur();

} // namespace sayi_yereli
