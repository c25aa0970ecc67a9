/*
 * Tests creating, renaming, deleting and opening timetables through the list functions. These keep
 * one row per timetable in the kb table of pk.mdb, holding a number and a name, and one .mdb file
 * per name in the program folder. init builds a new program folder, opens the shared systemDb on
 * its pk.mdb with the system password and makes a fresh ScriptedDialogs, so each case starts with
 * an empty list and its own message log. Cases check both sides: the rows read by listed, the
 * files found at timetableFilePath, and the dialog texts. Failure cases inject errors through
 * FailingFileSystem, a competing connection or a step hook, and require the list and the files to
 * be left as they were.
 */
#include "damagedfiles.h"
#include "failingfilesystem.h"
#include "programfolder.h"
#include "scripteddialogs.h"
#include "testfiles.h"
#include "testmain.h"

#include "common/sharedstate.h"
#include "settings.h"
#include "shell/datastore.h"
#include "shell/fileactions.h"
#include "shell/filecheck.h"
#include "shell/timetablelist.h"

#include <QFile>
#include <QScopeGuard>
#include <QTest>

namespace {
// One kb row as (id, name). The defaulted == lets QCOMPARE compare whole lists of rows.
struct ListRow {
    qlonglong id;
    QString name;
    bool operator==(const ListRow&) const = default;
};

// Reads the list straight from systemDb ordered by id, so comparisons see numbers and names
// exactly as stored.
QList<ListRow> listed()
{
    QList<ListRow> rows;
    const QueryResult r = systemDb.query(QStringLiteral("select id, kb from kb order by id"));
    for (int i = 0; i < r.rowCount(); ++i)
        rows.append({r.value(i, 0).toLongLong(), r.text(i, 1)});
    return rows;
}

} // namespace

// Registers ListRow with Qt's meta-type system.
Q_DECLARE_METATYPE(ListRow)

class TestTimetableList : public QObject {
    Q_OBJECT

    std::unique_ptr<ProgramFolderFixture> folder;
    // Held by pointer so that init can make a fresh log for each case; cleanup resets it before
    // the folder, the reverse of the order of creation.
    std::unique_ptr<ScriptedDialogs> dialogs;

private slots:
    void init()
    {
        folder = std::make_unique<ProgramFolderFixture>();
        dialogs = std::make_unique<ScriptedDialogs>();
        // The list functions work on the shared systemDb, so it is opened on each new folder's
        // pk.mdb before any case runs.
        systemDb.open(folder->file(QStringLiteral("pk.mdb")), QString::fromLatin1(settings::systemDbPassword));
    }

    void cleanup()
    {
        dialogs.reset();
        folder.reset();
    }

