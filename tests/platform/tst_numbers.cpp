/*
 * Checks the strict number parser, half-to-even rounding and blank trimming with Qt Test
 * data-driven slots. Each _data slot adds rows of input and expected result, and the slot of the
 * same name fetches one row at a time and compares. The parser is run with its exponent flag both
 * off and on.
 */
#include "platform/numbers.h"
#include "platform/textcompare.h"

#include <QTest>

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    // Only ASCII spaces around the number are skipped. Tabs, ideographic spaces, full-width
    // digits, hex, thousands separators, nan, inf and an exponent past double's range are refused,
    // and an exponent passes only when the flag allows it.
    void strictParserAcceptsOnlyPlainNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exponent");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << QStringLiteral("42") << false << true << 42.0;
        QTest::newRow("blanks around") << QStringLiteral("  7 ") << false << true << 7.0;
        QTest::newRow("signs") << QStringLiteral("-5") << false << true << -5.0;
        QTest::newRow("plus") << QStringLiteral("+5") << false << true << 5.0;
        QTest::newRow("fraction") << QStringLiteral("5.0") << false << true << 5.0;
        QTest::newRow("leading point") << QStringLiteral(".5") << false << true << 0.5;
        QTest::newRow("trailing point") << QStringLiteral("5.") << false << true << 5.0;
        QTest::newRow("exponent refused") << QStringLiteral("1e3") << false << false << 0.0;
        QTest::newRow("exponent allowed") << QStringLiteral("1e3") << true << true << 1000.0;
        QTest::newRow("huge exponent") << QStringLiteral("1e999") << true << false << 0.0;
        QTest::newRow("nan") << QStringLiteral("nan") << true << false << 0.0;
        QTest::newRow("inf") << QStringLiteral("inf") << true << false << 0.0;
        QTest::newRow("hex") << QStringLiteral("0x1A") << true << false << 0.0;
        QTest::newRow("full-width digits") << QStringLiteral("１２") << true << false << 0.0;
        QTest::newRow("ideographic blank") << QStringLiteral("\u30002") << false << false << 0.0;
        QTest::newRow("tab") << QStringLiteral("\t2") << false << false << 0.0;
        QTest::newRow("empty") << QString() << false << false << 0.0;
        QTest::newRow("sign alone") << QStringLiteral("-") << false << false << 0.0;
        QTest::newRow("inner blank") << QStringLiteral("1 2") << false << false << 0.0;
        QTest::newRow("thousands") << QStringLiteral("1,000") << false << false << 0.0;
    }

    void strictParserAcceptsOnlyPlainNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, exponent);
        QFETCH(bool, isNumber);
        QFETCH(double, value);
        const std::optional<double> parsed = parseStrictNumber(text, exponent);
        QCOMPARE(parsed.has_value(), isNumber);
        // For a refused row the value column is never compared, so only the absence of a result is
        // checked.
        if (isNumber)
            QCOMPARE(*parsed, value);
    }

    // Exact halves go to the even neighbour for either sign, so 260.5 gives 260 and 3.5 gives 4.
    // Other values round to the nearer integer.
    void roundsHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("rounded");
        QTest::newRow("2.5") << 2.5 << 2.0;
        QTest::newRow("3.5") << 3.5 << 4.0;
        QTest::newRow("260.5") << 260.5 << 260.0;
        QTest::newRow("-2.5") << -2.5 << -2.0;
        QTest::newRow("2.6") << 2.6 << 3.0;
        QTest::newRow("0.49") << 0.49 << 0.0;
    }

    void roundsHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(double, rounded);
        QCOMPARE(roundHalfEven(value), rounded);
    }

    // Only the plain space counts as a blank, so a leading tab and a trailing U+3000 stay, and a
    // string of spaces alone becomes empty.
    void trimBlanksKeepsOtherWhitespace()
    {
        QCOMPARE(trimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
        QCOMPARE(trimBlanks(QStringLiteral("\ta\u3000")), QStringLiteral("\ta\u3000"));
        QCOMPARE(trimBlanks(QStringLiteral("   ")), QString(u""_qs));
    }
};

#include "testmain.h"
TEST_RUNNER(TestNumbers)
#include "tst_numbers.moc"
