// Times the start of the program (栎澄排课.EXE, from a copy of the program
// folder) until its login window is on the X server, beside a bare Qt window
// with the same title started the same way from the same folder, in
// interleaved rounds. Two times of each start, from the process start: the
// server's MapNotify of the window (an empty frame on the screen) and its
// first DamageNotify after that (the window's first painted contents drawn
// into it, the login window as the user sees it). The benchmark receives both
// as an X client watching the root window and every window created on it;
// each started program is ended after its window has been painted.
//     bench_startup [program folder [rounds]]      (under X11, e.g. xvfb-run)
#include "timing.h"
#include "xwatch.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr int defaultRounds = 15;
constexpr double limitRatio = 1.35;
const QByteArray loginTitle = QStringLiteral("栎澄排课登陆").toUtf8();

// Copies the files of a folder (not its subfolders) into another.
bool copyFiles(const QDir& from, const QDir& to)
{
    for (const QFileInfo& file : from.entryInfoList(QDir::Files))
        if (!QFile::copy(file.filePath(), to.filePath(file.fileName())))
            return false;
    return true;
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
    int missed = 0;
    // The map and paint times of every start of one executable.
    struct Starts {
        std::vector<double> mapped, painted;
    };
    // One start, timed until its window is mapped and painted, then ended.
    const auto start = [&](Starts& starts, const QString& executable, const QStringList& arguments = {}) {
        return Step{[&watch, &missed, &program, &starts, executable, arguments] {
            QProcess child;
            child.setWorkingDirectory(program.path());
            QElapsedTimer timer;
            timer.start();
            child.start(program.filePath(executable), arguments);
            const auto [mapped, painted] = watch.waitForMapAndPaint(loginTitle, timer, 10000);
            if (mapped < 0 || painted < 0)
                ++missed;
            starts.mapped.push_back(mapped);
            starts.painted.push_back(painted);
            child.kill();
            child.waitForFinished(5000);
        }};
    };
    Starts ours, bare, oursBesideTexts, texts;
    interleavedTimes(rounds, {start(ours, u"栎澄排课.EXE"_s), start(bare, u"barewindow"_s)});
    const double ratio = medianOf(ours.painted) / medianOf(bare.painted);
    const double mappedRatio = medianOf(ours.mapped) / medianOf(bare.mapped);
    const bool good = ratio <= limitRatio && missed == 0;
    std::printf("| operation | median ms | floor ms | ratio | limit |\n|---|---:|---:|---:|---:|\n");
    std::printf("| start of the program to the login window painted under X11 | %.1f | %.1f | %.2f | %.2fx |%s\n",
                medianOf(ours.painted), medianOf(bare.painted), ratio, limitRatio, good ? "" : " SLOW");
    std::printf("| start of the program to the login window mapped (an empty frame) | %.1f | %.1f | %.2f | – |\n",
                medianOf(ours.mapped), medianOf(bare.mapped), mappedRatio);
    std::printf("|   (platform %s, median of %d interleaved starts each; floor: a bare Qt window) | | | | |\n",
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM").constData() : "xcb", rounds);
    // Beside it, for scale: the bare window showing a line of the login
    // window's Chinese text and a password box, which needs the CJK font
    // set up as the login window does; not judged.
    interleavedTimes(rounds, {start(oursBesideTexts, u"栎澄排课.EXE"_s), start(texts, u"barewindow"_s, {u"--texts"_s})});
    std::printf("| the same, painted, beside a bare window with a line of Chinese text and a text box | %.1f | %.1f | "
                "%.2f | – |\n",
                medianOf(oursBesideTexts.painted), medianOf(texts.painted),
                medianOf(oursBesideTexts.painted) / medianOf(texts.painted));
    if (missed > 0)
        std::printf("%d starts showed no painted window within 10 s\n", missed);
    return good ? 0 : 2;
}
