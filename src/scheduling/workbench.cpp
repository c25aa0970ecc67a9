#include "workbench.h"
#include "engine/slotswap.h"

#include "common/sharedstate.h"

using namespace Qt::StringLiterals;

std::optional<PageSlot> pageSlotAt(const PageSkeleton& page, int row, int col)
{
    if (row < 1 || row > page.rows.size() || col < 2 || col > page.days.size() + 1)
        return std::nullopt;
    const PageRow& r = page.rows[row - 1];
    return PageSlot{row, col, page.days[col - 2], r.period, r.kind == PageRow::Separator};
}

bool pageShowsSlot(const PageSkeleton& page, const QString& day, const QString& period)
{
    if (!page.days.contains(day))
        return false;
    for (const PageRow& r : page.rows)
        if (r.kind != PageRow::Separator && r.period == period)
            return true;
    return false;
}

QString slotRefusal(const PageSlot& slot)
{
    // A separator row goes by the name its cells show, a blank.
    return publicPeriodRefusal(slot.separator ? u" "_s : slot.period);
}

CellView teacherCellView(const QVector<PageLesson>& lessons)
{
    QString text;
    for (const PageLesson& l : lessons)
        text = appendLessonText(text, teacherLessonText(l.cn, l.kn, l.wkn, l.rmn));
    return {text, anyLessonHasConflict(lessons)};
}

CellDrop dropClassCell(const QString& className, const QString& sourceDay, const QString& sourcePeriod,
                       const QString& targetDay, const QString& targetPeriod)
{
    const QString sourceText = classCellView(className, sourceDay, sourcePeriod).text;
    if (sourceText == classCellView(className, targetDay, targetPeriod).text)
        return {};
    const SwapOutcome o = swapClassCells(className, sourceDay, sourcePeriod, targetDay, targetPeriod);
    if (!o.refusal.isEmpty())
        return {false, o.refusal, {}, {}};
    return {true, QString(), o.source, o.target};
}

TeacherDropCheck checkTeacherDrop(const QVector<PageLesson>& source, const QVector<PageLesson>& target)
{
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
    return {true, QString(), teacherCellView(teacherCellLessons(teacher, sourceDay, sourcePeriod)),
            teacherCellView(teacherCellLessons(teacher, targetDay, targetPeriod))};
}

TreeEntries readTreeEntries()
{
    TreeEntries entries;
    const QueryResult classes = timetableDb.query(u"select cn from cn order by id, rowid"_s);
    for (int i = 0; i < classes.rowCount(); ++i)
        entries.classes << classes.text(i, 0);
    if (entries.classes.isEmpty())
        return entries;
    const QueryResult teachers = timetableDb.query(u"select id, tn from tn order by id, rowid"_s);
    for (int i = 0; i < teachers.rowCount(); ++i)
        entries.teachers.push_back({teachers.text(i, 0), teachers.text(i, 1)});
    if (entries.teachers.isEmpty())
        return entries;
    const QueryResult places = timetableDb.query(u"select rm from rm order by id, rowid"_s);
    for (int i = 0; i < places.rowCount(); ++i)
        entries.places << places.text(i, 0);
    return entries;
}

QStringList namedPlaces()
{
    // A place row not yet named is no place a lesson can be held in.
    const QueryResult r = timetableDb.query(u"select rm from rm where rm <> '' order by id, rowid"_s);
    QStringList places;
    for (int i = 0; i < r.rowCount(); ++i)
        places << r.text(i, 0);
    return places;
}

QString placeSeats(const QString& place)
{
    const QueryResult r = timetableDb.query(u"select bs from rm where rm = ? order by id, rowid limit 1"_s, {place});
    return r.isEmpty() ? QString() : r.text(0, 0);
}

std::optional<TeacherRef> teacherToOpen(const QString& className, const QString& day, const QString& period)
{
    // "n" sorts before "y": a lesson with a teacher conflict leads the way.
    const QueryResult r = timetableDb.query(
        u"select tn, id from pn where cn = ? and an = ? and bn = ? order by jd, rowid limit 1"_s,
        {className, day, period});
    if (r.isEmpty() || r.text(0, 0) == u"无教师"_s)
        return std::nullopt;
    return TeacherRef{r.text(0, 0), r.text(0, 1)};
}

std::optional<QString> classToOpen(const QString& teacher, const QString& day, const QString& period)
{
    const QueryResult r = timetableDb.query(
        u"select cn from pn where tn = ? and an = ? and bn = ? order by jd, rowid limit 1"_s, {teacher, day, period});
    if (r.isEmpty())
        return std::nullopt;
    return r.text(0, 0);
}
