/*
 * Tests three helpers on FlexGrid: fillGridFromQuery, copyGridToClipboard and scrollGridToLastRow.
 * The fill tests run inside a TimetableFixture, insert rows into tn with addTeacher, and fill a
 * list grid (one fixed row, no fixed column). After each fill they check titles, cells, row
 * heights, column widths, alignment and the row count left in sharedRecordset1. Failing and
 * out-of-range fills must leave only the title row. The copy tests capture the clipboard and the
 * dialog that follows. The scroll test lays out a grid of known row heights and checks the top row
 * after scrolling.
 */
#include "scripteddialogs.h"
#include "testmain.h"
#include "timetablefixture.h"

#include "common/grids.h"
#include "common/sharedstate.h"
#include "platform/clipboard.h"
#include "platform/dberror.h"
#include "platform/grid.h"
#include "platform/units.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {
// The values are passed as bound parameters, so names with quotes or tabs go in as they are.
void addTeacher(const QString& id, const QString& name, const QString& group, const QString& grade)
{
    timetableDb.execute(QStringLiteral("insert into tn (id, tn, jn, gn) values (?, ?, ?, ?)"), {id, name, group, grade});
}

// Title row 400 twips, data rows 300, then four field, title and width triples; the remaining
// triples are empty. The sizes are given partly as strings and partly as numbers, and the tests
// below show both are applied.
void fillTeachers(FlexGrid* g, int columns = 4)
{
    fillGridFromQuery(g, QStringLiteral("select * from tn order by id"), columns, 1, 400, QStringLiteral("300"),
                      QStringLiteral("id"), QStringLiteral("教师编号"), 1000, QStringLiteral("tn"),
                      QStringLiteral("教师姓名"), QStringLiteral("1000"), QStringLiteral("jn"),
                      QStringLiteral("教研组"), 1500, QStringLiteral("gn"), QStringLiteral("年级组"), 1500,
                      QString(), QString(), QString(), QString(), QString(), QString());
}

// A list grid as the windows lay it out: one fixed row, no fixed column.
FlexGrid* listGrid(QWidget* parent)
{
    auto* g = new FlexGrid(parent);
    g->setFixedRows(1);
    g->setFixedCols(0);
    return g;
}

void fillNumbered(FlexGrid* g, int rows)
{
    // Each row, the title row included, is 300 twips high, so the scroll test can size the grid in
    // whole and half rows.
    g->setRows(rows);
    g->setCols(2);
    for (int r = 0; r < rows; ++r) {
        g->setText(r, 0, QString::number(r));
        g->setRowHeightTwips(r, 300);
    }
}
} // namespace

