#pragma once
// The four folders of the installation and the user's data, and the seeding of the data folder.
#include <QString>

namespace paths {

QString data_root();           // <LOCALAPPDATA|APPDATA|XDG data home>/Mizanor
QString data_dir();            // data_root()/veriler
QString report_exchange_dir(); // data_root()/Reports/Data
QString report_output_dir();   // data_root()/Reports/_out
QString install_dir();         // folder of the running executable
QString resource_dir();        // install_dir()/_internal
QString img_dir();             // resource_dir()/img

// The data folder as the children see it: MIZANOR_VERI_DIR trimmed, else data_dir().
QString data_dir_env();
// File in the data folder.
QString data_file(const QString& ad);
// Stock file of the stock cards window (data folder, legacy name when only that exists).
QString stock_file();
// Stock file of the sales window and the picker: MIZANOR_STOK_JSON when set, else stok_verileri.json
// in the data folder.
QString stock_file_env();

// Whether a file at `yol` would still be inside the folder whose links-resolved path is `gercek_kok`
// (QFileInfo::canonicalFilePath of the data folder): the nearest existing folder on the way to it,
// with its links followed, is that folder or below it. A linked sub-folder leading elsewhere, a
// sibling sharing the name's beginning ("veriler2") and an empty `gercek_kok` are outside.
bool gercekten_icinde(const QString& yol, const QString& gercek_kok);

// Seeding. Throws std::runtime_error when a needed folder cannot be created.
void ensure_appdata_seed();
void prune_appdata_layout();
void ensure_seed_from_internal();
void ensure_default_stock_file();
void set_child_environment(); // MIZANOR_VERI_DIR always, the other two only when missing
// Deletes internal `veriler` folders that hold nothing but desktop.ini; returns how many went.
int cleanup_empty_internal_veriler();

} // namespace paths

class QObject;
namespace paths {
// Runs the clean-up now and again 300, 1200, 2500, 5000 and 9000 ms later on `baglam`'s thread.
void schedule_internal_cleanup(QObject* baglam);
} // namespace paths
