#include "textcompare.h"
#include <QList>
#include <QStringDecoder>
#include <QVarLengthArray>

namespace {

int signOf(qsizetype c)
{
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A code point of valid UTF-8 at text[i] and its length in bytes; length 0
// where the bytes there are no valid UTF-8.
struct CodePoint {
    char32_t value = 0;
    int length = 0;
};

CodePoint codePointAt(QByteArrayView text, qsizetype i)
{
    const uchar lead = uchar(text[i]);
    if (lead < 0x80)
        return {lead, 1};
    int length = 0;
    char32_t value = 0, least = 0;
    if ((lead & 0xe0) == 0xc0) {
        length = 2, value = lead & 0x1f, least = 0x80;
    } else if ((lead & 0xf0) == 0xe0) {
        length = 3, value = lead & 0x0f, least = 0x800;
    } else if ((lead & 0xf8) == 0xf0) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    if (text.size() - i < length)
        return {};
    for (int k = 1; k < length; ++k) {
        const uchar next = uchar(text[i + k]);
        if ((next & 0xc0) != 0x80)
            return {};
        value = value << 6 | (next & 0x3f);
    }
    if (value < least || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff))
        return {};
    return {value, length};
}

char32_t folded(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    return QChar::toCaseFolded(c);
}

// The byte-order mark that QString::fromUtf8 drops at a text's start (one,
// and nowhere else).
constexpr QByteArrayView byteOrderMark("\xef\xbb\xbf");

QByteArrayView withoutByteOrderMark(QByteArrayView text)
{
    return text.startsWith(byteOrderMark) ? text.sliced(byteOrderMark.size()) : text;
}

// Decodes the rest of a text, from a whole code point on, as
// QString::fromUtf8 decodes it there (each invalid sequence one or more
// replacement characters), into a buffer of the caller's. A U+FEFF there is
// a character, not a byte-order mark.
QStringView decoded(QByteArrayView utf8, QVarLengthArray<QChar, 128>& buffer)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    buffer.resize(decoder.requiredSpace(utf8.size()));
    const QChar* end = decoder.appendToBuffer(buffer.data(), utf8);
    return QStringView(buffer.data(), end - buffer.data());
}

} // namespace

int compareNoCase(const QString& a, const QString& b)
{
    return signOf(a.compare(b, Qt::CaseInsensitive));
}

int compareNoCaseUtf8(QByteArrayView a, QByteArrayView b)
{
    if (a == b)
        return 0;
    // The texts as the program reads them: without the byte-order mark that
    // decoding drops at their start.
    a = withoutByteOrderMark(a);
    b = withoutByteOrderMark(b);
    // compareNoCase folds the texts' UTF-16 units one by one. A code point
    // of the Basic Multilingual Plane is one unit, folded alone, so over such
    // code points the texts are compared here as they come, undecoded.
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const CodePoint x = codePointAt(a, i), y = codePointAt(b, j);
        if (!x.length || !y.length || x.value > 0xffff || y.value > 0xffff)
            break;
        if (x.value != y.value) {
            const char32_t fx = folded(x.value), fy = folded(y.value);
            if (fx != fy)
                return fx < fy ? -1 : 1;
        }
        i += x.length;
        j += y.length;
    }
    // Equal as far as the shorter goes: the shorter comes first.
    const bool moreOfA = i < a.size(), moreOfB = j < b.size();
    if (!moreOfA || !moreOfB)
        return moreOfA ? 1 : (moreOfB ? -1 : 0);
    // The rest holds invalid bytes or a pair of UTF-16 units: decoded, from
    // the last whole code point on.
    QVarLengthArray<QChar, 128> restA, restB;
    return signOf(decoded(a.sliced(i), restA).compare(decoded(b.sliced(j), restB), Qt::CaseInsensitive));
}

int NoCaseIds::idOf(const QString& text)
{
    if (const auto found = byText_.constFind(text); found != byText_.constEnd())
        return *found;
    const QString key = noCaseKey(text);
    auto known = byKey_.constFind(key);
    if (known == byKey_.constEnd())
        known = byKey_.insert(key, int(byKey_.size()));
    const int id = *known;
    byText_.insert(text, id);
    return id;
}

namespace {
template <class IsBlank>
QString trimmed(const QString& s, IsBlank isBlank)
{
    qsizetype start = 0;
    qsizetype end = s.size();
    while (start < end && isBlank(s.at(start)))
        ++start;
    while (end > start && isBlank(s.at(end - 1)))
        --end;
    return s.mid(start, end - start);
}
} // namespace

QString trimBlanks(const QString& s)
{
    return trimmed(s, [](QChar c) { return c == u' '; });
}

QString trimNameBlanks(const QString& s)
{
    return trimmed(s, [](QChar c) { return c == u' ' || c == u'\u3000'; });
}

int characterCount(const QString& text)
{
    return int(text.toUcs4().size());
}
