/*
 * Table-driven checks of fitPageAxis, which places a page along one axis of a viewport. A page no
 * wider than the viewport is centred. A wider one overflows and gets a scroll range with a small
 * and a large step. Each row gives the page size, the viewport size and a scroll offset, then the
 * expected position. The expected maximum and steps are compared only for rows that overflow.
 */
#include "testmain.h"

#include "assignment/assignmentsheet.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The page fit along one axis, apart from any widget.
class TestAssignmentSheet : public QObject {
    Q_OBJECT
private slots:
    void pageFitCentresOrScrolls_data()
    {
        QTest::addColumn<double>("page");
        QTest::addColumn<double>("viewport");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("overflows");
        QTest::addColumn<double>("position");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("smallStep");
        QTest::addColumn<int>("largeStep");

        // Centred: (12000 − 9000) / 2 = 1500, and the offset 700 plays no part when nothing
        // overflows.
        QTest::newRow("smaller page is centred") << 9000.0 << 12000.0 << 700 << false << 1500.0 << 0 << 1 << 1;
        QTest::newRow("exactly as wide is centred at 0") << 12000.0 << 12000.0 << 0 << false << 0.0 << 0 << 1 << 1;
        // The overflow 22000 − 12000 = 10000 is the maximum, with a fiftieth of it (200) as small
        // step and a fifth (2000) as large step.
        QTest::newRow("large overflow") << 22000.0 << 12000.0 << 0 << true << 0.0 << 10000 << 200 << 2000;
        // With an overflow the position is the negated offset, 500 giving −500.
        QTest::newRow("overflow keeps the offset") << 22000.0 << 12000.0 << 500 << true << -500.0 << 10000 << 200
                                                   << 2000;
        QTest::newRow("fiftieth of 125 halves to even") << 12125.0 << 12000.0 << 0 << true << 0.0 << 125 << 2 << 25;
        QTest::newRow("fiftieth of 75 halves to even") << 12075.0 << 12000.0 << 0 << true << 0.0 << 75 << 2 << 15;
        // The overflow 12.5 becomes a maximum of 12 before the steps are taken: 12 / 5 = 2.4 gives
        // 2, and 12 / 50 = 0.24 rounds to 0 and is raised to 1.
        QTest::newRow("fifth of 12.5 rounds the maximum first") << 12012.5 << 12000.0 << 0 << true << 0.0 << 12
                                                                 << 1 << 2;
        QTest::newRow("small step rounding to 0 becomes 1") << 12025.0 << 12000.0 << 0 << true << 0.0 << 25 << 1
                                                            << 5;
        QTest::newRow("both steps rounding to 0 become 1") << 12002.0 << 12000.0 << 0 << true << 0.0 << 2 << 1 << 1;
        QTest::newRow("overflow of one twip") << 12001.0 << 12000.0 << 0 << true << 0.0 << 1 << 1 << 1;
        QTest::newRow("overflow of half a twip rounds to 0") << 12000.5 << 12000.0 << 0 << true << 0.0 << 0 << 1
                                                             << 1;
    }

    void pageFitCentresOrScrolls()
    {
        QFETCH(double, page);
        QFETCH(double, viewport);
        QFETCH(int, offset);
        const AxisFit fit = fitPageAxis(page, viewport, offset);
        QTEST(fit.overflows, "overflows");
        QTEST(fit.position, "position");
        // Maximum and steps only matter when the page overflows, so centred rows leave those
        // columns unchecked.
        if (fit.overflows) {
            QTEST(fit.maximum, "maximum");
            QTEST(fit.smallStep, "smallStep");
            QTEST(fit.largeStep, "largeStep");
        }
    }
};

// Builds the runner for TestAssignmentSheet; the moc include below supplies its Q_OBJECT code.
TEST_RUNNER(TestAssignmentSheet)
#include "tst_assignmentsheet.moc"
