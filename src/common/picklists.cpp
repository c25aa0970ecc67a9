/*
 * Fills list boxes and combo boxes with names from the basic-data tables of timetableDb and reads
 * back which items are fixed pseudo items. Each public filler wraps its widget in PickList and
 * passes a query, the fixed items and a text function to fill. fill clears the widget, adds the
 * fixed items with their marker in PseudoItemRole, adds one item per query row and leaves a combo
 * with no current item. pseudoItemAt and pseudoItemCount read the markers back, and
 * chosenTeacherGroup turns a chosen group item into a TeacherGroup. The tick helpers convert
 * between ticked items and quoted name lists.
 */
#include "picklists.h"
#include "sharedstate.h"

#include "platform/database.h"
#include "platform/textcompare.h"

#include <QComboBox>
#include <QListWidget>

#include <functional>
#include <utility>

namespace {

// A list box or a combo box, seen only as something to empty and append to.
class PickList {
public:
    // Exactly one of list_ and combo_ is set and the other stays nullptr; clear, add and finish
    // choose the widget by that.
    explicit PickList(QListWidget* list) : list_(list) { Q_ASSERT(list); }
    explicit PickList(QComboBox* combo) : combo_(combo) { Q_ASSERT(combo); }

    void clear()
    {
        if (list_)
            list_->clear();
        else
            combo_->clear();
    }
    void add(const QString& text, PseudoItem kind)
    {
        // Real entries get no role data at all, so markerOf later reads an invalid QVariant and
        // returns None.
        const QVariant marker = kind == PseudoItem::None ? QVariant() : QVariant(int(kind));
        if (list_) {
            auto* item = new QListWidgetItem(text);
            if (marker.isValid())
                item->setData(PseudoItemRole, marker);
            list_->addItem(item);
        } else {
            // setItemData needs the index, which right after addItem is count() - 1, the new last
            // item.
            combo_->addItem(text);
            if (marker.isValid())
                combo_->setItemData(combo_->count() - 1, marker, PseudoItemRole);
        }
    }
    // A combo box adopts its first item as current; a freshly filled pick
    // list has nothing chosen until the user or the caller chooses.
    void finish()
    {
        if (combo_)
            combo_->setCurrentIndex(-1);
    }

private:
    QListWidget* list_ = nullptr;
    QComboBox* combo_ = nullptr;
};

using FixedItems = QList<std::pair<QString, PseudoItem>>;
using ItemText = std::function<QString(const QueryResult& rows, int row)>;

// Fixed items always come before the query rows, which is what pseudoItemCount relies on when it
// counts from the top. The query result stays in sharedRecordset1 after the call.
void fill(PickList box, const FixedItems& fixed, const QString& sql, const QVariantList& params, const ItemText& text)
{
    box.clear();
    for (const auto& [t, kind] : fixed)
        box.add(t, kind);
    sharedRecordset1 = timetableDb.query(sql, params);
    const QueryResult rows = sharedRecordset1;
    for (int r = 0; r < rows.rowCount(); ++r)
        box.add(text(rows, r), PseudoItem::None);
    box.finish();
}

ItemText column(const QString& name)
{
    // The name is captured by value, so the function still works after the caller's string is
    // gone.
    return [name](const QueryResult& rows, int r) { return rows.text(r, name); };
}

void fillActivity(PickList box)
{
    // jt has no name filter, so a row with an empty name becomes an empty item.
    fill(box, {}, QStringLiteral("select * from jt order by id, rowid"), {}, column(QStringLiteral("jt")));
}

void fillClasses(PickList box)
{
    fill(box, {}, QStringLiteral("select * from cn where cn <> '' order by id, rowid"), {}, column(QStringLiteral("cn")));
}

void fillSubjects(PickList box, const QVariant& withDelete)
{
    FixedItems fixed;
    if (switchOn(withDelete))
        fixed << std::pair{QStringLiteral("删除"), PseudoItem::Delete};
    fill(box, fixed, QStringLiteral("select * from kn where kn <> '' order by id, rowid"), {}, column(QStringLiteral("kn")));
}

void fillPeriods(PickList box, const QVariant& mode)
{
    const QString sql = switchOn(mode)
                            ? QStringLiteral("select * from bn where bn <> '' order by id, rowid")
                            : QStringLiteral("select * from bn where bn <> '' and g = '否' order by id, rowid");
    fill(box, {}, sql, {}, column(QStringLiteral("bn")));
}

void fillDays(PickList box)
{
    fill(box, {}, QStringLiteral("select * from an where an <> '' order by id, rowid"), {}, column(QStringLiteral("an")));
}

void fillGroups(PickList box, const QVariant& withDelete, const QVariant& withAllTeachers)
{
    FixedItems fixed;
    if (switchOn(withDelete))
        fixed << std::pair{QStringLiteral("删除"), PseudoItem::Delete};
    if (switchOn(withAllTeachers))
        fixed << std::pair{QStringLiteral("所有教师"), PseudoItem::AllTeachers};
    fill(box, fixed, QStringLiteral("select * from jn order by id, rowid"), {}, column(QStringLiteral("jn")));
}

TeacherGroup groupOf(const QVariant& group)
{
    // A non-text value that converts to the number 0, such as 0 or 0.0, means every teacher; the
    // text "0" passes on as a group named "0".
    if (group.typeId() != QMetaType::QString && group.canConvert<double>() && group.toDouble() == 0.0)
        return {};
    const QString name = group.toString();
    if (name == QStringLiteral("所有教师"))
        return {};
    return {false, name};
}

void fillTeachers(PickList box, const QVariant& withPseudoTeachers, const TeacherGroup& group)
{
    FixedItems fixed;
    if (switchOn(withPseudoTeachers))
        fixed << std::pair{QStringLiteral("000   删除"), PseudoItem::Delete}
              << std::pair{QStringLiteral("000   无教师"), PseudoItem::NoTeacher};
    const ItemText teacher = [](const QueryResult& rows, int r) {
        // A teacher with id "007" and name X becomes "007   X".
        return rows.text(r, QStringLiteral("id")) + QStringLiteral("   ") + rows.text(r, QStringLiteral("tn"));
    };
    if (group.all)
        fill(box, fixed, QStringLiteral("select * from tn order by id, rowid"), {}, teacher);
    else
        fill(box, fixed, QStringLiteral("select * from tn where jn = ? collate nocase order by id, rowid"),
             {group.name}, teacher);
}

PseudoItem markerOf(const QVariant& data)
{
    const int v = data.isValid() ? data.toInt() : 0;
    // Only the values of Delete through NoTeacher count as markers; any other value reads as None.
    return v >= int(PseudoItem::Delete) && v <= int(PseudoItem::NoTeacher) ? PseudoItem(v) : PseudoItem::None;
}

} // namespace

