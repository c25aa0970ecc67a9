/*
 * Tests the error report window, which reads the last opened timetable from pk.mdb's nowtt row and
 * lets the user pick a folder through Drive1 and Dir1. Command1 copies the timetable, and its
 * -journal when there is one, into that folder and ends the program. Each test builds a
 * ProgramFolderFixture and ScriptedDialogs, writes the row with setNowtt, shows the form and
 * drives it by mouse or by calling its slots. Results are read from the scripted dialogs' texts,
 * folder contents and snapshots, and whether the program ended. Failures come from removed or
 * damaged files, a FailingFileSystem, a small mounted volume, enforced permissions or another
 * process holding the program folder.
 */
#include "failingfilesystem.h"
#include "filelimits.h"
#include "otherprogram.h"
#include "programfolder.h"
#include "scripteddialogs.h"
#include "testfiles.h"
#include "testmain.h"
#include "widgethelpers.h"

#include "platform/database.h"
#include "platform/documents.h"
#include "platform/forms.h"
#include "platform/program.h"
#include "settings.h"
#include "utilities/errorreport/ErrorReportWindow.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;

namespace {
// savedText is the first message after a successful save; whereSavedText builds the second, naming
// the folder in native separators and the support address from settings.
const QString savedText = u"出错课表保存成功。程序将自动退出，请重新启动栎澄排课软件。"_s;
// Shown, and nothing copied, while another process holds the program folder.
const QString inUseText =
    u"请您先将当前运行的栎澄排课软件关闭后才能升级。如果您关闭了栎澄排课软件就请您重选择一保存位置保存。"_s;

QString whereSavedText(const QString& folder)
{
    return u"出错课表保存位置是 "_s + QDir::toNativeSeparators(folder) + u" 文件夹下， 请将其发送到"_s
           + QString::fromUtf8(settings::supportEmail)
           + u",并说明您的操作过程和出错现象(最好是出错之前的一步操作。) 。"_s;
}

// Rewrites pk.mdb's `nowtt` row as the main program does when it opens a timetable.
void setNowtt(const QString& pkPath, const QString& name, const QString& path)
{
    // Opened with systemKey; every row is deleted first, so the table holds just this one.
    Database db;
    db.open(pkPath, systemKey());
    db.execute(u"delete from nowtt"_s);
    db.execute(u"insert into nowtt (kb, dbstr) values (?, ?)"_s, {name, path});
}

void clearNowtt(const QString& pkPath)
{
    Database db;
    db.open(pkPath, systemKey());
    db.execute(u"delete from nowtt"_s);
}

QString failedText(int number, const QString& kind)
{
    // %1 takes the error number and %2 its kind: failedText(13, ...) is the read-only folder's
    // message.
    return u"出错课表保存失败（出错号码：%1）：%2。请选择其它保存位置。"_s.arg(number).arg(kind);
}

ErrorReportWindow* showWindow()
{
    // Shows the form by its name through forms(), as the program does, cast to the window's class.
    return showForm<ErrorReportWindow>(formNames::nowtt);
}

// Opens a folder the way the user does: a double-click on its line of Dir1.
bool doubleClickFolder(ErrorReportWindow* window, const QString& folder)
{
    // Matches the path stored in each line's UserRole, not the shown text, which is indented;
    // false when no line holds that path.
    for (int i = 0; i < window->Dir1->count(); ++i) {
        QListWidgetItem* item = window->Dir1->item(i);
        if (item->data(Qt::UserRole).toString() == folder) {
            window->Dir1->scrollToItem(item);
            const QPoint at = window->Dir1->visualItemRect(item).center();
            // A real double-click: a click, then the double-click press.
            QTest::mouseClick(window->Dir1->viewport(), Qt::LeftButton, {}, at);
            // mouseDClick alone sends only the double-click press, so a click comes first to make
            // the pair a real user's double-click gives.
            QTest::mouseDClick(window->Dir1->viewport(), Qt::LeftButton, {}, at);
            return true;
        }
    }
    return false;
}

// Opens target by double-clicks from its parent, as a user walks down to it.
bool chooseFolder(ErrorReportWindow* window, const QString& target)
{
    // The parent is opened first so target is listed in Dir1; cleanPath because paths are compared
    // as exact strings.
    window->openFolder(QFileInfo(target).absolutePath());
    return doubleClickFolder(window, QDir::cleanPath(target));
}
} // namespace

