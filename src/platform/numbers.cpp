/*
 * Checks a typed number with a hand-written scan before letting QString convert it, and rounds
 * half to even whatever rounding mode is current.
 */
#include "numbers.h"
#include "textcompare.h"

#include <cfenv>
#include <cmath>

std::optional<double> parseStrictNumber(const QString& text, bool allowExponent)
{
    const QString s = trimBlanks(text);
    qsizetype i = 0;
    const qsizetype n = s.size();
    auto isDigit = [&](qsizetype k) { return k < n && s.at(k) >= u'0' && s.at(k) <= u'9'; };
    if (i < n && (s.at(i) == u'+' || s.at(i) == u'-'))
        ++i;
    qsizetype digits = 0;
    while (isDigit(i)) {
        ++i;
        ++digits;
    }
    if (i < n && s.at(i) == u'.') {
        ++i;
        while (isDigit(i)) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (allowExponent && i < n && (s.at(i) == u'e' || s.at(i) == u'E')) {
        ++i;
        if (i < n && (s.at(i) == u'+' || s.at(i) == u'-'))
            ++i;
        if (!isDigit(i))
            return std::nullopt;
        while (isDigit(i))
            ++i;
    }
    if (i != n)
        return std::nullopt;
    // Reaching here, the text has the shape checked above; a value too large, such as "1e999", is
    // still refused by one of the two checks below.
    bool ok = false;
    const double v = s.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double roundHalfEven(double value)
{
    // nearbyint follows the current rounding mode, so nearest-even is set for this one call and
    // the caller's mode is restored after it.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(saved);
    return r;
}
