/*
 * Exercises the upgrade window end to end against a temporary program folder. Each test builds an
 * Installation, scripts the file dialog's answer through a dialogs double, shows the window and
 * triggers its first button. It then checks the messages shown, the bytes and mode of the
 * installed program, the folder's contents and whether the program was told to end. Upgrade files
 * come either from the external signing tool or from upgradefile::sign in-process, and damaged
 * copies of one good file probe the checks. The other buttons are checked through stubbed program,
 * web-page and help-document openers.
 */
#include "filelimits.h"
#include "otherprogram.h"
#include "programfolder.h"
#include "scripteddialogs.h"
#include "testfiles.h"
#include "testmain.h"
#include "widgethelpers.h"

#include "platform/documents.h"
#include "platform/forms.h"
#include "platform/program.h"
#include "settings.h"
#include "utilities/upgrade/UpgradeWindow.h"
#include "utilities/upgrade/upgrade.h"
#include "utilities/upgrade/upgradefile.h"

#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {
// The secret half of the build's default test key; it lives only here.
const QByteArray testSecretKeyHex =
    "c9bc37091e0271e7c22b71d03fa2450e0d1be5e3939b99a22a4eefb872cdec48"
    "c51ae9a413bd42c45e99c5454c3a75c0a77c0df7d4ec4629d951253ec636c67c";
// A key pair that is not the maker's.
const QByteArray otherSecretKeyHex =
    "4af16d7344926cc7f6a76388e2d16e904126f60c2d684e7bdb1072e1dcf913ad"
    "93545dcf5d46b8d579b63dffd962877770173d3a2c5eced59a1a19304d795098";

// The expected messages are compared verbatim with what the dialogs double records, so any change
// of wording in the window must be mirrored here.
const QString notUpgradeText = u"选择的文件不是排课升级文件,升级失败。"_s;
const QString successText = u"栎澄排课升级成功。升级程序将自动退出，请重新启动栎澄排课软件。"_s;
const QString runningText = u"请您先将当前运行的栎澄排课软件关闭后才能升级。"_s;
// Builds the failure message from an error number and its description. For example, failedText(2,
// kind) puts 2 in the number slot and kind after the colon.
QString failedText(int number, const QString& kind)
{
    return u"栎澄排课升级失败（出错号码：%1）：%2。现在的栎澄排课没有改动。"_s.arg(number).arg(kind);
}
// The installed program is a short script and the new one is over 70000 bytes, so a partial or
// mixed write shows up as a byte mismatch.
const QByteArray oldProgram = "#!/bin/sh\necho the installed program\n";
const QByteArray newProgram = QByteArray("\x7f" "ELF the new main program ") + QByteArray(70000, '\x5a');

// Signs a payload in-process with a hex-encoded secret key. This gives the signed layout that the
// refusal rows then damage byte by byte.
QByteArray signedBy(const QByteArray& secretHex, const QByteArray& payload)
{
    return upgradefile::sign(payload, upgradefile::fromHex(secretHex));
}

// Records the filter of the open-file dialog besides what the scripted double does.
class FilterRecordingDialogs : public ScriptedDialogs {
public:
    // Records the filter before delegating, so the scripted answers are handed out unchanged while
    // a test can still check the filter the window asked for.
    QString openFile(const QString& title, const QString& filter, const QString& startFolder) override
    {
        filters << filter;
        return ScriptedDialogs::openFile(title, filter, startFolder);
    }
    QStringList filters;
};

// Returns only the permission bits, set-id and sticky bits included. A failing stat returns 0, so
// a missing file compares unequal to any real mode.
mode_t modeOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_mode & 07777;
}

// Shows the window through the form registry, so forms().isLoaded can later tell whether the
// upgrade unloaded it.
UpgradeWindow* showWindow()
{
    return showForm<UpgradeWindow>(formNames::upfresh);
}

// A program folder with an installed main program and a download folder.
struct Installation {
    // The 0755 mode is what the success test expects the replacement to keep, since the upgrade
    // file itself is narrowed to 0600 before installing.
    Installation()
    {
        writeFile(folder.file(u"栎澄排课.EXE"_s), oldProgram);
        ::chmod(QFile::encodeName(folder.file(u"栎澄排课.EXE"_s)).constData(), 0755);
    }
    // Creates any intermediate folders, so a name with a folder part lands below the download
    // folder. Returns the full path to use as the dialog's answer.
    QString download(const QString& name, const QByteArray& content)
    {
        const QString path = QDir(downloads.path()).filePath(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeFile(path, content);
        return path;
    }
    // Reads the program under its upper-case name, which is the file the upgrade must replace.
    QByteArray installed() const { return fileBytes(folder.file(u"栎澄排课.EXE"_s)); }

    ProgramFolderFixture folder;
    QTemporaryDir downloads;
};
} // namespace

