/*
 * Writes and removes lessons of pn, and builds the cell view the class page shows after a change.
 * placeSubject checks the period, the teacher assignment and the week pattern, then calls
 * placeLesson. placeLesson refuses when weeks overlap within the cell; otherwise it inserts a row
 * whose teacher and place flags come from tests against the lessons already placed. Most writers
 * run inside a Transaction, and the refusal paths commit it too.
 */
#include "lessons.h"
#include "celltexts.h"
#include "conflicts.h"
#include "statements.h"
#include "weeks.h"

#include "common/lookups.h"
#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/textcompare.h"

using namespace Qt::StringLiterals;

namespace {

QString flagOf(int conflict)
{
    // Any answer other than -1 is stored as "y".
    return conflict == -1 ? u"n"_s : u"y"_s;
}

} // namespace

void insertLessonRow(const LessonRow& r)
{
    timetableDb.execute(u"insert into pn (cn, ad, an, bd, bn, kn, tn, id, jd, rm, jm, lk, wkn, wk, rmn, zk) "
                        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                        {r.cn, r.ad, r.an, r.bd, r.bn, r.kn, r.tn, r.id, r.jd, r.rm, r.jm, r.lk, r.wkn, r.wk, r.rmn,
                         r.zk});
}

CellView classCellView(const QString& className, const QString& day, const QString& period)
{
    const QVector<PageLesson> lessons = classCellLessons(className, day, period);
    return {classCellText(lessons), anyLessonHasConflict(lessons)};
}

QString assignmentZk(const QString& className, const QString& subjectName)
{
    sharedRecordset3 = timetableDb.query(lessonSql::assignmentZk,
                                         {className, subjectName});
    return sharedRecordset3.isEmpty() ? QString() : sharedRecordset3.text(0, 0);
}

QString publicPeriodRefusal(const QString& periodName)
{
    const QString refusal = u"公共活动处不可排课"_s;
    // A period name of a single blank is refused without a query.
    if (periodName == u" "_s)
        return refusal;
    sharedRecordset3 = timetableDb.query(
        lessonSql::periodNature, {periodName});
    // Only the first row of the nature query counts, and only the exact text "是" refuses.
    if (!sharedRecordset3.isEmpty() && sharedRecordset3.text(0, 0) == u"是"_s)
        return refusal;
    return QString();
}

Placement placeLesson(const QString& className, const QString& day, const QString& period, const QString& subject,
                      const QString& weekPattern, const QString& weeks, const QString& placeKey,
                      const QString& placeShown, const QString& zk)
{
    Transaction tx(timetableDb);
    sharedRecordset4 = timetableDb.query(
        lessonSql::cellLessons, {className, day, period});
    const QueryResult cell = sharedRecordset4;
    for (int r = 0; r < cell.rowCount(); ++r) {
        // Columns 0 and 1 give the existing lesson's subject and week pattern for the message. The
        // first overlapping row refuses, and no row is written.
        if (weeksOverlap(weeks, cell.text(r, 2)) == -1) {
            tx.commit();
            return {false,
                    subject + u' ' + weekPattern + u"和"_s + cell.text(r, 0) + u' ' + cell.text(r, 1) +
                        u"开课时间冲突，如替换先删除。"_s,
                    classCellView(className, day, period), true};
        }
    }

    LessonRow row;
    row.cn = className;
    row.ad = dayIdByName(day);
    row.an = day;
    row.bd = periodIdByName(period);
    row.bn = period;
    row.kn = subject;
    row.tn = findAssignedTeacher(className, subject);
    row.id = teacherIdByName(row.tn);
    // Both tests run before the insert, so the new lesson is not among the rows they read, as the
    // conflict tests require.
    row.jm = flagOf(placeConflict(row.tn, placeKey, day, period, weeks));
    row.jd = flagOf(teacherConflict(row.tn, day, period, weeks, placeKey));
    row.rm = placeKey;
    row.wkn = weekPattern;
    row.wk = weeks;
    row.rmn = placeShown;
    row.zk = zk;
    insertLessonRow(row);
    Placement placed{true, QString(), classCellView(className, day, period), true};
    tx.commit();
    return placed;
}

Placement placeSubject(const QString& className, const QString& day, const QString& period, const QString& subject,
                       QString& weekPattern, const QString& specificText, const QString& placeChoice)
{
    // One transaction: the week staging, the assignment copy and the lesson
    // are written together or not at all.
    Transaction tx(timetableDb);
    // A refusal commits and then reads the cell, so the page shows the cell as it stands.
    const auto refuse = [&](const QString& message) {
        tx.commit();
        return Placement{false, message, classCellView(className, day, period), false};
    };
    if (const QString r = publicPeriodRefusal(period); !r.isEmpty())
        return refuse(r);
    if (assignmentExists(className, subject) != -1)
        return refuse(className + u"  "_s + subject + u"  没有教师任教"_s);
    const WeekList weeks = weekListFromPattern(weekPattern, specificText);
    if (weeks.weeks.isEmpty())
        return refuse(weeks.refusal);
    const QString zk = assignmentZk(className, subject);
    // With 默认, the class name serves as the place key and the place shown is empty. The place test
    // then finds no capacity unless an rm row bears that name.
    const bool ownRoom = placeChoice == u"默认"_s;
    const Placement p = placeLesson(className, day, period, subject, weekPattern, weeks.weeks,
                                    ownRoom ? className : placeChoice, ownRoom ? QString() : placeChoice, zk);
    tx.commit();
    return p;
}

CellView deleteCellLessons(const QString& className, const QString& day, const QString& period)
{
    timetableDb.execute(lessonSql::deleteCell, {className, day, period});
    // No Transaction of its own here; the view returned is empty, as the cell has no lessons left.
    return CellView{};
}

void deleteClassLessons(const QString& className)
{
    Transaction tx(timetableDb);
    timetableDb.execute(lessonSql::deleteClass, {className});
    tx.commit();
}

void setClassLock(const QString& className, bool locked)
{
    Transaction tx(timetableDb);
    timetableDb.execute(lessonSql::lockClass, {locked ? u"y"_s : u"n"_s, className});
    tx.commit();
}

void setTeacherLock(const QString& teacher, bool locked)
{
    Transaction tx(timetableDb);
    timetableDb.execute(lessonSql::lockTeacher, {locked ? u"y"_s : u"n"_s, teacher});
    tx.commit();
}
