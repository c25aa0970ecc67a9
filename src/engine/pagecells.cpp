/*
 * Turns a page's skeleton and lessons into the cells a class, teacher or place page writes.
 * groupByCell sorts the lessons into cells through pageCellOf. cellsOf then builds each cell's
 * view from its group, with a text function chosen by page kind and the colour from
 * anyLessonHasConflict. Teacher and place cells start from the row's laid-out text and append each
 * lesson; class cells ignore it. pageCellTexts lays out every body cell first and then overwrites
 * those that hold lessons.
 */
#include "pagecells.h"

#include <QHash>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// The lessons of a page by the cell that shows them, cells in the order
// their first lesson came; lessons outside the page are left out.
struct CellLessons {
    PageCell cell;
    QVector<PageLesson> lessons;
};
QVector<CellLessons> groupByCell(const PageSkeleton& page, const QVector<PageLesson>& lessons)
{
    QVector<CellLessons> groups;
    QHash<quint64, int> index;
    for (const PageLesson& lesson : lessons) {
        const std::optional<PageCell> cell = pageCellOf(page, lesson.an, lesson.bn);
        if (!cell)
            continue;
        // Row in the high 32 bits, column in the low 32: row 3, column 4 gives 0x0000000300000004,
        // so each cell has its own key.
        const quint64 key = (quint64(quint32(cell->row)) << 32) | quint32(cell->col);
        auto at = index.constFind(key);
        if (at == index.cend()) {
            // The index is taken before the push, so groups.size() is the position the new group
            // is about to get.
            at = index.insert(key, int(groups.size()));
            groups.push_back({*cell, {}});
        }
        groups[*at].lessons.push_back(lesson);
    }
    return groups;
}

QVector<PageCellView> cellsOf(const PageSkeleton& page, const QVector<PageLesson>& lessons,
                              const std::function<QString(const QString&, const QVector<PageLesson>&)>& text)
{
    QVector<PageCellView> cells;
    for (const CellLessons& c : groupByCell(page, lessons)) {
        // Cell rows count from 1 below the header, hence row - 1. pageCellOf never gives a
        // separator row, so this is the period name on a public-activity row and empty on a lesson
        // row.
        const QString laidOut = laidOutCellText(page.rows[c.cell.row - 1]);
        cells.push_back({c.cell, {text(laidOut, c.lessons), anyLessonHasConflict(c.lessons)}});
    }
    return cells;
}

QString withTeacherLessons(QString text, const QVector<PageLesson>& lessons)
{
    // Lessons are appended in the order the group holds them, which is their order in the page's
    // lesson list.
    for (const PageLesson& l : lessons)
        text = appendLessonText(text, teacherLessonText(l.cn, l.kn, l.wkn, l.rmn));
    return text;
}

QString withPlaceLessons(QString text, const QVector<PageLesson>& lessons)
{
    for (const PageLesson& l : lessons)
        text = appendLessonText(text, placeLessonText(l.cn, l.kn, l.wkn));
    return text;
}
} // namespace

QString laidOutCellText(const PageRow& row)
{
    switch (row.kind) {
    case PageRow::Separator:
        return u" "_s;
    case PageRow::PublicActivity:
        return row.period;
    case PageRow::Lesson:
        break;
    }
    return QString();
}

QVector<PageCellView> classPageCells(const PageSkeleton& page, const QVector<PageLesson>& lessons)
{
    // A class cell is written whole from its lessons, whatever it showed.
    return cellsOf(page, lessons, [](const QString&, const QVector<PageLesson>& l) { return classCellText(l); });
}

QVector<PageCellView> teacherPageCells(const PageSkeleton& page, const QVector<PageLesson>& lessons)
{
    return cellsOf(page, lessons, withTeacherLessons);
}

QVector<PageCellView> placePageCells(const PageSkeleton& page, const QVector<PageLesson>& lessons)
{
    return cellsOf(page, lessons, withPlaceLessons);
}

QList<QStringList> pageCellTexts(const PageSkeleton& page, const QVector<PageCellView>& cells)
{
    QList<QStringList> texts;
    for (const PageRow& row : page.rows)
        texts.append(QStringList(page.days.size(), laidOutCellText(row)));
    for (const PageCellView& c : cells)
        texts[c.cell.row - 1][c.cell.col - 2] = c.view.text;
    return texts;
}

CellView teacherCellView(const QVector<PageLesson>& lessons)
{
    // Starts from an empty text, which is what a lesson period lays out, so this reads like
    // teacherPageCells on such a row.
    return {withTeacherLessons(QString(), lessons), anyLessonHasConflict(lessons)};
}
