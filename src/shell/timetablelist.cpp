#include "timetablelist.h"

#include "common/sharedstate.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/textcompare.h"

#include <QDir>
#include <QRegularExpression>

namespace {

const int maximumNameLength = 50;

bool isReservedDeviceName(const QString& name)
{
    // Windows treats "CON", "con.txt" and "COM1 .x" alike: the part before the
    // first dot, without trailing blanks, is what counts.
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])$"),
                                           QRegularExpression::CaseInsensitiveOption);
    QString base = name.section(u'.', 0, 0);
    while (base.endsWith(u' '))
        base.chop(1);
    return device.match(base).hasMatch();
}

bool isProgramDatabaseName(const QString& name)
{
    return equalsNoCase(name, QStringLiteral("pk")) || equalsNoCase(name, QStringLiteral("rq61839"));
}

// Copies the template into place without ever replacing an existing file.
void copyTemplateTo(const QString& target)
{
    const QString temp = QDir(programFolder()).filePath(QStringLiteral(".new-timetable.part"));
    if (files().fileExists(temp))
        files().removeFile(temp);
    files().copyFile(programFile(QStringLiteral("rq61839.mdb")), temp);
    try {
        files().renameNoReplace(temp, target);
    } catch (...) {
        try {
            files().removeFile(temp);
        } catch (...) {
        }
        throw;
    }
}

QString failureText(const QString& what, const AppError& e)
{
    logError(e);
    return QStringLiteral("%1失败（出错号码：%2）：%3").arg(what).arg(e.number()).arg(errorKindText(e));
}

// The checks of a name for a new or renamed timetable, in their order; the
// file of the renamed timetable must exist before an unlisted file of the
// new name is looked for.
bool newNameAccepted(const QString& name, const QString& renamedFrom = QString())
{
    if (const QString problem = timetableNameProblem(name); !problem.isEmpty()) {
        dialogs().inform(problem);
        return false;
    }
    if (timetableListed(name)) {
        dialogs().inform(QStringLiteral("此课表名称已存在。"));
        return false;
    }
    if (!renamedFrom.isEmpty() && !files().fileExists(timetableFilePath(renamedFrom))) {
        dialogs().inform(QStringLiteral("此课表不存在,您可能执行了恢复过去数据的操作。"));
        return false;
    }
    if (files().fileExists(timetableFilePath(name))) {
        dialogs().inform(QStringLiteral("程序文件夹中已有文件“%1.mdb”（可能是恢复数据时留下的），"
                                        "为了不覆盖它，请换一个课表名称。")
                             .arg(name));
        return false;
    }
    return true;
}

} // namespace

QString timetableFilePath(const QString& name)
{
    return programFile(name + QStringLiteral(".mdb"));
}

QString timetableNameProblem(const QString& name)
{
    if (name.isEmpty() || characterCount(name) > maximumNameLength)
        return QStringLiteral("课表名称为空或字符数大于50");
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("\\/:*?\"<>|").contains(c))
            return QStringLiteral("课表名称中不能有 \\ / : * ? \" < > | 和控制字符。");
    }
    if (isReservedDeviceName(name) || isProgramDatabaseName(name))
        return QStringLiteral("“%1”是系统保留的文件名，不能作课表名称。").arg(name);
    return {};
}

qlonglong nextTimetableId()
{
    const QueryResult last = systemDb.query(QStringLiteral("select id from kb order by id desc limit 1"));
    return last.isEmpty() ? 1 : last.value(0, 0).toLongLong() + 1;
}

bool timetableListed(const QString& name)
{
    sharedRecordset1 = systemDb.query(QStringLiteral("select * from kb"));
    for (int i = 0; i < sharedRecordset1.rowCount(); ++i)
        if (equalsNoCase(sharedRecordset1.text(i, QStringLiteral("kb")), name))
            return true;
    return false;
}

