/*
 * Drives the main menu window Form4 through Qt Test and checks what each of its entries and
 * activations does to the other windows, the shared database handles and the dialogs shown. Each
 * slot builds its own ProgramFolderFixture with an open timetable, installs ScriptedDialogs to
 * record or answer messages, then calls showMenu and clicks labels on the menu or buttons on the
 * window it opened. Results are read back through forms(), the globals systemDb, timetableDb,
 * fileSystem and openTimetableName, and the recorded dialog texts. Slots ending in _data supply
 * table rows that the same-named slot fetches with QFETCH, and initTestCase registers every window
 * name once before any slot runs.
 */
#include "damagedfiles.h"
#include "menutestsupport.h"
#include "programfolder.h"
#include "scripteddialogs.h"
#include "testfiles.h"
#include "testmain.h"

#include "assignment/Form9.h"
#include "basicdata/Form6.h"
#include "common/sharedstate.h"
#include "platform/program.h"
#include "scheduling/Form8.h"
#include "settings.h"
#include "shell/clickablelabel.h"
#include "shell/datastore.h"
#include "shell/filecheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTextLayout>

#include <optional>

namespace {
// The only message expected from each of the three work entries once the timetable has been
// forgotten; compared in unusableTimetableFileOnActivation.
const QString noTimetable = QStringLiteral("没有打开的课表，请从“课表管理”打开一个课表。");
// The first dialog text after clicking the upgrade entry in every row, whether the answer is yes
// or no.
const QString upgradeQuestion = QStringLiteral("选择是 栎澄排课将自动关闭并启动升级程序。你确认升级吗？");

// A window of a later subsystem that the work windows close with them.
class OwnWindow : public Form {
public:
    // The title is set to the registration name, so a window shown by name can be told apart by
    // its title; it adds nothing else to Form.
    explicit OwnWindow(const QString& name) : Form(name) { setWindowTitle(name); }
};

// Registered in initTestCase only where the name is still free, so these stand in for windows that
// Form8 and Form9 are expected to close along with themselves.
const QStringList ownWindows{"Form13", "Form14", "Form15", "Form16", "Form17", "Form18"};

// Checks the four names in the fixed order Form6, Form7, Form8, Form9, not in load order, so an
// expected list must be written in that order: with Form8 and Form7 loaded the result is {"Form7",
// "Form8"}.
QStringList workWindowsLoaded()
{
    QStringList loaded;
    for (const char* name : {"Form6", "Form7", "Form8", "Form9"})
        if (forms().isLoaded(QString::fromLatin1(name)))
            loaded << QString::fromLatin1(name);
    return loaded;
}

// "<name>—菜单栏" with the name set apart by first-strong isolate marks.
QString isolatedCaption(const QString& name)
{
    // U+2068 opens a first-strong isolate and U+2069 closes it, so a right-to-left name cannot
    // reorder the suffix; for "初二" the result is the marks around 初二 followed by the suffix. With
    // no timetable the menu shows the bare suffix instead (see unusableTimetableFileOnActivation).
    return QChar(0x2068) + name + QChar(0x2069) + QStringLiteral("—菜单栏");
}

ClickableLabel* entry(Form4* menu, const QString& name)
{
    // findChild searches children recursively by objectName and gives nullptr when none matches;
    // menuShowsTheOpenTimetable checks for that, while the other callers pass the result straight
    // to click.
    return menu->findChild<ClickableLabel*>(name);
}

} // namespace

