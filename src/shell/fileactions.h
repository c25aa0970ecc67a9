#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The file actions of the shell (create, rename and delete a timetable, the
// copy of the open timetable, backup and restore) change files and the list
// kb together. While one runs, a journal in the program folder names it and
// the phase it has reached, so that an action cut short — by a failure, a
// crash or a power cut — is finished or undone: at once when it fails, and at
// the next start when the program did not survive it.

struct ActionRecord {
    QString action; // "create", "rename", "delete", "copy", "backup", "restore"
    int phase = 0;
    QStringList args;
};

// Names of the work files the actions leave only while they run.
namespace actionFiles {
inline const QString journal = QStringLiteral(".排课操作");
inline const QString newTimetable = QStringLiteral(".new-timetable.part");
inline const QString deletedTimetable = QStringLiteral(".deleted-timetable.part");
inline const QString restoreStaging = QStringLiteral(".排课恢复");
} // namespace actionFiles

// One running action: the journal is written when it is made and at each
// phase, and removed by finish().
class FileAction {
public:
    FileAction(const QString& action, const QStringList& args);
    FileAction(const FileAction&) = delete;
    FileAction& operator=(const FileAction&) = delete;

    void phase(int phase);
    // One step of the action is done (a file written, renamed or removed, a
    // change committed). The test seam may stop the program here.
    void step();
    void finish();
    // Finishes or undoes the action after a failure, as the next start would,
    // except that a pk.mdb that has gone or is no longer the system database
    // lists nothing (the failed step kept no change there) where the next
    // start waits for one it can read; the journal goes when that succeeds.
    // False when it could not.
    bool repair();
    const ActionRecord& record() const { return record_; }

private:
    ActionRecord record_;
};

// The journal an interrupted action left, if any.
std::optional<ActionRecord> pendingAction();

// Run at start-up before the system database is opened for work: finishes or
// undoes the action an earlier run left unfinished, and removes work files
// no action needs any more. Problems are logged; nothing is shown.
void repairInterruptedActions();

// Tests: called after every step with the action and the number of the
// step (counted from 1 within the action).
void setActionStepHook(std::function<void(const QString& action, int step)> hook);
// Tests: called when a journal's new text is written, before it is renamed
// into place, with the number of the save (counted from 1 within the action).
void setJournalSaveHook(std::function<void(const QString& action, int save)> hook);

// The backup folder as it really is on disk (a symbolic link followed).
QString resolvedFolder(const QString& path);
