#include "errorreport.h"

#include "platform/database.h"
#include "platform/files.h"
#include "platform/program.h"
#include "settings.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {
const QString journalSuffix = u"-journal"_s;

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    return fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}
} // namespace

ReportedTimetable readReportedTimetable()
{
    ReportedTimetable result;
    try {
        Database db;
        db.open(programFile(u"pk.mdb"_s), QString::fromLatin1(settings::systemDbPassword));
        const QueryResult rows = db.query(u"select kb, dbstr from nowtt order by rowid limit 1"_s);
        result.systemDbRead = true;
        if (!rows.isEmpty()) {
            result.hasRow = true;
            result.name = rows.text(0, u"kb"_s);
            result.path = rows.text(0, u"dbstr"_s);
        }
    } catch (const AppError& e) {
        logError(e);
    }
    return result;
}

QString reportTarget(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name + u".mdb"_s);
}

ReportOutcome saveErrorReport(const ReportedTimetable& timetable, const QString& folder)
{
    if (!timetable.systemDbRead)
        return ReportOutcome::SystemDbUnreadable;
    if (!timetable.hasRow || timetable.name.isEmpty())
        return ReportOutcome::NoTimetable;
    if (timetable.path.isEmpty() || !files().fileExists(timetable.path))
        return ReportOutcome::FileMissing;
    const QString target = reportTarget(folder, timetable.name);
    if (sameFile(timetable.path, target))
        return ReportOutcome::SameFile;
    // A running main program may be writing the file: a copy taken now could
    // be torn.
    if (programLockHeldElsewhere())
        return ReportOutcome::ProgramRunning;

    const QString journal = timetable.path + journalSuffix;
    const QString targetJournal = target + journalSuffix;
    try {
        // A journal left from an earlier report would be applied to the new
        // copy when it is opened; it goes first.
        if (files().fileExists(targetJournal))
            files().removeFile(targetJournal);
        files().copyFileAtomically(timetable.path, target);
        // A journal beside the file holds changes an interrupted write left;
        // support needs it to see the file as the program would.
        if (files().fileExists(journal))
            files().copyFileAtomically(journal, targetJournal);
    } catch (const AppError& e) {
        logError(e);
        return ReportOutcome::Failed;
    }
    return ReportOutcome::Saved;
}
