/*
 * Tests the completeness check that guards two menu entries. Each data row rewrites the bn and rm
 * tables of a fresh timetable through setBasicData, clicks an entry on the menu after passing
 * through Form6, and compares the dialogs shown, failureFlag and the loaded windows. The rows fix
 * a priority among the four messages: halfDayMissing beats halfDayOrder, which beats
 * natureMissing, which beats capacityMissing. Later tests call the single checks and
 * checkBeforeScheduling directly. They show that only the whole check sets failureFlag, that a
 * pass resets it, and that an unreadable timetable throws AppError.
 */
#include "menutestsupport.h"
#include "programfolder.h"
#include "scripteddialogs.h"
#include "testmain.h"

#include "basicdata/Form6.h"
#include "basicdata/completeness.h"
#include "common/sharedstate.h"

#include <QPushButton>

namespace {
// Expected dialog texts, compared exactly against what ScriptedDialogs records; each is named
// after the gap its data rows leave.
const QString halfDayMissing = QStringLiteral("上下午设置不全");
const QString halfDayOrder = QStringLiteral("上午 下午 晚上 设置出错");
const QString natureMissing = QStringLiteral("请设置节次性质 是否是公共活动课");
const QString capacityMissing = QStringLiteral("请设置地点中的班级容量");

// Periods as "id|name|g|ap|n1", places as "id|name|bs". Every period slot of
// the template that the case leaves out is not in use and entirely empty.
void setBasicData(const QString& path, const QStringList& periods, const QStringList& places)
{
    Database db;
    db.open(path);
    // Blanking every bn row first makes each slot the case leaves out count as unused, so leftover
    // template values cannot trigger or hide a message.
    db.execute(QStringLiteral("update bn set bn = '', g = '', ap = '', n1 = ''"));
    for (const QString& p : periods) {
        const QStringList f = p.split(u'|');
        db.execute(QStringLiteral("update bn set bn = ?, g = ?, ap = ?, n1 = ? where id = ?"),
                   {f.at(1), f.at(2), f.at(3), f.at(4), f.at(0)});
        // A mistyped id that matches no template row would update nothing and quietly test blank
        // data; requiring exactly one changed row catches that.
        QCOMPARE(db.changes(), 1);
    }
    // rm is emptied and refilled so the places are exactly the listed ones; an empty list leaves
    // no place at all, which the "no period in use, no place" row expects to pass.
    db.execute(QStringLiteral("delete from rm"));
    for (const QString& p : places) {
        const QStringList f = p.split(u'|');
        // A spec like "001||" splits into three fields, giving a row with an empty name and an
        // empty bs.
        db.execute(QStringLiteral("insert into rm (id, rm, bs) values (?, ?, ?)"), {f.at(0), f.at(1), f.at(2)});
    }
}

// Checks the four windows in a fixed order, so one comparison catches both a missing window and a
// stray extra one, e.g. {"Form6"} after a blocked entry.
QStringList windowsLoaded()
{
    QStringList loaded;
    for (const char* name : {"Form6", "Form7", "Form8", "Form9"})
        if (forms().isLoaded(QString::fromLatin1(name)))
            loaded << QString::fromLatin1(name);
    return loaded;
}
} // namespace

