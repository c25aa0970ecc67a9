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

// The hidden name a copy is written under before it takes its own.
QString partOf(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().filePath(u"."_s + info.fileName() + u".part"_s);
}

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

ReportResult saveErrorReport(const ReportedTimetable& timetable, const QString& folder)
{
    if (!timetable.systemDbRead)
        return {ReportOutcome::SystemDbUnreadable, {}};
    if (!timetable.hasRow || timetable.name.isEmpty())
        return {ReportOutcome::NoTimetable, {}};
    if (timetable.path.isEmpty() || !files().fileExists(timetable.path))
        return {ReportOutcome::FileMissing, {}};
    const QString target = reportTarget(folder, timetable.name);
    if (sameFile(timetable.path, target))
        return {ReportOutcome::SameFile, {}};
    // A running main program may be writing the file: a copy taken now could
    // be torn.
    if (programLockHeldElsewhere())
        return {ReportOutcome::ProgramRunning, {}};

    const QString journal = timetable.path + journalSuffix;
    const QString targetJournal = target + journalSuffix;
    const bool withJournal = files().fileExists(journal);
    const QString part = partOf(target);
    const QString journalPart = partOf(targetJournal);
    try {
        files().copyFile(timetable.path, part);
        // A journal beside the file holds changes an interrupted write left;
        // support needs it to see the file as the program would.
        if (withJournal)
            files().copyFile(journal, journalPart);
        // A journal left from an earlier report would be applied to the new
        // copy when it is opened; it goes before the copy takes its place.
        if (files().fileExists(targetJournal))
            files().removeFile(targetJournal);
        files().renameReplacing(part, target);
        if (withJournal)
            files().renameReplacing(journalPart, targetJournal);
    } catch (const AppError& e) {
        logError(e);
        for (const QString& left : {part, journalPart}) {
            try {
                if (files().fileExists(left))
                    files().removeFile(left);
            } catch (const AppError& removal) {
                logError(removal);
            }
        }
        return {ReportOutcome::Failed, e};
    }
    return {ReportOutcome::Saved, {}};
}
