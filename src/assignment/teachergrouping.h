#pragma once
#include <QString>

class FlexGrid;

// Fills the teacher grid of the grouping tab: id, name and group of every
// teacher in id order below a title row.
void fillTeacherGroupGrid(FlexGrid* grid);

// Puts the teacher of that name into a group (tn.jn); an empty group takes
// the teacher out of any.
void setTeacherGroup(const QString& teacherName, const QString& group);