    void nameRule_data()
    {
        // An empty message means the name must be accepted. Otherwise it is the single dialog text
        // expected, and the same refusal is expected from rename.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString tooLong = QStringLiteral("课表名称为空或字符数大于50");
        const QString symbols = QStringLiteral("课表名称中不能有 \\ / : * ? \" < > | 和控制字符。");
        QTest::newRow("plain") << QStringLiteral("2026秋季课表") << QString();
        QTest::newRow("blanks around") << QStringLiteral("  秋季  ") << QString();
        QTest::newRow("quote and comma") << QStringLiteral("O'Neil, 初一") << QString();
        QTest::newRow("50 characters") << QString(50, u'课') << QString();
        // The limit counts characters, not UTF-16 units. 50 characters outside the Basic
        // Multilingual Plane take 100 units and are accepted, while 51 characters inside it are
        // refused.
        QTest::newRow("50 characters outside the BMP") << QString::fromUcs4(std::u32string(50, U'𠀀').data(), 50)
                                                     << QString();
        QTest::newRow("51 characters") << QString(51, u'课') << tooLong;
        // Empty and all-blank names fall under the same rule as over-long ones, since blanks are
        // trimmed before the length is checked.
        QTest::newRow("empty") << QString() << tooLong;
        QTest::newRow("blanks only") << QStringLiteral("   ") << tooLong;
        QTest::newRow("slash") << QStringLiteral("初一/二") << symbols;
        QTest::newRow("backslash") << QStringLiteral("初一\\二") << symbols;
        QTest::newRow("colon") << QStringLiteral("a:b") << symbols;
        QTest::newRow("star") << QStringLiteral("a*") << symbols;
        QTest::newRow("question") << QStringLiteral("a?") << symbols;
        QTest::newRow("double quote") << QStringLiteral("a\"b") << symbols;
        QTest::newRow("angle") << QStringLiteral("<a>") << symbols;
        QTest::newRow("bar") << QStringLiteral("a|b") << symbols;
        QTest::newRow("tab") << QStringLiteral("a\tb") << symbols;
        QTest::newRow("line break") << QStringLiteral("a\nb") << symbols;
        // Reserved device names are refused whatever their letter case and even with an extension,
        // as 'lpt1.x' shows. A longer word that merely starts with one, 'CONSOLE', is allowed. The
        // system database and template names are reserved as well.
        QTest::newRow("device") << QStringLiteral("CON") << QStringLiteral("“CON”是系统保留的文件名，不能作课表名称。");
        QTest::newRow("device, lower case with dot") << QStringLiteral("lpt1.x")
                                                     << QStringLiteral("“lpt1.x”是系统保留的文件名，不能作课表名称。");
        QTest::newRow("device-like word") << QStringLiteral("CONSOLE") << QString();
        QTest::newRow("system database") << QStringLiteral("PK") << QStringLiteral("“PK”是系统保留的文件名，不能作课表名称。");
        QTest::newRow("template") << QStringLiteral("rq61839")
                                  << QStringLiteral("“rq61839”是系统保留的文件名，不能作课表名称。");
    }

    void nameRule()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const bool created = createTimetable(typed);
        QCOMPARE(created, message.isEmpty());
        QCOMPARE(dialogs->texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (created) {
            // Only ASCII spaces are dropped from the ends here; the next test covers other blanks.
            const QString name = QString(typed).remove(QRegularExpression(QStringLiteral("^ +| +$")));
            QCOMPARE(listed(), (QList<ListRow>{{1, name}}));
            // A new timetable's file is a byte-for-byte copy of the template rq61839.mdb.
            QCOMPARE(fileBytes(timetableFilePath(name)), fileBytes(folder->file(QStringLiteral("rq61839.mdb"))));
        } else {
            QVERIFY(listed().isEmpty());
            // A refused name leaves the folder with only its two files; no partial timetable file
            // stays.
            QCOMPARE(QDir(folder->folder()).entryList(QDir::Files).size(), 2);
        }
        // Renaming follows the same rule.
        if (!created) {
            // A valid timetable is made so that renaming it to the same refused name can be tried,
            // and must leave its row untouched.
            QVERIFY(createTimetable(QStringLiteral("甲")));
            dialogs->clear();
            QVERIFY(!renameTimetable(QStringLiteral("甲"), typed));
            QCOMPARE(dialogs->texts(), QStringList{message});
            QCOMPARE(listed(), (QList<ListRow>{{1, QStringLiteral("甲")}}));
        }
    }

