#pragma once
#include <QString>

// Text equality as the databases see it: letter case ignored over all of
// Unicode ("Émile" = "émile", "ＴＯＭ" = "ｔｏｍ").
int compareNoCase(const QString& a, const QString& b);
inline bool equalsNoCase(const QString& a, const QString& b) { return compareNoCase(a, b) == 0; }

// Removes U+0020 blanks at both ends only; tabs, line breaks and U+3000 stay.
QString trimBlanks(const QString& s);

// Characters as the user counts them: code points, so a character outside the
// Basic Multilingual Plane counts once.
int characterCount(const QString& text);
