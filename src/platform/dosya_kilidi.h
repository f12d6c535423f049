#pragma once
// The inter-process lock of a data file, the rename that puts a new file in place, and the reason
// a write into a folder failed, with the system's own calls.
//
// The lock is an OS lock on "<file>.lock" (flock on Linux, LockFileEx on Windows): a waiter blocks in
// the system and is woken as soon as the holder lets go or dies, so a lock whose holder is gone is
// taken at once and an empty lock file left by a crash means nothing. Where the file system has no
// OS locks, the lock file is created exclusively and holds the owner's process id: a file whose
// process is gone, or an empty one older than a moment, is stale. A lock file that is a symbolic
// link, a folder or anything but a plain file is never followed or written (Diger, with the
// system's error code EINVAL or ELOOP).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

enum class DosyaHatasi { Yok, Mesgul, DiskDolu, SaltOkunur, Diger };

class DosyaKilidi
{
  public:
    DosyaKilidi();
    ~DosyaKilidi();
    DosyaKilidi(const DosyaKilidi&) = delete;
    DosyaKilidi& operator=(const DosyaKilidi&) = delete;

    // Takes the lock `yol` (UTF-8 path of the lock file), waiting at most `bekleme_ms`.
    // `bekliyor` is called about ten times a second while it waits, with the time waited so far.
    // Mesgul when another process kept it that long; DiskDolu / SaltOkunur when the lock file
    // cannot be made for that reason.
    DosyaHatasi al(const std::string& yol, int bekleme_ms, const std::function<void(int)>& bekliyor = {});
    // Lets go (and removes the lock file). Also done by the destructor.
    void birak();
    bool tutuluyor() const;

    struct Ic;

  private:
    std::unique_ptr<Ic> m_ic;
};

// Puts `kaynak` in place of `hedef` in one step (replacing it). On Windows a rename refused for a
// moment by a scanner or the indexer is tried again a few times.
DosyaHatasi yerine_tasi(const std::string& kaynak, const std::string& hedef);

// Why writing into `klasor` failed, from the system's error code of the failed call (errno on
// Linux, GetLastError on Windows; 0 when unknown) and the folder's state: a full disk, a read-only
// folder or medium, or something else.
DosyaHatasi yazma_nedeni(const std::string& klasor, int sistem_hatasi);
// The error code of the last failed system call of this thread.
int son_sistem_hatasi();

// Whether a process with this id is running (true when it cannot be told).
bool surec_yasiyor(std::int64_t pid);
std::int64_t bu_surec();

} // namespace platform
