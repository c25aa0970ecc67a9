#pragma once
#include <QByteArrayView>
#include <QHash>
#include <QString>

// Text equality as the databases see it: letter case ignored over all of
// Unicode ("Émile" = "émile", "ＴＯＭ" = "ｔｏｍ").
int compareNoCase(const QString& a, const QString& b);
inline bool equalsNoCase(const QString& a, const QString& b) { return compareNoCase(a, b) == 0; }
// The same order over UTF-8 texts (the databases' collation): the sign of
// compareNoCase of the texts as QString::fromUtf8 decodes them, so a U+FEFF
// at a text's start is dropped as a byte-order mark and one anywhere else
// is a character. Characters of the Basic Multilingual Plane are compared
// without decoding the texts; the rest of a text from a character beyond
// it, or from bytes that are no UTF-8, is decoded.
int compareNoCaseUtf8(QByteArrayView a, QByteArrayView b);
// A key equal for two texts exactly when equalsNoCase holds (every code point
// case-folded), for hashing names as the databases match them.
inline QString noCaseKey(const QString& text) { return text.toCaseFolded(); }

// Numbers 0, 1, 2, … for texts, the same number exactly for texts equal
// ignoring case; a text seen before is not folded again.
class NoCaseIds {
public:
    int idOf(const QString& text);
    int size() const { return int(byKey_.size()); }

private:
    QHash<QString, int> byText_;
    QHash<QString, int> byKey_;
};

// Removes U+0020 blanks at both ends only; tabs, line breaks and U+3000 stay.
QString trimBlanks(const QString& s);
// A typed name without the blanks at its ends: U+0020 and the full-width
// U+3000 of a Chinese input method, in any mix. Blanks inside stay.
QString trimNameBlanks(const QString& s);

// Characters as the user counts them: code points, so a character outside the
// Basic Multilingual Plane counts once.
int characterCount(const QString& text);
