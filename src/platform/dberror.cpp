/*
 * Turns an AppError into a short Chinese category text for a message box, choosing the table by
 * the error's source: errno values go through fileErrorText, SQLite result codes through
 * databaseErrorText, and program errors get one generic text. logError writes the number and full
 * text to the log instead, because that text may hold paths and SQL.
 */
#include "dberror.h"

#include <sqlite3.h>

#include <QDebug>
#include <cerrno>

namespace {
QString fileErrorText(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("磁盘已满");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有权限");
    case EROFS:
        return QStringLiteral("磁盘只读");
    case ENOENT:
        return QStringLiteral("文件或文件夹不存在");
    case EEXIST:
    case ENOTEMPTY:
        return QStringLiteral("文件已存在");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("文件正被使用");
    case EIO:
        return QStringLiteral("读写出错");
    case EXDEV:
        return QStringLiteral("不能跨磁盘改名");
    case ENAMETOOLONG:
        return QStringLiteral("文件名太长");
    default:
        return QStringLiteral("文件操作出错");
    }
}

QString databaseErrorText(int rc, int systemErrno)
{
    // Masking drops the extended part of a SQLite result code, leaving the primary one; for
    // example SQLITE_IOERR_WRITE, 778 (3 << 8 | 10), becomes 10, SQLITE_IOERR.
    const int code = rc & 0xff;
    // SQLite reports a write the OS refused as a plain I/O error (or a
    // failed open); the errno says the file is read-only or not ours.
    if (code == SQLITE_IOERR || code == SQLITE_CANTOPEN) {
        // Only the errnos listed here override the code's text; any other errno breaks out and the
        // code switch below decides.
        switch (systemErrno) {
        case EACCES:
        case EPERM:
        case EROFS:
            return QStringLiteral("文件只读或没有权限");
        case ENOSPC:
        case EDQUOT:
            return QStringLiteral("磁盘已满");
        default:
            break;
        }
    }
    switch (code) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("文件正被其他程序使用");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("文件已损坏或不是本程序的数据库");
    case SQLITE_FULL:
        return QStringLiteral("磁盘已满");
    // Reached only when the errno did not name a permission or disk-full cause.
    case SQLITE_CANTOPEN:
        return QStringLiteral("文件不能打开");
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("文件只读或没有权限");
    case SQLITE_IOERR:
        return QStringLiteral("读写出错");
    case SQLITE_CONSTRAINT:
        return QStringLiteral("数据不符合约束");
    default:
        return QStringLiteral("数据库出错");
    }
}
} // namespace

QString errorKindText(const AppError& error)
{
    switch (error.source()) {
    case ErrorSource::File:
        return fileErrorText(error.number());
    case ErrorSource::Database:
        return databaseErrorText(error.number(), error.systemErrno());
    case ErrorSource::Program:
        break;
    }
    // Program errors, and any source value the switch does not list, get the generic program-error
    // text.
    return QStringLiteral("程序出错");
}

void logError(const AppError& error)
{
    qWarning().noquote() << "error" << error.number() << error.text();
}