bool createTimetable(const QString& typedName)
{
    const QString name = trimBlanks(typedName);
    if (!newNameAccepted(name))
        return false;
    const QString target = timetableFilePath(name);
    if (!files().fileExists(programFile(QStringLiteral("rq61839.mdb")))) {
        dialogs().inform(QStringLiteral("课表模板文件rq61839.mdb不存在，不能新建课表，请重新安装本程序。"));
        return false;
    }
    const qlonglong id = nextTimetableId();
    try {
        Transaction tx(systemDb);
        systemDb.execute(QStringLiteral("insert into kb (id, kb) values (?, ?)"), {id, name});
        copyTemplateTo(target);
        try {
            tx.commit();
        } catch (...) {
            files().removeFile(target);
            throw;
        }
    } catch (const AppError& e) {
        dialogs().inform(failureText(QStringLiteral("新建课表"), e));
        return false;
    }
    return true;
}

bool renameTimetable(const QString& selectedName, const QString& typedName)
{
    if (selectedName.isEmpty()) {
        dialogs().inform(QStringLiteral("在框中点击要更改名称的课表"));
        return false;
    }
    if (selectedName == openTimetableName) {
        dialogs().inform(QStringLiteral("此课表已打开，不能更改！"));
        return false;
    }
    const QString name = trimBlanks(typedName);
    if (!newNameAccepted(name, selectedName))
        return false;
    const QString source = timetableFilePath(selectedName);
    const QString target = timetableFilePath(name);
    try {
        Transaction tx(systemDb);
        if (!systemDb.updateFirst(QStringLiteral("kb"), {QStringLiteral("kb")}, {name}, {QStringLiteral("kb")},
                                  {selectedName})) {
            // Listed when it was chosen, gone now: nothing was renamed.
            dialogs().inform(QStringLiteral("此课表不存在,您可能执行了恢复过去数据的操作。"));
            return false;
        }
        files().renameNoReplace(source, target);
        try {
            tx.commit();
        } catch (...) {
            files().renameNoReplace(target, source);
            throw;
        }
    } catch (const AppError& e) {
        dialogs().inform(failureText(QStringLiteral("更改课表名称"), e));
        return false;
    }
    return true;
}

bool deleteTimetable(const QString& selectedName)
{
    if (selectedName.isEmpty()) {
        dialogs().inform(QStringLiteral("在框中点击要删除的课表"));
        return false;
    }
    if (selectedName == openTimetableName) {
        dialogs().inform(QStringLiteral("此课表已打开，不能删除！您可以先打开另一个课表，再将此课表删除。"));
        return false;
    }
    if (!dialogs().askCritical(QStringLiteral("确认删除") + selectedName + QStringLiteral("课表吗?")))
        return false;
    // The file is moved aside, the row deleted and committed, and only then is
    // the file removed: a failed commit puts the file back, so a listed
    // timetable never loses its file.
    const QString file = timetableFilePath(selectedName);
    const QString aside = QDir(programFolder()).filePath(QStringLiteral(".deleted-timetable.part"));
    bool movedAside = false;
    try {
        Transaction tx(systemDb);
        systemDb.execute(QStringLiteral("delete from kb where kb = ?"), {selectedName});
        if (files().fileExists(file)) {
            if (files().fileExists(aside))
                files().removeFile(aside);
            files().renameNoReplace(file, aside);
            movedAside = true;
        }
        try {
            tx.commit();
        } catch (...) {
            if (movedAside)
                files().renameNoReplace(aside, file);
            throw;
        }
    } catch (const AppError& e) {
        dialogs().inform(failureText(QStringLiteral("删除课表"), e));
        return false;
    }
    if (movedAside) {
        try {
            files().removeFile(aside);
        } catch (const AppError& e) {
            // The timetable is deleted; its unlisted file only takes room.
            qWarning("deleted timetable file left at %s: %s", qPrintable(aside), qPrintable(e.text()));
        }
    }
    return true;
}

bool openTimetable(const QString& selectedName)
{
    if (selectedName.isEmpty()) {
        dialogs().inform(QStringLiteral("在框中点击要打开的课表名称"));
        return false;
    }
    const QString path = timetableFilePath(selectedName);
    if (!files().fileExists(path)) {
        dialogs().inform(QStringLiteral("此课表不存在"));
        return false;
    }
    {
        Transaction tx(systemDb);
        systemDb.execute(QStringLiteral("delete from nowtt"));
        systemDb.execute(QStringLiteral("insert into nowtt (kb, dbstr) values (?, ?)"),
                         {selectedName, QDir::toNativeSeparators(path)});
        tx.commit();
    }
    openTimetableName = selectedName;
    openTimetablePath = path;
    timetableOpened = -1;
    return true;
}
