#include "cells.h"

#include "common/sharedstate.h"
#include "platform/grid.h"
#include "platform/look.h"
#include "platform/textcompare.h"

#include <QHash>
#include <QPoint>

using namespace Qt::StringLiterals;

namespace {
const QString everyWeek = u"每周"_s;
const QString lessonColumns = u"cn, an, bn, kn, tn, jd, rm, jm, wkn, rmn"_s;

QVector<PageLesson> lessonsOf(const QueryResult& r)
{
    QVector<PageLesson> lessons;
    lessons.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i)
        lessons.push_back({r.text(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4), r.text(i, 5),
                           r.text(i, 6), r.text(i, 7), r.text(i, 8), r.text(i, 9)});
    return lessons;
}

QVector<PageLesson> selectLessons(const QString& where, const QString& order, const QVariantList& params)
{
    sharedRecordset3 =
        timetableDb.query(u"select "_s + lessonColumns + u" from pn where "_s + where + u" order by "_s + order, params);
    return lessonsOf(sharedRecordset3);
}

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

bool lessonHasConflict(const PageLesson& lesson)
{
    return equalsNoCase(lesson.jd, u"n"_s) || equalsNoCase(lesson.jm, u"n"_s);
}

QString classLessonPart(const QString& subject, const QString& weekPattern, const QString& placeShown)
{
    if (weekPattern == everyWeek)
        return trimBlanks(subject + u' ' + placeShown);
    return subject + u' ' + weekPattern + u' ' + placeShown;
}

QString classCellText(const QVector<PageLesson>& lessons)
{
    QString text;
    for (const PageLesson& lesson : lessons) {
        const QString part = classLessonPart(lesson.kn, lesson.wkn, lesson.rmn);
        if (lesson.wkn == everyWeek || text.isEmpty())
            text = part;
        else
            text += u'|' + part;
    }
    return text;
}

QString teacherLessonText(const QString& className, const QString& subject, const QString& weekPattern,
                          const QString& placeShown)
{
    if (weekPattern == everyWeek)
        return className + u' ' + subject + u' ' + placeShown;
    return className + u' ' + subject + u' ' + weekPattern + u' ' + placeShown;
}

QString placeLessonText(const QString& className, const QString& subject, const QString& weekPattern)
{
    if (weekPattern == everyWeek)
        return className + u' ' + subject;
    return className + u' ' + subject + u' ' + weekPattern;
}

QString appendLessonText(const QString& present, const QString& lessonText)
{
    if (trimBlanks(present).isEmpty())
        return lessonText;
    return present + u'|' + lessonText;
}

QVector<PageLesson> classPageLessons(const QString& className)
{
    return selectLessons(u"cn = ?"_s, u"kn, wkn, rowid"_s, {trimBlanks(className)});
}

QVector<PageLesson> teacherPageLessons(const QString& teacherName)
{
    return selectLessons(u"tn = ?"_s, u"jd desc, rowid"_s, {trimBlanks(teacherName)});
}

QVector<PageLesson> placePageLessons(const QString& placeKey)
{
    return selectLessons(u"rm = ?"_s, u"jd desc, rowid"_s, {trimBlanks(placeKey)});
}

QVector<PageLesson> classCellLessons(const QString& className, const QString& dayName, const QString& periodName)
{
    return selectLessons(u"cn = ? and an = ? and bn = ?"_s, u"kn, wkn, rowid"_s, {className, dayName, periodName});
}

QVector<PageLesson> teacherCellLessons(const QString& teacherName, const QString& dayName, const QString& periodName)
{
    return selectLessons(u"tn = ? and an = ? and bn = ?"_s, u"jd desc, rowid"_s, {teacherName, dayName, periodName});
}

bool anyLessonHasConflict(const QVector<PageLesson>& lessons)
{
    for (const PageLesson& lesson : lessons)
        if (lessonHasConflict(lesson))
            return true;
    return false;
}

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
        anyLessonHasConflict(selectLessons(u"tn = ? and an = ? and bn = ?"_s, u"rowid"_s, {teacherName, dayName, periodName}));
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
        anyLessonHasConflict(selectLessons(u"rm = ? and an = ? and bn = ?"_s, u"rowid"_s, {placeKey, dayName, periodName}));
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
