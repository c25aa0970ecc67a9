/*
 * Checks the input validators, with ScriptedDialogs recording the messages they show. Each
 * validator reads a widget's text up to its first line break and checks it. On success it writes
 * the accepted form to validatedText and sets failureFlag to 0. On refusal it shows one message,
 * sets failureFlag to -1 and leaves validatedText alone. init puts a sentinel in validatedText
 * before each test, and the tests preset failureFlag to -1 so that a success must reset it.
 * setControlBounds is checked separately as a conversion from twips to pixels.
 */
#include "scripteddialogs.h"
#include "testmain.h"

#include "common/picklists.h"
#include "common/sharedstate.h"
#include "common/validation.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {
// If validatedText still holds this after a call, the validator wrote no result.
const QString unchanged = QStringLiteral("(unchanged)");
}

class TestValidation : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        failureFlag = 0;
        validatedText = unchanged;
    }

    // The accepted text is the number rounded half to even, and the range is checked after
    // rounding: 99.5 becomes 100 and is accepted, 260.5 becomes 260 and is accepted, 261.5 becomes
    // 262 and is refused.
    void validateNumberField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message"); // empty: accepted
        QTest::addColumn<QString>("accepted");
        const QString notNumber = QStringLiteral("纸张高 输入的不是数子");
        const QString tooLong = QStringLiteral("纸张高输入的数字太多");
        const QString range = QStringLiteral("纸张高 不能大于 260或小于 100");
        QTest::newRow("lowest") << "100" << "" << "100";
        QTest::newRow("highest") << "260" << "" << "260";
        // Only ordinary blanks are trimmed; "  150  " passes even though it is seven characters
        // long, so the length is counted after trimming.
        QTest::newRow("blanks around") << "  150  " << "" << "150";
        QTest::newRow("fraction rounds down") << "120.4" << "" << "120";
        QTest::newRow("half to even, down") << "150.5" << "" << "150";
        QTest::newRow("half to even, up") << "151.5" << "" << "152";
        QTest::newRow("rounded into range") << "99.5" << "" << "100";
        QTest::newRow("260.5 rounds to 260") << "260.5" << "" << "260";
        QTest::newRow("first line only, carriage return") << "200\rabc" << "" << "200";
        QTest::newRow("first line only, line feed") << "200\nabc" << "" << "200";
        QTest::newRow("blank before the break stays") << "200 \nabc" << "" << "200";
        QTest::newRow("sign") << "+150" << "" << "150";
        QTest::newRow("below") << "99" << range << "";
        QTest::newRow("above") << "261" << range << "";
        QTest::newRow("rounded above") << "261.5" << range << "";
        QTest::newRow("six characters with a sign") << "-12345" << range << "";
        // More than six characters is refused as too long before the range is checked. "1234567"
        // and "150.001" get the length message, while "-12345" passes that check and fails the
        // range.
        QTest::newRow("seven digits") << "1234567" << tooLong << "";
        QTest::newRow("seven characters with a point") << "150.001" << tooLong << "";
        QTest::newRow("empty") << "" << notNumber << "";
        QTest::newRow("only blanks") << "    " << notNumber << "";
        QTest::newRow("letters") << "abc" << notNumber << "";
        // Only plain decimal text with an optional sign is a number; nan, inf, hex, exponents,
        // separators and full-width digits all get the not-a-number message.
        QTest::newRow("nan") << "nan" << notNumber << "";
        QTest::newRow("inf") << "inf" << notNumber << "";
        QTest::newRow("hex") << "0x96" << notNumber << "";
        QTest::newRow("full-width digits") << QStringLiteral("１５０") << notNumber << "";
        QTest::newRow("exponent") << "1.5e2" << notNumber << "";
        QTest::newRow("thousands separator") << "1,50" << notNumber << "";
        QTest::newRow("ideographic blank is no blank") << QStringLiteral("150\u3000") << notNumber << "";
        QTest::newRow("tab is no blank") << "\t150" << notNumber << "";
        // The first line is empty, so the 150 on the second line is never read.
        QTest::newRow("break first") << "\n150" << notNumber << "";
    }

    void validateNumberField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, accepted);
        ScriptedDialogs dialogs;
        QLineEdit box;
        box.setText(typed);
        QCOMPARE(box.text(), typed);
        failureFlag = -1;
        ::validateNumberField(&box, QStringLiteral("纸张高"), 260, 100);
        QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(int(failureFlag), message.isEmpty() ? 0 : -1);
        QCOMPARE(validatedText, message.isEmpty() ? accepted : unchanged);
        // The widget keeps its typed text; only validatedText receives the result.
        QCOMPARE(box.text(), typed);
        if (!message.isEmpty())
            QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Inform});
    }

    void negativeNumbersAndMultiLineBoxes()
    {
        ScriptedDialogs dialogs;
        QLineEdit line;
        line.setText(QStringLiteral("-0.4"));
        ::validateNumberField(&line, QStringLiteral("偏移"), 100, -100);
        // -0.4 rounds to 0 and is written without a sign; -12.5 rounds half to even to -12.
        QCOMPARE(validatedText, QStringLiteral("0"));
        line.setText(QStringLiteral("-12.5"));
        ::validateNumberField(&line, QStringLiteral("偏移"), 100, -100);
        QCOMPARE(validatedText, QStringLiteral("-12"));
        QPlainTextEdit text;
        text.setPlainText(QStringLiteral(" 280 \n第二行"));
        ::validateNumberField(&text, QStringLiteral("纸张高"), 280, 100);
        // The QPlainTextEdit is read the same way: its first line " 280 " is trimmed to 280, which
        // equals the maximum and passes.
        QCOMPARE(validatedText, QStringLiteral("280"));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The message joins the label, most and fewest, as in title. Blanks are trimmed from the whole
    // text before the cut at the first break, so a blank just before the break stays: "abc \nd"
    // leaves "abc ", 4 characters, over 3. U+3000 is never trimmed and is counted.
    void validateTextField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("most");
        QTest::addColumn<int>("fewest");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("accepted");
        const QString title = QStringLiteral("标题内容 字符个数不能大于 25或小于 0");
        const QString han25 = QString(25, QChar(0x8bfe));
        QTest::newRow("empty box") << "" << 25 << 0 << "" << "";
        QTest::newRow("25 Chinese characters") << han25 << 25 << 0 << "" << han25;
        QTest::newRow("26 Chinese characters") << han25 + QChar(0x8868) << 25 << 0 << title << "";
        // Characters beyond the basic plane are one character each.
        const QString rare = QString::fromUcs4(U"\U00020000").repeated(25);
        QTest::newRow("25 characters of two UTF-16 units") << rare << 25 << 0 << "" << rare;
        QTest::newRow("blanks trimmed, not counted") << "  " + han25 + "  " << 25 << 0 << "" << han25;
        QTest::newRow("cut at the first break") << QStringLiteral("栎澄中学\r\n第二行很长很长很长很长很长很长很长很长") << 25 << 0 << ""
                                                << QStringLiteral("栎澄中学");
        QTest::newRow("blank before the break counts") << QStringLiteral("abc \nd") << 3 << 0
                                                       << QStringLiteral("后缀内容 字符个数不能大于 3或小于 0") << "";
        QTest::newRow("ideographic blanks stay") << QStringLiteral("\u3000课表\u3000") << 4 << 0 << ""
                                                 << QStringLiteral("\u3000课表\u3000");
        QTest::newRow("fewer than the fewest") << "a" << 10 << 2 << QStringLiteral("后缀内容 字符个数不能大于 10或小于 2") << "";
    }

    void validateTextField()
    {
        QFETCH(QString, typed);
        QFETCH(int, most);
        QFETCH(int, fewest);
        QFETCH(QString, message);
        QFETCH(QString, accepted);
        ScriptedDialogs dialogs;
        QPlainTextEdit box;
        box.setPlainText(typed);
        // The label follows from most, so each row's expected message names the right field.
        const QString label = most == 25 ? QStringLiteral("标题内容") : QStringLiteral("后缀内容");
        failureFlag = -1;
        ::validateTextField(&box, label, most, fewest);
        QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(int(failureFlag), message.isEmpty() ? 0 : -1);
        QCOMPARE(validatedText, message.isEmpty() ? accepted : unchanged);
        // A one-line box reads the same entry.
        if (!typed.contains(u'\n') && !typed.contains(u'\r')) {
            QLineEdit line;
            line.setText(typed);
            // Clears the first call's messages and result so the one-line call is judged on its
            // own.
            dialogs.clear();
            validatedText = unchanged;
            ::validateTextField(&line, label, most, fewest);
            QCOMPARE(dialogs.texts(), message.isEmpty() ? QStringList() : QStringList{message});
            QCOMPARE(validatedText, message.isEmpty() ? accepted : unchanged);
        }
    }

    // A refusal shows the label itself as its message. A fixed box needs a current item whose text
    // is not all blanks, so "   " is refused and " 星期三 " is accepted. An editable box needs its
    // edit text to equal an item's text whatever the index, so 星期八 is refused and 星期二 with no
    // index is accepted.
    void requireComboChoice_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("typed"); // editable boxes only; empty: keep the item's text
        QTest::addColumn<bool>("refused");
        QTest::newRow("item chosen") << false << 1 << "" << false;
        QTest::newRow("nothing chosen") << false << -1 << "" << true;
        QTest::newRow("blank item chosen") << false << 2 << "" << true;
        QTest::newRow("item with blanks around chosen") << false << 3 << "" << false;
        QTest::newRow("editable, item chosen") << true << 0 << "" << false;
        QTest::newRow("editable, text typed that is no item") << true << 0 << "星期八" << true;
        QTest::newRow("editable, item's text typed") << true << -1 << "星期二" << false;
        QTest::newRow("editable, nothing") << true << -1 << "" << true;
    }

    void requireComboChoice()
    {
        QFETCH(bool, editable);
        QFETCH(int, index);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        ScriptedDialogs dialogs;
        QComboBox box;
        box.setEditable(editable);
        box.addItems({QStringLiteral("星期一"), QStringLiteral("星期二"), QStringLiteral("   "), QStringLiteral(" 星期三 ")});
        box.setCurrentIndex(index);
        if (!typed.isEmpty())
            box.setEditText(typed);
        failureFlag = -1;
        ::requireComboChoice(&box, QStringLiteral("选择星期"));
        QCOMPARE(dialogs.texts(), refused ? QStringList{QStringLiteral("选择星期")} : QStringList());
        QCOMPARE(int(failureFlag), refused ? -1 : 0);
        // This check never writes validatedText, on success or on refusal.
        QCOMPARE(validatedText, unchanged);
    }

    // Positions and sizes are in twips, divided by 15 at 96 dpi: top 300 gives y 20, left 150
    // gives x 10, width 1500 gives 100, height 750 gives 50. A width or height of 0 keeps the
    // current 30, but a top or left of 0 moves the control to that edge. Negative sizes become 0.
    void setControlBounds_data()
    {
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QRect>("geometry"); // from 5,5 30x30 pixels
        QTest::newRow("move and resize") << 300.0 << 150.0 << 1500.0 << 750.0 << QRect(10, 20, 100, 50);
        QTest::newRow("sizes 0 keep the size") << 600.0 << 900.0 << 0.0 << 0.0 << QRect(60, 40, 30, 30);
        QTest::newRow("top 0 is the top edge") << 0.0 << 150.0 << 0.0 << 0.0 << QRect(10, 0, 30, 30);
        QTest::newRow("width only") << 300.0 << 0.0 << 3000.0 << 0.0 << QRect(0, 20, 200, 30);
        QTest::newRow("negative size becomes 0") << 300.0 << 150.0 << -150.0 << -30.0 << QRect(10, 20, 0, 0);
    }

    void setControlBounds()
    {
        QFETCH(double, top);
        QFETCH(double, left);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QRect, geometry);
        QWidget parent;
        parent.resize(800, 600);
        auto* control = new QWidget(&parent);
        control->setGeometry(5, 5, 30, 30);
        // The expectations are at 96 dpi: 15 twips a pixel.
        const double twips = 1440.0 / QGuiApplication::primaryScreen()->logicalDotsPerInchX();
        if (!qFuzzyCompare(twips, 15.0))
            QSKIP("the offscreen screen is not at 96 dpi");
        ::setControlBounds(control, top, left, width, height);
        QCOMPARE(control->geometry(), geometry);
    }
};

TEST_RUNNER(TestValidation)
#include "tst_validation.moc"
