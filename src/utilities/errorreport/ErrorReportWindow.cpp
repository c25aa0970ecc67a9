/*
 * Shows the window that copies the timetable the main program opened last into a folder the user
 * picks. The constructor lays out the controls, fills the drive list from the mounted volumes and
 * opens the process's current folder. Form_Load reads the timetable once into timetable_. The
 * drive list and the folder list both change folder_ only through openFolder, which keeps the two
 * lists in step. The save button passes timetable_ and folder_ to saveErrorReport and turns each
 * outcome into a message. Unloading the form, by any button or by closing, ends the program.
 */
#include "ErrorReportWindow.h"

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/documents.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/program.h"
#include "settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {
// Each folder-list item keeps its absolute path under this role, so a double-click never has to
// read the indented display text back into a path.
const int pathRole = Qt::UserRole;
}

// Volumes that are invalid or not ready are skipped, and so are squashfs volumes, which are
// read-only images. A root mounted twice is listed once. Every root starts with "/", so after
// sorting "/" comes first.
QStringList driveRoots()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady() || volume.fileSystemType() == "squashfs")
            continue;
        const QString root = volume.rootPath();
        if (QFileInfo(root).isDir() && !roots.contains(root))
            roots.append(root);
    }
    roots.sort();
    return roots;
}

// QStorageInfo gives the mount point that holds path. When it finds none, the root is empty and
// "/" stands in, so later comparisons and lookups always have a root to work with.
QString driveRootOf(const QString& path)
{
    const QString root = QStorageInfo(path).rootPath();
    return root.isEmpty() ? u"/"_s : root;
}

ErrorReportWindow::ErrorReportWindow() : Form(formNames::nowtt)
{
    setWindowTitle(u"出错文件上报"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Label2 = newControl<QLabel>(this, u"Label2"_s, u"出错课表名："_s);
    place(Label2, 30, 15, 4875, 450);
    Label1 = newControl<QLabel>(this, u"Label1"_s, u"选择出错课表的保存位置"_s);
    place(Label1, 615, 585, 2250, 240);
    Drive1 = newControl<QComboBox>(this, u"Drive1"_s);
    place(Drive1, 585, 825, 3630, 300);
    Dir1 = newControl<QListWidget>(this, u"Dir1"_s);
    place(Dir1, 585, 1110, 3615, 1980);
    Label3 = newControl<QLabel>(this, u"Label3"_s, u"鼠标双击选择目录位置并成打开状"_s);
    place(Label3, 570, 3150, 3630, 240);
    Command1 = newControl<QPushButton>(this, u"Command1"_s, u"保存"_s);
    place(Command1, 495, 3600, 705, 375);
    Command3 = newControl<QPushButton>(this, u"Command3"_s, u"帮助"_s);
    place(Command3, 1290, 3600, 705, 375);
    Command4 = newControl<QPushButton>(this, u"Command4"_s, u"退出"_s);
    place(Command4, 2085, 3600, 705, 375);
    Command5 = newControl<QPushButton>(this, u"Command5"_s, u"重启排课"_s);
    place(Command5, 2865, 3600, 990, 375);
    Label4 = newControl<QLabel>(this, u"Label4"_s, u"提示：上报的出错课表最好是出错之前的一步操作的内容。 "_s);
    place(Label4, 165, 4260, 4635, 255);

    setClientSizeTwips(4980, 4725);
    setFixedSize(size());
    centreOnScreen();

    // Must run before openFolder so that showDriveOf finds the folder's drive among the listed
    // roots instead of appending it.
    fillDrives();
    openFolder(QDir::currentPath());

    onEvent(Drive1, &QComboBox::activated, this, &ErrorReportWindow::Drive1_Change);
    onEvent(Dir1, &QListWidget::itemDoubleClicked, this, &ErrorReportWindow::Dir1_DblClick);
    onEvent(Command1, &QPushButton::clicked, this, &ErrorReportWindow::Command1_Click);
    onEvent(Command3, &QPushButton::clicked, this, &ErrorReportWindow::Command3_Click);
    onEvent(Command4, &QPushButton::clicked, this, &ErrorReportWindow::Command4_Click);
    onEvent(Command5, &QPushButton::clicked, this, &ErrorReportWindow::Command5_Click);
}

void ErrorReportWindow::Form_Load()
{
    // Read once: a timetable the main program opens later is seen at the
    // next start of nowtt.
    timetable_ = readReportedTimetable();
    // When nowtt has no row the name is empty, and the label shows only its prefix.
    Label2->setText(u"出错课表："_s + timetable_.name);
}

void ErrorReportWindow::Form_Unload()
{
    // The window is this utility's only one, so saving, exiting, restarting or closing all end the
    // process here.
    endProgram();
}

void ErrorReportWindow::fillDrives()
{
    Drive1->clear();
    // The root is both the text and the data, because showDriveOf and Drive1_Change look items up
    // by their data.
    for (const QString& root : driveRoots())
        Drive1->addItem(root, root);
}

// A root missing from the list, such as a volume mounted after fillDrives or one driveRoots
// filters out, is appended so the combo always shows the drive of the open folder.
void ErrorReportWindow::showDriveOf(const QString& path)
{
    const QString root = driveRootOf(path);
    int index = Drive1->findData(root);
    if (index < 0) {
        Drive1->addItem(root, root);
        index = Drive1->count() - 1;
    }
    Drive1->setCurrentIndex(index);
}

void ErrorReportWindow::openFolder(const QString& path)
{
    // Made absolute and cleaned so that the climb below compares paths without "..", "." or
    // trailing slashes against the root.
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString root = driveRootOf(folder);
    folder_ = folder;
    showDriveOf(folder);

    // As a folder list shows it: the open folder's path from the drive root
    // down, each open, then the folders inside it.
    Dir1->clear();
    QStringList chain;
    for (QString p = folder;; p = QFileInfo(p).absolutePath()) {
        chain.prepend(p);
        // absolutePath of "/" is "/" again, so the isRoot test ends the climb even when the mount
        // root is never met.
        if (p == root || QDir(p).isRoot())
            break;
    }
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    int depth = 0;
    for (const QString& p : chain) {
        // For example, folder "/home/u/docs" on root "/" gives "/", "home", "u" and "docs",
        // indented by 0, 2, 4 and 6 spaces, and its subfolders are indented by 8. On root
        // "/mnt/usb" the first item shows "/mnt/usb" in full.
        const QString name = depth == 0 ? p : QFileInfo(p).fileName();
        auto* item = new QListWidgetItem(openIcon, QString(depth * 2, u' ') + name, Dir1);
        item->setData(pathRole, p);
        ++depth;
    }
    // The last chain item is the open folder itself, so it is the one selected.
    Dir1->setCurrentRow(Dir1->count() - 1);
    // Without QDir::Hidden, hidden folders are left out. A folder that cannot be read lists
    // nothing, and only the chain is shown.
    const QStringList subfolders = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : subfolders) {
        auto* item = new QListWidgetItem(closedIcon, QString(depth * 2, u' ') + name, Dir1);
        item->setData(pathRole, QDir(folder).filePath(name));
    }
}

