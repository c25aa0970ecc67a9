/*
 * Builds the text and red state of lesson cells on the class, teacher and place pages from rows of
 * pn. Every page and cell query goes through selectLessons. It leaves its result in
 * sharedRecordset3 and copies the ten columns into PageLesson values in a fixed order. The text
 * builders then join the lessons' parts with "|", and a cell is red when any of its lessons
 * carries the flag "n".
 */
#include "celltexts.h"

#include "common/sharedstate.h"
#include "platform/textcompare.h"

using namespace Qt::StringLiterals;

namespace {
const QString everyWeek = u"每周"_s;
// This column order must match the field order of PageLesson, because lessonsOf copies by
// position.
const QString lessonColumns = u"cn, an, bn, kn, tn, jd, rm, jm, wkn, rmn"_s;

QVector<PageLesson> lessonsOf(const QueryResult& r)
{
    QVector<PageLesson> lessons;
    lessons.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i)
        lessons.push_back({r.text(i, 0), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4), r.text(i, 5),
                           r.text(i, 6), r.text(i, 7), r.text(i, 8), r.text(i, 9)});
    return lessons;
}

QVector<PageLesson> selectLessons(const QString& where, const QString& order, const QVariantList& params)
{
    // The where and order fragments are fixed texts from this file; only names travel as bound
    // parameters. sharedRecordset3 is overwritten, so a caller still reading it loses its earlier
    // result.
    sharedRecordset3 =
        timetableDb.query(u"select "_s + lessonColumns + u" from pn where "_s + where + u" order by "_s + order, params);
    return lessonsOf(sharedRecordset3);
}
} // namespace

bool lessonHasConflict(const PageLesson& lesson)
{
    // Case is ignored, so "N" counts as a conflict too.
    return equalsNoCase(lesson.jd, u"n"_s) || equalsNoCase(lesson.jm, u"n"_s);
}

QString classLessonPart(const QString& subject, const QString& weekPattern, const QString& placeShown)
{
    // Trimmed so that an empty place leaves no trailing blank: subject "Math" with place "" gives
    // "Math".
    if (weekPattern == everyWeek)
        return trimBlanks(subject + u' ' + placeShown);
    return subject + u' ' + weekPattern + u' ' + placeShown;
}

QString classCellText(const QVector<PageLesson>& lessons)
{
    QString text;
    for (const PageLesson& lesson : lessons) {
        const QString part = classLessonPart(lesson.kn, lesson.wkn, lesson.rmn);
        // An every-week part overwrites whatever earlier lessons wrote. Example: an odd-weeks part
        // A and then an every-week part B give just "B"; B and then A give "B|A".
        if (lesson.wkn == everyWeek || text.isEmpty())
            text = part;
        else
            text += u'|' + part;
    }
    return text;
}

QString teacherLessonText(const QString& className, const QString& subject, const QString& weekPattern,
                          const QString& placeShown)
{
    if (weekPattern == everyWeek)
        return className + u' ' + subject + u' ' + placeShown;
    return className + u' ' + subject + u' ' + weekPattern + u' ' + placeShown;
}

QString placeLessonText(const QString& className, const QString& subject, const QString& weekPattern)
{
    if (weekPattern == everyWeek)
        return className + u' ' + subject;
    return className + u' ' + subject + u' ' + weekPattern;
}

QString appendLessonText(const QString& present, const QString& lessonText)
{
    // Only blanks make a cell count as empty here, while classCellText tests for strictly empty
    // text.
    if (trimBlanks(present).isEmpty())
        return lessonText;
    return present + u'|' + lessonText;
}

QVector<PageLesson> classPageLessons(const QString& className)
{
    // The page queries trim the name; the cell queries below pass their names exactly as given.
    return selectLessons(u"cn = ?"_s, u"kn, wkn, rowid"_s, {trimBlanks(className)});
}

QVector<PageLesson> teacherPageLessons(const QString& teacherName)
{
    return selectLessons(u"tn = ?"_s, u"jd desc, rowid"_s, {trimBlanks(teacherName)});
}

QVector<PageLesson> placePageLessons(const QString& placeKey)
{
    return selectLessons(u"rm = ?"_s, u"jd desc, rowid"_s, {trimBlanks(placeKey)});
}

QVector<PageLesson> classCellLessons(const QString& className, const QString& dayName, const QString& periodName)
{
    return selectLessons(u"cn = ? and an = ? and bn = ?"_s, u"kn, wkn, rowid"_s, {className, dayName, periodName});
}

QVector<PageLesson> teacherCellLessons(const QString& teacherName, const QString& dayName, const QString& periodName)
{
    return selectLessons(u"tn = ? and an = ? and bn = ?"_s, u"jd desc, rowid"_s, {teacherName, dayName, periodName});
}

bool anyLessonHasConflict(const QVector<PageLesson>& lessons)
{
    for (const PageLesson& lesson : lessons)
        if (lessonHasConflict(lesson))
            return true;
    return false;
}
