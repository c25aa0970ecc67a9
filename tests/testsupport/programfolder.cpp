/*
 * Sets up a throwaway program folder for each test. The two databases are written once per process
 * into a static master folder, and each fixture gets writable copies of them. The fixture installs
 * its TestFileSystem and points the program at its folder. At the end it closes windows, deletes
 * deferred objects and resets state, then detaches both. The free functions open pk.mdb with the
 * system key for each read or write.
 */
#include "programfolder.h"
#include "dbmaker.h"
#include "testfiles.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <utility>

namespace {
// The databases are made once per test run and copied into each fixture.
const QString& masterFolder()
{
    // Static, so the master folder lives until the process exits and every fixture copies from it.
    static QTemporaryDir master;
    static bool made = false;
    if (!made) {
        writeSystemDatabase(QDir(master.path()).filePath(QStringLiteral("pk.mdb")));
        writeTimetableTemplate(QDir(master.path()).filePath(QStringLiteral("rq61839.mdb")));
        made = true;
    }
    // Computed once on first use, after the files are written.
    static const QString path = master.path();
    return path;
}

ProgramFolderHooks& hooks()
{
    static ProgramFolderHooks h;
    return h;
}

Database openPk(const QString& pkPath)
{
    Database db;
    db.open(pkPath, systemKey());
    return db;
}
} // namespace

std::optional<QDate> TestFileSystem::creationDate(const QString&)
{
    return injectedCreationDate;
}

QString TestFileSystem::driveRoot(const QString&)
{
    return injectedDriveRoot;
}

ProgramFolderFixture::ProgramFolderFixture()
{
    // Writable copies, so a test that changes or locks its pk.mdb or template never touches the
    // master.
    for (const char* name : {"pk.mdb", "rq61839.mdb"}) {
        const QString n = QString::fromLatin1(name);
        copyWritable(QDir(masterFolder()).filePath(n), file(n));
    }
    // The drive root is a second temporary folder, distinct from the program folder.
    fs.injectedCreationDate = QDate(2024, 9, 1);
    fs.injectedDriveRoot = drive_.path();
    setFiles(&fs);
    setProgramFolder(dir_.path());
    // Runs after the file system and folder are set, and before the reset that clears any state
    // the hook may have left.
    if (hooks().started)
        hooks().started(*this);
    resetAllState();
}

ProgramFolderFixture::~ProgramFolderFixture()
{
    if (hooks().windowsClosing)
        hooks().windowsClosing();
    // Objects queued with deleteLater are destroyed here, before the state they use is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetAllState();
    if (hooks().ended)
        hooks().ended();
    setProgramFolder(QString());
    // fs is a member destroyed after this body, so it is unset first.
    setFiles(nullptr);
}

void setProgramFolderHooks(ProgramFolderHooks h)
{
    hooks() = std::move(h);
}

QString ProgramFolderFixture::file(const QString& name) const
{
    return QDir(dir_.path()).filePath(name);
}

QString makeTimetable(const ProgramFolderFixture& folder, const QString& name)
{
    const QString path = folder.file(name + QStringLiteral(".mdb"));
    // Copied from this fixture's own template, so earlier changes to that copy are carried over.
    copyWritable(folder.file(QStringLiteral("rq61839.mdb")), path);
    return path;
}

QString systemKey()
{
    return QString::fromLatin1(settings::systemDbPassword);
}

QVector<QPair<qlonglong, QString>> kbRows(const QString& pkPath)
{
    Database db = openPk(pkPath);
    // rowid breaks ties between rows sharing an id, so duplicates come out in insertion order.
    const QueryResult r = db.query(QStringLiteral("select id, kb from kb order by id, rowid"));
    QVector<QPair<qlonglong, QString>> rows;
    for (int i = 0; i < r.rowCount(); ++i)
        rows.append({r.value(i, 0).toLongLong(), r.text(i, 1)});
    return rows;
}

void addKbRow(const QString& pkPath, qlonglong id, const QString& name)
{
    Database db = openPk(pkPath);
    db.execute(QStringLiteral("insert into kb (id, kb) values (?, ?)"), {id, name});
}

QString storedLoginPassword(const QString& pkPath)
{
    Database db = openPk(pkPath);
    const QueryResult r = db.query(QStringLiteral("select pw from pw order by rowid"));
    // The first row by rowid; an empty string when the table is empty.
    return r.isEmpty() ? QString() : r.text(0, 0);
}

void setStoredLoginPassword(const QString& pkPath, const QString& value)
{
    Database db = openPk(pkPath);
    // Updates every row; with no rows nothing is written.
    db.execute(QStringLiteral("update pw set pw = ?"), {value});
}

void deleteStoredLoginPassword(const QString& pkPath)
{
    Database db = openPk(pkPath);
    db.execute(QStringLiteral("delete from pw"));
}
