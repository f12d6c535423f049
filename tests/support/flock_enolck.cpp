// Loaded with LD_PRELOAD: a file system without OS locks, as some network mounts are. Every flock
// fails with ENOLCK.
#include <cerrno>

extern "C" int flock(int, int)
{
    errno = ENOLCK;
    return -1;
}
