// Times the start of the program (栎澄排课.EXE, from a copy of the program
// folder) until its login window is on the X server, beside a bare Qt window
// with the same title started the same way from the same folder, in
// interleaved rounds. Two times of each start, from the process start: the
// server's MapNotify of the window (an empty frame on the screen) and its
// first DamageNotify after that (the window's first painted contents drawn
// into it, the login window as the user sees it). The benchmark receives both
// as an X client watching the root window and every window created on it;
// each started program is ended after its window has been painted. A start
// whose window was not mapped, or not painted, within 10 s is left out of
// that time's median, counted and told, and a start of the program that did
// so misses the goal. Told beside them, not judged: the CPU time of each
// start until it was ended (user and system time of all its threads, as the
// kernel reports it when the child is reaped), the program beside a bare
// window that shows a line of its Chinese text and a text box, and what
// computing beside a start costs on this machine: the bare window with a
// thread of its own that spins from its start, and the bare window started
// just after a process that spins as long.
//     bench_startup [program folder [rounds]]      (under X11, e.g. xvfb-run)
#include "timing.h"
#include "xwatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr int defaultRounds = 15;
constexpr double limitRatio = 1.35;
constexpr qint64 timeoutMs = 10000;
// How long the spinning thread or process computes.
constexpr int spinMs = 40;
const QByteArray loginTitle = QStringLiteral("栎澄排课登陆").toUtf8();

// Copies the files of a folder (not its subfolders) into another.
bool copyFiles(const QDir& from, const QDir& to)
{
    for (const QFileInfo& file : from.entryInfoList(QDir::Files))
        if (!QFile::copy(file.filePath(), to.filePath(file.fileName())))
            return false;
    return true;
}

// The CPU time (user and system) of every child reaped so far, in ms.
double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The times of every start of one executable: when its window was mapped
// and painted (of the starts that came so far within the time allowed), its
// CPU time until ended, and the starts that did not come.
struct Starts {
    std::vector<double> mapped, painted, cpu;
    int notMapped = 0, notPainted = 0;
    int missed() const { return notMapped + notPainted; }
    // What a row adds for starts left out: "" when none.
    QByteArray leftOut(const char* who) const
    {
        if (missed() == 0)
            return {};
        return QByteArray(" (") + who + ": " + QByteArray::number(missed()) + " of " +
               QByteArray::number(qsizetype(cpu.size())) + " starts left out, " + QByteArray::number(notMapped) +
               " not mapped and " + QByteArray::number(notPainted) + " mapped but not painted within " +
               QByteArray::number(timeoutMs / 1000) + " s)";
    }
};

double ratioOf(double ms, double floorMs)
{
    return floorMs > 0 ? ms / floorMs : 0;
}

