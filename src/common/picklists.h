#pragma once
#include "namelists.h"
#include "platform/choice.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtCore/qnamespace.h>

class QComboBox;
class QListWidget;
class QListWidgetItem;

// Pick lists of the basic data. Each filler empties the list box or combo box,
// adds the fixed first items its switches ask for, then one item per row of
// its table in id order, read through sharedRecordset1. A combo box is left
// with no chosen item. A switch is on only when it is the text "t".

// The fixed first items a filler adds. Their texts may equal a real entry's
// ("删除", "所有教师"), so a chosen item is told apart by this marker, which
// the filler keeps in the item's PseudoItemRole data.
enum class PseudoItem { None = 0, Delete, AllTeachers, NoTeacher };
constexpr int PseudoItemRole = Qt::UserRole + 0x5e1;

PseudoItem pseudoItemAt(const QListWidget* box, int row);
PseudoItem pseudoItemAt(const QComboBox* box, int index);
// How many of the leading items are fixed items of the filler.
int pseudoItemCount(const QListWidget* box);
int pseudoItemCount(const QComboBox* box);

// True only for the text "t".
bool switchOn(const QVariant& value);


// The teachers fillTeacherList lists: all of them, or those of one group.
struct TeacherGroup {
    bool all = true;
    QString name;
};
// The group chosen in a combo filled by fillTeachingGroupList: every teacher
// when its fixed item "所有教师" is chosen, else the chosen (or typed) group;
// a real group named "所有教师" stays that group.
TeacherGroup chosenTeacherGroup(const QComboBox* groups);

// jt names, an empty name included.
void fillActivityList(QListWidget* box);
void fillActivityList(QComboBox* box);
// Named classes; every scope gives the same list ("0", "所有班级").
void fillClassList(QListWidget* box, const QVariant& scope);
void fillClassList(QComboBox* box, const QVariant& scope);
// "删除" first when withDelete is "t"; then the named subjects.
void fillSubjectList(QListWidget* box, const QVariant& withDelete);
void fillSubjectList(QComboBox* box, const QVariant& withDelete);
// Mode "t": every named period; otherwise the named lesson periods (g "否").
void fillPeriodList(QListWidget* box, const QVariant& mode);
void fillPeriodList(QComboBox* box, const QVariant& mode);
// Named days.
void fillDayList(QListWidget* box);
void fillDayList(QComboBox* box);
void fillDayCombo(QComboBox* box);
// "删除" when withDelete is "t", then "所有教师" when withAllTeachers is "t";
// then every jn name, an empty name included.
void fillTeachingGroupList(QListWidget* box, const QVariant& withDelete, const QVariant& withAllTeachers);
void fillTeachingGroupList(QComboBox* box, const QVariant& withDelete, const QVariant& withAllTeachers);
// "000   删除" and "000   无教师" when withPseudoTeachers is "t"; then the
// teachers as id, three blanks, name. group: the number 0 or the text
// "所有教师" for every teacher, otherwise the teachers whose jn is that text.
void fillTeacherList(QListWidget* box, const QVariant& withPseudoTeachers, const QVariant& group);
void fillTeacherList(QComboBox* box, const QVariant& withPseudoTeachers, const QVariant& group);
void fillTeacherList(QListWidget* box, const QVariant& withPseudoTeachers, const TeacherGroup& group);
void fillTeacherList(QComboBox* box, const QVariant& withPseudoTeachers, const TeacherGroup& group);

// The ticked items' texts as a quoted name list, in list order.
QString selectedItemsToSqlList(const QListWidget* box);
// Splits names at ","; for each part ticks the first item whose text is
// exactly that part. Nothing is unticked.
void selectListItemsFromCsv(QListWidget* box, const QString& names);
// The same for a stored quoted name list, read with namesFromSqlList.
void selectListItemsFromSqlList(QListWidget* box, const QString& quotedList);