    void namesAreTrimmedOfEveryBlankAndKeptInNfc_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Blanks are trimmed by Unicode kind, not only ASCII spaces: ideographic, no-break,
        // zero-width and byte-order marks all go, while a blank inside the name stays.
        QTest::newRow("ideographic spaces") << QStringLiteral("\u3000秋季\u3000") << QStringLiteral("秋季");
        QTest::newRow("no-break and zero-width") << QStringLiteral("\u00a0\u200b秋季\ufeff\u200d")
                                                 << QStringLiteral("秋季");
        QTest::newRow("tab and line break at the ends") << QStringLiteral("\t秋季\n") << QStringLiteral("秋季");
        QTest::newRow("inner blank stays") << QStringLiteral("\u3000秋 季") << QStringLiteral("秋 季");
        // Names are stored in NFC: 'e' followed by a combining acute accent becomes the single
        // precomposed letter.
        QTest::newRow("decomposed accent") << QStringLiteral("e\u0301cole") << QStringLiteral("\u00e9cole");
        // A name made only of such blanks trims to empty and gets the empty-or-too-long refusal.
        QTest::newRow("nothing but blanks") << QStringLiteral("\u3000\u200b\u00a0") << QString();
    }

    void namesAreTrimmedOfEveryBlankAndKeptInNfc()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        const bool created = createTimetable(typed);
        QCOMPARE(created, !kept.isEmpty());
        if (!created) {
            QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("课表名称为空或字符数大于50")});
            QVERIFY(listed().isEmpty());
            return;
        }
        QCOMPARE(listed(), (QList<ListRow>{{1, kept}}));
        QVERIFY(QFile::exists(timetableFilePath(kept)));
        // The same name typed another way is the same name.
        QVERIFY(!createTimetable(kept.normalized(QString::NormalizationForm_D) + QStringLiteral("\u3000")));
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("此课表名称已存在。")});
    }

    void renameMayChangeOnlyTheLetterCase()
    {
        // Renaming to a spelling that differs only in letter case does not clash with the
        // timetable itself. The file is renamed too, so no file with the old spelling remains.
        QVERIFY(createTimetable(QStringLiteral("Term A")));
        QVERIFY(createTimetable(QStringLiteral("Term B")));
        QVERIFY(renameTimetable(QStringLiteral("Term A"), QStringLiteral("TERM A")));
        QCOMPARE(listed(), (QList<ListRow>{{1, "TERM A"}, {2, "Term B"}}));
        QVERIFY(QFile::exists(timetableFilePath(QStringLiteral("TERM A"))));
        QVERIFY(!QFile::exists(timetableFilePath(QStringLiteral("Term A"))));
        // Onto another timetable's name it stays refused.
        QVERIFY(!renameTimetable(QStringLiteral("TERM A"), QStringLiteral("term b")));
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("此课表名称已存在。")});
    }

    void fileThatIsNoTimetableIsNotOpened_data()
    {
        // Each row turns 甲's file into something that is not a sound timetable. It may be emptied,
        // overwritten with text, replaced by a database of unrelated tables, or have one required
        // column dropped.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("otherTables");
        QTest::addColumn<QString>("dropped"); // "table.column" dropped from a sound timetable
        QTest::newRow("empty file") << QByteArray() << false << QString();
        QTest::newRow("database of other tables") << QByteArray() << true << QString();
        QTest::newRow("text") << QByteArray("not a database at all, just text") << false << QString();
        QTest::newRow("lessons without their week list") << QByteArray() << false << QStringLiteral("pn.wk");
        QTest::newRow("teachers without their group") << QByteArray() << false << QStringLiteral("tn.jn");
        QTest::newRow("page settings without a column") << QByteArray() << false << QStringLiteral("pp.ww");
    }

    void fileThatIsNoTimetableIsNotOpened()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, otherTables);
        QFETCH(QString, dropped);
        QVERIFY(createTimetable(QStringLiteral("甲")));
        const QString path = timetableFilePath(QStringLiteral("甲"));
        if (!dropped.isEmpty()) {
            Database db;
            db.open(path);
            const QStringList parts = dropped.split(u'.');
            dropColumn(db, parts.at(0), parts.at(1));
        } else {
            writeFile(path, content);
        }
        if (otherTables) {
            QFile::remove(path);
            Database other;
            other.create(path);
            other.execute(QStringLiteral("create table t (x text)"));
        }
        // Taken after the damage, so the final checks show that the refused open writes nothing to
        // the file.
        const QByteArray before = fileBytes(path);
        const QueryResult nowttBefore = systemDb.query(QStringLiteral("select * from nowtt"));
        QVERIFY(!openTimetable(QStringLiteral("甲")));
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("课表“甲”的文件已损坏，不能打开。")});
        // A refused open leaves no timetable open and adds no row to nowtt.
        QCOMPARE(openTimetableName, QString());
        QCOMPARE(systemDb.query(QStringLiteral("select * from nowtt")).rowCount(), nowttBefore.rowCount());
        QCOMPARE(fileBytes(path), before);
    }

    // The layout a file is checked against is the one the template is made with.
    void checkedLayoutsAreThoseOfTheShippedFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("system");
        QTest::newRow("template") << QStringLiteral("rq61839.mdb") << QString() << false;
        QTest::newRow("system database") << QStringLiteral("pk.mdb") << QString::fromLatin1(settings::systemDbPassword)
                                         << true;
    }

    // Every table's columns are read with a zero-row select and compared with the layout the code
    // checks files against: the template against timetableLayout and pk.mdb against
    // systemDatabaseLayout.
    void checkedLayoutsAreThoseOfTheShippedFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, key);
        QFETCH(bool, system);
        systemDb.close();
        Database db;
        db.open(folder->file(file), key);
        TableLayout shipped;
        for (const QString& table : Database::tables(db))
            shipped.append({table, db.query(QStringLiteral("select * from %1 limit 0").arg(table)).columns()});
        QCOMPARE(shipped, system ? systemDatabaseLayout() : timetableLayout());
    }

    void damagedTemplateMakesNoTimetable()
    {
        // An empty template counts as damaged, which is a different message from the missing
        // template in missingTemplateAddsNoRow.
        writeFile(folder->file(QStringLiteral("rq61839.mdb")), QByteArray());
        QVERIFY(!createTimetable(QStringLiteral("甲")));
        QCOMPARE(dialogs->texts(),
                 QStringList{QStringLiteral("课表模板文件rq61839.mdb已损坏，不能新建课表，请重新安装本程序。")});
        QVERIFY(listed().isEmpty());
        // Neither a row nor a file is added when the template is unusable.
        QVERIFY(!QFile::exists(timetableFilePath(QStringLiteral("甲"))));
    }

    void numbersAreOneMoreThanTheLargest()
    {
        // a, b and c get 1, 2 and 3. Deleting c leaves 2 as the largest, so d gets 3. Deleting a
        // leaves 3 as the largest, so e gets 4; a row-count rule would have given e the number 3
        // again.
        QVERIFY(createTimetable(QStringLiteral("a")));
        QVERIFY(createTimetable(QStringLiteral("b")));
        QVERIFY(createTimetable(QStringLiteral("c")));
        // Each delete asks for confirmation first, and each answer supplies the reply to one such
        // question.
        dialogs->answer(true);
        QVERIFY(deleteTimetable(QStringLiteral("c")));
        QVERIFY(createTimetable(QStringLiteral("d")));
        dialogs->answer(true);
        QVERIFY(deleteTimetable(QStringLiteral("a")));
        QVERIFY(createTimetable(QStringLiteral("e")));
        QCOMPARE(listed(), (QList<ListRow>{{2, "b"}, {3, "d"}, {4, "e"}}));
    }

    void duplicateNamesIgnoreLetterCase()
    {
        // Duplicates are found after trimming and ignoring letter case, accented letters included.
        // ' émile课表 ' clashes on create and 'ÉMILE课表' clashes on rename.
        QVERIFY(createTimetable(QStringLiteral("Émile课表")));
        QVERIFY(!createTimetable(QStringLiteral(" émile课表 ")));
        QVERIFY(createTimetable(QStringLiteral("其他")));
        QVERIFY(!renameTimetable(QStringLiteral("其他"), QStringLiteral("ÉMILE课表")));
        QCOMPARE(dialogs->texts(), (QStringList{QStringLiteral("此课表名称已存在。"), QStringLiteral("此课表名称已存在。")}));
        QCOMPARE(listed().size(), 2);
    }

    void anUnlistedFileOfTheNameIsNeverReplaced()
    {
        // A file of the name with no row in the list, as left by restoring data.
        QFile stray(timetableFilePath(QStringLiteral("旧课表")));
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.write("restored data");
        stray.close();
        const QString refusal = QStringLiteral("程序文件夹中已有文件“旧课表.mdb”（可能是恢复数据时留下的），"
                                               "为了不覆盖它，请换一个课表名称。");
        // Create and rename both refuse a name whose file already exists unlisted, and the file's
        // bytes stay untouched.
        QVERIFY(!createTimetable(QStringLiteral("旧课表")));
        QVERIFY(createTimetable(QStringLiteral("新课表")));
        QVERIFY(!renameTimetable(QStringLiteral("新课表"), QStringLiteral("旧课表")));
        QCOMPARE(dialogs->texts(), (QStringList{refusal, refusal}));
        QCOMPARE(fileBytes(timetableFilePath(QStringLiteral("旧课表"))), QByteArray("restored data"));
        QCOMPARE(listed(), (QList<ListRow>{{1, "新课表"}}));
    }

    void failedFileStepLeavesTheListAsItWas_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("create, disk full") << QStringLiteral("create")
                                           << QStringLiteral("新建课表失败（出错号码：28）：磁盘已满");
        QTest::newRow("rename refused") << QStringLiteral("rename")
                                        << QStringLiteral("更改课表名称失败（出错号码：13）：没有权限");
        QTest::newRow("delete refused") << QStringLiteral("delete")
                                        << QStringLiteral("删除课表失败（出错号码：13）：没有权限");
    }

    // The failure is armed only after 甲 exists, so only the step under test fails. The delete case
    // fails a Rename call, which the delete's message then reports with the injected number.
    void failedFileStepLeavesTheListAsItWas()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        FailingFileSystem failing(folder->fs);
        QVERIFY(createTimetable(QStringLiteral("甲")));
        const QList<ListRow> before = listed();
        failing.install();
        if (action == u"create") {
            failing.failAt(FailingFileSystem::Copy, 1, 28);
            QVERIFY(!createTimetable(QStringLiteral("乙")));
        } else if (action == u"rename") {
            failing.failAt(FailingFileSystem::Rename, 1, 13);
            QVERIFY(!renameTimetable(QStringLiteral("甲"), QStringLiteral("乙")));
        } else {
            failing.failAt(FailingFileSystem::Rename, 1, 13);
            dialogs->answer(true);
            QVERIFY(!deleteTimetable(QStringLiteral("甲")));
        }
        failing.uninstall();
        // Only the last text is checked, because delete first shows its confirmation.
        QCOMPARE(dialogs->texts().last(), message);
        QCOMPARE(listed(), before);
        // The list change is rolled back, so no transaction on pk.mdb stays open.
        QVERIFY(!systemDb.inTransaction());
        QVERIFY(QFile::exists(timetableFilePath(QStringLiteral("甲"))));
        QVERIFY(!QFile::exists(timetableFilePath(QStringLiteral("乙"))));
    }

    void deleteKeepsTheFileWhenTheListCannotBeChanged()
    {
        QVERIFY(createTimetable(QStringLiteral("甲")));
        const QByteArray bytes = fileBytes(timetableFilePath(QStringLiteral("甲")));
        // Another reader of pk.mdb keeps the commit from taking its lock.
        Database reader;
        reader.open(folder->file(QStringLiteral("pk.mdb")), QString::fromLatin1(settings::systemDbPassword));
        // The reader's transaction and select stay open until the rollback below, across the whole
        // delete.
        reader.begin();
        reader.query(QStringLiteral("select * from kb"));
        dialogs->answer(true);
        QVERIFY(!deleteTimetable(QStringLiteral("甲")));
        reader.rollback();
        // Error 5 comes from the refused commit on pk.mdb. The list change is attempted before the
        // file is touched, so both the row and the file's bytes stay.
        QCOMPARE(dialogs->texts().last(), QStringLiteral("删除课表失败（出错号码：5）：文件正被其他程序使用"));
        QCOMPARE(listed(), (QList<ListRow>{{1, "甲"}}));
        QCOMPARE(fileBytes(timetableFilePath(QStringLiteral("甲"))), bytes);
    }

    void deleteIsDoneEvenWhenTheFileCannotBeRemovedAfterwards()
    {
        QVERIFY(createTimetable(QStringLiteral("甲")));
        FailingFileSystem failing(folder->fs);
        // Makes a Remove call fail with number 13. Once the row is gone the delete still counts as
        // done, and no file of the name remains.
        failing.failAt(FailingFileSystem::Remove, 1, 13);
        failing.install();
        dialogs->answer(true);
        const bool deleted = deleteTimetable(QStringLiteral("甲"));
        failing.uninstall();
        QVERIFY(deleted);
        QVERIFY(listed().isEmpty());
        QVERIFY(!QFile::exists(timetableFilePath(QStringLiteral("甲"))));
        // The name is free again.
        QVERIFY(createTimetable(QStringLiteral("甲")));
    }

    // pk.mdb taken away or replaced after the action found it fit, while the
    // action changes the files: the failed change of the list is told as
    // pk.mdb's, the files are put back as they were, no journal or work file
    // stays, and the program ends.
    void systemDatabaseLostDuringAnActionLeavesTheFilesAsTheyWere_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("lostAfterStep");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        // Create is interrupted after either of two steps, and rename and delete after step 1.
        // Each is combined with three kinds of loss, giving twelve rows in all.
        const QList<QPair<QString, int>> steps{{QStringLiteral("create"), 1}, {QStringLiteral("create"), 2},
                                               {QStringLiteral("rename"), 1}, {QStringLiteral("delete"), 1}};
        for (const auto& [action, step] : steps) {
            QTest::addRow("%s, removed after step %d", qPrintable(action), step) << action << step << "remove"
                                                                                 << systemDbMissingMessage;
            QTest::addRow("%s, garbage in its place after step %d", qPrintable(action), step)
                << action << step << "garbage" << systemDbUnreadableMessage;
            QTest::addRow("%s, written over after step %d", qPrintable(action), step)
                << action << step << "written over" << systemDbUnreadableMessage;
        }
    }

    void systemDatabaseLostDuringAnActionLeavesTheFilesAsTheyWere()
    {
        QFETCH(QString, action);
        QFETCH(int, lostAfterStep);
        QFETCH(QString, damage);
        QFETCH(QString, message);
        QVERIFY(createTimetable(QStringLiteral("甲")));
        const QString pk = folder->file(QStringLiteral("pk.mdb"));
        // The snapshot leaves out pk.mdb, whose bytes are instead checked against what the hook
        // left there.
        FolderSnapshot before = folderSnapshot(folder->folder());
        before.remove(QStringLiteral("pk.mdb"));
        QByteArray pkLeft;
        // Called by the action after its steps. It damages pk.mdb only when the running action and
        // step match the row, then records the bytes it left.
        setActionStepHook([&](const QString& running, int step) {
            if (running != action || step != lostAfterStep)
                return;
            if (damage == u"written over")
                writeFile(pk, QByteArray(8192, 'x'));
            else
                spoilDatabaseFile(pk, systemKey(), damage);
            pkLeft = fileBytes(pk);
        });
        // Clears the hook even when a failed check returns early from the test.
        const auto unhook = qScopeGuard([] { setActionStepHook({}); });

        bool done = true;
        if (action == u"create") {
            done = createTimetable(QStringLiteral("乙"));
        } else if (action == u"rename") {
            done = renameTimetable(QStringLiteral("甲"), QStringLiteral("乙"));
        } else {
            dialogs->answer(true);
            done = deleteTimetable(QStringLiteral("甲"));
        }
        QVERIFY(!done);
        QCOMPARE(dialogs->texts().last(), message);
        // Delete shows its confirmation before the loss message, hence two texts.
        QCOMPARE(dialogs->texts().size(), action == u"delete" ? 2 : 1);
        // The program is ended exactly once, and systemDb is left closed.
        QCOMPARE(folder->programEndCount(), 1);
        QVERIFY(!systemDb.isOpen());
        FolderSnapshot after = folderSnapshot(folder->folder());
        // pk.mdb keeps exactly the damaged bytes, and every other file matches the state before
        // the action. The action's file changes were undone and no work file was left behind.
        QCOMPARE(after.take(QStringLiteral("pk.mdb")), pkLeft);
        QCOMPARE(after, before);
    }

    void renameOfATimetableNoLongerListedChangesNothing()
    {
        QVERIFY(createTimetable(QStringLiteral("甲")));
        // The row is removed behind the list functions' back, as restoring older data would do.
        systemDb.execute(QStringLiteral("delete from kb"));
        QVERIFY(!renameTimetable(QStringLiteral("甲"), QStringLiteral("乙")));
        // Rename checks the list before touching files, so the file keeps its name and no file is
        // made under the new one.
        QCOMPARE(dialogs->texts(), QStringList{QStringLiteral("此课表不存在,您可能执行了恢复过去数据的操作。")});
        QVERIFY(QFile::exists(timetableFilePath(QStringLiteral("甲"))));
        QVERIFY(!QFile::exists(timetableFilePath(QStringLiteral("乙"))));
    }

    void missingTemplateAddsNoRow()
    {
        QFile::remove(folder->file(QStringLiteral("rq61839.mdb")));
        QVERIFY(!createTimetable(QStringLiteral("甲")));
        QCOMPARE(dialogs->texts(),
                 QStringList{QStringLiteral("课表模板文件rq61839.mdb不存在，不能新建课表，请重新安装本程序。")});
        QVERIFY(listed().isEmpty());
    }

    void renameMovesRowAndFile()
    {
        QVERIFY(createTimetable(QStringLiteral("甲")));
        QVERIFY(createTimetable(QStringLiteral("乙")));
        // The new name is trimmed and takes over the old row's number 1.
        QVERIFY(renameTimetable(QStringLiteral("甲"), QStringLiteral(" 丙 ")));
        QCOMPARE(listed(), (QList<ListRow>{{1, "丙"}, {2, "乙"}}));
        QVERIFY(QFile::exists(timetableFilePath(QStringLiteral("丙"))));
        QVERIFY(!QFile::exists(timetableFilePath(QStringLiteral("甲"))));
        QVERIFY(dialogs->texts().isEmpty());
    }

    void refusalsOfRenameDeleteAndOpen_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("message");
        QTest::newRow("rename, nothing chosen") << "rename" << "" << "在框中点击要更改名称的课表";
        QTest::newRow("rename the open one") << "rename" << "甲" << "此课表已打开，不能更改！";
        QTest::newRow("rename, file gone") << "rename" << "乙" << "此课表不存在,您可能执行了恢复过去数据的操作。";
        QTest::newRow("delete, nothing chosen") << "delete" << "" << "在框中点击要删除的课表";
        QTest::newRow("delete the open one") << "delete" << "甲"
                                             << "此课表已打开，不能删除！您可以先打开另一个课表，再将此课表删除。";
        QTest::newRow("open, nothing chosen") << "open" << "" << "在框中点击要打开的课表名称";
        QTest::newRow("open, file gone") << "open" << "乙" << "此课表不存在";
    }

    void refusalsOfRenameDeleteAndOpen()
    {
        QFETCH(QString, action);
        QFETCH(QString, selected);
        QFETCH(QString, message);
        QVERIFY(createTimetable(QStringLiteral("甲")));
        QVERIFY(createTimetable(QStringLiteral("乙")));
        // 乙 stays listed but its file is removed, which gives the file-gone refusals.
        QFile::remove(timetableFilePath(QStringLiteral("乙")));
        // 甲 is opened first, so renaming or deleting it is refused.
        QVERIFY(openTimetable(QStringLiteral("甲")));
        const QueryResult nowttBefore = systemDb.query(QStringLiteral("select * from nowtt"));
        const QList<ListRow> before = listed();
        bool done = true;
        if (action == u"rename")
            done = renameTimetable(selected, QStringLiteral("丁"));
        else if (action == u"delete")
            done = deleteTimetable(selected);
        else
            done = openTimetable(selected);
        QVERIFY(!done);
        QCOMPARE(dialogs->texts(), QStringList{message});
        QCOMPARE(listed(), before);
        // A refused action keeps the open timetable's name, its path and the nowtt row as they
        // were.
        QCOMPARE(openTimetableName, QStringLiteral("甲"));
        QCOMPARE(openTimetablePath, timetableFilePath(QStringLiteral("甲")));
        QCOMPARE(systemDb.query(QStringLiteral("select * from nowtt")).text(0, 0), nowttBefore.text(0, 0));
    }

    void deleteAsksFirstAndSkipsAMissingFile()
    {
        QVERIFY(createTimetable(QStringLiteral("甲")));
        QVERIFY(createTimetable(QStringLiteral("乙")));
        // Answering no keeps both rows, and the question is asked again on the next attempt.
        dialogs->answer(false);
        QVERIFY(!deleteTimetable(QStringLiteral("甲")));
        QCOMPARE(listed().size(), 2);
        QFile::remove(timetableFilePath(QStringLiteral("乙")));
        dialogs->answer(true);
        dialogs->answer(true);
        // 乙's file is already gone, yet its delete still succeeds and removes the row.
        QVERIFY(deleteTimetable(QStringLiteral("甲")));
        QVERIFY(deleteTimetable(QStringLiteral("乙")));
        QCOMPARE(dialogs->texts(), (QStringList{QStringLiteral("确认删除甲课表吗?"), QStringLiteral("确认删除甲课表吗?"),
                                                QStringLiteral("确认删除乙课表吗?")}));
        QCOMPARE(dialogs->kinds().first(), ScriptedDialogs::Critical);
        QVERIFY(listed().isEmpty());
        QVERIFY(!QFile::exists(timetableFilePath(QStringLiteral("甲"))));
    }

    void openRewritesTheOneNowttRow()
    {
        QVERIFY(createTimetable(QStringLiteral("甲")));
        QVERIFY(createTimetable(QStringLiteral("乙")));
        QVERIFY(openTimetable(QStringLiteral("甲")));
        QVERIFY(openTimetable(QStringLiteral("乙")));
        QVERIFY(openTimetable(QStringLiteral("乙")));
        // Three opens, one of them repeated, leave a single nowtt row naming the last timetable,
        // with its path in native separators.
        const QueryResult rows = systemDb.query(QStringLiteral("select kb, dbstr from nowtt"));
        QCOMPARE(rows.rowCount(), 1);
        QCOMPARE(rows.text(0, 0), QStringLiteral("乙"));
        QCOMPARE(rows.text(0, 1), QDir::toNativeSeparators(timetableFilePath(QStringLiteral("乙"))));
        QCOMPARE(timetableOpened, qint16(-1));
        // Renaming the timetable named there leaves the row alone.
        QVERIFY(renameTimetable(QStringLiteral("甲"), QStringLiteral("丙")));
        QVERIFY(openTimetable(QStringLiteral("丙")));
        dialogs->answer(true);
        // Deleting a timetable other than the open one leaves nowtt naming 丙.
        QVERIFY(deleteTimetable(QStringLiteral("乙")));
        QCOMPARE(systemDb.query(QStringLiteral("select kb from nowtt")).text(0, 0), QStringLiteral("丙"));
    }

    void creatingChangesNoTableOfAnyDatabase()
    {
        QVERIFY(createTimetable(QStringLiteral("甲")));
        QVERIFY(renameTimetable(QStringLiteral("甲"), QStringLiteral("乙")));
        // Create and rename add rows and files only. pk.mdb still has exactly its three tables,
        // and the new file has 17.
        QCOMPARE(Database::tables(systemDb), (QStringList{"kb", "nowtt", "pw"}));
        Database timetable;
        timetable.open(timetableFilePath(QStringLiteral("乙")));
        QCOMPARE(Database::tables(timetable).size(), 17);
    }
};

TEST_RUNNER(TestTimetableList)
#include "tst_timetablelist.moc"
