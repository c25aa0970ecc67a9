#include "Form19.h"
#include "backuprestore.h"
#include "datastore.h"

#include "common/sharedstate.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/look.h"
#include "platform/program.h"

#include <QDir>

#include <algorithm>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {
// The notes at the foot of the pages are blue.
QLabel* note(ControlArray<QLabel>& array, int index, QWidget* parent, const QString& text)
{
    QLabel* label = array.add(index, parent, text);
    setForeColour(label, colours::blue);
    return label;
}

// A path shown in a label: isolated from the caption around it, with a
// break allowed after each separator so that a long path wraps instead of
// running past the label's edge.
QString shownPath(const QString& path)
{
    QString breakable = path;
    breakable.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
    return isolated(breakable);
}

// Wraps the label's text within its width and makes it as tall as the text
// needs (never lower than placed).
void fitWrapped(QLabel* label)
{
    label->setWordWrap(true);
    label->resize(label->width(), std::max(label->height(), label->heightForWidth(label->width())));
}
} // namespace

Form19::Form19() : Form(formNames::Form19)
{
    setWindowTitle(u"备份恢复"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    SSTab1 = newControl<QTabWidget>(this, u"SSTab1"_s);
    place(SSTab1, 225, 15, 5025, 5310);

    Frame1 = newControl<QFrame>(SSTab1, u"Frame1"_s);
    SSTab1->addTab(Frame1, u"备份数据"_s);
    Label1.add(3, Frame1, u"备份恢复用于电脑重装系统恢复数据之用"_s)->setWordWrap(true);
    place(Label1[3], 60, 240, 4515, 285);
    Label1.add(0, Frame1);
    place(Label1[0], 60, 540, 4560, 285);
    Command1 = newControl<QPushButton>(Frame1, u"Command1"_s, u"备份"_s);
    place(Command1, 1830, 3330, 915, 390);
    note(Label1, 2, Frame1, u"建议每一次操作都备份一次,并将备份文件放到合适位置"_s);
    place(Label1[2], 120, 4140, 4410, 195);
    note(Label1, 20, Frame1, u"如提示备份失败有文件打开,可将电脑重新启动再备份"_s);
    place(Label1[20], 120, 4425, 4425, 195);

    Frame2 = newControl<QFrame>(SSTab1, u"Frame2"_s);
    SSTab1->addTab(Frame2, u"恢复数据"_s);
    Label2 = newControl<QLabel>(Frame2, u"Label2"_s, u"1：重新安装栎澄排课"_s);
    place(Label2, 180, 285, 3630, 240);
    Label9 = newControl<QLabel>(Frame2, u"Label9"_s, u"2：启动栎澄排课。"_s);
    place(Label9, 180, 600, 3855, 240);
    Label8.add(2, Frame2);
    place(Label8[2], 180, 960, 3855, 240);
    Label8.add(1, Frame2, u"4：点击恢复，最后提示恢复成功。"_s);
    place(Label8[1], 180, 1320, 3855, 240);
    Command4 = newControl<QPushButton>(Frame2, u"Command4"_s, u"恢复"_s);
    place(Command4, 1785, 3360, 900, 390);
    note(Label1, 1, Frame2, u"如提示有文件打开,可将电脑重新启动再恢复"_s);
    place(Label1[1], 165, 4470, 4410, 195);

    setOuterSizeTwips(5520, 5430, {5475, 5340});
    centreOnScreen();

    onEvent(Command1, &QPushButton::clicked, this, &Form19::Command1_Click);
    onEvent(Command4, &QPushButton::clicked, this, &Form19::Command4_Click);
}

void Form19::Form_Load()
{
    const QString drive = backupDrive();
    Label1[0]->setText(u"排课备份保存位置是："_s + shownPath(drive + QDir::separator() + u"排课备份"_s));
    Label8[2]->setText(u"5：将排课备份文件夹复制到:"_s + shownPath(drive) + u"下。"_s);
    fitWrapped(Label1[0]);
    fitWrapped(Label8[2]);
    // The step below moves down only as far as a wrapped long path needs.
    const int below = Label8[2]->geometry().bottom() + 1;
    if (Label8[1]->y() < below)
        Label8[1]->move(Label8[1]->x(), below);
}

void Form19::Command1_Click()
{
    if (backupDatabaseFiles() == TransferResult::Failed)
        unloadForm();
}

void Form19::Command4_Click()
{
    switch (restoreDatabaseFiles()) {
    case TransferResult::Stopped:
        break;
    case TransferResult::Failed:
        unloadForm();
        break;
    case TransferResult::Succeeded:
        // The program ends at once, as on closing the main menu: no other
        // window's close steps run.
        closeAllData();
        fileSystem = nullptr;
        endProgram();
        break;
    }
}
