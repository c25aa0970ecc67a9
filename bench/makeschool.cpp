// Writes the large or the medium school as a timetable file, or the large
// one 2, 4 or 8 times over:
//     makeschool <file> [large|medium] [seed] [--scale 1|2|4|8]
#include "school.h"

#include "common/sharedstate.h"
#include "platform/dberror.h"

#include <QCoreApplication>
#include <QTextStream>
#include <optional>

namespace {
// The arguments as given, or nothing when they are not <file> [large|medium]
// [seed] [--scale 1|2|4|8]: a wrong count, an option (--help among them) for
// the file, another size, a seed that is not a whole number, or a scale
// other than 1, 2, 4 and 8 (or one given with medium).
struct Arguments {
    QString file;
    bool medium = false;
    unsigned seed = 1;
    int scale = 1;
};

std::optional<Arguments> readArguments(QStringList args)
{
    int scale = 1;
    const qsizetype option = args.indexOf(QStringLiteral("--scale"));
    if (option > 0) {
        if (option + 1 >= args.size())
            return std::nullopt;
        bool ok = false;
        scale = args.at(option + 1).toInt(&ok);
        if (!ok || (scale != 1 && scale != 2 && scale != 4 && scale != 8))
            return std::nullopt;
        args.remove(option, 2);
    }
    if (args.size() < 2 || args.size() > 4 || args.at(1).isEmpty() || args.at(1).startsWith(u'-'))
        return std::nullopt;
    Arguments read;
    read.file = args.at(1);
    if (args.size() > 2) {
        if (args.at(2) != QStringLiteral("large") && args.at(2) != QStringLiteral("medium"))
            return std::nullopt;
        read.medium = args.at(2) == QStringLiteral("medium");
    }
    if (args.size() > 3) {
        bool ok = false;
        read.seed = args.at(3).toUInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (read.medium && scale != 1)
        return std::nullopt;
    read.scale = scale;
    return read;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const std::optional<Arguments> arguments = readArguments(app.arguments());
    if (!arguments) {
        err << "usage: makeschool <file> [large|medium] [seed] [--scale 1|2|4|8]\n";
        return 2;
    }
    try {
        writeSchool(arguments->file, arguments->medium ? mediumSchool : scaledSchool(arguments->scale),
                    arguments->seed);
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
