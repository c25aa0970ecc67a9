#include "mainmenu.h"
#include "datastore.h"

#include "common/sharedstate.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program.h"
#include "settings.h"

bool reopenMenuDatabases()
{
    try {
        openSystemDatabase();
    } catch (const AppError&) {
        closeAllData();
        dialogs().inform(systemDbUnreadableText);
        return false;
    }

    // openSystemDatabase leaves timetableDb on pk.mdb; it must not stay there
    // when the timetable cannot be reopened.
    if (openTimetablePath.isEmpty() || !files().fileExists(openTimetablePath)) {
        timetableDb.close();
        dialogs().inform(QStringLiteral("课表“%1”的文件已不存在，请从“课表管理”打开一个课表。").arg(openTimetableName));
        return false;
    }
    try {
        timetableDb.open(openTimetablePath);
    } catch (const AppError&) {
        timetableDb.close();
        dialogs().inform(
            QStringLiteral("课表“%1”的文件不能打开（文件已损坏或被其他程序独占），请从“课表管理”打开一个课表。")
                .arg(openTimetableName));
        return false;
    }
    return true;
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
