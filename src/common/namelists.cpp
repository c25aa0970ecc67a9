#include "namelists.h"

#include "platform/database.h"
#include "platform/textcompare.h"

QString sqlQuoted(const QString& text)
{
    QString inner = text;
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

QString sqlListFromNames(const QStringList& names)
{
    if (names.isEmpty())
        return QStringLiteral("''");
    QStringList entries;
    for (const QString& n : names)
        entries << sqlQuoted(n);
    return entries.join(u',');
}

QStringList namesFromSqlList(const QString& quotedList)
{
    const QString s = quotedList;
    if (trimBlanks(s).isEmpty() || trimBlanks(s) == QStringLiteral("''"))
        return {};
    QStringList names;
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && s.at(i) == u' ')
            ++i;
    };
    while (true) {
        skipBlanks();
        QString name;
        if (i < n && s.at(i) == u'\'') {
            // A text literal: '' inside stands for one quote; an unclosed
            // literal runs to the end.
            ++i;
            while (i < n) {
                if (s.at(i) == u'\'') {
                    if (i + 1 < n && s.at(i + 1) == u'\'') {
                        name += u'\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                name += s.at(i++);
            }
            // Anything between the literal and the next comma is not part of
            // any name.
            while (i < n && s.at(i) != u',')
                ++i;
        } else {
            // An entry without quotes (older or hand-made text) is taken as it
            // stands up to the next comma.
            const qsizetype start = i;
            while (i < n && s.at(i) != u',')
                ++i;
            name = trimBlanks(s.mid(start, i - start));
        }
        names << name;
        if (i >= n)
            break;
        ++i; // the comma
    }
    return names;
}

BoundNameList boundNameList(const QString& quotedList)
{
    BoundNameList list;
    const QStringList names = namesFromSqlList(quotedList);
    list.placeholders = inPlaceholders(int(names.size()));
    for (const QString& n : names)
        list.values << n;
    return list;
}