// Slots share the global database handles and the forms() registry, so each one rebuilds its
// folder, timetable and dialogs before showing the menu rather than relying on what an earlier
// slot left behind.
class TestForm4 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // The guard on isRegistered keeps a name that registerAllForms already provides from being
        // registered a second time.
        registerAllForms();
        for (const QString& name : ownWindows)
            if (!forms().isRegistered(name))
                forms().registerForm(name, [name] { return new OwnWindow(name); });
    }

    void menuShowsTheOpenTimetable()
    {
        // The order matters in every slot: the folder and the open timetable must exist, and
        // ScriptedDialogs must be in place, before showMenu triggers the activation that opens the
        // databases and may show messages.
        ProgramFolderFixture folder;
        const QString path = makeOpenTimetable(folder, QStringLiteral("2024秋季 初一"));
        ScriptedDialogs dialogs;
        Form4* menu = showMenu();
        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QCOMPARE(menu->windowTitle(), QStringLiteral("栎澄排课"));
        // The menu must not offer a maximize button.
        QVERIFY(!(menu->windowFlags() & Qt::WindowMaximizeButtonHint));
        // The caption names the open timetable between isolation marks.
        QCOMPARE(menu->Label5->text(), isolatedCaption(QStringLiteral("2024秋季 初一")));
        QCOMPARE(menu->Label1->text(), QStringLiteral("栎澄排课12.0"));
        QCOMPARE(menu->Label15->text(), QStringLiteral("网址：") + QString::fromUtf8(settings::webPageAddress));
        QCOMPARE(menu->Label15->cursor().shape(), Qt::PointingHandCursor);

        // Each pair is an objectName and the caption it must show; every entry must also show a
        // pointing-hand cursor like the web address label.
        const QList<QPair<QString, QString>> captions{
            {"Label7", "课表管理"}, {"Label9", "排课设置"}, {"Label8", "教师分工"}, {"Label10", "教师排课"},
            {"Label6", "备份恢复"}, {"Label12", "更改密码"}, {"Label18", "在线升级"}, {"Label14", "退出程序"}};
        for (const auto& [name, caption] : captions) {
            ClickableLabel* label = entry(menu, name);
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(label->text(), caption);
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
        }

        // The activation opened both databases.
        QCOMPARE(systemDb.path(), folder.file(QStringLiteral("pk.mdb")));
        QCOMPARE(timetableDb.path(), path);
        QCOMPARE(fileSystem, &files());
        // A healthy folder brings up no dialog at all.
        QVERIFY(dialogs.shown().isEmpty());
    }

    void menuGivesAnOlderTimetableTheIndexesItLacks()
    {
        ProgramFolderFixture folder;
        const QString path = makeOpenTimetable(folder, QStringLiteral("旧课表"));
        // Only indexes with non-null sql are listed: SQLite stores null sql for the automatic
        // indexes behind constraints, so the list holds just the explicitly created ones, sorted
        // by name for comparison.
        const auto indexNames = [](Database& db) {
            const QueryResult result = db.query(QStringLiteral(
                "select name from sqlite_master where type = 'index' and sql is not null order by name"));
            QStringList names;
            for (int r = 0; r < result.rowCount(); ++r)
                names << result.text(r, 0);
            return names;
        };
        QStringList all;
        {
            // This handle lives only inside the braces and goes out of scope before showMenu, so
            // the menu's own open does not meet a second open handle.
            Database db;
            db.open(path);
            all = indexNames(db);
            QVERIFY(all.contains(QStringLiteral("pn_teacher_slot")));
            // Dropping two named indexes makes the file look like an older timetable; the menu is
            // expected to create both again.
            db.execute(QStringLiteral("drop index pn_teacher_slot"));
            db.execute(QStringLiteral("drop index tn_name"));
        }
        ScriptedDialogs dialogs;
        QVERIFY(showMenu());
        // Comparing the whole sorted list proves both dropped indexes came back and no other index
        // was added or lost.
        QCOMPARE(indexNames(timetableDb), all);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void entriesOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("maximized");
        // An empty caption leaves the title unchecked; only the scheduling window Form8 is
        // expected to open maximized.
        QTest::newRow("课表管理") << "Label7" << "Form5" << "课表设置" << false;
        QTest::newRow("排课设置") << "Label9" << "Form6" << "排课设置" << false;
        QTest::newRow("教师分工") << "Label8" << "Form9" << "教师分组分工" << false;
        QTest::newRow("教师排课") << "Label10" << "Form8" << "教师排课" << true;
        QTest::newRow("备份恢复") << "Label6" << "Form19" << QString() << false;
        QTest::newRow("更改密码") << "Label12" << "frmLogin" << QString() << false;
    }

    void entriesOpenTheirWindows()
    {
        QFETCH(QString, label);
        QFETCH(QString, window);
        QFETCH(QString, caption);
        QFETCH(bool, maximized);
        ProgramFolderFixture folder;
        makeOpenTimetable(folder, QStringLiteral("课表"));
        ScriptedDialogs dialogs;
        Form4* menu = showMenu();
        click(entry(menu, label));
        Form* shown = forms().find(window);
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        if (!caption.isEmpty())
            QCOMPARE(shown->windowTitle(), caption);
        QCOMPARE(shown->isMaximized(), maximized);
        // Opening a window from an entry keeps the menu loaded and does not end the program.
        QVERIFY(forms().isLoaded(QStringLiteral("Form4")));
        QVERIFY(!folder.programEnded());
    }

    // Only a press and release on the label make a click.
    void labelsReactOnlyToAWholeClick()
    {
        ProgramFolderFixture folder;
        makeOpenTimetable(folder, QStringLiteral("课表"));
        ScriptedDialogs dialogs;
        Form4* menu = showMenu();
        // A press followed by a release outside the label at (-20, -20), then a right-button
        // click: none of these may open Form5, and the left click after them must.
        QTest::mousePress(menu->Label7, Qt::LeftButton);
        QTest::mouseRelease(menu->Label7, Qt::LeftButton, {}, QPoint(-20, -20));
        QTest::mouseClick(menu->Label7, Qt::RightButton);
        QVERIFY(!forms().isLoaded(QStringLiteral("Form5")));
        QTest::mouseClick(menu->Label7, Qt::LeftButton);
        QVERIFY(forms().isLoaded(QStringLiteral("Form5")));
    }

    void returnReopensBothDatabases_data()
    {
        QTest::addColumn<QString>("label");  // the entry that opens the other window
        QTest::addColumn<QString>("window");
        // The button is the window's own objectName for its menu button; the Form5 row leaves it
        // empty and returns through forms().show instead.
        QTest::addColumn<QString>("button"); // its "菜单"; none: the window shows the menu itself
        QTest::newRow("排课设置 菜单") << "Label9" << "Form6" << "Command23";
        QTest::newRow("教师分工 菜单") << "Label8" << "Form9" << "Command5";
        QTest::newRow("教师排课 菜单") << "Label10" << "Form8" << "Command10";
        QTest::newRow("课表管理") << "Label7" << "Form5" << QString();
    }

    void returnReopensBothDatabases()
    {
        QFETCH(QString, label);
        QFETCH(QString, window);
        QFETCH(QString, button);
        ProgramFolderFixture folder;
        makeOpenTimetable(folder, QStringLiteral("初一"));
        const QString second = makeTimetable(folder, QStringLiteral("初二"));
        ScriptedDialogs dialogs;
        Form4* menu = showMenu();
        click(entry(menu, label));
        Form* other = forms().find(window);
        QVERIFY(other);
        // The window opened by the entry must become the active one before the return is tried.
        QCOMPARE(forms().activeForm(), other);

        // While the other window is in front the handles go and the open
        // timetable changes; the return must reopen both afresh.
        closeAllData();
        setOpenTimetable(QStringLiteral("初二"), second);
        sharedRecordset1 = QueryResult({QStringLiteral("kb")}, {{QStringLiteral("初一")}});
        if (button.isEmpty())
            forms().show(QStringLiteral("Form4"));
        else
            click(other->findChild<QPushButton*>(button));

        QCOMPARE(forms().activeForm(), menu);
        QVERIFY(menu->isVisible());
        QVERIFY(!menu->isMaximized());
        QCOMPARE(menu->Label5->text(), isolatedCaption(QStringLiteral("初二")));
        QVERIFY(systemDb.isOpen());
        QCOMPARE(systemDb.path(), folder.file(QStringLiteral("pk.mdb")));
        QCOMPARE(timetableDb.path(), second);
        // The bn table of the second timetable has rows, so the reopened handle reads the new file
        // rather than the old one.
        QVERIFY(!timetableDb.query(QStringLiteral("select * from bn")).isEmpty());
        // The handle that checked pk.mdb is the one the work writes through,
        // and no result of the timetable before is left over.
        systemDb.execute(QStringLiteral("update nowtt set kb = kb"));
        // Reopening clears sharedRecordset1, so the row set before the return must be gone.
        QVERIFY(sharedRecordset1.isEmpty());
        // The window stays open behind the menu.
        QCOMPARE(forms().find(window), other);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void workWindowsAreExclusive_data()
    {
        QTest::addColumn<QStringList>("before"); // loaded before the entry is chosen
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("after"); // of Form6, Form7, Form8, Form9
        QTest::newRow("排课设置 closes 教师排课 and its 总课表")
            << QStringList{"Form8", "Form7"} << "Label9" << QStringList{"Form6"};
        QTest::newRow("排课设置 closes a lone 总课表 itself")
            << QStringList{"Form9", "Form7"} << "Label9" << QStringList{"Form6"};
        QTest::newRow("排课设置 brings its loaded window back")
            << QStringList{"Form6"} << "Label9" << QStringList{"Form6"};
        QTest::newRow("教师分工 closes 排课设置") << QStringList{"Form6"} << "Label8" << QStringList{"Form9"};
        QTest::newRow("教师分工 closes 总课表 through 教师排课")
            << QStringList{"Form8", "Form7"} << "Label8" << QStringList{"Form9"};
        QTest::newRow("教师分工 leaves a lone 总课表")
            << QStringList{"Form7"} << "Label8" << QStringList{"Form7", "Form9"};
        QTest::newRow("教师分工 brings its loaded window back")
            << QStringList{"Form9"} << "Label8" << QStringList{"Form9"};
        QTest::newRow("教师排课 closes the other two")
            << QStringList{"Form6", "Form9"} << "Label10" << QStringList{"Form8"};
        QTest::newRow("教师排课 leaves 总课表 open")
            << QStringList{"Form9", "Form7"} << "Label10" << QStringList{"Form7", "Form8"};
        QTest::newRow("教师排课 brings its loaded window back with its 总课表")
            << QStringList{"Form8", "Form7"} << "Label10" << QStringList{"Form7", "Form8"};
    }

    void workWindowsAreExclusive()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, label);
        QFETCH(QStringList, after);
        ProgramFolderFixture folder;
        makeOpenTimetable(folder, QStringLiteral("课表"));
        ScriptedDialogs dialogs;
        Form4* menu = showMenu();
        QHash<QString, Form*> earlier;
        for (const QString& name : before)
            earlier.insert(name, forms().show(name, name == u"Form8" ? WindowShow::Maximized : WindowShow::Normal));
        // The menu is brought back to the front before its entry is clicked, as a user would do.
        forms().show(QStringLiteral("Form4"));

        click(entry(menu, label));
        // The fixed order of workWindowsLoaded is why every expected list names the windows in
        // ascending order, for example {"Form7", "Form9"}.
        QCOMPARE(workWindowsLoaded(), after);
        // A window that was loaded already is brought back, not loaded anew.
        for (const QString& name : after)
            if (earlier.contains(name))
                QCOMPARE(forms().find(name), earlier.value(name));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The scheduling window closes the windows opened from it, the assignment
    // window its conditions and page-setup windows.
    void workWindowsCloseTheirOwnWindows()
    {
        ProgramFolderFixture folder;
        makeOpenTimetable(folder, QStringLiteral("课表"));
        ScriptedDialogs dialogs;
        Form4* menu = showMenu();
        click(menu->Label10);
        // These windows are opened while Form8 is in front; choosing the assignment entry
        // afterwards must close Form8 together with all five.
        for (const char* name : {"Form16", "Form13", "Form15", "Form17", "Form7"})
            QVERIFY(forms().show(QString::fromLatin1(name)));
        forms().show(QStringLiteral("Form4"));
        click(menu->Label8);
        for (const char* name : {"Form8", "Form16", "Form13", "Form15", "Form17", "Form7"})
            QVERIFY2(!forms().isLoaded(QString::fromLatin1(name)), name);
        QVERIFY(forms().isLoaded(QStringLiteral("Form9")));

        // Opened while Form9 is in front; choosing the settings entry must close both along with
        // Form9.
        for (const char* name : {"Form14", "Form18"})
            QVERIFY(forms().show(QString::fromLatin1(name)));
        forms().show(QStringLiteral("Form4"));
        click(menu->Label9);
        for (const char* name : {"Form9", "Form14", "Form18"})
            QVERIFY2(!forms().isLoaded(QString::fromLatin1(name)), name);
        QVERIFY(forms().isLoaded(QStringLiteral("Form6")));
    }

    void schedulingWindowBacksUpAndReturnsToTheMenu()
    {
        ProgramFolderFixture folder;
        const QString path = makeOpenTimetable(folder, QStringLiteral("初三"));
        ScriptedDialogs dialogs;
        Form4* menu = showMenu();
        click(menu->Label10);
        auto* form8 = forms().find<Form8>(QStringLiteral("Form8"));
        QVERIFY(form8);
        QCOMPARE(form8->Command16->text(), QStringLiteral("备份"));
        QCOMPARE(form8->Command16->toolTip(), QStringLiteral("总课表备份"));
        QCOMPARE(form8->Command10->text(), QStringLiteral("菜单"));

        // "备份" keeps a copy of the open timetable and shows the timetable list.
        click(form8->Command16);
        QVERIFY(dialogs.texts().contains(QStringLiteral("备份成功！")));
        QCOMPARE(fileBytes(folder.file(QStringLiteral("(备份)初三.mdb"))), fileBytes(path));
        QVERIFY(forms().isLoaded(QStringLiteral("Form5")));
        QCOMPARE(timetableDb.path(), path);
        QCOMPARE(forms().find(QStringLiteral("Form8")), form8);

        // "菜单" brings the menu to the front in normal state.
        menu->showMinimized();
        click(form8->Command10);
        QCOMPARE(forms().activeForm(), menu);
        QVERIFY(!menu->isMinimized());
        QVERIFY(menu->isVisible());
        QCOMPARE(forms().find(QStringLiteral("Form8")), form8);
    }

    void upgradeHandsOverToUpfreshOnlyAfterYes_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("startWorks");
        QTest::addColumn<QString>("message"); // after the question
        QTest::addColumn<bool>("started");
        QTest::newRow("No") << true << false << true << QString() << false;
        QTest::newRow("Yes hands over and ends") << true << true << true << QString() << true;
        QTest::newRow("Yes, upfresh missing") << false << true << true
                                              << QStringLiteral("找不到升级程序upfresh.EXE，不能在线升级。") << false;
        QTest::newRow("Yes, upfresh does not start") << true << true << false
                                                     << QStringLiteral("升级程序upfresh.EXE不能启动，不能在线升级。")
                                                     << false;
    }

    void upgradeHandsOverToUpfreshOnlyAfterYes()
    {
        QFETCH(bool, present);
        QFETCH(bool, yes);
        QFETCH(bool, startWorks);
        QFETCH(QString, message);
        QFETCH(bool, started);
        ProgramFolderFixture folder;
        const QString path = makeOpenTimetable(folder, QStringLiteral("课表"));
        const QString upfresh = folder.file(QStringLiteral("upfresh.EXE"));
        // A small script is written only so the file exists; it is never run, because every start
        // goes through the stub below.
        if (present)
            writeFile(upfresh, "#!/bin/sh\n");
        QList<QPair<QString, QStringList>> starts;
        // The stub records each program and argument list it is asked to start and reports success
        // or failure from the row.
        setProgramStarter([&](const QString& program, const QStringList& args) {
            starts.append({program, args});
            return startWorks;
        });
        ScriptedDialogs dialogs;
        // The scripted answer to the upgrade question.
        dialogs.answer(yes);
        Form4* menu = showMenu();
        // Form8 and Form7 are left loaded with the menu in front, so the checks at the end can see
        // whether their close steps ran.
        click(menu->Label10); // the scheduling window with its master timetable stays as it is
        forms().show(QStringLiteral("Form7"));
        forms().show(QStringLiteral("Form4"));

        click(menu->Label18);
        QStringList texts{upgradeQuestion};
        if (!message.isEmpty())
            texts << message;
        QCOMPARE(dialogs.texts(), texts);
        QCOMPARE(dialogs.kinds().first(), ScriptedDialogs::Plain);
        // A start is tried only after yes with the file present; in the row "Yes, upfresh missing"
        // present is false, so no start is recorded and the missing-file message follows the
        // question.
        const bool tried = yes && present;
        QCOMPARE(starts.size(), tried ? 1 : 0);
        if (tried) {
            QCOMPARE(starts.first().first, upfresh);
            QVERIFY(starts.first().second.isEmpty());
        }

        // Only the row whose start succeeds ends the program, once, unloading the menu and closing
        // both databases; every other row keeps the timetable open at its path.
        QCOMPARE(folder.programEndCount(), started ? 1 : 0);
        QCOMPARE(forms().isLoaded(QStringLiteral("Form4")), !started);
        QCOMPARE(systemDb.isOpen(), !started);
        QCOMPARE(timetableDb.isOpen(), !started);
        if (!started)
            QCOMPARE(timetableDb.path(), path);
        // Ending the program runs no other window's close steps.
        QVERIFY(forms().isLoaded(QStringLiteral("Form8")));
        QVERIFY(forms().isLoaded(QStringLiteral("Form7")));
    }

    void webAddressOpensThePageOrSaysItCannot_data()
    {
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QStringList>("messages");
        const QString address = QString::fromUtf8(settings::webPageAddress);
        QTest::newRow("opens") << true << QStringList();
        QTest::newRow("no browser") << false << QStringList{QStringLiteral("不能打开网页：") + address};
    }

    void webAddressOpensThePageOrSaysItCannot()
    {
        QFETCH(bool, opens);
        QFETCH(QStringList, messages);
        ProgramFolderFixture folder;
        makeOpenTimetable(folder, QStringLiteral("课表"));
        QStringList opened;
        // The stub records every address it is asked to open and reports the row's result instead
        // of starting a browser.
        setWebPageOpener([&](const QString& address) {
            opened << address;
            return opens;
        });
        ScriptedDialogs dialogs;
        Form4* menu = showMenu();
        click(menu->Label15);
        // Exactly one attempt is made, with the configured address, and the menu stays active
        // whether or not it opened.
        QCOMPARE(opened, QStringList{QString::fromUtf8(settings::webPageAddress)});
        QCOMPARE(dialogs.texts(), messages);
        QCOMPARE(forms().activeForm(), menu);
        QVERIFY(!folder.programEnded());
    }

    void closingTheMenuEndsTheProgram_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("退出程序") << false;
        QTest::newRow("close box") << true;
    }

    void closingTheMenuEndsTheProgram()
    {
        QFETCH(bool, closeBox);
        ProgramFolderFixture folder;
        makeOpenTimetable(folder, QStringLiteral("课表"));
        ScriptedDialogs dialogs;
        Form4* menu = showMenu();
        // Form5, Form8 and Form7 are left loaded so the end of the slot can show that ending the
        // program did not close them.
        click(menu->Label7);
        click(menu->Label10);
        forms().show(QStringLiteral("Form7"));
        forms().show(QStringLiteral("Form4"));

        if (closeBox)
            QVERIFY(menu->close() || !forms().isLoaded(QStringLiteral("Form4")));
        else
            click(menu->Label14);

        QCOMPARE(folder.programEndCount(), 1);
        QVERIFY(!forms().isLoaded(QStringLiteral("Form4")));
        QVERIFY(!systemDb.isOpen());
        QVERIFY(!timetableDb.isOpen());
        // Ending the program also clears fileSystem.
        QCOMPARE(fileSystem, nullptr);
        // No other window's close steps ran: the scheduling window did not
        // close its master timetable, and the timetable list is still there.
        for (const char* name : {"Form5", "Form8", "Form7"})
            QVERIFY2(forms().isLoaded(QString::fromLatin1(name)), name);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void captionSetsTheNameApart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("underscore") << QStringLiteral("课表_1");
        // Right-to-left names, with and without digits, are where a caption without isolation
        // marks would reorder.
        QTest::newRow("right to left") << QStringLiteral("درس");
        QTest::newRow("right to left with digits") << QStringLiteral("درس 2024");
    }

    void captionSetsTheNameApart()
    {
        QFETCH(QString, name);
        ProgramFolderFixture folder;
        makeOpenTimetable(folder, name);
        ScriptedDialogs dialogs;
        Form4* menu = showMenu();
        QCOMPARE(menu->Label5->text(), isolatedCaption(name));
        // Laid out with the direction taken from the text, as a window title
        // is, the caption's own text stays at the end of the line, right of
        // every letter of the name.
        const QString caption = menu->Label5->text();
        // The caption is laid out on one line with the direction taken from its own text, as a
        // title bar does.
        QTextLayout layout(caption, menu->Label5->font());
        QTextOption option;
        option.setTextDirection(Qt::LayoutDirectionAuto);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        // Cursor x just before the last character of the suffix; every position inside the name
        // must lie left of it, which holds only if the suffix stays at the line's end.
        const qreal captionEnd = line.cursorToX(int(caption.size()) - 1);
        const int nameStart = int(caption.indexOf(name));
        for (int i = nameStart; i < nameStart + name.size(); ++i)
            QVERIFY2(line.cursorToX(i) < captionEnd, qPrintable(QString::number(i)));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void unusableTimetableFileOnActivation_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<bool>("whileAway"); // damaged while another window is in front
        QTest::addColumn<QString>("message");
        const QString gone = QStringLiteral("课表“课表”的文件已不存在，请从“课表管理”打开一个课表。");
        const QString unreadable =
            QStringLiteral("课表“课表”的文件不能打开（文件已损坏或被其他程序独占），请从“课表管理”打开一个课表。");
        const QString inUse =
            QStringLiteral("课表“课表”的文件正被其他程序使用，请关闭该程序后从“课表管理”重新打开它。");
        QTest::newRow("gone before the menu") << "remove" << false << gone;
        QTest::newRow("gone while away") << "remove" << true << gone;
        QTest::newRow("not a database") << "garbage" << false << unreadable;
        QTest::newRow("empty file") << "empty" << true << unreadable;
        QTest::newRow("a database without the tables") << "no tables" << false << unreadable;
        QTest::newRow("lessons without their week list") << "no column" << false << unreadable;
        QTest::newRow("teachers lost their group while away") << "no column" << true << unreadable;
        QTest::newRow("a folder of that name") << "folder" << true << gone;
        QTest::newRow("in use past the wait") << "locked" << true << inUse;
    }

    void unusableTimetableFileOnActivation()
    {
        QFETCH(QString, damage);
        QFETCH(bool, whileAway);
        QFETCH(QString, message);
        ProgramFolderFixture folder;
        const QString path = makeOpenTimetable(folder, QStringLiteral("课表"));
        ScriptedDialogs dialogs;
        // A competing lock exists only in the "locked" row; it is released right after its retry
        // count is checked.
        std::optional<LockHolder> other;
        FolderSnapshot before;
        // Damages the timetable file and then takes the folder snapshot, so the later comparison
        // checks that the menu changed nothing after the damage.
        const auto spoil = [&] {
            if (damage == u"locked") {
                other.emplace(path, QString(), LockHolder::PastTheWait);
            } else if (damage == u"folder") {
                QVERIFY(QFile::remove(path));
                QVERIFY(QDir().mkdir(path));
            } else {
                spoilDatabaseFile(path, QString(), damage,
                                  damage == u"no column" ? QStringList{whileAway ? QStringLiteral("tn.jn")
                                                                                 : QStringLiteral("pn.wk")}
                                                         : timetableTables());
            }
            before = folderSnapshot(folder.folder());
        };
        Form4* menu = nullptr;
        // While away, the menu opens Form6, the file is spoiled, and Form6's menu button brings
        // the menu back, which runs the activation again on the damaged file.
        if (whileAway) {
            menu = showMenu();
            click(menu->Label9);
            spoil();
            click(forms().find<Form6>(QStringLiteral("Form6"))->Command23);
        } else {
            spoil();
            menu = showMenu();
        }
        if (other)
            QCOMPARE(other->lockedTries(), LockHolder::triesPastTheWait);
        other.reset();
        QVERIFY(menu);
        QCOMPARE(dialogs.texts(), QStringList{message});
        // The timetable is forgotten: the menu names none, and the list is
        // shown to open another one.
        QCOMPARE(openTimetableName, QString());
        QCOMPARE(openTimetablePath, QString());
        QCOMPARE(timetableOpened, -1);
        // With no timetable the caption is the bare suffix, without isolation marks.
        QCOMPARE(menu->Label5->text(), QStringLiteral("—菜单栏"));
        // pk.mdb stays open even though the timetable could not be opened.
        QVERIFY(systemDb.isOpen());
        QVERIFY(!timetableDb.isOpen());
        Form* list = forms().find(QStringLiteral("Form5"));
        QVERIFY(list);
        QVERIFY(list->isVisible());
        QCOMPARE(forms().activeForm(), list);
        // Nothing was created or changed in the timetable's place.
        QCOMPARE(folderSnapshot(folder.folder()), before);

        // The work windows need a timetable; the menu stays loaded.
        const QStringList loaded = workWindowsLoaded();
        for (ClickableLabel* label : {menu->Label9, menu->Label8, menu->Label10}) {
            dialogs.clear();
            click(label);
            QCOMPARE(dialogs.texts(), QStringList{noTimetable});
            QCOMPARE(workWindowsLoaded(), loaded);
        }
        QVERIFY(forms().isLoaded(QStringLiteral("Form4")));
        QVERIFY(!folder.programEnded());
    }

    // The menu cannot go on without pk.mdb: it tells why and ends the
    // program; a deleted pk.mdb is never made anew.
    void unusableSystemDatabaseOnActivationEndsTheProgram_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        const QString missing = QStringLiteral("找不到系统数据库文件pk.mdb，请重新安装本程序。");
        const QString unreadable = QStringLiteral(
            "系统数据库文件pk.mdb不能打开（文件已损坏、被其他程序独占或不属于本程序），请重新安装本程序。");
        // Unlike a timetable, pk.mdb is always damaged while away, so the return through Form6 is
        // the activation that meets it.
        QTest::newRow("deleted while away") << "remove" << missing;
        QTest::newRow("emptied while away") << "empty" << unreadable;
        QTest::newRow("lost its tables while away") << "no tables" << unreadable;
        QTest::newRow("its list lost a column while away") << "no column" << unreadable;
        QTest::newRow("in use past the wait")
            << "locked" << QStringLiteral("系统数据库文件pk.mdb正被其他程序使用，请关闭该程序后再启动本程序。");
    }

    void unusableSystemDatabaseOnActivationEndsTheProgram()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        ProgramFolderFixture folder;
        const QString path = makeOpenTimetable(folder, QStringLiteral("课表"));
        const QString pk = folder.file(QStringLiteral("pk.mdb"));
        ScriptedDialogs dialogs;
        Form4* menu = showMenu();
        click(menu->Label9);
        std::optional<LockHolder> other;
        // The lock on pk.mdb is taken with systemKey(), as the menu itself opens that file.
        if (damage == u"locked")
            other.emplace(pk, systemKey(), LockHolder::PastTheWait);
        else
            spoilDatabaseFile(pk, systemKey(), damage,
                              damage == u"no column" ? QStringList{QStringLiteral("nowtt.dbstr")} : systemTables);
        const FolderSnapshot before = folderSnapshot(folder.folder());
        click(forms().find<Form6>(QStringLiteral("Form6"))->Command23);
        if (other)
            QCOMPARE(other->lockedTries(), LockHolder::triesPastTheWait);
        other.reset();
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(folder.programEndCount(), 1);
        QVERIFY(!systemDb.isOpen());
        QVERIFY(!timetableDb.isOpen());
        // Nothing in the folder changes, so a deleted pk.mdb is not recreated and nothing else is
        // written.
        QCOMPARE(folderSnapshot(folder.folder()), before);
        // The timetable file still has content, so ending the program did not empty it.
        QCOMPARE(fileBytes(path).isEmpty(), false);
    }

    // A lock shorter than the wait goes unnoticed.
    void shortLockOnActivationIsWaitedFor()
    {
        ProgramFolderFixture folder;
        const QString path = makeOpenTimetable(folder, QStringLiteral("课表"));
        ScriptedDialogs dialogs;
        Form4* menu = nullptr;
        {
            // Both files are locked briefly during activation; one locked try each means the menu
            // met the lock once and then opened the file without any message.
            LockHolder onSystem(folder.file(QStringLiteral("pk.mdb")), systemKey(), LockHolder::Short);
            LockHolder onTimetable(path, QString(), LockHolder::Short);
            menu = showMenu();
            QCOMPARE(onSystem.lockedTries(), 1);
            QCOMPARE(onTimetable.lockedTries(), 1);
        }
        // Leaving the braces has released both locks; the timetable is open with its name and
        // caption as usual.
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(timetableDb.path(), path);
        QCOMPARE(openTimetableName, QStringLiteral("课表"));
        QCOMPARE(menu->Label5->text(), isolatedCaption(QStringLiteral("课表")));
        QVERIFY(!folder.programEnded());
    }
};

TEST_RUNNER(TestForm4)
#include "tst_form4.moc"