// A told row of two sets of starts: the time, the floor's and their ratio.
void toldRow(const char* what, const std::vector<double>& ms, const std::vector<double>& floorMs)
{
    std::printf("| %s | %.1f | %.1f | %.2f | – |\n", what, medianOf(ms), medianOf(floorMs),
                ratioOf(medianOf(ms), medianOf(floorMs)));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QDir source(app.arguments().value(1, here + u"/../../program"_s));
    const int rounds = std::max(1, app.arguments().value(2, QString::number(defaultRounds)).toInt());
    XWatch watch;
    if (!watch.problem().isEmpty()) {
        std::printf("%s: run under X11, e.g. xvfb-run\n", qPrintable(watch.problem()));
        return 2;
    }
    QTemporaryDir folder;
    const QDir program(folder.path());
    if (!copyFiles(source, program) || !QFile::copy(here + u"/barewindow"_s, program.filePath(u"barewindow"_s))) {
        std::printf("cannot copy the program folder %s\n", qPrintable(source.path()));
        return 2;
    }
    // One start, timed until its window is mapped and painted, then ended;
    // with a spinning process started just before it where `besideSpin`.
    const auto start = [&](Starts& starts, const QString& executable, const QStringList& arguments = {},
                           bool besideSpin = false) {
        return Step{[&watch, &program, &starts, executable, arguments, besideSpin] {
            QProcess spinner;
            spinner.setWorkingDirectory(program.path());
            const double cpuBefore = childrenCpuMs();
            QProcess child;
            child.setWorkingDirectory(program.path());
            if (besideSpin)
                spinner.start(program.filePath(u"barewindow"_s), {u"--spin-only"_s, QString::number(spinMs)});
            QElapsedTimer timer;
            timer.start();
            child.start(program.filePath(executable), arguments);
            const auto [mapped, painted] = watch.waitForMapAndPaint(loginTitle, timer, timeoutMs);
            child.kill();
            child.waitForFinished(5000);
            spinner.waitForFinished(5000);
            starts.cpu.push_back(childrenCpuMs() - cpuBefore);
            if (mapped < 0)
                ++starts.notMapped;
            else if (painted < 0)
                ++starts.notPainted;
            if (mapped >= 0)
                starts.mapped.push_back(mapped);
            if (painted >= 0)
                starts.painted.push_back(painted);
        }};
    };
    Starts ours, bare;
    interleavedTimes(rounds, {start(ours, u"栎澄排课.EXE"_s), start(bare, u"barewindow"_s)});
    const double ratio = ratioOf(medianOf(ours.painted), medianOf(bare.painted));
    const double mappedRatio = ratioOf(medianOf(ours.mapped), medianOf(bare.mapped));
    // A start of the program that shows no window in time misses the goal;
    // one of the bare window's is told.
    const bool good = ratio <= limitRatio && !ours.painted.empty() && !bare.painted.empty() && ours.missed() == 0;
    std::printf("| operation | median ms | floor ms | ratio | limit |\n|---|---:|---:|---:|---:|\n");
    std::printf("| start of the program to the login window painted under X11 | %.1f | %.1f | %.2f | %.2fx |%s%s%s\n",
                medianOf(ours.painted), medianOf(bare.painted), ratio, limitRatio, good ? "" : " SLOW",
                ours.leftOut("the program").constData(), bare.leftOut("the bare window").constData());
    std::printf("| start of the program to the login window mapped (an empty frame) | %.1f | %.1f | %.2f | – |\n",
                medianOf(ours.mapped), medianOf(bare.mapped), mappedRatio);
    std::printf("|   (platform %s, median of %d interleaved starts each, but those left out; floor: a bare Qt window) "
                "| | | | |\n",
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM").constData() : "xcb", rounds);
    toldRow("CPU time of a start until it was ended after its paint (user and system, all threads)", ours.cpu,
            bare.cpu);
    // Beside it, for scale: the bare window showing a line of the login
    // window's Chinese text and a password box, which needs the CJK font
    // set up as the login window does; not judged.
    Starts oursBesideTexts, texts;
    interleavedTimes(rounds, {start(oursBesideTexts, u"栎澄排课.EXE"_s), start(texts, u"barewindow"_s, {u"--texts"_s})});
    std::printf("| the same, painted, beside a bare window with a line of Chinese text and a text box | %.1f | %.1f | "
                "%.2f | – |%s%s\n",
                medianOf(oursBesideTexts.painted), medianOf(texts.painted),
                ratioOf(medianOf(oursBesideTexts.painted), medianOf(texts.painted)),
                oursBesideTexts.leftOut("the program").constData(), texts.leftOut("the bare window").constData());
    // What computing beside a start costs: the bare window alone, with a
    // thread of its own spinning from its start, and beside a process that
    // spins as long, started just before it.
    Starts alone, spinThread, spinProcess;
    const QString spin = QString::number(spinMs);
    interleavedTimes(rounds, {start(alone, u"barewindow"_s), start(spinThread, u"barewindow"_s, {u"--spin"_s, spin}),
                              start(spinProcess, u"barewindow"_s, {}, true)});
    const QByteArray spinning = QByteArray::number(spinMs);
    toldRow(("a bare window, painted, with a thread of its own that spins " + spinning + " ms from its start").constData(),
            spinThread.painted, alone.painted);
    toldRow(("a bare window, painted, started just after a process that spins " + spinning + " ms").constData(),
            spinProcess.painted, alone.painted);
    int leftOut = 0;
    for (const Starts* s : {&ours, &bare, &oursBesideTexts, &texts, &alone, &spinThread, &spinProcess})
        leftOut += s->missed();
    std::printf("%d starts left out of the medians: no window painted within %lld s\n", leftOut,
                static_cast<long long>(timeoutMs / 1000));
    return good ? 0 : 2;
}