class TestCompleteness : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllForms(); }

    void workWindowsOpenOnlyOnCompleteBasicData_data()
    {
        QTest::addColumn<QStringList>("periods");
        QTest::addColumn<QStringList>("places");
        QTest::addColumn<QString>("message"); // empty: the checks pass

        // Shared passing periods (three morning slots, then one afternoon slot, all with the third
        // field set), so the capacity rows vary only the places.
        const QStringList morningAndAfternoon{"001|第一节|否|上午|0", "002|第二节|否|上午|0", "003|课间操|是|上午|0",
                                              "004|第五节|否|下午|1"};
        // Ids 004, 005, 007 and 008 stay blank here, so the passing order is judged across unused
        // slots.
        QTest::newRow("morning, afternoon, evening in order") << QStringList{"001|第一节|否|上午|0", "002|第二节|否|上午|0",
                                                                        "003|课间操|是|上午|0", "006|第五节|否|下午|1",
                                                                        "009|晚一|否|晚上|2"}
                                                         << QStringList() << QString();
        QTest::newRow("no period in use, no place") << QStringList() << QStringList() << QString();
        QTest::newRow("places with capacities") << morningAndAfternoon << QStringList{"001|操场|2", "002|机房|1"}
                                                << QString();
        // Together with the next row, this shows that any non-empty text passes the capacity and
        // nature checks; only an empty field is reported.
        QTest::newRow("any capacity text passes") << morningAndAfternoon << QStringList{"001|操场|很多"} << QString();
        QTest::newRow("any nature text passes") << QStringList{"001|第一节|x|上午|0"} << QStringList() << QString();

        QTest::newRow("half day missing") << QStringList{"001|第一节|否|上午|0", "002|第二节|否||0"} << QStringList()
                                          << halfDayMissing;
        // Every later check would also fail in this row (empty nature, afternoon before morning,
        // empty capacity), yet only halfDayMissing appears.
        QTest::newRow("half day missing wins over everything")
            << QStringList{"001|第一节||下午|1", "002|第二节|||0", "003|第三节|否|上午|0"}
            << QStringList{"001|操场|"} << halfDayMissing;
        QTest::newRow("morning after afternoon") << QStringList{"001|第一节|否|上午|0", "002|第二节|否|下午|1",
                                                                "003|第三节|否|上午|0"}
                                                 << QStringList() << halfDayOrder;
        QTest::newRow("order wins over nature and capacity")
            << QStringList{"001|第一节||晚上|2", "002|第二节|否|下午|1"} << QStringList{"001|操场|"} << halfDayOrder;
        // Slot 002 is blank between 001 and 003 and does not break the morning, afternoon, evening
        // sequence.
        QTest::newRow("unused slot between counts for nothing")
            << QStringList{"001|第一节|否|上午|0", "003|第二节|否|下午|1", "004|晚一|否|晚上|2"} << QStringList()
            << QString();
        QTest::newRow("equal half days may follow each other")
            << QStringList{"001|第一节|否|下午|1", "002|第二节|否|下午|1", "003|第三节|否|下午|1"} << QStringList()
            << QString();
        QTest::newRow("only afternoon") << QStringList{"005|第五节|否|下午|1"} << QStringList() << QString();
        QTest::newRow("only evening") << QStringList{"001|晚一|否|晚上|2", "002|晚二|否|晚上|2"} << QStringList()
                                      << QString();
        // Listing 010 first does not matter: by id the slots read 002 morning, then 010 evening,
        // which passes.
        QTest::newRow("ids order the slots, not the rows' order")
            << QStringList{"010|第九节|否|晚上|2", "002|第一节|否|上午|0"} << QStringList() << QString();
        // With the last field empty, these two rows pass or fail only according to the fourth
        // field's order.
        QTest::newRow("number missing, half day in order")
            << QStringList{"001|第一节|否|上午|", "002|第二节|否|下午|"} << QStringList() << QString();
        QTest::newRow("number missing, half day out of order")
            << QStringList{"001|第一节|否|下午|", "002|第二节|否|上午|"} << QStringList() << halfDayOrder;
        QTest::newRow("neither number nor known half day") << QStringList{"001|第一节|否|中午|x"} << QStringList()
                                                           << halfDayOrder;

        QTest::newRow("nature missing") << QStringList{"001|第一节|否|上午|0", "002|第二节||下午|1"} << QStringList()
                                        << natureMissing;
        QTest::newRow("nature wins over capacity") << QStringList{"001|第一节||上午|0"} << QStringList{"001|操场|"}
                                                   << natureMissing;
        QTest::newRow("capacity missing") << morningAndAfternoon << QStringList{"001|操场|2", "002|机房|"}
                                          << capacityMissing;
        // A place row counts even with no name, so its empty capacity is reported.
        QTest::newRow("place just added, no name, no capacity") << morningAndAfternoon << QStringList{"001||"}
                                                                << capacityMissing;
        QTest::newRow("unused slot with nothing set") << QStringList{"002|第二节|否|上午|0"} << QStringList()
                                                      << QString();
    }

    // Each entry that needs complete basic data shows the first gap's message
    // and leaves every window as it was; complete data opens the window.
    void workWindowsOpenOnlyOnCompleteBasicData()
    {
        QFETCH(QStringList, periods);
        QFETCH(QStringList, places);
        QFETCH(QString, message);
        // Each run gets its own program folder and a freshly made, open timetable, so rows share
        // no data.
        ProgramFolderFixture folder;
        const QString path = makeOpenTimetable(folder, QStringLiteral("检查"));
        setBasicData(path, periods, places);
        ScriptedDialogs dialogs;
        Form4* menu = showMenu();
        QVERIFY(menu);

        // Pairs each guarded menu entry with the window it must open: Label8 opens Form9, Label10
        // opens Form8.
        const struct {
            ClickableLabel* entry;
            QString window;
        } entries[] = {{menu->Label8, QStringLiteral("Form9")}, {menu->Label10, QStringLiteral("Form8")}};
        for (const auto& e : entries) {
            // The basic-data window is open, as when the user comes from it.
            click(menu->Label9);
            // Command23 leads back to the menu, which the next line asserts before the guarded
            // entry is clicked.
            click(forms().find<Form6>(QStringLiteral("Form6"))->Command23);
            QCOMPARE(forms().activeForm(), menu);
            // Clears dialogs from the trip through Form6, so only the entry click's dialogs are
            // compared.
            dialogs.clear();

            click(e.entry);
            if (message.isEmpty()) {
                QVERIFY(dialogs.shown().isEmpty());
                QCOMPARE(failureFlag, qint16(0));
                // On a pass the target window is the only one loaded, so Form6 is not among them.
                QCOMPARE(windowsLoaded(), QStringList{e.window});
            } else {
                QCOMPARE(dialogs.texts(), QStringList{message});
                QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Inform});
                QCOMPARE(failureFlag, qint16(-1));
                // A blocked entry leaves Form6 loaded and neither target window, and the check
                // shows exactly one Inform dialog.
                QCOMPARE(windowsLoaded(), QStringList{QStringLiteral("Form6")});
            }
            forms().unload(e.window);
            // Showing Form4 again makes the second entry start from the menu like the first.
            forms().show(QStringLiteral("Form4"));
        }
    }

    // Each run reads the tables afresh: mending the data lets the next try pass.
    void checkReadsTheTablesAfresh()
    {
        ProgramFolderFixture folder;
        const QString path = makeOpenTimetable(folder, QStringLiteral("检查"));
        setBasicData(path, {"001|第一节|否|上午|0"}, {"001|操场|"});
        ScriptedDialogs dialogs;
        Form4* menu = showMenu();
        // The first try fails only on the empty capacity; the mend below goes straight through
        // timetableDb without reopening anything.
        click(menu->Label10);
        QCOMPARE(dialogs.texts(), QStringList{capacityMissing});
        QVERIFY(!forms().isLoaded(QStringLiteral("Form8")));

        timetableDb.execute(QStringLiteral("update rm set bs = '1'"));
        dialogs.clear();
        click(menu->Label10);
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(forms().isLoaded(QStringLiteral("Form8")));
        QCOMPARE(failureFlag, qint16(0));
    }

    // Only the whole check sets failureFlag; the single checks report by
    // their result.
    void singleChecksLeaveFailureFlagAlone()
    {
        ProgramFolderFixture folder;
        const QString path = makeOpenTimetable(folder, QStringLiteral("检查"));
        // These rows fail all three single checks: afternoon before morning, empty third fields,
        // and an empty bs.
        setBasicData(path, {"001|第一节||下午|1", "002|第二节||上午|0"}, {"001|操场|"});
        // No menu path runs here, so the timetable is opened directly for the single checks to
        // read.
        timetableDb.open(path);
        ScriptedDialogs dialogs;

        // Starting from 0 lets the comparison below prove that the single checks leave the flag
        // untouched even when all three fail.
        failureFlag = 0;
        QCOMPARE(checkHalfDaySettings(), qint16(-1));
        QCOMPARE(checkPeriodNatureSet(), qint16(-1));
        QCOMPARE(checkPlaceCapacitySet(), qint16(-1));
        QCOMPARE(failureFlag, qint16(0));
        QCOMPARE(dialogs.texts(), (QStringList{halfDayOrder, natureMissing, capacityMissing}));

        dialogs.clear();
        // The whole check stops at the first failing step, so only halfDayOrder shows, though all
        // three gaps remain.
        checkBeforeScheduling();
        QCOMPARE(failureFlag, qint16(-1));
        QCOMPARE(dialogs.texts(), QStringList{halfDayOrder});

        // A pass clears the flag a previous failure left.
        setBasicData(path, {"001|第一节|否|上午|0"}, {"001|操场|3"});
        dialogs.clear();
        checkBeforeScheduling();
        QCOMPARE(failureFlag, qint16(0));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A check that cannot read the timetable does not let the window open.
    void unreadableTimetableFailsTheCheck()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        // Zero first, so the -1 below can only come from the failed check.
        failureFlag = 0;
        // No timetable was made in this folder, so the check throws before any dialog is shown.
        QVERIFY_THROWS_EXCEPTION(AppError, checkBeforeScheduling());
        QCOMPARE(failureFlag, qint16(-1));
        QVERIFY(dialogs.shown().isEmpty());
    }
};

TEST_RUNNER(TestCompleteness)
#include "tst_completeness.moc"
