/*
 * Lists, deletes, clears and adds the rows of fn, gkn and tn1 for the assignment window. The fill
 * functions pass one query and a column plan to fillGridFromQuery. The key readers take back from
 * such a filled grid the cells that the single-row deletes match on. The add functions check every
 * item before writing, then write all rows in one transaction.
 */
#include "conditions.h"

#include "common/grids.h"
#include "common/lookups.h"
#include "common/picklists.h"
#include "common/sharedstate.h"
#include "common/tablestatements.h"
#include "platform/guard.h"
#include "platform/grid.h"

using namespace Qt::StringLiterals;

namespace {
// Twips, for the title row and the record rows of every list.
constexpr int rowHeight = 300;

QString cellOf(const FlexGrid* grid, int row, int col)
{
    return grid->text(row, col);
}
} // namespace

void fillAssignmentListGrid(FlexGrid* grid)
{
    BusyCursor busy;
    fillGridFromQuery(grid, u"select * from fn order by id, cd, kd, rowid"_s, 4, FlexGrid::AlignLeftCenter,
                      rowHeight, rowHeight, u"id"_s, u"教师编号"_s, 1000, u"tn"_s, u"教师姓名"_s, 1000,
                      u"cn"_s, u"班级"_s, 2000, u"kn"_s, u"科目"_s, 2000, {}, {}, {}, {}, {}, {});
    // Only columns 0 and 1, teacher id and name, merge; class and subject cells stay one per row.
    grid->setMergeCells(FlexGrid::MergeRestrictColumns);
    grid->setMergeCol(0, true);
    grid->setMergeCol(1, true);
}

void fillFixedLessonGrid(FlexGrid* grid)
{
    BusyCursor busy;
    fillGridFromQuery(grid, u"select * from gkn order by id, cn, rowid"_s, 6, FlexGrid::AlignLeftCenter, rowHeight,
                      rowHeight, u"id"_s, u"班级编号"_s, 1000, u"cn"_s, u"班级"_s, 2000, u"an"_s, u"星期"_s, 1000,
                      u"bn"_s, u"节次"_s, 1000, u"kn"_s, u"科目"_s, 2000, u"tn"_s, u"任课教师"_s, 1000);
}

void fillTeacherUnavailableGrid(FlexGrid* grid, const TeacherGroup& group)
{
    BusyCursor busy;
    // The all-groups query has no placeholder and takes an empty parameter list. A named group
    // passes its name as the one bound value of the subquery on tn's jn.
    const QString query = group.all
        ? u"select * from tn1 order by id, an, bn, rowid"_s
        : u"select * from tn1 where tn in (select tn from tn where jn = ?) order by id, an, bn, rowid"_s;
    const QVariantList params = group.all ? QVariantList{} : QVariantList{group.name};
    fillGridFromQuery(grid, query, 5, FlexGrid::AlignLeftCenter, rowHeight, rowHeight, u"id"_s, u"教师编号"_s, 1000,
                      u"tn"_s, u"教师姓名"_s, 1000, u"an"_s, u"星期"_s, 1000, u"bn"_s, u"节次"_s, 1000, u"jt"_s,
                      u"不排原因"_s, 2000, {}, {}, {}, params);
}

FixedLessonKey fixedLessonKeyOfRow(const FlexGrid* grid, int row)
{
    // With the columns as filled above, cells 1 to 4 are class, day, period and subject; the id in
    // column 0 is not matched on.
    return {cellOf(grid, row, 1), cellOf(grid, row, 2), cellOf(grid, row, 3), cellOf(grid, row, 4)};
}

UnavailableKey unavailableKeyOfRow(const FlexGrid* grid, int row)
{
    // Cells 1 to 3 are teacher, day and period; the id and the reason are not matched on.
    return {cellOf(grid, row, 1), cellOf(grid, row, 2), cellOf(grid, row, 3)};
}

void deleteFixedLesson(const FixedLessonKey& key)
{
    deleteRowsWhereFourFields(u"gkn"_s, u"cn"_s, key.className, u"an"_s, key.day, u"bn"_s, key.period, u"kn"_s,
                              key.subject);
}

void deleteUnavailablePeriod(const UnavailableKey& key)
{
    deleteRowsWhereThreeFields(u"tn1"_s, u"tn"_s, key.teacher, u"an"_s, key.day, u"bn"_s, key.period);
}

void clearUnavailablePeriods()
{
    Transaction tx(timetableDb);
    deleteAllRows(u"tn1"_s);
    tx.commit();
}

void clearFixedLessons()
{
    Transaction tx(timetableDb);
    deleteAllRows(u"gkn"_s);
    tx.commit();
}

void clearAllAssignments()
{
    BusyCursor busy;
    Transaction tx(timetableDb);
    deleteAllRows(u"fn"_s);
    deleteAllRows(u"pn"_s);
    deleteAllRows(u"gkn"_s);
    tx.commit();
}

bool unavailablePeriodExists(const QString& teacher, const QString& day, const QString& period)
{
    sharedRecordset3 = timetableDb.query(
        u"select * from tn1 where tn = ? and an = ? and bn = ? order by rowid limit 1"_s, {teacher, day, period});
    return !sharedRecordset3.isEmpty();
}

TeacherItem teacherOfItem(const QString& itemText)
{
    // The first three characters are the id and the text from the seventh on is the name: "007
    // abc" gives id "007" and name "abc".
    return {itemText.left(3), itemText.mid(6)};
}

QString addUnavailablePeriods(const QList<TeacherItem>& teachers, const QString& day, const QString& period,
                              const QString& reason)
{
    // Every teacher is checked before anything is written, so a refusal leaves tn1 as it was. For
    // teachers A and B where only B has the period, B is named and A gets no row.
    for (const TeacherItem& t : teachers)
        if (unavailablePeriodExists(t.name, day, period))
            return t.name + u"  "_s + day + u"  "_s + period + u" 不排已设置。 "_s;
    Transaction tx(timetableDb);
    QList<QVariantList> rows;
    for (const TeacherItem& t : teachers)
        rows.append({t.id, t.name, day, period, reason});
    insertRows(u"tn1"_s, 5, rows);
    tx.commit();
    return {};
}

QString addFixedLessons(const QStringList& classes, const QString& day, const QString& period,
                        const QString& subject)
{
    for (const QString& cls : classes) {
        if (!assignmentExists(cls, subject))
            return cls + u" "_s + subject + u"没有教师分工 "_s;
        if (fixedLessonExists(cls, day, period, subject))
            return cls + u"  "_s + day + u"  "_s + period + u"  "_s + subject + u" 设置已存在"_s;
    }
    Transaction tx(timetableDb);
    QList<QVariantList> rows;
    for (const QString& cls : classes)
        rows.append({classIdByName(cls), cls, day, period, subject, findAssignedTeacher(cls, subject)});
    insertRows(u"gkn"_s, 6, rows);
    tx.commit();
    return {};
}
