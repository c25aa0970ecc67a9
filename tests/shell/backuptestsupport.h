#pragma once
#include "programfolder.h"

#include "platform/database.h"
#include "platform/dberror.h"

#include <QPair>
#include <QString>
#include <QVector>

QString systemKey();

// Makes "<folder>/<name>.mdb" from the template, lists it in kb and opens it
// as the main menu's activation does.
void openTimetableForTest(ProgramFolderFixture& folder, const QString& name, int id = 1);

// A teacher row that tells the contents of two timetable files apart.
void writeMarker(const QString& timetablePath, const QString& marker);
QString readMarker(const QString& timetablePath);

// Rows of kb in id order.
QVector<QPair<qlonglong, QString>> kbRows(const QString& pkPath);
void addKbRow(const QString& pkPath, int id, const QString& name);

QByteArray fileBytes(const QString& path);
// Names of the entries of a folder (files and folders, hidden ones included).
QStringList folderEntries(const QString& path);

// A file system whose copies fail: the failAtCopy-th copy (counted from 1,
// over copyFile and copyFileAtomically) throws the given errno.
class FailingFileSystem : public TestFileSystem {
public:
    explicit FailingFileSystem(const TestFileSystem& base, int failAtCopy, int err = 28);
    void copyFile(const QString& src, const QString& dst) override;
    void copyFileAtomically(const QString& src, const QString& dst) override;
    int copies = 0;

private:
    void count();
    int failAt_;
    int err_;
};
