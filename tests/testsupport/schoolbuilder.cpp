/*
 * Writes test rows into a timetable database through one Database handle. Each row becomes a
 * single insert whose table and column names are checked with requireIdentifier and whose values
 * are bound as parameters. Name and id lookups go through the first row by id, then rowid. Placed
 * lessons resolve missing ids or names before their insert. Lessons given as text are parsed, and
 * their fixed week patterns are expanded by the lister set with weekLists, which must be set
 * first.
 */
#include "schoolbuilder.h"

using namespace Qt::StringLiterals;

namespace {
// The teacher name that lessonsFromText maps straight to the id 000 without a lookup.
const QString noTeacher = u"无教师"_s;
const QString noTeacherId = u"000"_s;

bool fixedPattern(const QString& weeks)
{
    return weeks == u"每周"_s || weeks == u"单周"_s || weeks == u"双周"_s;
}
} // namespace

QString SchoolBuilder::idOf(const QString& table, const QString& nameColumn, const QString& name)
{
    // The first match by id, then rowid; an empty string when no row has that name.
    const QueryResult r = db_.query(u"select id from %1 where %2 = ? order by id, rowid limit 1"_s.arg(
                                        Database::requireIdentifier(table), Database::requireIdentifier(nameColumn)),
                                    {name});
    return r.isEmpty() ? QString() : r.text(0, 0);
}

QString SchoolBuilder::nameOf(const QString& table, const QString& nameColumn, const QString& id)
{
    // An empty string when no row has that id.
    const QueryResult r = db_.query(u"select %2 from %1 where id = ? order by rowid limit 1"_s.arg(
                                        Database::requireIdentifier(table), Database::requireIdentifier(nameColumn)),
                                    {id});
    return r.isEmpty() ? QString() : r.text(0, 0);
}

SchoolBuilder& SchoolBuilder::rows(const QString& table, const QStringList& columns,
                                   const QList<QStringList>& values)
{
    QStringList marks;
    // Every column is checked before any SQL is built; one placeholder per column.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        Database::requireIdentifier(columns.at(i));
        marks << u"?"_s;
    }
    const QString sql = u"insert into %1 (%2) values (%3)"_s.arg(Database::requireIdentifier(table),
                                                                 columns.join(u", "_s), marks.join(u", "_s));
    for (const QStringList& row : values) {
        // Only checked in debug builds; every value is bound as a string.
        Q_ASSERT(row.size() == columns.size());
        QVariantList params;
        for (const QString& v : row)
            params << v;
        db_.execute(sql, params);
    }
    return *this;
}

SchoolBuilder& SchoolBuilder::numbered(const QString& table, const QString& nameColumn, const QStringList& names)
{
    QList<QStringList> values;
    // Ids are 1-based and padded to three digits: the third name gets "003". rightJustified does
    // not truncate, so a thousandth name gets "1000".
    for (qsizetype i = 0; i < names.size(); ++i)
        values << QStringList{QString::number(i + 1).rightJustified(3, u'0'), names.at(i)};
    return rows(table, {u"id"_s, nameColumn}, values);
}

SchoolBuilder& SchoolBuilder::teachers(const QStringList& names) { return numbered(u"tn"_s, u"tn"_s, names); }
SchoolBuilder& SchoolBuilder::classes(const QStringList& names) { return numbered(u"cn"_s, u"cn"_s, names); }
SchoolBuilder& SchoolBuilder::subjects(const QStringList& names) { return numbered(u"kn"_s, u"kn"_s, names); }

SchoolBuilder& SchoolBuilder::teacher(const QString& id, const QString& name, const QString& group,
                                      const QString& grade)
{
    return rows(u"tn"_s, {u"id"_s, u"tn"_s, u"jn"_s, u"gn"_s}, {{id, name, group, grade}});
}

SchoolBuilder& SchoolBuilder::schoolClass(const QString& id, const QString& name)
{
    return rows(u"cn"_s, {u"id"_s, u"cn"_s}, {{id, name}});
}

SchoolBuilder& SchoolBuilder::subject(const QString& id, const QString& name)
{
    return rows(u"kn"_s, {u"id"_s, u"kn"_s}, {{id, name}});
}

SchoolBuilder& SchoolBuilder::place(const QString& id, const QString& name, int capacity)
{
    return rows(u"rm"_s, {u"id"_s, u"rm"_s, u"bs"_s}, {{id, name, QString::number(capacity)}});
}

SchoolBuilder& SchoolBuilder::day(const QString& id, const QString& name)
{
    return rows(u"an"_s, {u"id"_s, u"an"_s}, {{id, name}});
}

SchoolBuilder& SchoolBuilder::period(const QString& id, const QString& name)
{
    return rows(u"bn"_s, {u"id"_s, u"bn"_s}, {{id, name}});
}

SchoolBuilder& SchoolBuilder::renamePeriod(const QString& id, const QString& name)
{
    db_.execute(u"update bn set bn = ? where id = ?"_s, {name, id});
    return *this;
}

SchoolBuilder& SchoolBuilder::eveningPeriod(const QString& id, const QString& name)
{
    // Only the name and id are bound; the other columns get fixed literals.
    db_.execute(u"update bn set bn = ?, g = '否', ap = '晚上', n1 = '2' where id = ?"_s, {name, id});
    return *this;
}

SchoolBuilder& SchoolBuilder::renameDay(const QString& id, const QString& name)
{
    db_.execute(u"update an set an = ? where id = ?"_s, {name, id});
    return *this;
}

