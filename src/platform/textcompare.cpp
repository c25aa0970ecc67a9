#include "textcompare.h"
#include <QList>

int compareNoCase(const QString& a, const QString& b)
{
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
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

QString trimBlanks(const QString& s)
{
    qsizetype start = 0;
    qsizetype end = s.size();
    while (start < end && s.at(start) == u' ')
        ++start;
    while (end > start && s.at(end - 1) == u' ')
        --end;
    return s.mid(start, end - start);
}

int characterCount(const QString& text)
{
    return int(text.toUcs4().size());
}
