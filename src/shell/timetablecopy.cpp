#include "timetablecopy.h"
#include "fileactions.h"
#include "filecheck.h"
#include "timetablelist.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/formnames.h"
#include "platform/forms.h"

#include <cerrno>

namespace {

// The open timetable comes back into timetableDb whatever happened to the copy.
void reopenOpenTimetable()
{
    timetableDb.open(openTimetablePath);
}

void reopenQuietly()
{
    try {
        reopenOpenTimetable();
    } catch (const AppError&) {
        // Its file has gone; the main menu's next activation reports it.
    }
}

} // namespace

void backupOpenTimetable()
{
    QString copyName = QStringLiteral("(备份)") + openTimetableName;
    const QString failure = QStringLiteral("备份失败，请重新备份或上报出错,出错号码：");

    const qlonglong nextId = nextTimetableId();
    sharedRecordset1 = systemDb.query(QStringLiteral("select * from kb where kb = ? order by rowid"), {copyName});
    const bool listed = !sharedRecordset1.isEmpty();
    // A listed copy whose name differs only in letter case is that copy: its
    // own file is the one overwritten.
    if (listed)
        copyName = sharedRecordset1.text(0, QStringLiteral("kb"));
    const QString copyPath = programFile(copyName + QStringLiteral(".mdb"));

    // A file of that name left unlisted (by a restore) is replaced only after
    // the same question as a listed copy.
    const bool fileExisted = files().fileExists(copyPath);
    if ((listed || fileExisted) && !dialogs().askCritical(QStringLiteral("已经备份了，确认覆盖吗？")))
        return;

    // The copy is taken of the file as the engine left it on closing, with
    // every change made so far and no hot journal beside it. A file another
    // program holds, or one that is no sound timetable, is not copied: the
    // refusal changes nothing.
    timetableDb.close();
    if (Database::isLockedElsewhere(openTimetablePath)) {
        reopenQuietly();
        dialogs().inform(QStringLiteral("备份失败，有文件打开，请您先关闭。"));
        return;
    }
    switch (checkTimetableFile(openTimetablePath, true)) {
    case FileState::Good:
        break;
    case FileState::Missing:
        dialogs().inform(failure + QString::number(ENOENT));
        return;
    case FileState::InUse:
        reopenQuietly();
        dialogs().inform(QStringLiteral("备份失败，有文件打开，请您先关闭。"));
        return;
    case FileState::Damaged:
        reopenQuietly();
        dialogs().inform(QStringLiteral("备份失败：课表“%1”的文件已损坏，不能备份。").arg(openTimetableName));
        return;
    }

    try {
        FileAction action(QStringLiteral("copy"), {copyName});
        try {
            // Written beside the target and renamed into place: a failed copy
            // leaves an earlier copy as it was.
            files().copyFileAtomically(openTimetablePath, copyPath);
            action.step();
            if (!listed) {
                Transaction tx(systemDb);
                systemDb.execute(QStringLiteral("insert into kb (id, kb) values (?, ?)"), {nextId, copyName});
                tx.commit();
            }
            action.step();
        } catch (const AppError&) {
            // A new file whose list entry could not be written must not stay behind.
            if (!fileExisted && !listed) {
                try {
                    if (files().fileExists(copyPath))
                        files().removeFile(copyPath);
                } catch (const AppError& e) {
                    logError(e);
                }
            }
            // Nothing else was changed: the list is as it was.
            action.finish();
            throw;
        }
        action.finish();
    } catch (const AppError& e) {
        logError(e);
        reopenQuietly();
        dialogs().inform(failure + QString::number(e.number()));
        return;
    }

    reopenOpenTimetable();
    dialogs().inform(QStringLiteral("备份成功！"));
    forms().unload(formNames::Form5);
    forms().show(formNames::Form5, WindowShow::Normal);
}
