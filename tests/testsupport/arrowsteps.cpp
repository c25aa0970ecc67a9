/*
 * Fills QTest data tables for arrow-button tests: each row gets a button index, a together flag
 * and a change list of ten zeros with entries set through move.
 */
#include "arrowsteps.h"

#include <QList>
#include <QTest>

namespace {
constexpr int positions = 10;
const char* const directions[] = {"left", "right", "up", "down"};

// The change of a position pair that the arrow of direction d (0 to 3) makes.
void move(QList<double>& change, int pair, int d)
{
    // d / 2 picks the pair's left (0) or top (1) entry, and odd d adds 100. For example, pair 2
    // going up (d 2) sets index 5 to -100.
    change[pair * 2 + d / 2] = d % 2 ? 100 : -100;
}
} // namespace

void addArrowStepColumns()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("together");
    QTest::addColumn<QList<double>>("change");
}

void addItemArrowRows(const char* item, int first, int pair)
{
    for (int d = 0; d < 4; ++d) {
        QList<double> change(positions, 0);
        move(change, pair, d);
        QTest::addRow("%s %s", item, directions[d]) << first + d << false << change;
    }
}

void addTogetherArrowRow(const char* item, int index)
{
    // Buttons cycle through the four directions from index 1, so index 6 gives d 1, right.
    const int d = (index - 1) % 4;
    QList<double> change(positions, 0);
    for (int pair = 0; pair < positions / 2; ++pair)
        move(change, pair, d);
    QTest::addRow("together, %s %s", item, directions[d]) << index << true << change;
}
