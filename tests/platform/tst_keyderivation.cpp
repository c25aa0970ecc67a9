#include "dbmaker.h"
#include "platform/database.h"
#include "platform/keyderivation.h"
#include "settings.h"
#include "testmain.h"

#include <openssl/evp.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestKeyDerivation : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

private slots:
    // The key is PBKDF2-HMAC-SHA1 of 64,000 rounds, 32 bytes, as OpenSSL
    // computes it: for passwords shorter than the digest's block, as long as
    // it and longer (hashed first), and for salts of any bytes.
    void derivedKeyIsPbkdf2HmacSha1_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        const QByteArray counting = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
        QTest::newRow("six digits") << QByteArray("123456") << counting;
        QTest::newRow("empty") << QByteArray() << counting;
        QTest::newRow("a byte short of a block") << QByteArray(63, 'k') << counting;
        QTest::newRow("a block") << QByteArray(64, 'k') << counting;
        QTest::newRow("a block and a byte") << QByteArray(65, 'k') << counting;
        QTest::newRow("Chinese, several blocks") << QStringLiteral("长密码").repeated(30).toUtf8() << counting;
        QTest::newRow("salt of zero bytes") << QByteArray("123456") << QByteArray(16, '\0');
        QTest::newRow("salt of high bytes") << QByteArray("123456") << QByteArray(16, '\xff');
    }
    void derivedKeyIsPbkdf2HmacSha1()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QByteArray expected(32, '\0');
        QCOMPARE(PKCS5_PBKDF2_HMAC_SHA1(password.constData(), int(password.size()),
                                        reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                                        64000, int(expected.size()), reinterpret_cast<unsigned char*>(expected.data())),
                 1);
        QCOMPARE(deriveFileKey(password, salt).toHex(), expected.toHex());
    }

    // A keyed file's key is derived once a run and handed over as a raw
    // key: files keyed by the library's own derivation read the same, each
    // file (each salt) gets its own key, a wrong password still fails.
    void keyIsDerivedOncePerFileAndPassword()
    {
        const QString password = QString::fromLatin1(settings::systemDbPassword);
        const QString first = path(QStringLiteral("once-a.mdb")), second = path(QStringLiteral("once-b.mdb"));
        writeSystemDatabase(first);
        writeSystemDatabase(second);
        const int before = fileKeyDerivations();
        for (int i = 0; i < 3; ++i) {
            Database a, b;
            a.open(first, password);
            b.open(first, password);
            QCOMPARE(a.query(QStringLiteral("select count(*) from pw")).text(0, 0), QStringLiteral("1"));
            a.execute(QStringLiteral("insert into kb (id, kb) values (?, ?)"), {i + 1, QStringLiteral("课表%1").arg(i)});
            QCOMPARE(b.query(QStringLiteral("select count(*) from kb")).text(0, 0), QString::number(i + 1));
        }
        QCOMPARE(fileKeyDerivations(), before + 1);
        Database other;
        other.open(second, password);
        QCOMPARE(other.query(QStringLiteral("select count(*) from kb")).text(0, 0), QStringLiteral("0"));
        QCOMPARE(fileKeyDerivations(), before + 2);

        // What this run wrote with the raw key, the library's derivation reads.
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open_v2(first.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        const QByteArray key = password.toUtf8();
        QCOMPARE(sqlite3_key(raw, key.constData(), int(key.size())), SQLITE_OK);
        for (const QString& setting : Database::cipherSettings())
            sqlite3_exec(raw, setting.toUtf8().constData(), nullptr, nullptr, nullptr);
        int rows = -1;
        const int rc = sqlite3_exec(
            raw, "select count(*) from kb",
            [](void* out, int, char** values, char**) {
                *static_cast<int*>(out) = atoi(values[0]);
                return 0;
            },
            &rows, nullptr);
        sqlite3_close(raw);
        QCOMPARE(rc, SQLITE_OK);
        QCOMPARE(rows, 3);

        Database wrong;
        QVERIFY_THROWS_EXCEPTION(AppError, wrong.open(first, QStringLiteral("000000")));
        QVERIFY(!wrong.isOpen());
    }

    // The key the program derives is the library's: a file the library keyed
    // from the password itself opens and reads, whatever the password's
    // length (one longer than the digest's block is hashed first) or letters.
    void derivedKeyOpensFilesKeyedByTheLibrary_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("six digits") << QStringLiteral("123456");
        QTest::newRow("one letter") << QStringLiteral("a");
        QTest::newRow("Chinese") << QStringLiteral("栎澄排课密码");
        QTest::newRow("block long") << QString(64, u'k');
        QTest::newRow("longer than a block") << QStringLiteral("长密码").repeated(30);
    }
    void derivedKeyOpensFilesKeyedByTheLibrary()
    {
        QFETCH(QString, password);
        const QString file = path(QStringLiteral("library-keyed-%1.mdb").arg(QTest::currentDataTag()));
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open_v2(file.toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                 SQLITE_OK);
        const QByteArray key = password.toUtf8();
        QCOMPARE(sqlite3_key(raw, key.constData(), int(key.size())), SQLITE_OK);
        for (const QString& setting : Database::cipherSettings())
            sqlite3_exec(raw, setting.toUtf8().constData(), nullptr, nullptr, nullptr);
        const int rc = sqlite3_exec(raw, "create table t (v text); insert into t values ('甲'), ('乙');", nullptr,
                                    nullptr, nullptr);
        sqlite3_close(raw);
        QCOMPARE(rc, SQLITE_OK);

        Database db;
        QVERIFY_THROWS_NO_EXCEPTION(db.open(file, password));
        QCOMPARE(db.query(QStringLiteral("select group_concat(v, '') from t")).text(0, 0), QStringLiteral("甲乙"));
        Database wrong;
        QVERIFY_THROWS_EXCEPTION(AppError, wrong.open(file, password + u'x'));
    }
};

TEST_RUNNER(TestKeyDerivation)
#include "tst_keyderivation.moc"
