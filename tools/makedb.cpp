// Build step: writes the system database and the empty timetable template
// into the given program folder. pk.mdb holds the user's timetable list and
// password, so an existing one is never touched; the template is replaced
// only when the new one differs. No other file of the folder is touched.
#include "dbmaker.h"
#include "platform/dberror.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedb <program folder>\n");
        return 2;
    }
    try {
        updateProgramData(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    } catch (const AppError& e) {
        std::fprintf(stderr, "makedb: %s\n", e.text().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
