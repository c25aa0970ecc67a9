#pragma once
#include "timetablefixture.h"

#include <QString>
#include <QStringList>

// A small school on an open timetable: three shown days, a morning with a
// public activity, an afternoon, an evening period, two classes (one named
// with an apostrophe) taught together in a place of capacity 1, a teacher
// conflict, odd and even weeks, specific weeks, and lessons in slots the
// pages do not show.
class SchoolFixture : public TimetableFixture {
public:
    SchoolFixture();
};

// One lesson row of pn, written directly.
struct PageLessonRow {
    QString cn, an, bn, kn, tn, jd, rm, jm, wkn, rmn;
};
void insertLesson(const PageLessonRow& lesson);

// The page settings of one kind: sizes and fonts the tests read back.
void setPageGeometry(const QString& kind, double w, double h, double ww, double c1w, double c2w, double r1h,
                     double r2h);
