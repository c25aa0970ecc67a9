#include "platform/textcompare.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestTextCompare : public QObject {
    Q_OBJECT

private slots:
    // The databases' collation compares UTF-8 bytes; its shortcuts (equal
    // bytes, ASCII only) must order every pair as the full case folding of
    // the decoded texts does, or an index built with one order would be
    // searched with another.
    void utf8OrderIsTheFoldedOrder_data()
    {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        const auto row = [](const char* tag, const QString& a, const QString& b) {
            QTest::newRow(tag) << a.toUtf8() << b.toUtf8();
        };
        row("ascii, case only", u"Tom"_s, u"TOM"_s);
        row("ascii, different", u"Tom"_s, u"Tim"_s);
        row("ascii, a shorter prefix", u"ab"_s, u"ABC"_s);
        row("ascii, same bytes", u"O'Connor"_s, u"O'Connor"_s);
        // Between the upper and the lower letters: the order tells folding
        // to lower case from folding to upper case.
        row("ascii, underscore and a capital", u"_"_s, u"Z"_s);
        row("ascii, bracket and a small letter", u"["_s, u"a"_s);
        row("ascii, digits and letters", u"001"_s, u"A01"_s);
        row("empty and empty", QString(), QString());
        row("empty and a text", QString(), u"a"_s);
        row("empty and a cjk text", QString(), u"张三"_s);
        row("full-width, case only", u"ＴＯＭ"_s, u"ｔｏｍ"_s);
        row("full-width and half-width", u"ＴＯＭ"_s, u"tom"_s);
        row("turkish dotted capital I", u"İ"_s, u"i"_s);
        row("turkish dotless i", u"ı"_s, u"I"_s);
        row("german sharp s", u"ß"_s, u"SS"_s);
        row("german capital sharp s", u"ẞ"_s, u"ß"_s);
        row("greek final sigma", u"ς"_s, u"Σ"_s);
        row("greek word", u"ΣΟΦΙΑ"_s, u"σοφια"_s);
        row("kelvin sign and k", u"\u212A"_s, u"k"_s);
        row("long s and S", u"ſ"_s, u"S"_s);
        row("accented and plain", u"Émile"_s, u"emile"_s);
        row("cjk, different", u"张三"_s, u"张四"_s);
        row("cjk, one longer", u"一年级01班"_s, u"一年级01"_s);
        row("cjk and ascii", u"星期一"_s, u"Monday"_s);
        // Outside the Basic Multilingual Plane UTF-16 order is not code
        // point order: U+10400 sorts before U+FFFD there.
        row("deseret, case only", u"\U00010400"_s, u"\U00010428"_s);
        row("deseret and the replacement character", u"\U00010400"_s, u"\uFFFD"_s);
        QTest::newRow("invalid bytes") << QByteArray("a\xff") << QByteArray("a\xfe");
        QTest::newRow("a cut sequence") << QByteArray("\xe5\xbc") << QByteArray("\xe5");
    }

    void utf8OrderIsTheFoldedOrder()
    {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        const QString textA = QString::fromUtf8(a), textB = QString::fromUtf8(b);
        QCOMPARE(compareNoCaseUtf8(a, b), compareNoCase(textA, textB));
        QCOMPARE(compareNoCaseUtf8(b, a), compareNoCase(textB, textA));
    }

    // Every code point of the Basic Multilingual Plane against its own
    // folding, its upper and its lower case, and characters of each kind:
    // a text the collation compares undecoded is ordered as one decoded,
    // and equal to it exactly when that is.
    void everyCodePointOrdersAsFolded()
    {
        const QList<char32_t> others{U'a', U'Z', U'_', U'ß', U'σ', U'张', U'\uFFFD', U'\U00010400'};
        for (char32_t c = 0; c <= 0xffff; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            QList<char32_t> partners = others;
            partners << QChar::toCaseFolded(c) << QChar::toUpper(c) << QChar::toLower(c);
            const QString text = QString::fromUcs4(&c, 1) + u'a';
            const QByteArray utf8 = text.toUtf8();
            for (char32_t p : std::as_const(partners)) {
                const QString other = QString::fromUcs4(&p, 1) + u'a';
                const QByteArray otherUtf8 = other.toUtf8();
                QCOMPARE(compareNoCaseUtf8(utf8, otherUtf8), compareNoCase(text, other));
                QCOMPARE(compareNoCaseUtf8(otherUtf8, utf8), compareNoCase(other, text));
            }
        }
    }

    void everyPairOfAsciiCharactersOrdersAsFolded()
    {
        for (int x = 0; x < 0x80; ++x)
            for (int y = 0; y < 0x80; ++y) {
                const QByteArray a(1, char(x)), b = QByteArray(1, char(y)) + 'm';
                QCOMPARE(compareNoCaseUtf8(a, b), compareNoCase(QString::fromLatin1(a), QString::fromLatin1(b)));
            }
    }
};

#include "testmain.h"
TEST_RUNNER(TestTextCompare)
#include "tst_textcompare.moc"
