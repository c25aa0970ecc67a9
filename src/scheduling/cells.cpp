#include "cells.h"

#include "platform/grid.h"
#include "platform/look.h"

#include <QHash>

namespace {
void colourCell(FlexGrid* grid, int row, int col, bool conflict)
{
    grid->setRow(row);
    grid->setCol(col);
    grid->setCellBackColor(row, col, conflict ? colours::red : 0);
}

// The lessons of a page by the cell that shows them, cells in the order
// their first lesson came; lessons outside the page are left out.
struct CellGroup {
    int row;
    int col;
    QVector<PageLesson> lessons;
};
QVector<CellGroup> groupByCell(const FlexGrid* grid, const QVector<PageLesson>& lessons)
{
    QVector<CellGroup> groups;
    QHash<quint64, int> index;
    QHash<QString, int> dayCols;
    QHash<QString, int> periodRows;
    for (const PageLesson& lesson : lessons) {
        auto col = dayCols.constFind(lesson.an);
        if (col == dayCols.cend())
            col = dayCols.insert(lesson.an, findDayColumn(grid, lesson.an));
        auto row = periodRows.constFind(lesson.bn);
        if (row == periodRows.cend())
            row = periodRows.insert(lesson.bn, findPeriodRow(grid, lesson.bn));
        if (*col == 0 || *row == 0)
            continue;
        const quint64 key = (quint64(quint32(*row)) << 32) | quint32(*col);
        auto at = index.constFind(key);
        if (at == index.cend()) {
            at = index.insert(key, int(groups.size()));
            groups.push_back({*row, *col, {}});
        }
        groups[*at].lessons.push_back(lesson);
    }
    return groups;
}
} // namespace

int findDayColumn(const FlexGrid* grid, const QString& dayName)
{
    if (grid->rows() < 1)
        return 0;
    for (int c = 1; c < grid->cols(); ++c)
        if (grid->text(0, c) == dayName)
            return c;
    return 0;
}

int findPeriodRow(const FlexGrid* grid, const QString& periodName)
{
    if (grid->cols() < 2)
        return 0;
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->text(r, 1) == periodName)
            return r;
    return 0;
}

void writeClassCell(FlexGrid* grid, const QString& className, const QString& dayName, const QString& periodName)
{
    const int row = findPeriodRow(grid, periodName);
    const int col = findDayColumn(grid, dayName);
    if (row == 0 || col == 0)
        return;
    const QVector<PageLesson> lessons = classCellLessons(className, dayName, periodName);
    grid->setText(row, col, classCellText(lessons));
    colourCell(grid, row, col, anyLessonHasConflict(lessons));
}

void addTeacherLessonToCell(FlexGrid* grid, const QString& teacherName, const QString& className,
                            const QString& dayName, const QString& periodName, const QString& subject,
                            const QString& weekPattern, const QString& placeShown)
{
    const int row = findPeriodRow(grid, periodName);
    const int col = findDayColumn(grid, dayName);
    if (row == 0 || col == 0)
        return;
    const bool conflict =
        anyLessonHasConflict(teacherSlotLessons(teacherName, dayName, periodName));
    grid->setText(row, col,
                  appendLessonText(grid->text(row, col), teacherLessonText(className, subject, weekPattern, placeShown)));
    colourCell(grid, row, col, conflict);
}

void addPlaceLessonToCell(FlexGrid* grid, const QString& placeKey, const QString& className, const QString& dayName,
                          const QString& periodName, const QString& subject, const QString& weekPattern)
{
    const int row = findPeriodRow(grid, periodName);
    const int col = findDayColumn(grid, dayName);
    if (row == 0 || col == 0)
        return;
    // A place cell is red for a place conflict as much as for a teacher's.
    const bool conflict =
        anyLessonHasConflict(placeSlotLessons(placeKey, dayName, periodName));
    grid->setText(row, col, appendLessonText(grid->text(row, col), placeLessonText(className, subject, weekPattern)));
    colourCell(grid, row, col, conflict);
}

void fillClassCells(FlexGrid* grid, const QVector<PageLesson>& lessons)
{
    for (const CellGroup& cell : groupByCell(grid, lessons)) {
        grid->setText(cell.row, cell.col, classCellText(cell.lessons));
        colourCell(grid, cell.row, cell.col, anyLessonHasConflict(cell.lessons));
    }
}

void fillTeacherCells(FlexGrid* grid, const QVector<PageLesson>& lessons)
{
    for (const CellGroup& cell : groupByCell(grid, lessons)) {
        QString text = grid->text(cell.row, cell.col);
        for (const PageLesson& l : cell.lessons)
            text = appendLessonText(text, teacherLessonText(l.cn, l.kn, l.wkn, l.rmn));
        grid->setText(cell.row, cell.col, text);
        colourCell(grid, cell.row, cell.col, anyLessonHasConflict(cell.lessons));
    }
}

void fillPlaceCells(FlexGrid* grid, const QVector<PageLesson>& lessons)
{
    for (const CellGroup& cell : groupByCell(grid, lessons)) {
        QString text = grid->text(cell.row, cell.col);
        for (const PageLesson& l : cell.lessons)
            text = appendLessonText(text, placeLessonText(l.cn, l.kn, l.wkn));
        grid->setText(cell.row, cell.col, text);
        colourCell(grid, cell.row, cell.col, anyLessonHasConflict(cell.lessons));
    }
}
