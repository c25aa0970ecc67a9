// Build step: writes pk.mdb and rq61839.mdb into the given program folder.
#include "dbmaker.h"
#include "platform/dberror.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedb <program folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    try {
        for (const char* name : {"pk.mdb", "rq61839.mdb"})
            QFile::remove(folder.filePath(QString::fromLatin1(name)));
        writeSystemDatabase(folder.filePath(QStringLiteral("pk.mdb")));
        writeTimetableTemplate(folder.filePath(QStringLiteral("rq61839.mdb")));
    } catch (const AppError& e) {
        std::fprintf(stderr, "makedb: %s\n", e.text().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
