/*
 * Shows and changes teachers' groups in table tn: the grid is filled from tn in id order with
 * columns id, tn and jn, and a teacher's jn is set by looking the row up on its tn name.
 */
#include "teachergrouping.h"

#include "common/grids.h"
#include "common/tablestatements.h"
#include "platform/grid.h"

using namespace Qt::StringLiterals;

void fillTeacherGroupGrid(FlexGrid* grid)
{
    fillGridFromQuery(grid, u"select *  from tn order by id, rowid"_s, 3, FlexGrid::AlignLeftCenter, 300, 300,
                      u"id"_s, u"教师编号"_s, 1000, u"tn"_s, u"教师姓名"_s, 1200, u"jn"_s, u"教研组"_s, 1300,
                      {}, {}, {}, {}, {}, {}, {}, {}, {});
}

void setTeacherGroup(const QString& teacherName, const QString& group)
{
    setFieldByKey(u"tn"_s, u"tn"_s, teacherName, u"jn"_s, group);
}
