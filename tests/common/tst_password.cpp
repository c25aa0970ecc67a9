/*
 * Tests the login password helpers against a fresh program folder whose pk.mdb is opened as
 * systemDb, with its pw rows set per test by LoginFolder. Hashing is checked at both cost levels.
 * The first pw row is shown to be the login password whether it holds plain text or a stored hash
 * form. Checking leaves the rows as they were, while storing replaces only the first row with a
 * freshly salted hash. cleanup restores the minimal cost after every test, so a changed setting
 * cannot carry over.
 */
#include "programfolder.h"
#include "testmain.h"

#include "common/password.h"
#include "common/sharedstate.h"

namespace {
// pk.mdb of a fresh program folder, open as systemDb, its pw rows these.
class LoginFolder : public ProgramFolderFixture {
public:
    // Clears pw before inserting, so the table holds exactly the given values in insertion order;
    // the first of them is the row the login functions read.
    explicit LoginFolder(const QStringList& passwords)
    {
        systemDb.open(file(QStringLiteral("pk.mdb")), systemKey());
        systemDb.execute(QStringLiteral("delete from pw"));
        for (const QString& pw : passwords)
            systemDb.execute(QStringLiteral("insert into pw (pw) values (?)"), {pw});
    }
    static QStringList rows()
    {
        // Ordering by rowid returns the values in insertion order, so the result compares directly
        // with the list given to the constructor.
        const QueryResult r = systemDb.query(QStringLiteral("select pw from pw order by rowid"));
        QStringList values;
        for (int i = 0; i < r.rowCount(); ++i)
            values << r.text(i, 0);
        return values;
    }
};
} // namespace

class TestPassword : public QObject {
    Q_OBJECT
private slots:
    // Runs after every test function. One test switches the cost, and Minimal (m=8, t=1) keeps
    // hashing cheap for the rest.
    void cleanup() { setPasswordHashCostForTests(PasswordHashCost::Minimal); }

    void eitherCostIsReadBackBySamePasswordCheck_data()
    {
        QTest::addColumn<int>("cost");
        QTest::addColumn<QString>("parameters"); // as the stored form carries them
        // Each string is what the stored form carries for that cost: memory, then time, then
        // parallelism.
        QTest::newRow("interactive, the program's") << int(PasswordHashCost::Interactive) << "$m=65536,t=2,p=1$";
        QTest::newRow("minimal, the tests'") << int(PasswordHashCost::Minimal) << "$m=8,t=1,p=1$";
    }

    void eitherCostIsReadBackBySamePasswordCheck()
    {
        QFETCH(int, cost);
        QFETCH(QString, parameters);
        setPasswordHashCostForTests(PasswordHashCost(cost));
        // The password holds a blank, so the check below can show that dropping it fails.
        const QString stored = storedPasswordForm(QStringLiteral("密码 1"));
        QVERIFY(isStoredPasswordForm(stored));
        QVERIFY2(stored.contains(parameters), qPrintable(stored));
        // A hash made at one cost is checked whatever the cost in force.
        setPasswordHashCostForTests(cost == int(PasswordHashCost::Minimal) ? PasswordHashCost::Interactive
                                                                             : PasswordHashCost::Minimal);
        // The check still succeeds under the other cost, so passwordMatches takes its parameters
        // from the stored text.
        QVERIFY(passwordMatches(stored, QStringLiteral("密码 1")));
        QVERIFY(!passwordMatches(stored, QStringLiteral("密码1")));
    }