SchoolBuilder& SchoolBuilder::clear(const QStringList& tables)
{
    // Deletes every row, table by table in the order given.
    for (const QString& table : tables)
        db_.execute(u"delete from "_s + Database::requireIdentifier(table));
    return *this;
}

SchoolBuilder& SchoolBuilder::assignment(const QString& cls, const QString& subject, const QString& teacher,
                                         const QString& teacherId, const QString& subjectId, const QString& classId)
{
    return rows(u"fn"_s, {u"cn"_s, u"kn"_s, u"tn"_s, u"id"_s, u"kd"_s, u"cd"_s},
                {{cls, subject, teacher, teacherId, subjectId, classId}});
}

SchoolBuilder& SchoolBuilder::fixedLesson(const QString& id, const QString& cls, const QString& day,
                                          const QString& period, const QString& subject, const QString& teacher)
{
    return rows(u"gkn"_s, {u"id"_s, u"cn"_s, u"an"_s, u"bn"_s, u"kn"_s, u"tn"_s},
                {{id, cls, day, period, subject, teacher}});
}

SchoolBuilder& SchoolBuilder::unavailable(const QString& id, const QString& teacher, const QString& day,
                                          const QString& period, const QString& activity)
{
    return rows(u"tn1"_s, {u"id"_s, u"tn"_s, u"an"_s, u"bn"_s, u"jt"_s}, {{id, teacher, day, period, activity}});
}

SchoolBuilder& SchoolBuilder::lesson(const PlacedLesson& l)
{
    // An unset id is looked up by name and stays "" if no row matches; a set id is used as given,
    // even "".
    const QString dayId = l.dayId ? *l.dayId : idOf(u"an"_s, u"an"_s, l.day);
    const QString periodId = l.periodId ? *l.periodId : idOf(u"bn"_s, u"bn"_s, l.period);
    // With the flag set, the name comes from the id row and the given name is ignored.
    const QString dayName = l.dayNameFromId ? nameOf(u"an"_s, u"an"_s, dayId) : l.day;
    const QString periodName = l.periodNameFromId ? nameOf(u"bn"_s, u"bn"_s, periodId) : l.period;
    QString teacherId;
    if (l.teacherId) {
        teacherId = *l.teacherId;
    } else {
        teacherId = idOf(u"tn"_s, u"tn"_s, l.teacher);
        // Only this path falls back to 000; lessonsFromText always sets teacherId, so an unknown
        // name there gets "".
        if (teacherId.isEmpty())
            teacherId = noTeacherId;
    }
    // The column list and the value list must stay in the same order.
    return rows(u"pn"_s,
                {u"cn"_s, u"ad"_s, u"an"_s, u"bd"_s, u"bn"_s, u"kn"_s, u"tn"_s, u"id"_s, u"jd"_s, u"rm"_s, u"jm"_s,
                 u"lk"_s, u"wkn"_s, u"wk"_s, u"rmn"_s, u"zk"_s},
                {{l.cls, dayId, dayName, periodId, periodName, l.subject, l.teacher, teacherId, l.teacherFlag, l.place,
                  l.placeFlag, l.lock, l.pattern, l.weeks, l.shown, l.combined}});
}

SchoolBuilder& SchoolBuilder::lessons(const QList<PlacedLesson>& lessons)
{
    for (const PlacedLesson& l : lessons)
        lesson(l);
    return *this;
}

SchoolBuilder& SchoolBuilder::weekLists(WeekLister lister)
{
    weekLister_ = std::move(lister);
    return *this;
}

SchoolBuilder& SchoolBuilder::lessonsFromText(const QStringList& rows)
{
    for (const QString& row : rows) {
        QStringList v = row.split(u'|');
        // Whether a shown field was written is decided before padding; an empty ninth field still
        // counts as given.
        const bool shownGiven = v.size() > 9;
        // Padding to ten fields lets rows of seven fields read lock, pattern and shown as "".
        while (v.size() < 10)
            v << QString();
        // Field order: 0 class, 1 day, 2 period, 3 subject, 4 teacher, 5 place key, 6 weeks, 7
        // lock, 8 pattern, 9 shown.
        PlacedLesson l{.cls = v.at(0), .day = v.at(1), .period = v.at(2), .subject = v.at(3), .teacher = v.at(4),
                       .place = v.at(5), .pattern = v.at(8), .weeks = v.at(6), .lock = v.at(7)};
        // For "C1|Mon|P1|Math|T1|C1|单周", the pattern becomes 单周 and the weeks become the lister's
        // list for 单周. Shown is "" because the place key equals the class.
        if (fixedPattern(l.weeks)) {
            Q_ASSERT(weekLister_);
            // A pattern given in field 8 is kept while the weeks are still expanded.
            if (l.pattern.isEmpty())
                l.pattern = l.weeks;
            l.weeks = weekLister_(l.weeks);
        }
        // Weeks that are a list of their own, with no pattern given, get 特定.
        if (l.pattern.isEmpty())
            l.pattern = u"特定"_s;
        l.shown = shownGiven ? v.at(9) : l.place == l.cls ? QString() : l.place;
        // The id is always set here, so lesson() does not look it up again or fall back to 000.
        l.teacherId = l.teacher == noTeacher ? noTeacherId : idOf(u"tn"_s, u"tn"_s, l.teacher);
        lesson(l);
    }
    return *this;
}
