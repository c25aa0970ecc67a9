/*
 * Exercises backupOpenTimetable, which copies the open timetable to a file whose name has a fixed
 * prefix in front of the timetable's name, and lists that copy in pk.mdb under the next free
 * number. Each case builds a TimetableFixture with the open timetable listed and open in
 * timetableDb. It may then prepare an earlier copy, a stray file, a lock or damage, and it
 * installs ScriptedDialogs to answer the overwrite question and record messages before calling
 * backupOpenTimetable. Results are checked on disk: list rows through kbRows, a marker kept in the
 * tn table of each file, leftover files, and whether the Form5 list window was reloaded. The last
 * check is whether timetableDb and systemDb are open again afterwards.
 */
#include "damagedfiles.h"
#include "failingfilesystem.h"
#include "testfiles.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "timetablefixture.h"

#include "common/sharedstate.h"
#include "shell/shellforms.h"
#include "shell/timetablecopy.h"
#include "platform/forms.h"

#include <QFile>
#include <QPointer>
#include <QTest>

namespace {
// The open timetable's name; the expected copy name is this name with the prefix in front.
const QString name = QStringLiteral("2024秋季");
const QString copyName = QStringLiteral("(备份)2024秋季");
// The question asked whenever the copy's name is already taken, whether by a listed row or by a
// file.
const QString overwriteQuestion = QStringLiteral("已经备份了，确认覆盖吗？");
const QString success = QStringLiteral("备份成功！");

using Rows = QVector<QPair<qlonglong, QString>>;

// The open timetable is open in timetableDb, and the system database in systemDb.
void requireReopened()
{
    QVERIFY(timetableDb.isOpen());
    QCOMPARE(timetableDb.path(), openTimetablePath);
    QVERIFY(systemDb.isOpen());
}
} // namespace