PseudoItem pseudoItemAt(const QListWidget* box, int row)
{
    const QListWidgetItem* item = box ? box->item(row) : nullptr;
    return item ? markerOf(item->data(PseudoItemRole)) : PseudoItem::None;
}

PseudoItem pseudoItemAt(const QComboBox* box, int index)
{
    if (!box || index < 0 || index >= box->count())
        return PseudoItem::None;
    return markerOf(box->itemData(index, PseudoItemRole));
}

int pseudoItemCount(const QListWidget* box)
{
    int n = 0;
    // Counts marked items from the top and stops at the first real item; a teacher list filled
    // with pseudo teachers gives 2.
    while (box && n < box->count() && pseudoItemAt(box, n) != PseudoItem::None)
        ++n;
    return n;
}

int pseudoItemCount(const QComboBox* box)
{
    int n = 0;
    while (box && n < box->count() && pseudoItemAt(box, n) != PseudoItem::None)
        ++n;
    return n;
}

bool switchOn(const QVariant& value)
{
    // Only a QString "t" or a QChar 't' is on; "T", "true", 1 or an invalid value is off.
    return value.typeId() == QMetaType::QString ? value.toString() == QStringLiteral("t")
                                                 : value.typeId() == QMetaType::QChar && value.toChar() == u't';
}