// An empty, missing or unreadable drive is refused, and the combo goes back to the drive of the
// folder that is still open. Choosing the drive that already holds folder_ leaves that folder open
// rather than jumping to the drive's root.
void ErrorReportWindow::Drive1_Change(int index)
{
    const QString root = Drive1->itemData(index).toString();
    const QDir drive(root);
    if (root.isEmpty() || !drive.exists() || !drive.isReadable()) {
        dialogs().inform(u"该驱动器不能使用，请选择其它驱动器。"_s);
        showDriveOf(folder_);
        return;
    }
    if (driveRootOf(folder_) != root)
        openFolder(root);
}

void ErrorReportWindow::Dir1_DblClick(QListWidgetItem* item)
{
    // A chain ancestor and a subfolder open the same way; a null item is ignored.
    if (item)
        openFolder(item->data(pathRole).toString());
}

void ErrorReportWindow::Command1_Click()
{
    // saveErrorReport refuses in a fixed order: unreadable system database, no timetable, missing
    // file, same file, main program running. Each refusal returns with the window still open so
    // that another folder can be tried.
    const ReportResult result = saveErrorReport(timetable_, folder_);
    switch (result.outcome) {
    case ReportOutcome::Failed:
        // result.error is set only for Failed, so it is dereferenced only in this case.
        dialogs().inform(u"出错课表保存失败（出错号码：%1）：%2。请选择其它保存位置。"_s.arg(result.error->number())
                             .arg(errorKindText(*result.error)));
        return;
    case ReportOutcome::SystemDbUnreadable:
        dialogs().inform(u"系统数据库pk.mdb不能打开，找不到出错课表。"_s);
        return;
    case ReportOutcome::NoTimetable:
        dialogs().inform(u"还没有打开过课表，没有可以上报的出错课表。"_s);
        return;
    case ReportOutcome::FileMissing:
        dialogs().inform(u"出错课表的文件不存在，不能上报。"_s);
        return;
    case ReportOutcome::SameFile:
        dialogs().inform(u"这是出错课表自己所在的文件夹，请选择其它保存位置。"_s);
        return;
    case ReportOutcome::ProgramRunning:
        dialogs().inform(u"请您先将当前运行的栎澄排课软件关闭后才能升级。如果您关闭了栎澄排课软件就请您重选择一保存位置保存。"_s);
        return;
    case ReportOutcome::Saved:
        break;
    }
    // Only Saved reaches this point. Two messages follow, and then the unload ends the program.
    dialogs().inform(u"出错课表保存成功。程序将自动退出，请重新启动栎澄排课软件。"_s);
    dialogs().inform(u"出错课表保存位置是 "_s + QDir::toNativeSeparators(folder_) + u" 文件夹下， 请将其发送到"_s
                     + QString::fromUtf8(settings::supportEmail)
                     + u",并说明您的操作过程和出错现象(最好是出错之前的一步操作。) 。"_s);
    unloadForm();
}

void ErrorReportWindow::Command3_Click()
{
    dialogs().inform(u"把出错课表和错误现象发送到"_s + QString::fromUtf8(settings::supportEmail)
                     + u",您也可以将错误现象发送到"_s + QString::fromUtf8(settings::supportPhone)
                     + u"，这样作者能以最快的速度为您服务。"_s);
    // The help document is looked up in the program folder, not in folder_.
    openHelpDocument(programFile(u"出错文件上报帮助.rtf"_s));
}

void ErrorReportWindow::Command4_Click()
{
    unloadForm();
}

void ErrorReportWindow::Command5_Click()
{
    // If the start fails, the window stays open; if it succeeds, unloading ends this utility and
    // leaves the main program running.
    if (!startProgram(programFile(u"栎澄排课.EXE"_s))) {
        dialogs().inform(u"栎澄排课软件不能启动。"_s);
        return;
    }
    unloadForm();
}

void registerErrorReportForms()
{
    // The factory builds a new window each time the registry asks for nowtt.
    forms().registerForm(formNames::nowtt, [] { return new ErrorReportWindow; });
}
