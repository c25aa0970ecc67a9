/*
 * Each function runs one statement on the lesson table pn for a class or teacher inside its own
 * transaction, and returns the number of rows that statement changed.
 */
#include "classlessons.h"

#include "platform/database.h"

using namespace Qt::StringLiterals;

int deleteClassLessons(Database& db, const QString& className)
{
    Transaction tx(db);
    db.execute(u"delete from pn where cn = ?"_s, {className});
    // The count is read right after the statement and before commit, so it covers only this
    // statement's rows.
    const int count = db.changes();
    tx.commit();
    return count;
}

int setClassLessonsLock(Database& db, const QString& className, const QString& flag)
{
    Transaction tx(db);
    // Locked and unlocked lessons alike are rewritten; flag is stored unchecked.
    db.execute(u"update pn set lk = ? where cn = ?"_s, {flag, className});
    const int count = db.changes();
    tx.commit();
    return count;
}

int setTeacherLessonsLock(Database& db, const QString& teacherName, const QString& flag)
{
    Transaction tx(db);
    db.execute(u"update pn set lk = ? where tn = ?"_s, {flag, teacherName});
    const int count = db.changes();
    tx.commit();
    return count;
}
