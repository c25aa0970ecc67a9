/*
 * Helpers for the shell's backup tests that build and inspect databases of a program folder.
 * openTimetableForTest copies the template into a new timetable, lists it in pk.mdb's kb and opens
 * both databases. writeMarker and readMarker store and read one tn row whose text tells two
 * timetable files apart. kbRows and addKbRow read and extend pk.mdb under the system key.
 * FailingFileSystem counts its copies and throws on a chosen one, so a test can stop a copy at a
 * known point.
 */
#include "backuptestsupport.h"

#include "common/sharedstate.h"
#include "settings.h"
#include "shell/datastore.h"

#include <QDir>
#include <QFile>
#include <QTest>

QString systemKey()
{
    // The key that pk.mdb is opened with in kbRows and addKbRow.
    return QString::fromLatin1(settings::systemDbPassword);
}

void openTimetableForTest(ProgramFolderFixture& folder, const QString& name, int id)
{
    const QString path = folder.file(name + QStringLiteral(".mdb"));
    // QVERIFY returns from this void helper when the copy fails, so the kb row is then never added
    // and nothing is opened.
    QVERIFY(QFile::copy(folder.file(QStringLiteral("rq61839.mdb")), path));
    // Gives the owner read and write, so the copy can be written whatever permissions the template
    // carried.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    addKbRow(folder.file(QStringLiteral("pk.mdb")), id, name);
    openTimetableName = name;
    openTimetablePath = path;
    timetableOpened = -1;
    openSystemDatabase();
    timetableDb.open(path);
}

void writeMarker(const QString& timetablePath, const QString& marker)
{
    Database db;
    db.open(timetablePath);
    // Clearing tn first leaves the marker as its only row, which is the one readMarker reads back.
    db.execute(QStringLiteral("delete from tn"));
    // The marker is bound as a parameter, and the other columns get fixed values, so any text can
    // be stored as it is.
    db.execute(QStringLiteral("insert into tn (id, tn, jn, gn) values ('001', ?, '', '')"), {marker});
}

QString readMarker(const QString& timetablePath)
{
    Database db;
    db.open(timetablePath);
    const QueryResult r = db.query(QStringLiteral("select tn from tn order by rowid"));
    // Returns an empty string when tn has no rows; after writeMarker(p, "a now") it returns "a
    // now".
    return r.isEmpty() ? QString() : r.text(0, 0);
}

QVector<QPair<qlonglong, QString>> kbRows(const QString& pkPath)
{
    Database db;
    db.open(pkPath, systemKey());
    // Ordering by rowid after id keeps rows with the same id in the order they were inserted.
    const QueryResult r = db.query(QStringLiteral("select id, kb from kb order by id, rowid"));
    QVector<QPair<qlonglong, QString>> rows;
    for (int i = 0; i < r.rowCount(); ++i)
        rows.append({r.value(i, 0).toLongLong(), r.text(i, 1)});
    return rows;
}

void addKbRow(const QString& pkPath, int id, const QString& name)
{
    Database db;
    db.open(pkPath, systemKey());
    // Inserts without checking for an existing id, so adding an id twice gives two rows in kbRows.
    db.execute(QStringLiteral("insert into kb (id, kb) values (?, ?)"), {id, name});
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QStringList folderEntries(const QString& path)
{
    // Hidden and system entries are included, "." and ".." are left out, and the names come
    // sorted, so two listings compare directly.
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

FailingFileSystem::FailingFileSystem(const TestFileSystem& base, int failAtCopy, int err)
    : failAt_(failAtCopy), err_(err)
{
    // Only the injected creation date and drive root are taken from base, so the copy sees the
    // same drive as the fixture.
    injectedCreationDate = base.injectedCreationDate;
    injectedDriveRoot = base.injectedDriveRoot;
}

void FailingFileSystem::count()
{
    // Copies are counted from 1 across both overrides, and only the one whose count equals failAt_
    // throws. With failAt_ 2, the first copy succeeds, the second throws and a third goes through.
    if (++copies == failAt_)
        throw AppError(err_, QStringLiteral("不能复制：%1").arg(errnoText(err_)));
}

void FailingFileSystem::copyFile(const QString& src, const QString& dst)
{
    // Counting comes before the real copy, so the failing call never touches dst.
    count();
    TestFileSystem::copyFile(src, dst);
}

void FailingFileSystem::copyFileAtomically(const QString& src, const QString& dst)
{
    count();
    TestFileSystem::copyFileAtomically(src, dst);
}
