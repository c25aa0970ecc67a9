#pragma once
#include "engine/celltexts.h"

#include <QString>
#include <QVector>

class FlexGrid;

// The lesson cells of the class, teacher and place pages on their grids:
// where a slot stands, its text and its red.

// Where a day and a period stand on a page grid: the first column from 1
// whose row-0 text is the day, the first row from 1 whose column-1 text is
// the period; 0 when none is.
int findDayColumn(const FlexGrid* grid, const QString& dayName);
int findPeriodRow(const FlexGrid* grid, const QString& periodName);

// Rewrites the class cell of that day and period from all lessons of the
// class there: text, and red when any of them has a conflict flag. Nothing
// when the page does not show the day or the period.
void writeClassCell(FlexGrid* grid, const QString& className, const QString& dayName, const QString& periodName);
// Append one lesson to a teacher (place) cell and colour it: red when any
// lesson of the teacher (place) in that slot has a conflict flag.
void addTeacherLessonToCell(FlexGrid* grid, const QString& teacherName, const QString& className,
                            const QString& dayName, const QString& periodName, const QString& subject,
                            const QString& weekPattern, const QString& placeShown);
void addPlaceLessonToCell(FlexGrid* grid, const QString& placeKey, const QString& className, const QString& dayName,
                          const QString& periodName, const QString& subject, const QString& weekPattern);

// Writes the lessons of a freshly laid-out page into its cells, each cell
// once, with the same texts and colours as the writers above.
void fillClassCells(FlexGrid* grid, const QVector<PageLesson>& lessons);
void fillTeacherCells(FlexGrid* grid, const QVector<PageLesson>& lessons);
void fillPlaceCells(FlexGrid* grid, const QVector<PageLesson>& lessons);
