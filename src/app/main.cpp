/*
 * Passes the command line to modes::calistir and returns its exit code.
 */
#include "app/modes.h"

int main(int argc, char** argv)
{
    return modes::calistir(argc, argv);
}
