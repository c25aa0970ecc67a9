#pragma once
#include <QString>
#include <optional>

// A typed number: optional sign, ASCII digits, an optional fraction and, when
// allowed, an optional exponent; blanks around it are ignored. "nan", "inf",
// hex and full-width digits are no numbers.
std::optional<double> parseStrictNumber(const QString& text, bool allowExponent = false);

// Round half to even: 2.5 -> 2, 3.5 -> 4, -2.5 -> -2.
double roundHalfEven(double value);
