#include "timetablelist.h"

#include "common/sharedstate.h"
#include "datastore.h"
#include "fileactions.h"
#include "filecheck.h"

#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program.h"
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

QString failureText(const QString& what, const AppError& e)
{
    logError(e);
    return QStringLiteral("%1失败（出错号码：%2）：%3").arg(what).arg(e.number()).arg(errorKindText(e));
}

// pk.mdb is opened anew before an action reads or writes it: since the
// list's activation it may have been taken away or replaced, and the handle
// opened then would go on reading the file that was there, failing only at
// its first write. An unusable pk.mdb is told as at the activation, and the
// program, which cannot go on without it, ends.
bool systemDbUsable()
{
    if (reopenCheckedSystemDb())
        return true;
    endProgram();
    return false;
}

// A step failed: when pk.mdb has gone or been replaced meanwhile, that is
// what the user is told, and the program ends.
bool systemDbLost()
{
    if (!tellLostSystemDatabase())
        return false;
    endProgram();
    return true;
}

// The checks of a name for a new or renamed timetable, in their order; the
// file of the renamed timetable must exist before an unlisted file of the
// new name is looked for. A rename may change only the letter case of the
// renamed timetable's own name.
bool newNameAccepted(const QString& name, const QString& renamedFrom = QString())
{
    if (const QString problem = timetableNameProblem(name); !problem.isEmpty()) {
        dialogs().inform(problem);
        return false;
    }
    // The checks below read kb.
    if (!systemDbUsable())
        return false;
    const bool caseOnly = !renamedFrom.isEmpty() && name != renamedFrom && equalsNoCase(name, renamedFrom);
    if (!caseOnly && timetableListed(name)) {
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

// Runs the steps of a file action; on a failure the action is finished or
// undone as far as it went, and the user is told.
template <class Steps>
bool runAction(FileAction& action, const QString& what, Steps&& steps)
{
    try {
        steps();
    } catch (const AppError& e) {
        // The repair needs no pk.mdb: a list that cannot be read lists nothing.
        action.repair();
        if (systemDbLost())
            logError(e);
        else
            dialogs().inform(failureText(what, e));
        return false;
    }
    action.finish();
    return true;
}

} // namespace

QString normalizedTimetableName(const QString& typed)
{
    // White space of every kind and invisible format characters (zero-width
    // spaces, joiners, byte-order marks) at either end are no part of a name;
    // NFC makes two names that look alike one name.
    const auto blank = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Format; };
    qsizetype first = 0;
    qsizetype last = typed.size();
    while (first < last && blank(typed.at(first)))
        ++first;
    while (last > first && blank(typed.at(last - 1)))
        --last;
    return typed.mid(first, last - first).normalized(QString::NormalizationForm_C);
}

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
    const QueryResult rows = sharedRecordset1;
    const QString sought = name.normalized(QString::NormalizationForm_C);
    for (int i = 0; i < rows.rowCount(); ++i)
        if (equalsNoCase(rows.text(i, QStringLiteral("kb")).normalized(QString::NormalizationForm_C), sought))
            return true;
    return false;
}

