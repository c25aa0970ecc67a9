#include "floors.h"

#include "common/pagesettings.h"
#include "common/sharedstate.h"
#include "engine/pageskeleton.h"
#include "engine/schedulingreport.h"
#include "platform/database.h"

using namespace Qt::StringLiterals;

namespace {
QString firstValueOf(const QString& sql, const QVariantList& params = {})
{
    const QueryResult r = timetableDb.query(sql, params);
    return r.isEmpty() ? QString() : r.text(0, 0);
}
} // namespace

void readPage(const QString& kind, QVector<PageLesson> (*lessons)(const QString&), const QString& name)
{
    const std::optional<PageSettings> settings = readPageSettings(kind);
    if (settings)
        readPageSkeleton(settings->colname, settings->rowname);
    lessons(name);
}

void bareSubjectPlace(const QString& cls, const QString& day, const QString& period, const QString& subject)
{
    Transaction tx(timetableDb);
    timetableDb.query(u"select kn, wkn, wk from pn where cn = ? and an = ? and bn = ?"_s, {cls, day, period});
    timetableDb.execute(u"insert into pn (cn, an, bn, kn, wkn) values (?, ?, ?, ?, '每周')"_s,
                        {cls, day, period, subject});
    tx.commit();
}

void masterTimetableScan()
{
    static QueryResult rows;
    rows = timetableDb.query(u"select cn, an, bn, kn from pn"_s);
}

void recheckReads()
{
    Transaction snapshot(timetableDb);
    timetableDb.query(u"select rowid, cn, an, bn, tn, rm, wk from pn"_s);
    timetableDb.query(u"select rm, bs from rm"_s);
}

void statisticsListReads()
{
    for (const QString& sql : {u"select * from tn order by id"_s, u"select * from an order by id"_s,
                               u"select * from bn order by id"_s, u"select * from cn order by id"_s,
                               u"select * from kn order by id"_s})
        timetableDb.query(sql);
}

void basicDataListReads()
{
    for (const char* table : {"tn", "kn", "cn", "gn", "jn", "rm", "an", "bn", "jt"})
        timetableDb.query(u"select * from %1 order by id"_s.arg(QLatin1StringView(table)));
}

int removeConflicts()
{
    int removed = 0;
    for (const ReportLesson& l : allLessons())
        if (retestLesson(l).any()) {
            timetableDb.execute(u"delete from pn where rowid = ?"_s, {l.rowid});
            ++removed;
        }
    timetableDb.execute(u"update pn set jd = 'y', jm = 'y'"_s);
    return removed;
}

GridCell findLessonCell(const FlexGrid* grid, bool empty)
{
    for (int r = 1; r < grid->rows(); ++r) {
        if (grid->text(r, 1).trimmed().isEmpty() || grid->text(r, 2) == grid->text(r, 1))
            continue;
        for (int c = 2; c < grid->cols(); ++c)
            if (grid->text(r, c).trimmed().isEmpty() == empty)
                return {r, c};
    }
    return {};
}

Busiest busiestOfSchool()
{
    Busiest b;
    b.cls = firstValueOf(u"select cn from pn group by cn order by count(*) desc, cn limit 1"_s);
    b.teacher = firstValueOf(u"select tn from pn where tn <> '无教师' group by tn order by count(*) desc, tn limit 1"_s);
    b.teacherId = firstValueOf(u"select id from tn where tn = ? order by id limit 1"_s, {b.teacher});
    b.place = firstValueOf(u"select rm from pn where rmn <> '' group by rm order by count(*) desc, rm limit 1"_s);
    b.unlockedClass = firstValueOf(u"select cn from pn where cn not in (select cn from pn where lk = 'y') "
                                   "group by cn order by count(*) desc, cn limit 1"_s);
    return b;
}
