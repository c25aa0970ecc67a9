// Runs every benchmark program on the large school and on two, four and
// eight times the large school; prints each program's whole table of the
// large school, then each action's time at each size with its growth
// exponent: the least-squares slope of log time on log lessons (and the
// same of its floor, which tells growth of SQLite's work from growth of the
// program's own). Placing, swapping and moving a lesson, building a page and
// the tree click must not grow with the school (exponent at most 0.25);
// every other action at most in proportion (at most 1.1), or, where its
// floor grows faster than the school, at most as its floor (at most the
// floor's exponent + 0.1). Every action with a floor stays within
// floorRatioGoal times it at every size, judged here on the figures of the
// growth table; the ratio of a time painted offscreen is told beside it, as
// is the ratio of a row its program marks as told (ratioToldMark): both are
// judged under X11 by bench_x11, at the large school. The other goals of
// the large school are each program's own: a program that reports one
// missed there, in any pass, fails this one too; at the larger sizes its
// misses are only told. Every goal a program missed in a pass is listed
// after the growth table, with its size and pass. Each program runs at the
// four sizes in `passes` passes, in turn up and down the sizes (1, 2, 4, 8,
// then 8, 4, 2, 1, ...), and each action's figures at each size are those of
// the pass with its least time, its floor and painted time from that same
// pass (measured in the same rounds as it): a machine that slows down or
// speeds up during the run then bends no slope, and a pass disturbed at one
// size does not decide it.
//     bench_growth [passes]      (3 by default)
#include "school.h"
#include "timing.h"

#include "common/sharedstate.h"
#include "platform/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

const std::vector<int> scales{1, 2, 4, 8};
const QStringList programs{u"benchengine"_s,        u"sched/bench_sched"_s, u"views/bench_views"_s,
                           u"basic/bench_basic"_s,  u"report/bench_report"_s, u"stats/bench_stats"_s,
                           u"slots/bench_slots"_s};

// The actions that must keep their time at every size.
bool constantExpected(const QString& action)
{
    for (const QString& kind : {u"placing one lesson"_s, u"slot swap"_s, u"teacher move"_s, u"class page"_s,
                                u"teacher page"_s, u"place page"_s, u"tree click"_s, u"drop of a"_s})
        if (action.contains(kind))
            return true;
    return false;
}

struct Figure {
    QString action;
    double ms = 0;
    double floorMs = -1;   // none
    double paintedMs = -1; // none
    // The program tells the ratio without judging it.
    bool ratioTold = false;
    // What the program marked the row with as missed (" SLOW", " OVER 3x
    // FLOOR", ...), trimmed; empty for a goal kept.
    QString missed;
};

// The number in a cell of a table row, -1 for none.
double cellNumber(const QStringList& cells, qsizetype column)
{
    bool ok = false;
    const double value = column > 0 ? cells.value(column).trimmed().toDouble(&ok) : 0;
    return ok && value > 0 ? value : -1;
}

// The figures of a program's table: each row's action, its first time, its
// floor and its painted time (the columns its table's head names "floor"
// and "painted").
QList<Figure> figures(const QString& output)
{
    QList<Figure> found;
    qsizetype floorColumn = -1, paintedColumn = -1;
    for (const QString& line : output.split(u'\n')) {
        if (!line.startsWith(u"| "_s))
            continue;
        const QStringList cells = line.split(u'|');
        if (cells.size() < 4)
            continue;
        const QString action = cells.at(1).trimmed();
        if (action == u"operation"_s) {
            floorColumn = paintedColumn = -1;
            for (qsizetype c = 2; c < cells.size(); ++c) {
                if (cells.at(c).trimmed().startsWith(u"floor"_s))
                    floorColumn = c;
                if (cells.at(c).trimmed().startsWith(u"painted"_s) && paintedColumn < 0)
                    paintedColumn = c;
            }
            continue;
        }
        bool ok = false;
        const double ms = cells.at(2).trimmed().toDouble(&ok);
        if (!ok || action.startsWith(u'('))
            continue;
        // The marks follow the row's last bar.
        QString marks = cells.last();
        const bool told = marks.contains(QLatin1StringView(ratioToldMark).trimmed());
        marks.remove(QLatin1StringView(ratioToldMark).trimmed());
        found.append({action, ms, cellNumber(cells, floorColumn), cellNumber(cells, paintedColumn), told,
                      marks.trimmed()});
    }
    return found;
}

