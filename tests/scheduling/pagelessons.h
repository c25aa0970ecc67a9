#pragma once
#include "engine/celltexts.h"

#include <QString>

// A lesson as a page shows it, for the cell tests: class, subject, pattern,
// place shown and teacher flag; the place flag clear, no slot.
inline PageLesson pageCellLesson(const QString& cn, const QString& kn, const QString& wkn = QStringLiteral("每周"),
                                 const QString& rmn = {}, const QString& jd = QStringLiteral("y"))
{
    PageLesson l;
    l.cn = cn;
    l.kn = kn;
    l.wkn = wkn;
    l.rmn = rmn;
    l.jd = jd;
    l.jm = QStringLiteral("y");
    return l;
}
