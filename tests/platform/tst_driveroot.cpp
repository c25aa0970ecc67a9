#include "testmain.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Runs the check as an ordinary user: the tests may run as root, whom the OS
// lets write anywhere. The saved user id stays root, so root comes back.
class AsOrdinaryUser {
public:
    AsOrdinaryUser() : wasRoot_(::geteuid() == 0)
    {
        if (wasRoot_ && ::seteuid(65534) != 0)
            qFatal("seteuid");
    }
    ~AsOrdinaryUser()
    {
        if (wasRoot_ && ::seteuid(0) != 0)
            qFatal("seteuid");
    }

private:
    bool wasRoot_;
};
} // namespace

class TestDriveRoot : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { setFolderWritableCheck({}); }

    void writableFolderNeedsWriteAndSearchPermission_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("writable");
        QTest::newRow("everyone may write") << 0777 << true;
        QTest::newRow("read and search only") << 0555 << false;
        QTest::newRow("write without search") << 0666 << false;
        QTest::newRow("nothing") << 0 << false;
    }

    void writableFolderNeedsWriteAndSearchPermission()
    {
        QFETCH(int, mode);
        QFETCH(bool, writable);
        QTemporaryDir dir;
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("root"));
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), mode_t(mode)), 0);
        bool result = false;
        {
            AsOrdinaryUser user;
            result = folderIsWritable(folder);
        }
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        QCOMPARE(result, writable);
    }

    // A mount point the user cannot write is no backup place: the home
    // folder is taken instead. "/" never is one.
    void driveRootIsTheMountPointOnlyWhenWritable_data()
    {
        QTest::addColumn<bool>("rootWritable");
        QTest::newRow("writable mount point") << true;
        QTest::newRow("mount point the user cannot write") << false;
    }

    void driveRootIsTheMountPointOnlyWhenWritable()
    {
        QFETCH(bool, rootWritable);
        const QString mount = QStringLiteral("/dev/shm");
        const QStorageInfo storage(mount);
        if (!storage.isValid() || storage.rootPath() != mount || storage.isReadOnly())
            QSKIP("no writable file system mounted at /dev/shm on this machine");
        QTemporaryDir dir(mount + QStringLiteral("/driveroot-XXXXXX"));
        QVERIFY(dir.isValid());
        QStringList asked;
        setFolderWritableCheck([&](const QString& folder) {
            asked << folder;
            return rootWritable;
        });
        FileSystem fs;
        const QString file = QDir(dir.path()).filePath(QStringLiteral("pk.mdb"));
        QCOMPARE(fs.driveRoot(file), rootWritable ? mount : QDir::homePath());
        QCOMPARE(asked, QStringList{mount});

        // A path on the root file system gives the home folder whatever the check says.
        asked.clear();
        if (QStorageInfo(QDir::tempPath()).rootPath() == QStringLiteral("/"))
            QCOMPARE(fs.driveRoot(QDir(QDir::tempPath()).filePath(QStringLiteral("x"))), QDir::homePath());
    }
};

TEST_RUNNER(TestDriveRoot)
#include "tst_driveroot.moc"