class TestTimetableCopy : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerShellForms(); }

    void firstCopyIsListedWithTheNextNumberAndTheListIsShownAnew()
    {
        // Listed as number 3, with a second row numbered 7 added. The copy must get 8, one more
        // than the largest number, and not 4 or the row count plus one.
        TimetableFixture folder(TimetableFixture::Listed, name, 3);
        addKbRow(folder.file(QStringLiteral("pk.mdb")), 7, QStringLiteral("其他"));
        // A change made through the open handle is in the copy.
        timetableDb.execute(QStringLiteral("insert into tn (id, tn, jn, gn) values ('001', '张老师', '', '')"));
        ScriptedDialogs dialogs;
        // A list window shown before the backup. The QPointer becomes null once that object is
        // destroyed.
        QPointer<Form> oldList = forms().show(QStringLiteral("Form5"));
        QVERIFY(oldList);

        backupOpenTimetable();

        QCOMPARE(dialogs.texts(), QStringList{success});
        QCOMPARE(kbRows(folder.file(QStringLiteral("pk.mdb"))),
                 (Rows{{3, name}, {7, QStringLiteral("其他")}, {8, copyName}}));
        const QString copyPath = folder.file(copyName + QStringLiteral(".mdb"));
        QCOMPARE(readMarker(copyPath), QStringLiteral("张老师"));
        requireReopened();
        QCOMPARE(openTimetableName, name);
        // Backing up does not record anything in nowtt; the table stays empty.
        QVERIFY(systemDb.query(QStringLiteral("select * from nowtt")).isEmpty());
        // The list was unloaded and loaded again, so its activation refills it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(oldList.isNull());
        Form* list = forms().find(QStringLiteral("Form5"));
        QVERIFY(list);
        QVERIFY(list->isVisible());
        // No temporary file is left beside the copy.
        QVERIFY(!QFile::exists(folder.file(QStringLiteral(".") + copyName + QStringLiteral(".mdb.part"))));
    }

    void copyAgainAsksBeforeOverwriting_data()
    {
        // copyFileGone removes the copy's file while its row stays listed. The question is still
        // asked, because the name is taken in the list.
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("copyFileGone");
        QTest::newRow("yes") << true << false;
        QTest::newRow("no") << false << false;
        QTest::newRow("yes, listed copy whose file has gone") << true << true;
    }

    void copyAgainAsksBeforeOverwriting()
    {
        QFETCH(bool, yes);
        QFETCH(bool, copyFileGone);
        // Listed as number 1; the first backup lists the copy as 2, and the second backup must
        // keep that number.
        TimetableFixture folder(TimetableFixture::Listed, name, 1);
        const QString copyPath = folder.file(copyName + QStringLiteral(".mdb"));
        // Marks the open file 'first' so that a later read can tell the first copy from the
        // second.
        writeMarker(openTimetablePath, QStringLiteral("first"));
        {
            ScriptedDialogs first;
            backupOpenTimetable();
            QCOMPARE(first.texts(), QStringList{success});
        }
        // The first backup loaded Form5 again. Unloading it here lets the final check show whether
        // the second backup reloaded it.
        forms().unload(QStringLiteral("Form5"));
        if (copyFileGone)
            QVERIFY(QFile::remove(copyPath));
        // Changes the open timetable after the first copy: an overwritten copy then reads
        // 'second', and a kept one still reads 'first'.
        timetableDb.execute(QStringLiteral("update tn set tn = 'second'"));

        ScriptedDialogs dialogs;
        dialogs.answer(yes);
        backupOpenTimetable();

        QCOMPARE(dialogs.texts(), yes ? (QStringList{overwriteQuestion, success}) : QStringList{overwriteQuestion});
        // The overwrite question is shown as a critical box.
        QCOMPARE(dialogs.kinds().first(), ScriptedDialogs::Critical);
        // The entry keeps its number either way.
        QCOMPARE(kbRows(folder.file(QStringLiteral("pk.mdb"))), (Rows{{1, name}, {2, copyName}}));
        if (yes)
            QCOMPARE(readMarker(copyPath), QStringLiteral("second"));
        else
            QCOMPARE(readMarker(copyPath), QStringLiteral("first"));
        // Form5 is reloaded only when a copy was written; answering no leaves it unloaded.
        QCOMPARE(forms().isLoaded(QStringLiteral("Form5")), yes);
        requireReopened();
    }

    void unlistedFileOfTheCopysNameIsReplacedOnlyAfterTheQuestion_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void unlistedFileOfTheCopysNameIsReplacedOnlyAfterTheQuestion()
    {
        QFETCH(bool, yes);
        TimetableFixture folder(TimetableFixture::Listed, name, 1);
        writeMarker(openTimetablePath, QStringLiteral("open"));
        // Left by a restore: a file with no entry in the list.
        const QString copyPath = makeTimetable(folder, copyName);
        writeMarker(copyPath, QStringLiteral("unlisted"));

        ScriptedDialogs dialogs;
        dialogs.answer(yes);
        backupOpenTimetable();

        QCOMPARE(dialogs.texts(), yes ? (QStringList{overwriteQuestion, success}) : QStringList{overwriteQuestion});
        // Answering no keeps the stray file's content and adds no row. Answering yes overwrites it
        // with the open timetable and only then lists it as number 2.
        QCOMPARE(readMarker(copyPath), yes ? QStringLiteral("open") : QStringLiteral("unlisted"));
        QCOMPARE(kbRows(folder.file(QStringLiteral("pk.mdb"))),
                 yes ? (Rows{{1, name}, {2, copyName}}) : (Rows{{1, name}}));
    }

    void copyOfACopyCarriesThePrefixTwice()
    {
        // A name of the longest length a user may type.
        const QString longName = QString(50, QChar(u'课'));
        // The prefix is four characters, so once gives 54 characters and twice gives 58.
        const QString once = QStringLiteral("(备份)") + longName;
        const QString twice = QStringLiteral("(备份)(备份)") + longName;
        TimetableFixture folder(TimetableFixture::Listed, longName, 1);
        writeMarker(openTimetablePath, QStringLiteral("original"));
        {
            ScriptedDialogs dialogs;
            backupOpenTimetable();
            QCOMPARE(dialogs.texts(), QStringList{success});
        }
        // The copy is opened and copied in its turn.
        timetableDb.close();
        // The open timetable is switched by hand: the shared name and path are set to the first
        // copy and the handle is reopened on it, so the next backup copies the copy.
        openTimetableName = once;
        openTimetablePath = folder.file(once + QStringLiteral(".mdb"));
        timetableDb.open(openTimetablePath);
        {
            ScriptedDialogs dialogs;
            backupOpenTimetable();
            QCOMPARE(dialogs.texts(), QStringList{success});
        }
        QCOMPARE(kbRows(folder.file(QStringLiteral("pk.mdb"))), (Rows{{1, longName}, {2, once}, {3, twice}}));
        // Two prefixes plus the 50 typed characters give 58. The copy name is not cut back to the
        // 50-character limit that applies to typed names.
        QCOMPARE(twice.size(), 58);
        // The copy of the copy still reads 'original', since it was taken from the first copy.
        QCOMPARE(readMarker(folder.file(twice + QStringLiteral(".mdb"))), QStringLiteral("original"));
        requireReopened();
    }

    void failedCopyKeepsTheOldCopyAndTheList_data()
    {
        QTest::addColumn<bool>("earlierCopy");
        QTest::newRow("first copy") << false;
        QTest::newRow("overwrite") << true;
    }

    void failedCopyKeepsTheOldCopyAndTheList()
    {
        QFETCH(bool, earlierCopy);
        // The open timetable is listed as number 1. When earlierCopy is set, a first backup runs
        // and then Form5 is unloaded, so the final check can show that the failed backup did not
        // reload it.
        TimetableFixture folder(TimetableFixture::Listed, name, 1);
        const QString copyPath = folder.file(copyName + QStringLiteral(".mdb"));
        writeMarker(openTimetablePath, QStringLiteral("first"));
        if (earlierCopy) {
            ScriptedDialogs first;
            backupOpenTimetable();
            forms().unload(QStringLiteral("Form5"));
        }
        // Taken after any earlier copy is made and before the failure is armed, so these are the
        // values a failed backup must leave in place.
        const Rows rowsBefore = kbRows(folder.file(QStringLiteral("pk.mdb")));
        const QByteArray copyBefore = fileBytes(copyPath);
        timetableDb.execute(QStringLiteral("update tn set tn = 'second'"));

        // Makes the atomic copy step fail with error number 28. install and uninstall bracket only
        // the backup call.
        FailingFileSystem failing(folder.fs);
        failing.failAt(FailingFileSystem::AtomicCopy, 1, 28);
        failing.install();
        ScriptedDialogs dialogs;
        if (earlierCopy)
            dialogs.answer(true);
        backupOpenTimetable();
        failing.uninstall();

        const QString failure = QStringLiteral("备份失败，请重新备份或上报出错,出错号码：28");
        // The injected number 28 appears unchanged at the end of the failure message. In the
        // overwrite case the question comes first.
        QCOMPARE(dialogs.texts(), earlierCopy ? (QStringList{overwriteQuestion, failure}) : QStringList{failure});
        // A failed backup leaves the list rows and the earlier copy's bytes as they were, and
        // creates no copy where none existed.
        QCOMPARE(kbRows(folder.file(QStringLiteral("pk.mdb"))), rowsBefore);
        QCOMPARE(fileBytes(copyPath), copyBefore);
        QCOMPARE(QFile::exists(copyPath), earlierCopy);
        QVERIFY(!forms().isLoaded(QStringLiteral("Form5")));
        requireReopened();
        // The system database is not left inside a transaction.
        QVERIFY(!systemDb.inTransaction());
    }

    void listedCopyNamedInOtherLetterCaseIsTheOneOverwritten()
    {
        const QString termName = QStringLiteral("Term");
        TimetableFixture folder(TimetableFixture::Listed, termName, 1);
        // The open timetable is 'Term' while the list already holds a copy spelled in capitals.
        // Names are matched without regard to letter case.
        const QString listedCopy = QStringLiteral("(备份)TERM");
        writeMarker(makeTimetable(folder, listedCopy), QStringLiteral("old copy"));
        addKbRow(folder.file(QStringLiteral("pk.mdb")), 2, listedCopy);
        writeMarker(openTimetablePath, QStringLiteral("current"));
        timetableDb.open(openTimetablePath);
        ScriptedDialogs dialogs;
        dialogs.answer(true);
        backupOpenTimetable();
        QCOMPARE(dialogs.texts(), (QStringList{overwriteQuestion, success}));
        // The listed spelling wins: its file is overwritten, no file is made with the open name's
        // spelling, and the row keeps number 2.
        QCOMPARE(readMarker(folder.file(listedCopy + QStringLiteral(".mdb"))), QStringLiteral("current"));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("(备份)Term.mdb"))));
        QCOMPARE(kbRows(folder.file(QStringLiteral("pk.mdb"))), (Rows{{1, termName}, {2, listedCopy}}));
    }

    void copyOfATimetableAnotherProgramWritesIsRefused()
    {
        TimetableFixture folder(TimetableFixture::Listed, name, 1);
        const Rows rowsBefore = kbRows(folder.file(QStringLiteral("pk.mdb")));
        // A second connection takes a write lock with 'begin immediate' and holds an uncommitted
        // change. The backup must refuse rather than copy a half-written file.
        Database other;
        other.open(openTimetablePath);
        other.execute(QStringLiteral("begin immediate"));
        other.execute(QStringLiteral("update tn set tn = 'half-written'"));
        ScriptedDialogs dialogs;
        backupOpenTimetable();
        // Rolled back only after the backup returns, so the lock is held for the whole attempt.
        other.rollback();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("备份失败，有文件打开，请您先关闭。")});
        QCOMPARE(kbRows(folder.file(QStringLiteral("pk.mdb"))), rowsBefore);
        QVERIFY(!QFile::exists(folder.file(copyName + QStringLiteral(".mdb"))));
        // The refusal neither loads the list window nor leaves the handles closed.
        QVERIFY(!forms().isLoaded(QStringLiteral("Form5")));
        requireReopened();
    }

    void copyOfADamagedTimetableIsRefused_data()
    {
        // 'truncated' keeps only the first 1024 bytes of the file. Any other value names a
        // table.column to drop from a sound timetable.
        QTest::addColumn<QString>("damage");
        QTest::newRow("truncated") << QStringLiteral("truncated");
        QTest::newRow("lessons without their week list") << QStringLiteral("pn.wk");
    }

    void copyOfADamagedTimetableIsRefused()
    {
        QFETCH(QString, damage);
        TimetableFixture folder(TimetableFixture::Listed, name, 1);
        // In both branches timetableDb is closed before the backup starts. The truncate branch
        // closes it before writing; the drop branch closes it after changing the schema through
        // it.
        if (damage == u"truncated") {
            timetableDb.close();
            writeFile(openTimetablePath, fileBytes(openTimetablePath).left(1024));
        } else {
            // 'pn.wk' splits into table 'pn' and column 'wk'.
            dropColumn(timetableDb, damage.section(u'.', 0, 0), damage.section(u'.', 1));
            timetableDb.close();
        }
        ScriptedDialogs dialogs;
        backupOpenTimetable();
        // The refusal names the timetable; no row is listed and no copy file is made.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("备份失败：课表“2024秋季”的文件已损坏，不能备份。")});
        QCOMPARE(kbRows(folder.file(QStringLiteral("pk.mdb"))), (Rows{{1, name}}));
        QVERIFY(!QFile::exists(folder.file(copyName + QStringLiteral(".mdb"))));
    }

    void copyOfATimetableWhoseFileHasGoneFailsWithTheOsNumber()
    {
        TimetableFixture folder(TimetableFixture::Listed, name, 1);
        timetableDb.close();
        QVERIFY(QFile::remove(openTimetablePath));
        ScriptedDialogs dialogs;
        backupOpenTimetable();
        // The message ends with the operating system's error number for the vanished file.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("备份失败，请重新备份或上报出错,出错号码：2")});
        QCOMPARE(kbRows(folder.file(QStringLiteral("pk.mdb"))), (Rows{{1, name}}));
        QVERIFY(!QFile::exists(folder.file(copyName + QStringLiteral(".mdb"))));
        // The vanished file is not created again by the reopening.
        QVERIFY(!QFile::exists(openTimetablePath));
        // timetableDb stays closed instead of being reopened on a path whose file has gone.
        QVERIFY(!timetableDb.isOpen());
    }
};

TEST_RUNNER(TestTimetableCopy)

#include "tst_timetablecopy.moc"