    void theLoginPasswordIsTheFirstRowsAsStored_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("read"); // "-" for none
        // The first row comes back unchanged, even text that only starts like a hash form.
        QTest::newRow("one row") << QStringList{QStringLiteral("$argon2id$x")} << QStringLiteral("$argon2id$x");
        // Only the first row by insertion order counts; the second is ignored.
        QTest::newRow("the first of two") << QStringList{QStringLiteral("888888"), QStringLiteral("777777")}
                                          << QStringLiteral("888888");
        QTest::newRow("no row") << QStringList() << QStringLiteral("-");
    }
    void theLoginPasswordIsTheFirstRowsAsStored()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, read);
        LoginFolder folder(rows);
        // readLoginPassword gives an empty optional when pw has no rows, and value_or turns that
        // into - for the comparison.
        QCOMPARE(readLoginPassword().value_or(QStringLiteral("-")), read);
    }

    void aTypedPasswordIsCheckedAgainstTheStoredOne_data()
    {
        QTest::addColumn<QStringList>("rows"); // "#" + a password: its stored form
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("plain");
        // The test body turns a # row into the stored hash form of the rest before the rows are
        // written.
        const QStringList hashed{QStringLiteral("#密码 1")};
        const QStringList plain{QStringLiteral("888888"), QStringLiteral("#777777")};
        QTest::newRow("stored form, right") << hashed << QStringLiteral("密码 1") << int(LoginPasswordCheck::Right) << false;
        QTest::newRow("stored form, wrong") << hashed << QStringLiteral("密码1") << int(LoginPasswordCheck::Wrong) << false;
        QTest::newRow("stored form, empty") << hashed << QString() << int(LoginPasswordCheck::Wrong) << false;
        // plain is expected true only when a plain-text first row is matched; a wrong password
        // against plain text reports false.
        QTest::newRow("plain, right") << plain << QStringLiteral("888888") << int(LoginPasswordCheck::Right) << true;
        // 777777 is stored hashed in the second row, which the check does not consult, so the
        // outcome is Wrong.
        QTest::newRow("plain, the second row's") << plain << QStringLiteral("777777") << int(LoginPasswordCheck::Wrong)
                                                 << false;
        // Plain rows are compared exactly: a trailing blank makes the password wrong.
        QTest::newRow("plain matches exactly") << plain << QStringLiteral("888888 ") << int(LoginPasswordCheck::Wrong)
                                               << false;
        // With no row at all the outcome is Missing rather than Wrong.
        QTest::newRow("no row") << QStringList() << QStringLiteral("888888") << int(LoginPasswordCheck::Missing)
                                << false;
    }
    void aTypedPasswordIsCheckedAgainstTheStoredOne()
    {
        QFETCH(QStringList, rows);
        QFETCH(QString, typed);
        QFETCH(int, outcome);
        QFETCH(bool, plain);
        // Rows are rewritten in place, so the later comparison of pw contents uses the hashed
        // forms actually written.
        for (QString& row : rows)
            if (row.startsWith(u'#'))
                row = storedPasswordForm(row.mid(1));
        LoginFolder folder(rows);
        const LoginPasswordCheck check = checkLoginPassword(typed);
        QCOMPARE(int(check.outcome), outcome);
        QCOMPARE(check.plain, plain);
        // Checking changes nothing.
        QCOMPARE(LoginFolder::rows(), rows);
    }

    void aNewPasswordReplacesTheFirstRowInItsStoredForm()
    {
        LoginFolder folder({QStringLiteral("888888"), QStringLiteral("777777")});
        // Storing hashes the new password into the first row and leaves the second row untouched,
        // so the count stays two.
        storeLoginPassword(QStringLiteral("新 密码"));
        const QStringList first = LoginFolder::rows();
        QCOMPARE(first.size(), 2);
        QVERIFY(isStoredPasswordForm(first[0]));
        QCOMPARE(first[1], QStringLiteral("777777"));
        const LoginPasswordCheck check = checkLoginPassword(QStringLiteral("新 密码"));
        QCOMPARE(int(check.outcome), int(LoginPasswordCheck::Right));
        QVERIFY(!check.plain);
        // The replaced plain password no longer works.
        QCOMPARE(int(checkLoginPassword(QStringLiteral("888888")).outcome), int(LoginPasswordCheck::Wrong));
        // The same password again gets a new salt.
        storeLoginPassword(QStringLiteral("新 密码"));
        const QStringList second = LoginFolder::rows();
        // The two stored forms differ, yet both verify, so each store uses a fresh salt.
        QVERIFY(second[0] != first[0]);
        QVERIFY(passwordMatches(second[0], QStringLiteral("新 密码")));
    }

    void storingWithoutARowWritesNothing()
    {
        LoginFolder folder({});
        // With pw empty, storing inserts no row, so there is still no login password to read.
        storeLoginPassword(QStringLiteral("888888"));
        QCOMPARE(LoginFolder::rows(), QStringList());
        QVERIFY(!readLoginPassword());
    }
};

TEST_RUNNER(TestPassword)

#include "tst_password.moc"
