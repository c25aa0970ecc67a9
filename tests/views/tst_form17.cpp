/*
 * Drives the scheduling report window against the report school and checks its three result grids,
 * its layout, its refresh and recheck buttons, and its handling of failures. Each test builds a
 * timetable fixture and a scripted dialogs double, writes the school and shows the form through
 * the form registry. Untouched captures the lesson rows and the timetable file before an action
 * and later checks that the report wrote nothing. cleanup destroys every form, so each test gets a
 * fresh window.
 */
#include "menutestsupport.h"
#include "patternweeks.h"
#include "schools.h"
#include "scripteddialogs.h"
#include "tablerows.h"
#include "testmain.h"
#include "widgethelpers.h"

#include "common/sharedstate.h"
#include "platform/choice.h"
#include "platform/grid.h"
#include "platform/look.h"
#include "platform/numbers.h"
#include "platform/units.h"
#include "scheduling/Form8.h"
#include "views/Form17.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;
using F = TimetableFixture;

namespace {
using Cells = QList<QStringList>;

Form17* showForm17()
{
    return showForm<Form17>(formNames::Form17);
}

// Reads row 0, the fixed heading row, across every column.
QStringList headings(const FlexGrid* grid)
{
    QStringList texts;
    for (int c = 0; c < grid->cols(); ++c)
        texts << grid->text(0, c);
    return texts;
}

// The database as the report found it: the lessons value for value, and the
// file byte for byte (no write at all, not even one undone).
struct Untouched {
    QStringList lessons = storedLessons();
    QByteArray file = timetableFileBytes();
    // Both the decoded rows and the raw file are compared, so a write that leaves the rows equal
    // still fails the check.
    bool stillSo() const { return storedLessons() == lessons && timetableFileBytes() == file; }
};

void clickTab(TabControl* tabs, int index)
{
    QTabBar* bar = tabs->tabBar();
    // Clicks the centre of the tab on the tab bar, so the switch goes through the same mouse path
    // a user takes.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}
} // namespace

class TestForm17 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllForms(); }
    void cleanup() { forms().destroyAll(); }

    void showingTheReportFillsTheThreeLists()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeReportSchool(patternWeekList);
        // Taken before the form exists, so anything the form writes while loading is caught.
        const Untouched db;
        Form17* form = showForm17();
        QVERIFY(form);
        QVERIFY(db.stillSo());
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(form->windowTitle(), u"排课报告"_s);
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form->SSTab1->tabs(), 4);
        QCOMPARE((QStringList{form->SSTab1->tabText(0), form->SSTab1->tabText(1), form->SSTab1->tabText(2),
                              form->SSTab1->tabText(3)}),
                 (QStringList{u"冲突课检查"_s, u"固定课检查"_s, u"教师不排节次课检查"_s, u"排课复查"_s}));
        QCOMPARE(form->Command1->text(), u"刷新"_s);
        QCOMPARE(form->Command2->text(), u"排课复查"_s);

        QCOMPARE(headings(form->MSFlexGrid1),
                 (QStringList{u"班级名称"_s, u"星期"_s, u"节次"_s, u"教师冲突"_s, u"地点冲突"_s}));
        QCOMPARE(gridCells(form->MSFlexGrid1, 1), reportSchoolConflictList());
        QCOMPARE(headings(form->MSFlexGrid2), (QStringList{u"班级名称"_s, u"星期"_s, u"节次"_s, u"应排科目"_s}));
        QCOMPARE(gridCells(form->MSFlexGrid2, 1), reportSchoolUnplacedFixedLessons());
        QCOMPARE(headings(form->MSFlexGrid3), (QStringList{u"班级"_s, u"星期"_s, u"节次"_s, u"不应排科目"_s,
                                                           u"任课教师"_s, u"不排原因"_s}));
        QCOMPARE(gridCells(form->MSFlexGrid3, 1), reportSchoolUnavailableLessons());

        // Widths are in twips and cover only the leading columns; any column not listed is not
        // checked.
        const QList<std::pair<FlexGrid*, QList<double>>> widths{
            {form->MSFlexGrid1, {1800, 1000}},
            {form->MSFlexGrid2, {1800, 1000}},
            {form->MSFlexGrid3, {1800, 1000, 1000, 1000, 1000, 1600}}};
        for (const auto& [grid, w] : widths) {
            QCOMPARE(grid->fixedRows(), 1);
            QCOMPARE(grid->fixedCols(), 0);
            for (int c = 0; c < w.size(); ++c)
                QCOMPARE(grid->colWidthTwips(c), int(w[c]));
            for (int c = 0; c < grid->cols(); ++c)
                QCOMPARE(grid->colAlignment(c), int(FlexGrid::AlignLeftCenter));
            // Data rows must be at least 300 twips high; the heading row is not checked.
            for (int r = 1; r < grid->rows(); ++r)
                QVERIFY(grid->rowHeightTwips(r) >= 300);
        }

        const QList<std::pair<QLabel*, QString>> hints{
            {form->Label1, u"地点冲突：1可能大于地点最大班级容量 2可能某一地点某一节有两个教师同时上课"_s},
            {form->Label2, u"显示异常：先调离后再调回或直接调离"_s},
            {form->Label3, u"某班某节应排某科目，但没有排"_s},
            {form->Label4, u"某班某节不应排某科目，但却排了。"_s},
            {form->Label5, u"排课完成后再用排课复查检查，确保排课成功"_s}};
        for (const auto& [label, text] : hints) {
            QCOMPARE(label->text(), text);
            QCOMPARE(label->palette().color(QPalette::WindowText), colourFromNumber(colours::blue));
            // Every hint shows whole: its lines fit the label, the label its page.
            QVERIFY(label->heightForWidth(label->width()) <= label->height());
            QVERIFY(label->parentWidget()->rect().contains(label->geometry()));
        }
        for (FlexGrid* grid : {form->MSFlexGrid1, form->MSFlexGrid2, form->MSFlexGrid3})
            QVERIFY(grid->parentWidget()->rect().contains(grid->geometry()));
        // The button stays below the tabs, inside the window.
        QVERIFY(form->Command1->geometry().top() >= form->SSTab1->geometry().bottom());
        QVERIFY(form->rect().contains(form->Command1->geometry()));
    }

    void theListsChangeOnlyOnRefresh()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeReportSchool(patternWeekList);
        Form17* form = showForm17();
        // Class'A's lesson moves away: 初一1班's Tuesday flag goes stale too;
        // the fixed lesson of Class'A is placed; 李四 becomes available.
        F::exec(u"update pn set an = '星期一', ad = '001', bn = '第一节', bd = '001', kn = '英语' "
                "where cn = 'Class''A'"_s);
        F::exec(u"delete from tn1 where tn = '李四'"_s);
        // Showing the form again returns the same window without recomputing, so the lists still
        // match the data as first loaded.
        QCOMPARE(forms().show(formNames::Form17), form);
        QCOMPARE(gridCells(form->MSFlexGrid1, 1), reportSchoolConflictList());
        QCOMPARE(gridCells(form->MSFlexGrid2, 1), reportSchoolUnplacedFixedLessons());
        QCOMPARE(gridCells(form->MSFlexGrid3, 1), reportSchoolUnavailableLessons());

        const Untouched db;
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QVERIFY(db.stillSo());
        // After the refresh, 初一1班's Tuesday flag and 初一2班's Monday flag both show 显示异常, and
        // Class'A's lesson now appears on Monday.
        QCOMPARE(gridCells(form->MSFlexGrid1, 1),
                 (Cells{{u"初一1班"_s, u"星期二"_s, u"第一节"_s, u"显示异常"_s, u"显示异常"_s},
                        {u"初一2班"_s, u"星期一"_s, u"第二节"_s, u"显示异常"_s, u"显示异常"_s},
                        {u"初一1班"_s, u"星期二"_s, u"第一节"_s, u"是"_s, u"否"_s},
                        {u"初一2班"_s, u"星期一"_s, u"第二节"_s, u"是"_s, u"否"_s},
                        {u"初一2班"_s, u"星期三"_s, u"第一节"_s, u"是"_s, u"是"_s},
                        {u"Class'A"_s, u"星期一"_s, u"第一节"_s, u"是"_s, u"否"_s}}));
        // Class'A's fixed 英语 is now placed, which leaves one unplaced lesson. With 李四's period
        // removed, the unavailable grid keeps only its heading row.
        QCOMPARE(gridCells(form->MSFlexGrid2, 1), (Cells{{u"初一1班"_s, u"星期四"_s, u"第二节"_s, u"数学"_s}}));
        QCOMPARE(gridCells(form->MSFlexGrid3, 1), Cells{});
        QCOMPARE(form->MSFlexGrid3->rows(), 1);
        QVERIFY(dialogs.texts().isEmpty());
    }

    void recheckTellsTheOutcome_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        // The rows cover four outcomes: a flag left on some lesson, an unflagged real conflict
        // named by class, day and period, a timetable with no conflict left, and one with no
        // lessons.
        QTest::newRow("a flagged lesson left") << u"update pn set jd = 'y', jm = 'y' where cn <> 'Class''A'"_s
                                               << u"先将冲突课调为不冲突后再用排课复查检查。"_s;
        QTest::newRow("a conflict without its flags")
            << u"update pn set jd = 'y', jm = 'y'"_s << u"初一1班  星期二  第一节  冲突,调动一下。"_s;
        QTest::newRow("every conflict moved away")
            << u"delete from pn where cn = 'Class''A' or an = '星期三'; "
               "update pn set jd = 'y', jm = 'y'"_s
            << u"排课成功。"_s;
        QTest::newRow("no lessons at all") << u"delete from pn"_s << u"排课成功。"_s;
    }
    void recheckTellsTheOutcome()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeReportSchool(patternWeekList);
        // Statements are split on a semicolon followed by a space and run one at a time.
        for (const QString& sql : change.split(u"; "_s))
            F::exec(sql);
        Form17* form = showForm17();
        clickTab(form->SSTab1, 3);
        QCOMPARE(form->SSTab1->tab(), 3);
        // The recheck button lives on the fourth tab and becomes visible only once the switch is
        // processed, hence the wait.
        QTRY_VERIFY(form->Command2->isVisible());
        const Untouched db;
        QTest::mouseClick(form->Command2, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{message});
        // Exactly one dialog is shown, of the informing kind, and afterwards no override cursor
        // remains.
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Inform});
        QVERIFY(db.stillSo());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void aFailedRefreshKeepsTheListsAndSaysSo()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeReportSchool(patternWeekList);
        Form17* form = showForm17();
        // Dropping rm makes the report's query fail. The snapshot is taken after the drop, so the
        // drop itself is not counted as a write.
        F::exec(u"drop table rm"_s);
        const Untouched db;
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        // The failure is reported once, with error number 1, and the grids keep their earlier
        // contents.
        QCOMPARE(dialogs.texts(), QStringList{u"操作失败（出错号码：1）：数据库出错"_s});
        QVERIFY(db.stillSo());
        QCOMPARE(gridCells(form->MSFlexGrid1, 1), reportSchoolConflictList());
        QCOMPARE(gridCells(form->MSFlexGrid2, 1), reportSchoolUnplacedFixedLessons());
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        dialogs.clear();
        // With every flag cleared, the recheck cannot answer with the flagged-lesson message, and
        // it fails with the same database error.
        clearAllFlags();
        const Untouched cleared;
        form->Command2->click();
        QCOMPARE(dialogs.texts(), QStringList{u"操作失败（出错号码：1）：数据库出错"_s});
        QVERIFY(cleared.stillSo());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void theSchedulingWindowOpensTheReportAndClosesItWithItself()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeReportSchool(patternWeekList);
        auto* workbench = showForm<Form8>(formNames::Form8);
        QVERIFY(workbench);
        // Command14 of the scheduling window opens the report without showing any dialog.
        workbench->Command14->click();
        QVERIFY(dialogs.texts().isEmpty());
        auto* form = forms().find<Form17>(formNames::Form17);
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QCOMPARE(gridCells(form->MSFlexGrid1, 1), reportSchoolConflictList());
        // Unloading the scheduling window also unloads the report.
        QVERIFY(forms().unload(formNames::Form8));
        QVERIFY(!forms().isLoaded(formNames::Form17));
    }
};

TEST_RUNNER(TestForm17)
#include "tst_form17.moc"