bool createTimetable(const QString& typedName)
{
    const QString name = normalizedTimetableName(typedName);
    if (!newNameAccepted(name))
        return false;
    const QString templatePath = programFile(QStringLiteral("rq61839.mdb"));
    switch (checkTimetableFile(templatePath)) {
    case FileState::Good:
        break;
    case FileState::Missing:
        dialogs().inform(QStringLiteral("课表模板文件rq61839.mdb不存在，不能新建课表，请重新安装本程序。"));
        return false;
    case FileState::InUse:
    case FileState::Damaged:
        dialogs().inform(QStringLiteral("课表模板文件rq61839.mdb已损坏，不能新建课表，请重新安装本程序。"));
        return false;
    }
    const qlonglong id = nextTimetableId();
    const QString part = programFile(actionFiles::newTimetable);
    try {
        FileAction action(QStringLiteral("create"), {name});
        return runAction(action, QStringLiteral("新建课表"), [&] {
            if (files().fileExists(part))
                files().removeFile(part);
            files().copyFile(templatePath, part);
            action.step();
            files().renameNoReplace(part, timetableFilePath(name));
            action.step();
            Transaction tx(systemDb);
            systemDb.execute(QStringLiteral("insert into kb (id, kb) values (?, ?)"), {id, name});
            tx.commit();
            action.step();
        });
    } catch (const AppError& e) {
        // The journal itself could not be written: nothing was done.
        dialogs().inform(failureText(QStringLiteral("新建课表"), e));
        return false;
    }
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
    const QString name = normalizedTimetableName(typedName);
    if (!newNameAccepted(name, selectedName))
        return false;
    if (systemDb.query(QStringLiteral("select rowid from kb where kb = ? limit 1"), {selectedName}).isEmpty()) {
        // Listed when it was chosen, gone now: nothing is renamed.
        dialogs().inform(QStringLiteral("此课表不存在,您可能执行了恢复过去数据的操作。"));
        return false;
    }
    try {
        FileAction action(QStringLiteral("rename"), {selectedName, name});
        return runAction(action, QStringLiteral("更改课表名称"), [&] {
            files().renameNoReplace(timetableFilePath(selectedName), timetableFilePath(name));
            action.step();
            Transaction tx(systemDb);
            systemDb.updateFirst(QStringLiteral("kb"), {QStringLiteral("kb")}, {name}, {QStringLiteral("kb")},
                                 {selectedName});
            tx.commit();
            action.step();
        });
    } catch (const AppError& e) {
        dialogs().inform(failureText(QStringLiteral("更改课表名称"), e));
        return false;
    }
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
    // No question whose Yes could not be carried out.
    if (!systemDbUsable())
        return false;
    if (!dialogs().askCritical(QStringLiteral("确认删除") + selectedName + QStringLiteral("课表吗?")))
        return false;
    // The file is moved aside, the row deleted and committed, and only then is
    // the file removed: a listed timetable never loses its file.
    const QString file = timetableFilePath(selectedName);
    const QString aside = programFile(actionFiles::deletedTimetable);
    try {
        FileAction action(QStringLiteral("delete"), {selectedName});
        if (!runAction(action, QStringLiteral("删除课表"), [&] {
                if (files().fileExists(aside))
                    files().removeFile(aside);
                if (files().fileExists(file))
                    files().renameNoReplace(file, aside);
                action.step();
                Transaction tx(systemDb);
                systemDb.execute(QStringLiteral("delete from kb where kb = ?"), {selectedName});
                tx.commit();
                action.step();
            }))
            return false;
        // The timetable is deleted once its row is; a set-aside file that
        // cannot be removed now only takes room until the next start.
        try {
            if (files().fileExists(aside))
                files().removeFile(aside);
            action.step();
        } catch (const AppError& e) {
            logError(e);
        }
    } catch (const AppError& e) {
        dialogs().inform(failureText(QStringLiteral("删除课表"), e));
        return false;
    }
    return true;
}

bool openTimetable(const QString& selectedName)
{
    if (selectedName.isEmpty()) {
        dialogs().inform(QStringLiteral("在框中点击要打开的课表名称"));
        return false;
    }
    if (!systemDbUsable())
        return false;
    const QString path = timetableFilePath(selectedName);
    switch (checkTimetableFile(path)) {
    case FileState::Good:
        break;
    case FileState::Missing:
        dialogs().inform(QStringLiteral("此课表不存在"));
        return false;
    case FileState::InUse:
        dialogs().inform(QStringLiteral("课表“%1”的文件正被其他程序使用，不能打开。").arg(selectedName));
        return false;
    case FileState::Damaged:
        dialogs().inform(QStringLiteral("课表“%1”的文件已损坏，不能打开。").arg(selectedName));
        return false;
    }
    try {
        Transaction tx(systemDb);
        systemDb.execute(QStringLiteral("delete from nowtt"));
        systemDb.execute(QStringLiteral("insert into nowtt (kb, dbstr) values (?, ?)"),
                         {selectedName, QDir::toNativeSeparators(path)});
        tx.commit();
    } catch (const AppError& e) {
        if (!systemDbLost())
            throw;
        logError(e);
        return false;
    }
    openTimetableName = selectedName;
    openTimetablePath = path;
    timetableOpened = -1;
    return true;
}
