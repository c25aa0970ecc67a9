/*
 * Copies one class's lessons into another through the tables area and cp. storeCopyArea saves the
 * source class (bq 'b') and the chosen slots (bq 'q') as "day*period" texts. preparePaste checks
 * the target and the source, then fills cp with the source's lessons of those slots. After
 * pasteQuestion is answered, pasteIntoClass empties the target's slots and pasteCopyArea rewrites
 * cp for the target and moves it into pn. pasteIntoClass therefore relies on cp as preparePaste
 * left it.
 */
#include "paste.h"
#include "conflicts.h"

#include "common/lookups.h"
#include "common/sharedstate.h"
#include "common/tablestatements.h"
#include "platform/database.h"

using namespace Qt::StringLiterals;

namespace {
const QString slotSeparator = u"*"_s;

// True when the class has a lesson whose teacher or place flag says conflict.
bool hasFlaggedLesson(const QString& className)
{
    // A flag of 'n' marks a conflict; limit 1 stops each scan at the first such lesson.
    return !timetableDb.query(u"select 1 from pn where cn = ? and jd = 'n' limit 1"_s, {className}).isEmpty()
        || !timetableDb.query(u"select 1 from pn where cn = ? and jm = 'n' limit 1"_s, {className}).isEmpty();
}

QString conflictRefusal()
{
    return u"有课冲突 该班不能作为复制班级！ "_s;
}

// Day and period of a stored slot, split at its first "*".
std::pair<QString, QString> splitSlot(const QString& slot)
{
    // Only the first "*" splits: "A*B*C" gives ("A", "B*C"), and a text without one gives an empty
    // period.
    const qsizetype star = slot.indexOf(slotSeparator);
    if (star < 0)
        return {slot, QString()};
    return {slot.left(star), slot.mid(star + 1)};
}

QString missingTeacher(const QString& className, const QString& subject)
{
    return className + subject + u"没有教师任教。"_s;
}
} // namespace

QStringList copyAreaSlots()
{
    const QueryResult days = timetableDb.query(u"select an from an where an <> '' order by id, rowid"_s);
    // Only lesson periods (g = '否') are offered, so public-activity periods never enter a copy
    // area.
    const QueryResult periods =
        timetableDb.query(u"select bn from bn where g = '否' and bn <> '' order by id, rowid"_s);
    QStringList slotNames;
    for (int d = 0; d < days.rowCount(); ++d)
        for (int p = 0; p < periods.rowCount(); ++p)
            slotNames << days.text(d, 0) + slotSeparator + periods.text(p, 0);
    return slotNames;
}

CopyArea storedCopyArea()
{
    CopyArea area;
    // Only the earliest 'b' row counts as the source class.
    const QueryResult source = timetableDb.query(u"select anbn from area where bq = 'b' order by rowid limit 1"_s);
    area.hasSource = !source.isEmpty();
    if (area.hasSource)
        area.sourceClass = source.text(0, 0);
    const QueryResult slotNames = timetableDb.query(u"select anbn from area where bq = 'q' order by rowid"_s);
    for (int r = 0; r < slotNames.rowCount(); ++r)
        area.slotNames << slotNames.text(r, 0);
    return area;
}

QString storeCopyArea(const QString& sourceClass, const QStringList& slotNames)
{
    if (sourceClass.isEmpty())
        return u"选择复制班级 "_s;
    // Refusals come in this order: no source, a flagged source, then no slots.
    if (hasFlaggedLesson(sourceClass))
        return conflictRefusal();
    if (slotNames.isEmpty())
        return u"选择节次."_s;

    // Both deletes and inserts share one transaction, so a thrown error leaves the stored area as
    // it was.
    Transaction transaction(timetableDb);
    deleteRowsWhereField(u"area"_s, u"bq"_s, u"b"_s);
    insertRowValues(u"area"_s, 2, u"b"_s, sourceClass);
    deleteRowsWhereField(u"area"_s, u"bq"_s, u"q"_s);
    for (const QString& slot : slotNames)
        insertRowValues(u"area"_s, 2, u"q"_s, slot);
    transaction.commit();
    return u"复制成功,您可以到相同类型的班级粘贴"_s;
}

