// Runs one file action of the shell in a program folder and ends the process
// at once after the chosen step, as a crash, a kill or a power cut would:
//   actiondriver <program folder> <drive root> <stop after step, 0 never> <action> [names...]
// A stop written "jN" ends it instead at the Nth save of the action's journal,
// its new text written and not yet renamed into place.
// Every question is answered Yes. Exit code 3: stopped; 0: the action ran to its end.
#include "programfolder.h"

#include "common/sharedstate.h"
#include "platform/dialogs.h"
#include "platform/program.h"
#include "settings.h"
#include "shell/backuprestore.h"
#include "shell/fileactions.h"
#include "shell/shellforms.h"
#include "shell/timetablecopy.h"
#include "shell/timetablelist.h"

#include <QApplication>
#include <cstdio>
#include <unistd.h>

namespace {
class YesDialogs : public Dialogs {
public:
    void inform(const QString& text) override { std::printf("%s\n", text.toUtf8().constData()); }
    bool askCritical(const QString&) override { return true; }
    bool askPlain(const QString&) override { return true; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
};
} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return 2;
    setProgramFolder(args.at(1));
    TestFileSystem fs;
    fs.injectedDriveRoot = args.at(2);
    setFiles(&fs);
    YesDialogs dialogs;
    setDialogs(&dialogs);
    setProgramEndHandler([] {});
    registerShellForms();
    const bool atJournalSave = args.at(3).startsWith(u'j');
    const int stopAfter = args.at(3).mid(atJournalSave ? 1 : 0).toInt();
    const auto stopAt = [stopAfter](const QString&, int count) {
        if (count == stopAfter) {
            std::fflush(stdout);
            _exit(3);
        }
    };
    if (atJournalSave)
        setJournalSaveHook(stopAt);
    else
        setActionStepHook(stopAt);
    const QString action = args.at(4);
    const QStringList names = args.mid(5);
    try {
        systemDb.open(programFile(QStringLiteral("pk.mdb")), QString::fromLatin1(settings::systemDbPassword));
        if (action == u"create")
            createTimetable(names.value(0));
        else if (action == u"rename")
            renameTimetable(names.value(0), names.value(1));
        else if (action == u"delete")
            deleteTimetable(names.value(0));
        else if (action == u"copy") {
            openTimetableName = names.value(0);
            openTimetablePath = timetableFilePath(openTimetableName);
            timetableDb.open(openTimetablePath);
            backupOpenTimetable();
        } else if (action == u"backup")
            backupDatabaseFiles();
        else if (action == u"restore")
            restoreDatabaseFiles();
        else
            return 2;
    } catch (const AppError& e) {
        std::printf("error %d %s\n", e.number(), e.text().toUtf8().constData());
        return 1;
    }
    return 0;
}