class TestGrids : public QObject {
    Q_OBJECT
private slots:
    void emptyTableLeavesTheTitleRow()
    {
        TimetableFixture t;
        FlexGrid* g = listGrid(nullptr);
        // With no teachers, only the title row is left, with the first two titles joined by a tab
        // in allText.
        fillTeachers(g, 2);
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->cols(), 2);
        QCOMPARE(g->allText(), QStringLiteral("教师编号\t教师姓名"));
        QCOMPARE(g->rowHeightTwips(0), 400);
        QCOMPARE(g->cellRect(0, 0).height(), twipsToPixelsY(400));
        QCOMPARE(g->fixedRows(), 1);
        QCOMPARE(g->fixedCols(), 0);
        QCOMPARE(sharedRecordset1.rowCount(), 0);
        delete g;
    }

    void eachCellHoldsItsOwnField()
    {
        TimetableFixture t;
        addTeacher(QStringLiteral("002"), QStringLiteral("李四"), QStringLiteral("语文组"), QStringLiteral("高一"));
        addTeacher(QStringLiteral("001"), QStringLiteral("张\t三"), QString(), QStringLiteral("高二"));
        addTeacher(QStringLiteral("003"), QString(), QStringLiteral("x"), QStringLiteral("y"));
        FlexGrid* g = listGrid(nullptr);
        // Rows left over from an earlier fill must not survive the next one.
        g->setRows(9); // an earlier fill
        fillTeachers(g);
        fillTeachers(g); // twice in a row gives the same rows
        QCOMPARE(g->rows(), 4);
        QCOMPARE(g->cols(), 4);
        QCOMPARE(g->text(0, 3), QStringLiteral("年级组"));
        // Ordering by id puts 001 first, though it was inserted second.
        QCOMPARE(g->text(1, 0), QStringLiteral("001"));
        QCOMPARE(g->text(1, 1), QStringLiteral("张\t三")); // the tab stays inside its cell
        QCOMPARE(g->text(1, 2), QString());
        QCOMPARE(g->text(1, 3), QStringLiteral("高二"));
        QCOMPARE(g->text(2, 1), QStringLiteral("李四"));
        QCOMPARE(g->text(3, 1), QString()); // an empty field keeps its column
        QCOMPARE(g->text(3, 2), QStringLiteral("x"));
        QCOMPARE(g->rowHeightTwips(0), 400);
        for (int r = 1; r < 4; ++r)
            QCOMPARE(g->rowHeightTwips(r), 300);
        QCOMPARE(g->columnWidth(1), twipsToPixelsX(1000));
        QCOMPARE(g->columnWidth(2), twipsToPixelsX(1500));
        // Each of the four columns gets alignment value 1.
        for (int c = 0; c < 4; ++c)
            QCOMPARE(g->colAlignment(c), 1);
        // The fill leaves its query result in sharedRecordset1: three teachers, three rows.
        QCOMPARE(sharedRecordset1.rowCount(), 3);
        delete g;
    }

    void queryValuesAreBound()
    {
        TimetableFixture t;
        addTeacher(QStringLiteral("001"), QStringLiteral("O'Brien"), QStringLiteral("英语组"), QString());
        addTeacher(QStringLiteral("002"), QStringLiteral("李四"), QStringLiteral("语文组"), QString());
        FlexGrid* g = listGrid(nullptr);
        // The last argument carries the values bound to the query's question marks.
        const auto fillGroup = [g](const QString& group) {
            fillGridFromQuery(g, QStringLiteral("select * from tn where jn = ? order by id"), 2, 1, 300, 300,
                              QStringLiteral("id"), QStringLiteral("教师编号"), 1000, QStringLiteral("tn"),
                              QStringLiteral("教师姓名"), 1000, QString(), QString(), 0, QString(), QString(), 0,
                              QString(), QString(), 0, QString(), QString(), 0, {group});
        };
        fillGroup(QStringLiteral("英语组"));
        QCOMPARE(g->rows(), 2);
        QCOMPARE(g->text(1, 1), QStringLiteral("O'Brien"));
        // The quotes in this value are matched literally and do not change the query, so no
        // teacher matches and only the title row is left.
        fillGroup(QStringLiteral("x' or '1'='1"));
        QCOMPARE(g->rows(), 1);
        delete g;
    }

    void columnCountOutOfRangeLeavesTheEmptiedTitleRow()
    {
        TimetableFixture t;
        addTeacher(QStringLiteral("001"), QStringLiteral("张三"), QString(), QString());
        FlexGrid* g = listGrid(nullptr);
        fillTeachers(g, 2);
        // A count of 0 is out of range: the grid keeps one row and no columns.
        fillTeachers(g, 0);
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->cols(), 0);
        // A count of 7 is also out of range: the title row stays with seven empty cells (six tabs)
        // and the teacher is not listed.
        fillTeachers(g, 7);
        QCOMPARE(g->rows(), 1);
        QCOMPARE(g->allText(), QStringLiteral("\t\t\t\t\t\t"));
        delete g;
    }

    // A fill that fails after one that listed rows shows none of them.
    void aFailedQueryLeavesTheTitleRow_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("error");
        // The first row must fail with error number 3265; the 0 in the second row means any
        // AppError is accepted.
        QTest::newRow("field not in the result") << u"select id, tn from tn"_qs << u"jn"_qs << 3265;
        QTest::newRow("table missing") << u"select * from nosuchtable"_qs << u"jn"_qs << 0;
    }
    void aFailedQueryLeavesTheTitleRow()
    {
        QFETCH(QString, query);
        QFETCH(QString, field);
        QFETCH(int, error);
        TimetableFixture t;
        addTeacher(QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("语文组"), QString());
        addTeacher(QStringLiteral("002"), QStringLiteral("李四"), QStringLiteral("数学组"), QString());
        FlexGrid* g = listGrid(nullptr);
        // A successful fill first lists two teachers below the title, so the test shows that the
        // failing fill removes them.
        fillTeachers(g, 3);
        QCOMPARE(g->rows(), 3);
        try {
            fillGridFromQuery(g, query, 3, 1, 300, 300, QStringLiteral("id"), QStringLiteral("教师编号"), 1000,
                              QStringLiteral("tn"), QStringLiteral("教师姓名"), 1000, field, QStringLiteral("教研组"),
                              1500, QString(), QString(), 0, QString(), QString(), 0, QString(), QString(), 0);
            // Reached only when the fill does not throw.
            QFAIL("the fill did not fail");
        } catch (const AppError& e) {
            if (error != 0)
                QCOMPARE(e.number(), error);
        }
        QCOMPARE(g->rows(), 1);
        // The failed fill's own titles and its 1500-twip width are already in place, not those of
        // the earlier fill.
        QCOMPARE(g->allText(), QStringLiteral("教师编号\t教师姓名\t教研组"));
        QCOMPARE(g->columnWidth(2), twipsToPixelsX(1500));
        delete g;
    }

    void copyPutsTheWholeGridOnTheClipboard_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("text");
        QTest::newRow("title row only") << 1 << QStringLiteral("编号\t名称");
        // Rows are separated by carriage returns and cells by tabs; the trailing empty cell still
        // gets its tab.
        QTest::newRow("three rows") << 3 << QStringLiteral("编号\t名称\r001\t张三\r002\t");
    }
    void copyPutsTheWholeGridOnTheClipboard()
    {
        QFETCH(int, rows);
        QFETCH(QString, text);
        // Records the dialogs that the copy raises, so the test can check them without showing
        // them.
        ScriptedDialogs dialogs;
        MemoryClipboard memory;
        // The copy goes to this recording clipboard until setClipboard(nullptr) at the end of the
        // test.
        setClipboard(&memory);
        FlexGrid* g = listGrid(nullptr);
        g->setRows(rows);
        const QStringList cells{"编号", "名称", "001", "张三", "002", ""};
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 2; ++c)
                g->setText(r, c, cells.at(r * 2 + c));
        // The cursor starts on the last row, so the selection checked below must come from the
        // copy itself.
        g->setRow(rows - 1);
        copyGridToClipboard(g);
        QCOMPARE(memory.operations(), (QStringList{"clear", "set:" + text}));
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Inform});
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("请您打开excel2000,然后点击粘贴.")});
        // The grid stays wholly selected.
        QCOMPARE(g->row(), 0);
        QCOMPARE(g->col(), 0);
        QCOMPARE(g->rowSel(), rows - 1);
        QCOMPARE(g->colSel(), 1);
        setClipboard(nullptr);
        delete g;
    }

    void copyReachesTheSystemClipboard()
    {
        ScriptedDialogs dialogs;
        FlexGrid g;
        g.setText(0, 0, QStringLiteral("班级/科目"));
        g.setText(1, 1, QStringLiteral("无教师"));
        copyGridToClipboard(&g);
        // With no clipboard set, the text reaches the system clipboard; cells never set come out
        // empty in a two-by-two grid.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("班级/科目\t\r\t无教师"));
    }

    void scrollToLastRow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("topRow");
        // Four and a half data rows fit below the title row.
        QTest::newRow("5 rows, last in view: not scrolled") << 5 << 1;
        QTest::newRow("6 rows, last partly in view: one step") << 6 << 2;
        QTest::newRow("30 rows: down to the end") << 30 << 26;
    }
    void scrollToLastRow()
    {
        QFETCH(int, rows);
        QFETCH(int, topRow);
        QWidget window;
        FlexGrid* g = listGrid(&window);
        const int rowPx = twipsToPixelsY(300);
        // Height is both frame borders, one title row and 4.5 data rows (rowPx * 9 / 2), all 300
        // twips each as fillNumbered sets them.
        g->setGeometry(0, 0, 300, 2 * g->frameWidth() + rowPx + rowPx * 9 / 2);
        fillNumbered(g, rows);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Before scrolling, the first non-fixed row is at the top.
        QCOMPARE(g->topRow(), 1);
        scrollGridToLastRow(g);
        QCOMPARE(g->topRow(), topRow);
        QVERIFY(g->rowIsVisible(rows - 1));
        const QRect last = g->cellRect(rows - 1, 0);
        // The last row's bottom edge must fall inside the viewport, so it is wholly in view and
        // not cut off.
        QVERIFY(last.bottom() < g->viewport()->geometry().bottom() + 1);
    }
};

TEST_RUNNER(TestGrids)

#include "tst_grids.moc"
