#include "testmain.h"

#include "common/password.h"

class TestPassword : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { setPasswordHashCostForTests(PasswordHashCost::Minimal); }

    void eitherCostIsReadBackBySamePasswordCheck_data()
    {
        QTest::addColumn<int>("cost");
        QTest::addColumn<QString>("parameters"); // as the stored form carries them
        QTest::newRow("interactive, the program's") << int(PasswordHashCost::Interactive) << "$m=65536,t=2,p=1$";
        QTest::newRow("minimal, the tests'") << int(PasswordHashCost::Minimal) << "$m=8,t=1,p=1$";
    }

    void eitherCostIsReadBackBySamePasswordCheck()
    {
        QFETCH(int, cost);
        QFETCH(QString, parameters);
        setPasswordHashCostForTests(PasswordHashCost(cost));
        const QString stored = storedPasswordForm(QStringLiteral("密码 1"));
        QVERIFY(isStoredPasswordForm(stored));
        QVERIFY2(stored.contains(parameters), qPrintable(stored));
        // A hash made at one cost is checked whatever the cost in force.
        setPasswordHashCostForTests(cost == int(PasswordHashCost::Minimal) ? PasswordHashCost::Interactive
                                                                             : PasswordHashCost::Minimal);
        QVERIFY(passwordMatches(stored, QStringLiteral("密码 1")));
        QVERIFY(!passwordMatches(stored, QStringLiteral("密码1")));
    }
};

TEST_RUNNER(TestPassword)

#include "tst_password.moc"