class TestErrorReport : public QObject {
    Q_OBJECT
private slots:
    // Registered once for the run so forms() can show formNames::nowtt.
    void initTestCase() { registerErrorReportForms(); }
    // Clears the help opener after each function so no lambda holding a finished test's locals
    // stays installed.
    void cleanup() { setHelpDocumentOpener({}); }

    void theLabelNamesTheTimetableOpenedLast()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        setNowtt(folder.file(u"pk.mdb"_s), u"高一(上)"_s, makeTimetable(folder, u"高一(上)"_s));
        ErrorReportWindow* window = showWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), u"出错文件上报"_s);
        QCOMPARE(window->Label2->text(), u"出错课表：高一(上)"_s);
        // Before any folder is chosen the window starts in the process's current folder.
        QCOMPARE(window->currentFolder(), QDir::cleanPath(QDir::currentPath()));
    }

    void savingCopiesTheTimetableIntoTheOpenedFolder_data()
    {
        QTest::addColumn<bool>("withJournal");
        QTest::newRow("with its journal") << true;
        QTest::newRow("without a journal, an old one in the folder goes") << false;
    }
    void savingCopiesTheTimetableIntoTheOpenedFolder()
    {
        QFETCH(bool, withJournal);
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        const QString source = makeTimetable(folder, u"初三课表"_s);
        if (withJournal)
            writeFile(source + u"-journal"_s, "journal of an interrupted write");
        setNowtt(folder.file(u"pk.mdb"_s), u"初三课表"_s, source);
        QTemporaryDir outside;
        const QString chosen = QDir(outside.path()).filePath(u"上报"_s);
        QVERIFY(QDir().mkpath(chosen + u"/其它"_s));
        const QString target = QDir(chosen).filePath(u"初三课表.mdb"_s);
        // An earlier report and its journal already lie in the chosen folder: the copy replaces
        // the first, and the old journal must go when the source has none.
        writeFile(target, "the copy of an earlier report");
        writeFile(target + u"-journal"_s, "its journal");

        ErrorReportWindow* window = showWindow();
        QVERIFY(chooseFolder(window, chosen));
        QCOMPARE(window->currentFolder(), chosen);
        // A folder only highlighted is not the one saved into.
        QListWidgetItem* other = window->Dir1->item(window->Dir1->count() - 1);
        QTest::mouseClick(window->Dir1->viewport(), Qt::LeftButton, {}, window->Dir1->visualItemRect(other).center());
        QCOMPARE(window->currentFolder(), chosen);
        QCOMPARE(window->Dir1->currentItem()->data(Qt::UserRole).toString(), chosen + u"/其它"_s);
        // Command1 saves into currentFolder, not the highlighted line.
        QTest::mouseClick(window->Command1, Qt::LeftButton);

        QCOMPARE(dialogs.texts(), (QStringList{savedText, whereSavedText(chosen)}));
        QCOMPARE(fileBytes(target), fileBytes(source));
        if (withJournal)
            QCOMPARE(fileBytes(target + u"-journal"_s), QByteArray("journal of an interrupted write"));
        else
            QVERIFY(!QFileInfo::exists(target + u"-journal"_s));
        const QStringList expected = withJournal
                                         ? QStringList{u"其它"_s, u"初三课表.mdb"_s, u"初三课表.mdb-journal"_s}
                                         : QStringList{u"其它"_s, u"初三课表.mdb"_s};
        QCOMPARE(folderEntries(chosen), expected);
        // A successful save ends the program.
        QVERIFY(folder.programEnded());
    }

    // The row is read once at the start; a timetable opened later is the
    // next run's business.
    void theRowIsReadOnceAtTheStart()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        const QString first = makeTimetable(folder, u"甲"_s);
        setNowtt(folder.file(u"pk.mdb"_s), u"甲"_s, first);
        ErrorReportWindow* window = showWindow();
        // The row now names a second timetable, but the window copies the one it read when shown.
        setNowtt(folder.file(u"pk.mdb"_s), u"乙"_s, makeTimetable(folder, u"乙"_s));
        QTemporaryDir chosen;
        window->openFolder(chosen.path());
        window->Command1_Click();
        // value(0) checks the first message only, so the folder message need not be matched.
        QCOMPARE(dialogs.texts().value(0), savedText);
        QCOMPARE(folderEntries(chosen.path()), QStringList{u"甲.mdb"_s});
    }

    void aSaveThatCannotBeMadeLeavesTheWindowOpen_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("no timetable opened yet")
            << u"no row"_s << QStringList{u"还没有打开过课表，没有可以上报的出错课表。"_s};
        QTest::newRow("pk.mdb missing") << u"no pk.mdb"_s << QStringList{u"系统数据库pk.mdb不能打开，找不到出错课表。"_s};
        QTest::newRow("pk.mdb damaged") << u"damaged pk.mdb"_s
                                        << QStringList{u"系统数据库pk.mdb不能打开，找不到出错课表。"_s};
        QTest::newRow("timetable file gone") << u"no file"_s << QStringList{u"出错课表的文件不存在，不能上报。"_s};
        QTest::newRow("the timetable's own folder")
            << u"own folder"_s << QStringList{u"这是出错课表自己所在的文件夹，请选择其它保存位置。"_s};
        QTest::newRow("chosen folder vanished")
            << u"folder gone"_s << QStringList{failedText(2, u"文件或文件夹不存在"_s)};
    }
    void aSaveThatCannotBeMadeLeavesTheWindowOpen()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, texts);
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        const QString pk = folder.file(u"pk.mdb"_s);
        const QString source = makeTimetable(folder, u"课表"_s);
        setNowtt(pk, u"课表"_s, source);
        // Each fault value breaks one thing before the window is shown; "folder gone" instead
        // breaks it after openFolder.
        if (fault == u"no row"_s)
            clearNowtt(pk);
        if (fault == u"no pk.mdb"_s)
            QVERIFY(QFile::remove(pk));
        if (fault == u"damaged pk.mdb"_s)
            writeFile(pk, QByteArray(4096, 'x'));
        if (fault == u"no file"_s)
            QVERIFY(QFile::remove(source));
        QTemporaryDir outside;
        // "own folder" picks the program folder, where the timetable lies; every other case a
        // fresh folder outside it.
        const QString chosen = fault == u"own folder"_s ? folder.folder() : outside.path() + u"/没了"_s;
        QVERIFY(QDir().mkpath(chosen));
        // The program folder must come through any failed save unchanged.
        const FolderSnapshot before = folderSnapshot(folder.folder());

        ErrorReportWindow* window = showWindow();
        QVERIFY(window);
        // When pk.mdb cannot be read or has no row, the label shows the caption with no name.
        if (fault.startsWith(u"no pk"_s) || fault.startsWith(u"damaged"_s) || fault == u"no row"_s)
            QCOMPARE(window->Label2->text(), u"出错课表："_s);
        window->openFolder(chosen);
        if (fault == u"folder gone"_s)
            QVERIFY(QDir(chosen).removeRecursively());
        window->Command1_Click();

        QCOMPARE(dialogs.texts(), texts);
        QVERIFY(!folder.programEnded());
        QVERIFY(forms().isLoaded(formNames::nowtt));
        QCOMPARE(folderSnapshot(folder.folder()), before);
        // In the own-folder case the timetable itself lies there, so the absence check is skipped.
        if (fault != u"own folder"_s)
            QVERIFY(!QFileInfo::exists(QDir(chosen).filePath(u"课表.mdb"_s)));
    }

    // A copy the folder cannot take is told with its number and kind; the
    // folder keeps what it held (an earlier report included) and no part of
    // the new copy, and the window waits for another folder.
    void aCopyTheFolderCannotTakeIsToldAndLeavesNoPart_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("text");
        QTest::newRow("read-only folder") << u"read-only"_s << failedText(13, u"没有权限"_s);
        QTest::newRow("full disk") << u"full"_s << failedText(28, u"磁盘已满"_s);
        QTest::newRow("the journal's copy fails") << u"journal"_s << failedText(5, u"读写出错"_s);
    }
    void aCopyTheFolderCannotTakeIsToldAndLeavesNoPart()
    {
        QFETCH(QString, fault);
        QFETCH(QString, text);
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        const QString source = makeTimetable(folder, u"课表"_s);
        writeFile(source + u"-journal"_s, "journal of an interrupted write");
        setNowtt(folder.file(u"pk.mdb"_s), u"课表"_s, source);

        QTemporaryDir outside;
        // A small mounted volume stands for a full disk; where it cannot be mounted, the row is
        // skipped.
        std::optional<FullVolume> volume;
        QString chosen = outside.path();
        if (fault == u"full"_s) {
            volume.emplace(16);
            if (!volume->mounted())
                QSKIP("no right to mount a small volume here");
            chosen = volume->path();
        }
        // An earlier report of the same timetable lies in the folder.
        writeFile(QDir(chosen).filePath(u"课表.mdb"_s), "an earlier report");
        writeFile(QDir(chosen).filePath(u"课表.mdb-journal"_s), "its journal");
        const FolderSnapshot before = folderSnapshot(chosen);
        const FolderSnapshot programBefore = folderSnapshot(folder.folder());

        ErrorReportWindow* window = showWindow();
        window->openFolder(chosen);
        FailingFileSystem failing(folder.fs);
        if (fault == u"journal"_s) {
            // Copy call 1 is the timetable and call 2 its journal, so the failure comes after the
            // timetable's copy is made; the snapshot check then shows that copy was taken back.
            failing.failAt(FailingFileSystem::Copy, 2, EIO);
            failing.install();
        }
        std::optional<PermissionsEnforced> permissions;
        if (fault == u"read-only"_s) {
            // Owner read and execute only: the folder can be listed but not written; the test goes
            // on only when permissions->active() is true.
            QVERIFY(QFile::setPermissions(chosen, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            permissions.emplace();
            QVERIFY(permissions->active());
        }
        QTest::mouseClick(window->Command1, Qt::LeftButton);
        // Write permission is restored before the checks so the folder can be read and the
        // temporary dir removed.
        permissions.reset();
        QFile::setPermissions(chosen, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QCOMPARE(dialogs.texts(), QStringList{text});
        // Equal to the snapshot, so the earlier report's bytes survive; the listing shows no
        // temporary or partial file was left.
        QCOMPARE(folderSnapshot(chosen), before);
        QCOMPARE(folderEntries(chosen), (QStringList{u"课表.mdb"_s, u"课表.mdb-journal"_s}));
        QCOMPARE(folderSnapshot(folder.folder()), programBefore);
        QVERIFY(!folder.programEnded());
        QVERIFY(forms().isLoaded(formNames::nowtt));
    }

    void theRunningMainProgramKeepsTheTimetable()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        const QString source = makeTimetable(folder, u"课表"_s);
        setNowtt(folder.file(u"pk.mdb"_s), u"课表"_s, source);
        QTemporaryDir chosen;
        ErrorReportWindow* window = showWindow();
        window->openFolder(chosen.path());

        // The other process reports "locked" once it holds the program folder; while it does, the
        // save gives inUseText only and copies nothing.
        OtherProgram mainProgram(folder.folder());
        QCOMPARE(mainProgram.said, u"locked"_s);
        window->Command1_Click();
        QCOMPARE(dialogs.texts(), QStringList{inUseText});
        QVERIFY(folderEntries(chosen.path()).isEmpty());
        QVERIFY(!folder.programEnded());

        // Once the user has closed the main program, the same click saves.
        mainProgram.end();
        // Clears the recorded texts so only the second click's messages are compared.
        dialogs.clear();
        window->Command1_Click();
        QCOMPARE(dialogs.texts().value(0), savedText);
        QCOMPARE(fileBytes(QDir(chosen.path()).filePath(u"课表.mdb"_s)), fileBytes(source));
    }

    void anUnusableDriveKeepsTheFolder()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        QTemporaryDir chosen;
        ErrorReportWindow* window = showWindow();
        window->openFolder(chosen.path());
        const int driveBefore = window->Drive1->currentIndex();
        // A drive entry whose path does not exist, selected and then passed to Drive1_Change
        // directly.
        window->Drive1->addItem(u"/media/空光驱"_s, u"/media/no-such-drive-in-the-tests"_s);
        window->Drive1->setCurrentIndex(window->Drive1->count() - 1);
        window->Drive1_Change(window->Drive1->count() - 1);
        QCOMPARE(dialogs.texts(), QStringList{u"该驱动器不能使用，请选择其它驱动器。"_s});
        // The unusable drive leaves both the open folder and the drive selection as they were.
        QCOMPARE(window->currentFolder(), chosen.path());
        QCOMPARE(window->Drive1->currentIndex(), driveBefore);
    }

    void theDriveListListsTheMountPointsAndTheFolderListItsPath()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        QTemporaryDir chosen;
        QVERIFY(QDir().mkpath(chosen.path() + u"/乙"_s));
        QVERIFY(QDir().mkpath(chosen.path() + u"/甲"_s));
        ErrorReportWindow* window = showWindow();
        window->openFolder(chosen.path());
        // The machine running the tests must list "/" among its drive roots.
        QVERIFY(driveRoots().contains(u"/"_s));
        QCOMPARE(window->Drive1->currentData().toString(), driveRootOf(chosen.path()));
        // From the drive root down to the open folder, then the folders in it.
        QCOMPARE(window->Dir1->item(0)->data(Qt::UserRole).toString(), driveRootOf(chosen.path()));
        const int n = window->Dir1->count();
        // Dir1 holds the path from the drive root to the open folder, then its subfolders; with
        // two subfolders the open folder is third from last.
        QCOMPARE(window->Dir1->item(n - 3)->data(Qt::UserRole).toString(), chosen.path());
        QCOMPARE(window->Dir1->item(n - 2)->text().trimmed(), u"乙"_s);
        QCOMPARE(window->Dir1->item(n - 1)->text().trimmed(), u"甲"_s);
        // A double-click on the root's line goes back up.
        QVERIFY(doubleClickFolder(window, driveRootOf(chosen.path())));
        QCOMPARE(window->currentFolder(), QDir::cleanPath(driveRootOf(chosen.path())));
    }

    void theButtonsHelpRestartAndQuit()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        QStringList started;
        // The starter and help opener are replaced by recorders, so nothing is launched; true
        // reports success to the window.
        setProgramStarter([&started](const QString& path, const QStringList&) {
            started << path;
            return true;
        });
        QStringList documents;
        setHelpDocumentOpener([&documents](const QString& path) {
            documents << path;
            return true;
        });
        ErrorReportWindow* window = showWindow();
        // Command3 shows the support message and opens the help rtf in the program folder; the
        // program keeps running.
        QTest::mouseClick(window->Command3, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{u"把出错课表和错误现象发送到"_s + QString::fromUtf8(settings::supportEmail)
                                              + u",您也可以将错误现象发送到"_s
                                              + QString::fromUtf8(settings::supportPhone)
                                              + u"，这样作者能以最快的速度为您服务。"_s});
        QCOMPARE(documents, QStringList{folder.file(u"出错文件上报帮助.rtf"_s)});
        QVERIFY(!folder.programEnded());

        // Command5 starts the main program's exe in the program folder, then ends the program and
        // unloads the form.
        QTest::mouseClick(window->Command5, Qt::LeftButton);
        QCOMPARE(started, QStringList{folder.file(u"栎澄排课.EXE"_s)});
        QVERIFY(folder.programEnded());
        QVERIFY(!forms().isLoaded(formNames::nowtt));

        // Ending unloads the form, so it is shown anew; Command4 ends without starting anything,
        // the second end.
        window = showWindow();
        QTest::mouseClick(window->Command4, Qt::LeftButton);
        QCOMPARE(folder.programEndCount(), 2);

        // The close box ends it too, and copies nothing.
        window = showWindow();
        // The current folder's snapshot shows closing copies nothing into it.
        const FolderSnapshot before = folderSnapshot(window->currentFolder());
        window->close(); // the form unloads itself rather than let Qt close it
        QCOMPARE(folder.programEndCount(), 3);
        QVERIFY(!forms().isLoaded(formNames::nowtt));
        QCOMPARE(folderSnapshot(QDir::currentPath()), before);
        // Only Command5 started a program.
        QCOMPARE(started.size(), 1);
    }
};

TEST_RUNNER(TestErrorReport)
#include "tst_errorreport.moc"