TeacherGroup chosenTeacherGroup(const QComboBox* groups)
{
    // The test is by marker, not by text, so a real group named "所有教师" stays that group.
    if (pseudoItemAt(groups, chosenIndex(groups)) == PseudoItem::AllTeachers)
        return {};
    // A null combo gives a group with an empty name.
    return {false, groups ? groups->currentText() : QString()};
}

void fillActivityList(QListWidget* box) { fillActivity(PickList(box)); }
void fillActivityList(QComboBox* box) { fillActivity(PickList(box)); }
// The scope is ignored; every call lists the same classes.
void fillClassList(QListWidget* box, const QVariant&) { fillClasses(PickList(box)); }
void fillClassList(QComboBox* box, const QVariant&) { fillClasses(PickList(box)); }
void fillSubjectList(QListWidget* box, const QVariant& withDelete) { fillSubjects(PickList(box), withDelete); }
void fillSubjectList(QComboBox* box, const QVariant& withDelete) { fillSubjects(PickList(box), withDelete); }
void fillPeriodList(QListWidget* box, const QVariant& mode) { fillPeriods(PickList(box), mode); }
void fillPeriodList(QComboBox* box, const QVariant& mode) { fillPeriods(PickList(box), mode); }
void fillDayList(QListWidget* box) { fillDays(PickList(box)); }
void fillDayList(QComboBox* box) { fillDays(PickList(box)); }
void fillDayCombo(QComboBox* box) { fillDays(PickList(box)); }

void fillTeachingGroupList(QListWidget* box, const QVariant& withDelete, const QVariant& withAllTeachers)
{
    fillGroups(PickList(box), withDelete, withAllTeachers);
}

void fillTeachingGroupList(QComboBox* box, const QVariant& withDelete, const QVariant& withAllTeachers)
{
    fillGroups(PickList(box), withDelete, withAllTeachers);
}

void fillTeacherList(QListWidget* box, const QVariant& withPseudoTeachers, const QVariant& group)
{
    fillTeachers(PickList(box), withPseudoTeachers, groupOf(group));
}

void fillTeacherList(QComboBox* box, const QVariant& withPseudoTeachers, const QVariant& group)
{
    fillTeachers(PickList(box), withPseudoTeachers, groupOf(group));
}

void fillTeacherList(QListWidget* box, const QVariant& withPseudoTeachers, const TeacherGroup& group)
{
    fillTeachers(PickList(box), withPseudoTeachers, group);
}

void fillTeacherList(QComboBox* box, const QVariant& withPseudoTeachers, const TeacherGroup& group)
{
    fillTeachers(PickList(box), withPseudoTeachers, group);
}

QString selectedItemsToSqlList(const QListWidget* box)
{
    QStringList names;
    // Only ticked items are taken, in list order; with none ticked the result is the quoted list
    // of no name.
    for (int i = 0; box && i < box->count(); ++i)
        if (isTicked(box->item(i)))
            names << box->item(i)->text();
    return sqlListFromNames(names);
}

namespace {
// For each name only the first item with exactly that text is ticked, so later duplicates stay
// unticked; a name without an item is skipped, and nothing is unticked.
void tickFirstOfEach(QListWidget* box, const QStringList& names)
{
    for (const QString& name : names) {
        for (int i = 0; i < box->count(); ++i) {
            if (box->item(i)->text() == name) {
                setTicked(box->item(i), true);
                break;
            }
        }
    }
}
} // namespace

void selectListItemsFromCsv(QListWidget* box, const QString& names)
{
    if (!box || names.isEmpty())
        return;
    // The split has no quoting: "a,b" ticks a and b, and a name that holds a comma arrives as two
    // parts.
    tickFirstOfEach(box, names.split(u','));
}

void selectListItemsFromSqlList(QListWidget* box, const QString& quotedList)
{
    if (!box)
        return;
    // namesFromSqlList keeps a name holding ' or , whole, unlike the plain split above.
    tickFirstOfEach(box, namesFromSqlList(quotedList));
}
