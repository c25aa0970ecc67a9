/*
 * Decides and carries out drops of one page cell on another. A class drop compares the two cells'
 * texts and leaves the exchange to swapClassCells. A teacher drop runs checkTeacherDrop on the
 * teacher's lessons of both slots before moveTeacherLessonChecked. Each result carries either a
 * refusal or both cells' views afterwards.
 */
#include "pagedrops.h"
#include "pagecells.h"
#include "slotswap.h"

using namespace Qt::StringLiterals;

CellDrop dropClassCell(const QString& className, const QString& sourceDay, const QString& sourcePeriod,
                       const QString& targetDay, const QString& targetPeriod)
{
    const QString sourceText = classCellView(className, sourceDay, sourcePeriod).text;
    // A drop on a cell that reads alike, the cell itself included, returns a default CellDrop: not
    // moved and no refusal, so nothing is shown.
    if (sourceText == classCellView(className, targetDay, targetPeriod).text)
        return {};
    const SwapOutcome o = swapClassCells(className, sourceDay, sourcePeriod, targetDay, targetPeriod);
    if (!o.refusal.isEmpty())
        return {false, o.refusal, {}, {}};
    return {true, QString(), o.source, o.target};
}

TeacherDropCheck checkTeacherDrop(const QVector<PageLesson>& source, const QVector<PageLesson>& target)
{
    // Texts are compared before emptiness, so a drop of an empty cell on another empty cell ends
    // silently rather than with the first refusal.
    if (teacherCellView(source).text == teacherCellView(target).text)
        return {};
    if (source.isEmpty())
        return {false, u"选择教师后向空白处调"_s};
    if (!target.isEmpty())
        return {false, u"只能向空白处调"_s};
    return {true, QString()};
}

CellDrop dropTeacherCell(const QString& teacher, const QString& sourceDay, const QString& sourcePeriod,
                         const QString& targetDay, const QString& targetPeriod)
{
    const TeacherDropCheck check = checkTeacherDrop(teacherCellLessons(teacher, sourceDay, sourcePeriod),
                                                    teacherCellLessons(teacher, targetDay, targetPeriod));
    if (!check.moves)
        return {false, check.refusal, {}, {}};
    const SwapOutcome o = moveTeacherLessonChecked(teacher, sourceDay, sourcePeriod, targetDay, targetPeriod);
    if (!o.refusal.isEmpty())
        return {false, o.refusal, {}, {}};
    // Both cells are read again from the database after the move, so they show what pn now holds.
    return {true, QString(), teacherCellView(teacherCellLessons(teacher, sourceDay, sourcePeriod)),
            teacherCellView(teacherCellLessons(teacher, targetDay, targetPeriod))};
}