// The lines of a program's output that are no table row, but for its first
// (which names the school): where a program missed a goal without marking a
// row, they say which.
QStringList otherLines(const QString& output)
{
    QStringList lines;
    bool first = true;
    for (const QString& line : output.split(u'\n')) {
        if (line.trimmed().isEmpty() || line.startsWith(u"|"_s))
            continue;
        if (!std::exchange(first, false))
            lines << line.trimmed();
    }
    return lines;
}

// A goal a program missed in one of its passes, by its own judging.
struct Miss {
    QString program, action;
    int scale = 1, pass = 1;
    double ms = -1, floorMs = -1;
    QString what;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The schools are written once and shared with the programs.
    QTemporaryDir cache;
    if (qEnvironmentVariableIsEmpty("BENCH_SCHOOLS"))
        qputenv("BENCH_SCHOOLS", cache.path().toUtf8());
    QTemporaryDir work;
    std::vector<double> lessons;
    for (int scale : scales) {
        writeCachedSchool(QDir(work.path()).filePath(u"school.mdb"_s), scaledSchool(scale), schoolSeed);
        lessons.push_back(timetableDb.query(u"select count(*) from pn"_s).value(0, 0).toDouble());
        timetableDb.close();
    }

    // Each program's actions in the order printed, with the time, the floor
    // and the painted time at each scale (-1: none).
    struct Result {
        QString program;
        QStringList order;
        QMap<QString, std::vector<double>> times, floors, painted;
        QSet<QString> told;
    };
    QList<Result> results;
    QList<Miss> misses;
    int largeMisses = 0;
    const QDir here(QCoreApplication::applicationDirPath() + u"/.."_s);
    const int passes = std::max(1, app.arguments().value(1, u"3"_s).toInt());
    for (const QString& program : programs) {
        const QString name = QFileInfo(program).fileName();
        // At each size the figures of the pass with the least time: the
        // action's floor and painted time from that same pass, measured in
        // the same rounds as it.
        QMap<QString, std::vector<Figure>> least;
        QSet<QString> told;
        QStringList order;
        for (int pass = 0; pass < passes; ++pass)
            for (size_t step = 0; step < scales.size(); ++step) {
                const size_t at = pass % 2 == 0 ? step : scales.size() - 1 - step;
                const int scale = scales[at];
                QProcess child;
                child.setProcessChannelMode(QProcess::SeparateChannels);
                child.start(here.filePath(program), {u"large"_s, u"--scale"_s, QString::number(scale)});
                child.waitForFinished(-1);
                const QString output = QString::fromUtf8(child.readAllStandardOutput());
                if (scale == 1 && pass == 0) {
                    std::printf("\n== %s large\n%s", qPrintable(name), qPrintable(output));
                    std::fflush(stdout);
                }
                bool marked = false;
                for (const Figure& figure : figures(output)) {
                    if (!least.contains(figure.action)) {
                        order << figure.action;
                        Figure none;
                        none.ms = -1;
                        least[figure.action].assign(scales.size(), none);
                    }
                    Figure& kept = least[figure.action][at];
                    if (kept.ms < 0 || figure.ms < kept.ms)
                        kept = figure;
                    if (figure.ratioTold)
                        told << figure.action;
                    if (!figure.missed.isEmpty()) {
                        misses.append({name, figure.action, scale, pass + 1, figure.ms, figure.floorMs, figure.missed});
                        marked = true;
                    }
                }
                const bool failed = child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0;
                if (failed && !marked) {
                    // A goal missed that no row shows: the exit and the
                    // program's own lines.
                    QStringList what{child.exitStatus() != QProcess::NormalExit
                                         ? u"crashed"_s
                                         : u"exit %1"_s.arg(child.exitCode())};
                    what += otherLines(output);
                    misses.append({name, u"(no row marked)"_s, scale, pass + 1, -1, -1, what.join(u"; "_s)});
                }
                if ((failed || marked) && scale == 1)
                    ++largeMisses;
            }
        Result result{name, order, {}, {}, {}, told};
        for (const QString& action : order)
            for (const Figure& f : least[action]) {
                result.times[action].push_back(f.ms);
                result.floors[action].push_back(f.floorMs);
                result.painted[action].push_back(f.paintedMs);
            }
        results.append(result);
    }

