// A second process for the program-lock tests: takes the lock of the program
// folder given as its argument, says "locked" (or "refused" when another
// process holds it) and keeps it until its standard input closes.
#include "platform/files.h"
#include "platform/program.h"

#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    setProgramFolder(QString::fromLocal8Bit(argv[1]));
    const ProgramLock lock = acquireProgramLock();
    std::puts(lock == ProgramLock::Acquired ? "locked" : lock == ProgramLock::HeldElsewhere ? "refused" : "unavailable");
    std::fflush(stdout);
    if (lock != ProgramLock::Acquired)
        return 3;
    while (std::getchar() != EOF) {
    }
    return 0;
}
