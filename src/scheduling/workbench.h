#pragma once
#include "cells.h"
#include "engine/lessons.h"
#include "pages.h"
#include "pageslot.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <utility>

// What the scheduling window reads and decides: the slot a page cell stands
// for, the drops on the class and teacher pages, the lists of its tree and
// place box, and the lessons a double click leads to. Plain functions on
// timetableDb; the window shows what they return.

// The slot of the cell at row, col of a page laid out from page (row 1 on
// its rows, column 2 on its days); nothing for the header row, the half-day
// and period columns and any cell beyond the page.
std::optional<PageSlot> pageSlotAt(const PageSkeleton& page, int row, int col);
// True when the page has a column for the day and a row for the period.
bool pageShowsSlot(const PageSkeleton& page, const QString& day, const QString& period);
// "公共活动处不可排课" for a separator row and a public-activity period, "" for
// a slot that takes lessons.
QString slotRefusal(const PageSlot& slot);

// The cell a teacher page shows for the teacher's lessons of one slot, in the
// order teacherCellLessons gives them: text and red as the page writes them.
CellView teacherCellView(const QVector<PageLesson>& lessons);

// The outcome of a drop of one page cell on another.
struct CellDrop {
    bool moved = false;
    QString refusal; // the message when nothing moved for a reason to tell
    CellView source; // both cells afterwards, when moved
    CellView target;
};

// A class-page drop: nothing when both cells read alike, else the exchange
// of swapClassCells with its lock refusal.
CellDrop dropClassCell(const QString& className, const QString& sourceDay, const QString& sourcePeriod,
                       const QString& targetDay, const QString& targetPeriod);

// What a teacher-page drop may do with the teacher's lessons of the two
// slots: nothing when they read alike (the cell itself, two empty cells);
// "选择教师后向空白处调" when the source has none, "只能向空白处调" when the
// target has some; otherwise the move goes ahead (refusal "").
struct TeacherDropCheck {
    bool moves = false;
    QString refusal;
};
TeacherDropCheck checkTeacherDrop(const QVector<PageLesson>& source, const QVector<PageLesson>& target);

// A teacher-page drop: the check above on the teacher's lessons of both
// slots, then moveTeacherLessonChecked with its lock refusals; the cells are
// the teacher's afterwards.
CellDrop dropTeacherCell(const QString& teacher, const QString& sourceDay, const QString& sourcePeriod,
                         const QString& targetDay, const QString& targetPeriod);

// The entries of the window's tree, each list in table order (id, then
// stored order): class names, teachers as (id, name), place names. Teachers
// are read only when there are classes, and places only when there are
// teachers.
struct TreeEntries {
    QStringList classes;
    QVector<std::pair<QString, QString>> teachers;
    QStringList places;
};
TreeEntries readTreeEntries();

// The places a lesson can be held in: every named place, in table order.
QStringList namedPlaces();
// The capacity bs of the first place of that name; "" when there is none.
QString placeSeats(const QString& place);

// The teacher a double click on a class cell opens: the teacher of the
// slot's first lesson, one with a teacher conflict leading; nothing when the
// slot has no lesson or that lesson has no teacher ("无教师").
struct TeacherRef {
    QString name, id;
    bool operator==(const TeacherRef&) const = default;
};
std::optional<TeacherRef> teacherToOpen(const QString& className, const QString& day, const QString& period);
// The class a double click on a teacher cell opens: the class of the
// teacher's first lesson of the slot, as above; nothing when there is none.
std::optional<QString> classToOpen(const QString& teacher, const QString& day, const QString& period);