    std::printf("\n== growth (at each size the least time of %d passes, its floor from the same pass)\nlessons:",
                passes);
    for (size_t i = 0; i < scales.size(); ++i)
        std::printf(" %.0f (%dx)", lessons[i], scales[i]);
    std::printf("\n\n| benchmark | action | 1x ms | 2x ms | 4x ms | 8x ms | exponent | expected | floor's exponent "
                "| largest ratio | largest painted offscreen ratio (told) |\n"
                "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    // The largest ratio of times to their floor over the sizes, with its size.
    const auto largestRatio = [](const std::vector<double>& ms, const std::vector<double>& floor) {
        double ratio = 0;
        int at = 0;
        for (size_t i = 0; i < scales.size(); ++i)
            if (ms[i] / floor[i] > ratio) {
                ratio = ms[i] / floor[i];
                at = scales[i];
            }
        return std::pair{ratio, at};
    };
    const auto ratioText = [](std::pair<double, int> largest) {
        return QByteArray::number(largest.first, 'f', 1) + " (" + QByteArray::number(largest.second) + "x)";
    };
    bool kept = true, near = true;
    for (const Result& result : results)
        for (const QString& action : result.order) {
            const std::vector<double>& ms = result.times[action];
            if (std::find(ms.begin(), ms.end(), -1.0) != ms.end())
                continue;
            const double exponent = growthExponent(lessons, ms);
            const std::vector<double>& floor = result.floors[action];
            const bool hasFloor =
                floor.size() == scales.size() && std::find(floor.begin(), floor.end(), -1.0) == floor.end();
            const double floorGrowth = hasFloor ? growthExponent(lessons, floor) : 0;
            // Where the least work for the result itself grows faster than
            // the school (its rows do, or the B-tree's depth), the action may
            // grow as its floor does, with the same margin.
            const double most = constantExpected(action) ? 0.25 : std::max(1.1, hasFloor ? floorGrowth + 0.1 : 0.0);
            const bool good = exponent <= most;
            kept &= good;
            // The largest ratio of the time to its floor over the sizes,
            // judged unless the program tells it; the painted time's, told.
            QByteArray largest = "–", largestPainted = "–";
            bool within = true;
            if (hasFloor) {
                const std::pair<double, int> ratio = largestRatio(ms, floor);
                const bool judged = !result.told.contains(action);
                within = !judged || ratio.first <= floorRatioGoal;
                largest = ratioText(ratio) + (judged ? "" : " told");
                const std::vector<double>& painted = result.painted.value(action);
                if (painted.size() == scales.size() && std::find(painted.begin(), painted.end(), -1.0) == painted.end())
                    largestPainted = ratioText(largestRatio(painted, floor));
            }
            near &= within;
            const QByteArray floorExponent = hasFloor ? QByteArray::number(floorGrowth, 'f', 2) : "–";
            std::printf("| %s | %s | %.2f | %.2f | %.2f | %.2f | %.2f | ≤ %.2f | %s | %s | %s |%s%s\n",
                        qPrintable(result.program), qPrintable(action), ms[0], ms[1], ms[2], ms[3], exponent, most,
                        floorExponent.constData(), largest.constData(), largestPainted.constData(), good ? "" : " GROWS",
                        within ? "" : " OVER 3x FLOOR");
        }

    // Every goal a program missed in a pass, by its own judging: at the large
    // school each fails this program too; at the larger sizes the programs'
    // limits and ratios are told, the growth table above judging the ratios.
    std::printf("\ngoals missed in single passes, as each program judged its own run (at 1x judged, "
                "at the larger sizes told): %lld\n",
                static_cast<long long>(misses.size()));
    if (!misses.isEmpty()) {
        std::printf("\n| benchmark | action | size | pass | time ms | floor ms | ratio | missed |\n"
                    "|---|---|---:|---:|---:|---:|---:|---|\n");
        for (const Miss& m : misses) {
            const QByteArray time = m.ms > 0 ? QByteArray::number(m.ms, 'f', 2) : "";
            const QByteArray floor = m.floorMs > 0 ? QByteArray::number(m.floorMs, 'f', 2) : "";
            const QByteArray ratio = m.ms > 0 && m.floorMs > 0 ? QByteArray::number(m.ms / m.floorMs, 'f', 2) : "";
            std::printf("| %s | %s | %dx | %d | %s | %s | %s | %s%s |\n", qPrintable(m.program), qPrintable(m.action),
                        m.scale, m.pass, time.constData(), floor.constData(), ratio.constData(), qPrintable(m.what),
                        m.scale == 1 ? "" : " (told)");
        }
    }
    std::printf("\nexponents within their bounds: %s; largest ratios within %gx their floors: %s; every program's "
                "own goals at the large school in all %d passes: %s\n",
                kept ? "yes" : "NO", floorRatioGoal, near ? "yes" : "NO", passes,
                largeMisses == 0 ? "yes" : qPrintable(u"NO (missed in %1)"_s.arg(largeMisses)));
    return kept && near && largeMisses == 0 ? 0 : 2;
}
