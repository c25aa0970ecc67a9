#include "mainmenu.h"
#include "datastore.h"
#include "filecheck.h"

#include "common/sharedstate.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/look.h"
#include "platform/program.h"
#include "settings.h"

namespace {

QString timetableProblemText(FileState state, const QString& name)
{
    switch (state) {
    case FileState::Good:
        return QString();
    case FileState::Missing:
        return QStringLiteral("课表“%1”的文件已不存在，请从“课表管理”打开一个课表。").arg(name);
    case FileState::InUse:
        return QStringLiteral("课表“%1”的文件正被其他程序使用，请关闭该程序后从“课表管理”重新打开它。").arg(name);
    case FileState::Damaged:
        break;
    }
    return QStringLiteral("课表“%1”的文件不能打开（文件已损坏或被其他程序独占），请从“课表管理”打开一个课表。")
        .arg(name);
}

} // namespace

MenuReopen reopenMenuDatabases()
{
    // timetableDb goes straight to the timetable: opening it on pk.mdb first,
    // only to replace it, would cost one more key derivation.
    if (!reopenCheckedSystemDb())
        return MenuReopen::SystemDbUnusable;
    clearSharedRecordsets();

    // timetableDb still holds the timetable opened before; it must not stay
    // open when the timetable cannot be reopened. The check's own handle on
    // a good file becomes timetableDb, so the file is opened once.
    QString problem =
        timetableProblemText(checkTimetableFile(openTimetablePath, false, &timetableDb), openTimetableName);
    if (problem.isEmpty()) {
        addMissingIndexes();
        return MenuReopen::Open;
    }
    timetableDb.close();
    openTimetableName.clear();
    openTimetablePath.clear();
    dialogs().inform(problem);
    return MenuReopen::TimetableForgotten;
}

bool startUpgradeProgram()
{
    if (!dialogs().askPlain(QStringLiteral("选择是 栎澄排课将自动关闭并启动升级程序。你确认升级吗？")))
        return false;
    const QString path = programFile(QStringLiteral("upfresh.EXE"));
    if (!files().fileExists(path)) {
        dialogs().inform(QStringLiteral("找不到升级程序upfresh.EXE，不能在线升级。"));
        return false;
    }
    if (!startProgram(path, {})) {
        dialogs().inform(QStringLiteral("升级程序upfresh.EXE不能启动，不能在线升级。"));
        return false;
    }
    return true;
}

void openMakerWebPage()
{
    const QString address = QString::fromUtf8(settings::webPageAddress);
    if (!openWebPage(address))
        dialogs().inform(QStringLiteral("不能打开网页：%1").arg(address));
}

void closeOthersAndShow(const QStringList& toClose, const QString& name, WindowShow state)
{
    for (const QString& other : toClose) {
        if (!forms().unload(other))
            return;
    }
    forms().show(name, state);
}

QString menuCaption(const QString& name)
{
    return isolated(name) + QStringLiteral("—菜单栏");
}