PastePreparation preparePaste(const QString& targetClass)
{
    const CopyArea area = storedCopyArea();
    if (!area.hasSource)
        return {u"设置复制区域中的复制班级"_s, QString()};
    const QString source = area.sourceClass;
    if (targetClass.isEmpty())
        return {u"选择要粘贴排课的班级"_s, source};

    const QueryResult subjects = timetableDb.query(u"select kn from fn where cn = ? order by rowid"_s, {source});
    for (int r = 0; r < subjects.rowCount(); ++r) {
        const QString subject = subjects.text(r, 0);
        // Every subject the source is assigned must have a teacher in the target, even one with no
        // lesson in the copy area.
        if (assignmentExists(targetClass, subject) == 0)
            return {missingTeacher(targetClass, subject), source};
    }
    if (hasFlaggedLesson(source))
        return {source + u" "_s + conflictRefusal(), source};

    Transaction transaction(timetableDb);
    // cp is emptied first so it holds only this paste's rows; the select * insert needs cp to have
    // pn's columns.
    deleteAllRows(u"cp"_s);
    for (const QString& slot : area.slotNames) {
        const auto [day, period] = splitSlot(slot);
        timetableDb.execute(u"insert into cp select * from pn where cn = ? and an = ? and bn = ? order by rowid"_s,
                            {source, day, period});
    }
    transaction.commit();
    // Runs after the commit, so cp stays filled even when this message is returned.
    if (timetableDb.query(u"select 1 from cp limit 1"_s).isEmpty())
        return {u"复制区域内没有排课内容,重新设置复制区域"_s, source};
    return {QString(), source};
}

QString pasteQuestion(const QString& sourceClass)
{
    return u"排课内容来自"_s + sourceClass + u"的复制区域,您确认此次粘贴排课吗？"_s;
}

QString pasteIntoClass(const QString& sourceClass, const QString& targetClass)
{
    Transaction transaction(timetableDb);
    for (const QString& slot : storedCopyArea().slotNames) {
        const auto [day, period] = splitSlot(slot);
        // The target's old lessons of each area slot go in the same transaction as the paste, so a
        // refusal below restores them.
        deleteRowsWhereThreeFields(u"pn"_s, u"cn"_s, targetClass, u"an"_s, day, u"bn"_s, period);
    }
    const QString refusal = pasteCopyArea(sourceClass, targetClass);
    if (!refusal.isEmpty())
        return refusal; // the transaction rolls back
    transaction.commit();
    return QString();
}

QString pasteCopyArea(const QString& sourceClass, const QString& targetClass)
{
    // The source's own room is the place key that names the class with no
    // place shown; a real place that happens to bear the class's name keeps
    // its key.
    timetableDb.execute(u"update cp set rm = ? where rm = ? and rmn = ''"_s, {targetClass, sourceClass});
    renameValue(u"cp"_s, u"cn"_s, sourceClass, targetClass);

    const QueryResult rows = timetableDb.query(u"select rowid, kn, an, bn, wk, rm from cp order by rowid"_s);
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString subject = rows.text(r, 1);
        if (assignmentExists(targetClass, subject) == 0)
            return missingTeacher(targetClass, subject);
        // The target's own assigned teacher replaces the source's teacher in each row.
        const QString teacher = findAssignedTeacher(targetClass, subject);
        const QString day = rows.text(r, 2);
        const QString period = rows.text(r, 3);
        const QString weeks = rows.text(r, 4);
        const QString placeKey = rows.text(r, 5);
        // pn holds neither the pasted rows nor the target's emptied slots, so
        // each row is tested against the other classes only.
        const QString jm = placeConflict(teacher, placeKey, day, period, weeks) ? u"n"_s : u"y"_s;
        // 'n' for a conflict and 'y' otherwise, the same flags hasFlaggedLesson looks for.
        const QString jd = teacherConflict(teacher, day, period, weeks, placeKey) ? u"n"_s : u"y"_s;
        timetableDb.execute(u"update cp set tn = ?, id = ?, jm = ?, jd = ? where rowid = ?"_s,
                            {teacher, teacherIdByName(teacher), jm, jd, rows.value(r, 0)});
    }
    // Rows move into pn in cp's rowid order, which keeps the source's order of storing.
    timetableDb.execute(u"insert into pn select * from cp order by rowid"_s);
    deleteAllRows(u"cp"_s);
    return QString();
}
