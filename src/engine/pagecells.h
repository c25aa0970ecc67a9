#pragma once
#include "celltexts.h"
#include "lessons.h"
#include "pageskeleton.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// What the body cells of a class, teacher and place page show, from the
// page's skeleton and its lessons: the texts and colours a page is written
// with, and so what reads alike on it.

// What a body cell of the row shows before any lesson is written into it:
// a blank on a separator, the period's name on a public activity, nothing
// on a lesson period.
QString laidOutCellText(const PageRow& row);

// A body cell of a page that holds lessons.
struct PageCellView {
    PageCell cell;
    CellView view;
};

// The cells of a page that hold lessons, each once, in the order its first
// lesson comes; lessons in a slot the page does not show are left out. A
// class cell reads classCellText of its lessons; a teacher (place) cell
// appends each lesson's text to what the cell shows laid out. Red when a
// lesson of the cell carries a conflict flag (on a place page a place
// conflict as much as a teacher's).
QVector<PageCellView> classPageCells(const PageSkeleton& page, const QVector<PageLesson>& lessons);
QVector<PageCellView> teacherPageCells(const PageSkeleton& page, const QVector<PageLesson>& lessons);
QVector<PageCellView> placePageCells(const PageSkeleton& page, const QVector<PageLesson>& lessons);

// What every body cell of the page reads, at [row - 1][col - 2]: its text
// in cells where cells holds it, else its laid-out text.
QList<QStringList> pageCellTexts(const PageSkeleton& page, const QVector<PageCellView>& cells);

// The cell a teacher page shows for the teacher's lessons of one lesson
// period, in the order teacherCellLessons gives them.
CellView teacherCellView(const QVector<PageLesson>& lessons);
