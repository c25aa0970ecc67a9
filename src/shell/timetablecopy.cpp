#include "timetablecopy.h"
#include "timetablelist.h"

#include "common/sharedstate.h"
#include "platform/dialogs.h"
#include "platform/formnames.h"
#include "platform/forms.h"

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
    const QString copyName = QStringLiteral("(备份)") + openTimetableName;
    const QString copyPath = programFile(copyName + QStringLiteral(".mdb"));

    const qlonglong nextId = nextTimetableId();
    sharedRecordset1 = systemDb.query(QStringLiteral("select * from kb where kb = ? order by rowid"), {copyName});
    const bool listed = !sharedRecordset1.isEmpty();

    // A file of that name left unlisted (by a restore) is replaced only after
    // the same question as a listed copy.
    const bool fileExisted = files().fileExists(copyPath);
    if ((listed || fileExisted) && !dialogs().askCritical(QStringLiteral("已经备份了，确认覆盖吗？")))
        return;

    // The copy is taken of the file as the engine left it on closing, with
    // every change made so far and no hot journal beside it.
    timetableDb.close();
    bool copied = false;
    try {
        Transaction tx(systemDb);
        if (!listed)
            systemDb.execute(QStringLiteral("insert into kb (id, kb) values (?, ?)"), {nextId, copyName});
        // Written beside the target and renamed into place: a failed copy
        // leaves an earlier copy as it was.
        files().copyFileAtomically(openTimetablePath, copyPath);
        copied = true;
        tx.commit();
    } catch (const AppError& e) {
        // A new file whose list entry could not be kept must not stay behind.
        if (copied && !fileExisted) {
            try {
                files().removeFile(copyPath);
            } catch (const AppError&) {
            }
        }
        reopenQuietly();
        dialogs().inform(QStringLiteral("备份失败，请重新备份或上报出错,出错号码：") + QString::number(e.number()));
        return;
    } catch (...) {
        reopenQuietly();
        throw;
    }

    reopenOpenTimetable();
    dialogs().inform(QStringLiteral("备份成功！"));
    forms().unload(formNames::Form5);
    forms().show(formNames::Form5, WindowShow::Normal);
}
