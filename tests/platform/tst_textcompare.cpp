#include "platform/textcompare.h"

#include <QRandomGenerator>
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
        QTest::newRow("an overlong slash") << QByteArray("a\xc0\xaf") << QByteArray("a/");
        QTest::newRow("an overlong three-byte slash") << QByteArray("\xe0\x80\xaf") << QByteArray("\xc0\xaf");
        QTest::newRow("an encoded surrogate") << QByteArray("\xed\xa0\x80") << QByteArray("\xee\x80\x80");
        // Decoding drops a U+FEFF at a text's start as a byte-order mark and
        // keeps one anywhere else, a second one at the start included.
        row("U+FEFF at the start", u"\uFEFFx"_s, u"x"_s);
        row("U+FEFF at the start, and a private character", u"\uFEFFx"_s, u"\uE000"_s);
        row("a private character and deseret", u"\uE000"_s, u"\U00010400"_s);
        row("deseret and U+FEFF at the start", u"\U00010400"_s, u"\uFEFFx"_s);
        row("U+FEFF in the middle", u"张\uFEFF\U00020000"_s, u"张\U00020000"_s);
        row("U+FEFF in the middle, before a letter", u"a\uFEFFb"_s, u"ab"_s);
        row("U+FEFF at the end", u"张\uFEFF"_s, u"张"_s);
        row("U+FEFF twice at the start", u"\uFEFF\uFEFFx"_s, u"\uFEFFx"_s);
        QTest::newRow("U+FEFF before invalid bytes") << QByteArray("\xef\xbb\xbf\xff") << QByteArray("\xff");
        QTest::newRow("U+FEFF after invalid bytes") << QByteArray("\xff\xef\xbb\xbf") << QByteArray("\xff");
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
    // folding, its upper and its lower case, and characters of each kind, at
    // a text's start and inside it: a text the collation compares undecoded
    // is ordered as one decoded, and equal to it exactly when that is.
    void everyCodePointOrdersAsFolded_data()
    {
        QTest::addColumn<QString>("before");
        QTest::newRow("at the start") << QString();
        QTest::newRow("inside") << u"a"_s;
    }

    void everyCodePointOrdersAsFolded()
    {
        QFETCH(QString, before);
        // Built from the character itself: QString::fromUcs4 would drop a
        // lone U+FEFF as a byte-order mark.
        const auto textOf = [&](char32_t c) {
            const auto character = QChar::fromUcs4(c);
            return before + QStringView(character).toString() + u'a';
        };
        const QList<char32_t> others{U'a', U'Z', U'_', U'ß', U'σ', U'张', U'\uFEFF', U'\uFFFD', U'\U00010400'};
        for (char32_t c = 0; c <= 0xffff; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            QList<char32_t> partners = others;
            partners << QChar::toCaseFolded(c) << QChar::toUpper(c) << QChar::toLower(c);
            const QByteArray utf8 = textOf(c).toUtf8();
            QCOMPARE(utf8.size(), before.size() + (c < 0x80 ? 1 : c < 0x800 ? 2 : 3) + 1);
            const QString text = QString::fromUtf8(utf8);
            for (char32_t p : std::as_const(partners)) {
                const QByteArray otherUtf8 = textOf(p).toUtf8();
                const QString other = QString::fromUtf8(otherUtf8);
                QCOMPARE(compareNoCaseUtf8(utf8, otherUtf8), compareNoCase(text, other));
                QCOMPARE(compareNoCaseUtf8(otherUtf8, utf8), compareNoCase(other, text));
            }
        }
    }

    // Random texts of a few pieces each, of every kind the collation meets
    // (and some it should never meet): the order agrees with the decoded
    // texts', and is an order: antisymmetric and transitive, equality too.
    void randomTextsAreOrderedAsDecoded()
    {
        const QList<QByteArray> pieces{
            "a", "A", "z", "_", "[", "0",                       // ascii
            "\xc3\x89", "\xc3\xa9", "\xc3\x9f", "\xe1\xba\x9e", // É é ß ẞ
            "\xe5\xbc\xa0", "\xe4\xb8\x80",                    // 张 一
            "\xef\xbc\xb4", "\xef\xbd\x94", "\xe3\x80\x80",   // Ｔ ｔ and the full-width blank
            "\xee\x80\x80", "\xef\xbf\xbd",                    // U+E000, U+FFFD
            "\xf0\x90\x90\x80", "\xf0\x90\x90\xa8", "\xf0\xa0\x80\x80", // 𐐀 𐐨 𠀀
            "\xef\xbb\xbf",                                   // U+FEFF
            "\xff", "\x80", "\xe5\xbc",                         // stray and cut bytes
            "\xc0\xaf", "\xe0\x80\xaf", "\xf0\x80\x80\xaf",   // overlong slashes
            "\xed\xa0\x80", "\xed\xbf\xbf",                    // encoded surrogates
            "\xf4\x90\x80\x80",                               // beyond U+10FFFF
        };
        QRandomGenerator random(20261217);
        const auto randomText = [&] {
            QByteArray text;
            for (int n = random.bounded(5); n > 0; --n)
                text += pieces.at(random.bounded(int(pieces.size())));
            return text;
        };
        const auto expected = [](const QByteArray& x, const QByteArray& y) {
            return compareNoCase(QString::fromUtf8(x), QString::fromUtf8(y));
        };
        for (int round = 0; round < 20000; ++round) {
            const QByteArray a = randomText(), b = randomText(), c = randomText();
            const int ab = compareNoCaseUtf8(a, b), bc = compareNoCaseUtf8(b, c), ac = compareNoCaseUtf8(a, c);
            const auto texts = [&] { return QString::fromLatin1(a.toHex() + ' ' + b.toHex() + ' ' + c.toHex()); };
            QVERIFY2(ab == expected(a, b) && bc == expected(b, c) && ac == expected(a, c), qPrintable(texts()));
            QVERIFY2(compareNoCaseUtf8(b, a) == -ab, qPrintable(texts()));
            // a ≤ b ≤ c gives a ≤ c, equal exactly when both steps are.
            if (ab * bc >= 0 && ab + bc != 0) {
                const int sign = ab + bc > 0 ? 1 : -1;
                QVERIFY2(ac == sign, qPrintable(texts()));
            } else if (ab == 0 && bc == 0) {
                QVERIFY2(ac == 0, qPrintable(texts()));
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
