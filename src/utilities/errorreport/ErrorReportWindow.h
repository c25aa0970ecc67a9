#pragma once
#include "errorreport.h"

#include "platform/forms.h"

class QComboBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace formNames {
inline const QString nowtt = QStringLiteral("nowtt");
}

// The one window of nowtt (出错文件上报): saves a copy of the timetable the
// main program opened last into a folder the user picks.
class ErrorReportWindow : public Form {
    Q_OBJECT
public:
    ErrorReportWindow();

    void Form_Load() override;
    void Form_Unload() override;

    // Drive1's item at index becomes the drive (its Change).
    void Drive1_Change(int index);
    void Dir1_DblClick(QListWidgetItem* item);
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    // The folder the folder list has open: where "保存" puts the copy.
    const QString& currentFolder() const { return folder_; }
    // Opens a folder in the folder list (and its drive in the drive list).
    void openFolder(const QString& path);

    QLabel* Label2;
    QLabel* Label1;
    QComboBox* Drive1;
    QListWidget* Dir1;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QLabel* Label4;

private:
    void fillDrives();
    void showDriveOf(const QString& path);

    ReportedTimetable timetable_;
    QString folder_;
};

// The mount points a folder can be chosen on, "/" first.
QStringList driveRoots();
// The mount point that holds path.
QString driveRootOf(const QString& path);

void registerErrorReportForms();