class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerUpgradeForms(); }
    // Clears the help opener stub after each test, because its lambda captures a local list that
    // is gone once the test returns.
    void cleanup() { setHelpDocumentOpener({}); }

    void getnameIsTheTextAfterTheLastSeparator_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("a full path") << u"/home/用户/下载/栎澄排课.exe"_s << u"栎澄排课.exe"_s;
        QTest::newRow("no separator: the whole text") << u"栎澄排课.exe"_s << u"栎澄排课.exe"_s;
        QTest::newRow("a folder's path: nothing") << u"/home/用户/下载/"_s << QString();
    }
    void getnameIsTheTextAfterTheLastSeparator()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        // The fixture is needed only so the window can be shown; getname works on the text alone.
        ProgramFolderFixture folder;
        QCOMPARE(showWindow()->getname(path), name);
    }

    void aSignedUpgradeIsInstalledInPlaceOfTheProgram()
    {
        Installation setup;
        FilterRecordingDialogs dialogs;
        // Signed by the tool the maker uses.
        const QString input = setup.download(u"unsigned/栎澄排课.exe"_s, newProgram);
        const QString keyFile = setup.download(u"maker.key"_s, testSecretKeyHex + '\n');
        const QString upgrade = QDir(setup.downloads.path()).filePath(u"栎澄排课.exe"_s);
        // Runs the signing tool built with the tests, with the key file, then the input, then the
        // output. Exit code 0 means the signed file was written.
        QCOMPARE(QProcess::execute(QStringLiteral(SIGNUPGRADE_PATH), {keyFile, input, upgrade}), 0);
        ::chmod(QFile::encodeName(upgrade).constData(), 0600);
        // A process still running the old program keeps its bytes: the new
        // file is renamed into place, the old one is never written over.
        const QString oldLink = setup.downloads.path() + u"/old-program-link"_s;
        // A hard link shares the old program's inode, so it shows what a process still holding the
        // old file would see.
        QCOMPARE(::link(QFile::encodeName(setup.folder.file(u"栎澄排课.EXE"_s)).constData(),
                        QFile::encodeName(oldLink).constData()),
                 0);

        dialogs.answerFile(upgrade);
        UpgradeWindow* window = showWindow();
        QTest::mouseClick(window->Command1, Qt::LeftButton);

        // The dialog is asked exactly once, with a filter limited to .exe files.
        QCOMPARE(dialogs.filters, QStringList{u"排课升级文件 (*.exe)"_s});
        // The first recorded text is the dialog title and the second is the result message.
        QCOMPARE(dialogs.texts(), (QStringList{u"注册排课升级文件"_s, successText}));
        QCOMPARE(setup.installed(), newProgram);
        // The new program keeps the installed file's 0755 mode, not the 0600 of the upgrade file
        // it came from.
        QCOMPARE(modeOf(setup.folder.file(u"栎澄排课.EXE"_s)), mode_t(0755));
        QCOMPARE(fileBytes(oldLink), oldProgram);
        // The temporary file that is written and then renamed must not be left behind.
        QVERIFY(!folderEntries(setup.folder.folder()).contains(u".栎澄排课.EXE.part"_s));
        QVERIFY(setup.folder.programEnded());
        QVERIFY(!forms().isLoaded(formNames::upfresh));
    }

    void aFileThatIsNoSignedUpgradeIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // Each damaged row starts from one good file signed with the test key. The signature
        // follows the payload, so index 100 lies in the program and index newProgram.size() + 5
        // lies in the signature.
        const QByteArray good = signedBy(testSecretKeyHex, newProgram);
        QByteArray payloadChanged = good;
        payloadChanged[100] = char(payloadChanged[100] ^ 1);
        QByteArray signatureChanged = good;
        signatureChanged[newProgram.size() + 5] = char(signatureChanged[newProgram.size() + 5] ^ 0x40);
        QByteArray grown = good;
        // Inserting one byte near the start shifts both payload and signature, and it must be
        // refused just like a flipped bit.
        grown.insert(10, 'x');
        // The first three rows carry a valid signature but a wrong name: the upper-case extension,
        // another base name, or the right name only as a folder above the file.
        QTest::newRow("upper-case extension") << u"栎澄排课.EXE"_s << good;
        QTest::newRow("another name") << u"栎澄排课2.exe"_s << good;
        QTest::newRow("the name only in the folder") << u"栎澄排课.exe/setup.exe"_s << good;
        QTest::newRow("unsigned") << u"栎澄排课.exe"_s << newProgram;
        QTest::newRow("empty") << u"栎澄排课.exe"_s << QByteArray();
        QTest::newRow("one byte of the program changed") << u"栎澄排课.exe"_s << payloadChanged;
        QTest::newRow("one byte of the signature changed") << u"栎澄排课.exe"_s << signatureChanged;
        QTest::newRow("truncated") << u"栎澄排课.exe"_s << good.left(good.size() - 1);
        QTest::newRow("a byte inserted") << u"栎澄排课.exe"_s << grown;
        QTest::newRow("signed by another key") << u"栎澄排课.exe"_s << signedBy(otherSecretKeyHex, newProgram);
    }
    void aFileThatIsNoSignedUpgradeIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        Installation setup;
        ScriptedDialogs dialogs;
        dialogs.answerFile(setup.download(name, content));
        // The snapshot is taken before the window exists, so any change the attempt leaves in the
        // program folder shows as a difference.
        const FolderSnapshot before = folderSnapshot(setup.folder.folder());
        UpgradeWindow* window = showWindow();
        window->Command1_Click();
        QCOMPARE(dialogs.texts(), (QStringList{u"注册排课升级文件"_s, notUpgradeText}));
        QCOMPARE(folderSnapshot(setup.folder.folder()), before);
        QVERIFY(!setup.folder.programEnded());
    }

    void theInstalledProgramItselfIsNoUpgrade()
    {
        Installation setup;
        ScriptedDialogs dialogs;
        // A file system that ignores case shows the installed program under the upgrade's name.
        const QString alias = setup.folder.file(u"栎澄排课.exe"_s);
        // A symbolic link with the lower-case upgrade name points at the installed program, which
        // carries no signature, so it is refused and the program keeps its bytes.
        QVERIFY(QFile::link(setup.folder.file(u"栎澄排课.EXE"_s), alias));
        dialogs.answerFile(alias);
        showWindow()->Command1_Click();
        QCOMPARE(dialogs.texts().value(1), notUpgradeText);
        QCOMPARE(setup.installed(), oldProgram);
    }

    void cancelAndFailuresKeepTheProgram_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("texts");
        const QString title = u"注册排课升级文件"_s;
        QTest::newRow("cancel") << u"cancel"_s << QStringList{title};
        // A path ending in a separator has no name after it, as the getname rows show, so the
        // window reports that no upgrade file was chosen.
        QTest::newRow("a folder chosen") << u"folder"_s << QStringList{title, u"没有选择排课升级文件,升级失败。"_s};
        // The numbers in these texts are the POSIX error codes ENOENT, EEXIST, EACCES and ENOSPC
        // as numbered on Linux, each paired with its description.
        QTest::newRow("the file vanished") << u"vanished"_s
                                           << QStringList{title, failedText(2, u"文件或文件夹不存在"_s)};
        QTest::newRow("the new file's name is taken") << u"unwritable"_s
                                                      << QStringList{title, failedText(17, u"文件已存在"_s)};
        QTest::newRow("the program folder is read-only") << u"read-only"_s
                                                         << QStringList{title, failedText(13, u"没有权限"_s)};
        QTest::newRow("the disk is full") << u"full"_s << QStringList{title, failedText(28, u"磁盘已满"_s)};
    }
    void cancelAndFailuresKeepTheProgram()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, texts);
        Installation setup;
        ScriptedDialogs dialogs;
        const QString upgrade = setup.download(u"栎澄排课.exe"_s, signedBy(testSecretKeyHex, newProgram));
        // A full disk: the installed program lies on a volume too small for the new one.
        std::optional<FullVolume> volume;
        // programFolder follows wherever the installed program lives for this row, so in the
        // full-disk case the later checks look at the small volume.
        QString programFolder = setup.folder.folder();
        if (fault == u"full"_s) {
            volume.emplace(64);
            // Where the volume cannot be mounted, the row is skipped rather than failed.
            if (!volume->mounted())
                QSKIP("no right to mount a small volume here");
            programFolder = volume->path();
            writeFile(QDir(programFolder).filePath(u"栎澄排课.EXE"_s), oldProgram);
            // Points the code under test at the small volume, so the upgrade writes there.
            setProgramFolder(programFolder);
        }
        if (fault == u"cancel"_s)
            dialogs.answerFile(QString());
        else if (fault == u"folder"_s)
            dialogs.answerFile(setup.downloads.path() + u"/"_s);
        else
            dialogs.answerFile(upgrade);
        if (fault == u"vanished"_s)
            QVERIFY(QFile::remove(upgrade));
        if (fault == u"unwritable"_s) // the temporary file's name is taken by a folder
            QVERIFY(QDir().mkpath(setup.folder.file(u".栎澄排课.EXE.part/x"_s)));
        // Both the snapshot and the plain list of entries are compared afterwards, so a leftover
        // temporary file fails the row.
        const FolderSnapshot before = folderSnapshot(programFolder);
        const QStringList entriesBefore = folderEntries(programFolder);
        std::optional<PermissionsEnforced> permissions;
        if (fault == u"read-only"_s) {
            // With only owner read and execute, the folder can be listed but nothing can be
            // created or renamed in it.
            QVERIFY(QFile::setPermissions(programFolder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            permissions.emplace();
            QVERIFY(permissions->active());
        }
        showWindow()->Command1_Click();
        // The enforcement guard is released and write permission is restored before any check, so
        // the comparisons and the fixture's cleanup see a writable folder again.
        permissions.reset();
        QFile::setPermissions(programFolder,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(dialogs.texts(), texts);
        QCOMPARE(folderSnapshot(programFolder), before);
        QCOMPARE(folderEntries(programFolder), entriesBefore);
        QCOMPARE(fileBytes(QDir(programFolder).filePath(u"栎澄排课.EXE"_s)), oldProgram);
        QVERIFY(!setup.folder.programEnded());
    }

    void theRunningMainProgramIsNotReplaced()
    {
        Installation setup;
        ScriptedDialogs dialogs;
        const QString upgrade = setup.download(u"栎澄排课.exe"_s, signedBy(testSecretKeyHex, newProgram));
        // The helper started in the program folder must report locked before the upgrade is tried;
        // otherwise the row would not be testing a running program.
        OtherProgram mainProgram(setup.folder.folder());
        QCOMPARE(mainProgram.said, u"locked"_s);
        UpgradeWindow* window = showWindow();
        dialogs.answerFile(upgrade);
        window->Command1_Click();
        QCOMPARE(dialogs.texts().value(1), runningText);
        QCOMPARE(setup.installed(), oldProgram);
        QVERIFY(!setup.folder.programEnded());

        // Once the helper ends, the same window and the same upgrade file succeed, so the earlier
        // refusal came only from the running program.
        mainProgram.end();
        dialogs.clear();
        dialogs.answerFile(upgrade);
        window->Command1_Click();
        QCOMPARE(dialogs.texts().value(1), successText);
        QCOMPARE(setup.installed(), newProgram);
    }

    void theButtonsOpenThePageHelpRestartAndQuit()
    {
        Installation setup;
        ScriptedDialogs dialogs;
        QStringList started;
        setProgramStarter([&started](const QString& path, const QStringList& arguments) {
            started << path + u" "_s + arguments.join(u' ');
            return true;
        });
        QStringList pages;
        setWebPageOpener([&pages](const QString& address) {
            pages << address;
            return false; // no browser: the window goes on
        });
        QStringList documents;
        setHelpDocumentOpener([&documents](const QString& path) {
            documents << path;
            return true;
        });
        UpgradeWindow* window = showWindow();
        QCOMPARE(window->windowTitle(), u"在线升级"_s);
        QTest::mouseClick(window->Command2, Qt::LeftButton);
        QTest::mouseClick(window->Command2, Qt::LeftButton);
        // Two clicks open the address twice: an opener that fails neither closes the window nor
        // blocks the second click.
        QCOMPARE(pages, QStringList(2, QString::fromUtf8(settings::webPageAddress)));
        QTest::mouseClick(window->Command3, Qt::LeftButton);
        // The help button first shows the two-step instructions and then opens the help document
        // from the program folder.
        QCOMPARE(dialogs.texts(),
                 QStringList{u"第一步：下载排课升级文件，记住保存的位置。\r\n第二步：注册刚下载的排课升级文件。"_s});
        QCOMPARE(documents, QStringList{setup.folder.file(u"在线升级帮助.rtf"_s)});
        QVERIFY(!setup.folder.programEnded());

        QTest::mouseClick(window->Command5, Qt::LeftButton);
        // The program is started with no arguments, which the join leaves as a trailing space, and
        // the installed bytes stay unchanged.
        QCOMPARE(started, QStringList{setup.folder.file(u"栎澄排课.EXE"_s) + u" "_s});
        QCOMPARE(setup.installed(), oldProgram);
        QVERIFY(setup.folder.programEnded());

        window = showWindow();
        // Quit ends the program a second time without starting anything.
        QTest::mouseClick(window->Command4, Qt::LeftButton);
        QCOMPARE(setup.folder.programEndCount(), 2);
        QCOMPARE(started.size(), 1);
    }

    // A key of 64 hex characters is half the length of the test key. The tool must exit with 1 and
    // write no output file.
    void signupgradeRefusesAKeyOfTheWrongSize()
    {
        QTemporaryDir dir;
        const QString key = dir.filePath(u"short.key"_s);
        writeFile(key, testSecretKeyHex.left(64));
        const QString input = dir.filePath(u"in"_s);
        writeFile(input, newProgram);
        QCOMPARE(QProcess::execute(QStringLiteral(SIGNUPGRADE_PATH), {key, input, dir.filePath(u"out"_s)}), 1);
        QVERIFY(!QFileInfo::exists(dir.filePath(u"out"_s)));
    }
};

TEST_RUNNER(TestUpgrade)
#include "tst_upgrade.moc"
