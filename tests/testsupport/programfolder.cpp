#include "programfolder.h"
#include "dbmaker.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/forms.h"
#include "platform/program.h"
#include "settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {
// The databases are made once per test run and copied into each fixture.
const QString& masterFolder()
{
    static QTemporaryDir master;
    static bool made = false;
    if (!made) {
        writeSystemDatabase(QDir(master.path()).filePath(QStringLiteral("pk.mdb")));
        writeTimetableTemplate(QDir(master.path()).filePath(QStringLiteral("rq61839.mdb")));
        made = true;
    }
    static const QString path = master.path();
    return path;
}

Database openPk(const QString& pkPath)
{
    Database db;
    db.open(pkPath, QString::fromLatin1(settings::systemDbPassword));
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
    for (const char* name : {"pk.mdb", "rq61839.mdb"}) {
        const QString n = QString::fromLatin1(name);
        QFile::copy(QDir(masterFolder()).filePath(n), file(n));
        QFile::setPermissions(file(n), QFile::ReadOwner | QFile::WriteOwner);
    }
    fs.injectedCreationDate = QDate(2024, 9, 1);
    fs.injectedDriveRoot = drive_.path();
    setFiles(&fs);
    setProgramFolder(dir_.path());
    setProgramEndHandler([this] { ++endCount_; });
    resetSharedState();
}

ProgramFolderFixture::~ProgramFolderFixture()
{
    forms().destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetSharedState();
    setProgramEndHandler({});
    setProgramStarter({});
    setWebPageOpener({});
    setProgramFolder(QString());
    setFiles(nullptr);
}

QString ProgramFolderFixture::file(const QString& name) const
{
    return QDir(dir_.path()).filePath(name);
}

QString storedLoginPassword(const QString& pkPath)
{
    Database db = openPk(pkPath);
    const QueryResult r = db.query(QStringLiteral("select pw from pw order by rowid"));
    return r.isEmpty() ? QString() : r.text(0, 0);
}

void setStoredLoginPassword(const QString& pkPath, const QString& value)
{
    Database db = openPk(pkPath);
    db.execute(QStringLiteral("update pw set pw = ?"), {value});
}

void deleteStoredLoginPassword(const QString& pkPath)
{
    Database db = openPk(pkPath);
    db.execute(QStringLiteral("delete from pw"));
}
