// Writes the large or the medium school as a timetable file:
//     makeschool <file> [large|medium] [seed]
#include "school.h"

#include "common/sharedstate.h"
#include "platform/dberror.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    if (args.size() < 2) {
        err << "usage: makeschool <file> [large|medium] [seed]\n";
        return 2;
    }
    const bool medium = args.size() > 2 && args.at(2) == QStringLiteral("medium");
    const unsigned seed = args.size() > 3 ? args.at(3).toUInt() : 1;
    try {
        writeSchool(args.at(1), medium ? mediumSchool : largeSchool, seed);
        const QueryResult counts = timetableDb.query(QStringLiteral(
            "select (select count(*) from cn), (select count(*) from tn), (select count(*) from kn), "
            "(select count(*) from rm), (select count(*) from fn), (select count(*) from pn), "
            "(select count(*) from pn where jd = 'n' or jm = 'n'), (select count(*) from gkn), "
            "(select count(*) from tn1)"));
        QTextStream(stdout) << "classes " << counts.text(0, 0) << ", teachers " << counts.text(0, 1) << ", subjects "
                            << counts.text(0, 2) << ", places " << counts.text(0, 3) << ", assignments "
                            << counts.text(0, 4) << ", lessons " << counts.text(0, 5) << " (" << counts.text(0, 6)
                            << " flagged), fixed " << counts.text(0, 7) << ", not available " << counts.text(0, 8)
                            << "\n";
        timetableDb.close();
    } catch (const AppError& e) {
        err << e.text() << "\n";
        return 1;
    }
    return 0;
}
