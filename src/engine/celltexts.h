#pragma once
#include <QString>
#include <QVector>

// The lesson cells of the class, teacher and place pages: what a cell says
// and when it is red, from the lessons of pn on timetableDb.

// One placed lesson as the pages show it.
struct PageLesson {
    QString cn, an, bn, kn, tn, jd, rm, jm, wkn, rmn;
};

// True when a flag of the lesson (teacher jd or place jm) is "n".
bool lessonHasConflict(const PageLesson& lesson);

// The part one lesson gives a class cell: every week, the subject and the
// place shown, blanks trimmed at both ends; any other week pattern, subject,
// pattern and place joined by blanks, nothing trimmed.
QString classLessonPart(const QString& subject, const QString& weekPattern, const QString& placeShown);
// A class cell from its lessons in order: an every-week part replaces the
// text, any other part is appended after "|" (or starts an empty cell).
QString classCellText(const QVector<PageLesson>& lessons);

// One lesson of a teacher cell: class, subject, (the pattern unless every
// week), place shown; joined by blanks. A place cell leaves the place out.
QString teacherLessonText(const QString& className, const QString& subject, const QString& weekPattern,
                          const QString& placeShown);
QString placeLessonText(const QString& className, const QString& subject, const QString& weekPattern);
// A teacher or place cell with one more lesson: a cell of blanks only is
// replaced, any other text gets "|" and the lesson.
QString appendLessonText(const QString& present, const QString& lessonText);

// The lessons of a page, the name trimmed of blanks and compared as the
// database compares names. Lessons of one cell come in a fixed order, so a
// cell reads the same at every build: on a class page by subject, week
// pattern, then stored order; on the teacher and place pages the lessons
// without a teacher conflict first, then stored order.
QVector<PageLesson> classPageLessons(const QString& className);
QVector<PageLesson> teacherPageLessons(const QString& teacherName);
QVector<PageLesson> placePageLessons(const QString& placeKey);
// The lessons of one class cell, in the order its text lists them.
QVector<PageLesson> classCellLessons(const QString& className, const QString& dayName, const QString& periodName);
// The teacher's lessons of one slot, in the order the teacher page lists them.
QVector<PageLesson> teacherCellLessons(const QString& teacherName, const QString& dayName, const QString& periodName);
bool anyLessonHasConflict(const QVector<PageLesson>& lessons);
