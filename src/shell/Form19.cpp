#include "Form19.h"
#include "backuprestore.h"
#include "datastore.h"

#include "common/sharedstate.h"
#include "platform/guard.h"
#include "platform/program.h"

#include <QDir>
#include "platform/controls.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

QLabel* label(QWidget* parent, const QString& name, const QString& text, bool blue = false)
{
    auto* l = newControl<QLabel>(parent, name, text);
    if (blue) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, QColor(0, 0, 255));
        l->setPalette(pal);
    }
    return l;
}

} // namespace

Form19::Form19() : Form(QStringLiteral("Form19"))
{
    setWindowTitle(QStringLiteral("备份恢复"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    place(SSTab1, 225, 15, 5025, 5310);

    Frame1 = new QFrame;
    Frame1->setObjectName(QStringLiteral("Frame1"));
    SSTab1->addTab(Frame1, QStringLiteral("备份数据"));
    Label1[3] = label(Frame1, QStringLiteral("Label1(3)"), QStringLiteral("备份恢复用于电脑重装系统恢复数据之用"));
    Label1[3]->setWordWrap(true);
    place(Label1[3], 60, 240, 4515, 285);
    Label1[0] = label(Frame1, QStringLiteral("Label1(0)"), QString());
    place(Label1[0], 60, 540, 4560, 285);
    Command1 = newControl<QPushButton>(Frame1, QStringLiteral("Command1"), QStringLiteral("备份"));
    place(Command1, 1830, 3330, 915, 390);
    Label1[2] = label(Frame1, QStringLiteral("Label1(2)"),
                      QStringLiteral("建议每一次操作都备份一次,并将备份文件放到合适位置"), true);
    place(Label1[2], 120, 4140, 4410, 195);
    Label1[20] = label(Frame1, QStringLiteral("Label1(20)"),
                       QStringLiteral("如提示备份失败有文件打开,可将电脑重新启动再备份"), true);
    place(Label1[20], 120, 4425, 4425, 195);

    Frame2 = new QFrame;
    Frame2->setObjectName(QStringLiteral("Frame2"));
    SSTab1->addTab(Frame2, QStringLiteral("恢复数据"));
    Label2 = label(Frame2, QStringLiteral("Label2"), QStringLiteral("1：重新安装栎澄排课"));
    place(Label2, 180, 285, 3630, 240);
    Label9 = label(Frame2, QStringLiteral("Label9"), QStringLiteral("2：启动栎澄排课。"));
    place(Label9, 180, 600, 3855, 240);
    Label8[2] = label(Frame2, QStringLiteral("Label8(2)"), QString());
    place(Label8[2], 180, 960, 3855, 240);
    Label8[1] = label(Frame2, QStringLiteral("Label8(1)"), QStringLiteral("4：点击恢复，最后提示恢复成功。"));
    place(Label8[1], 180, 1320, 3855, 240);
    Command4 = newControl<QPushButton>(Frame2, QStringLiteral("Command4"), QStringLiteral("恢复"));
    place(Command4, 1785, 3360, 900, 390);
    Label1[1] = label(Frame2, QStringLiteral("Label1(1)"), QStringLiteral("如提示有文件打开,可将电脑重新启动再恢复"), true);
    place(Label1[1], 165, 4470, 4410, 195);

    setClientSizeTwips(5520, 5430);
    centreOnScreen();

    connect(Command1, &QPushButton::clicked, this, [this] { guarded([this] { Command1_Click(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { guarded([this] { Command4_Click(); }); });
}

void Form19::Form_Load()
{
    Label1[0]->setText(QStringLiteral("排课备份保存位置是：") + backupDrive() + QDir::separator()
                       + QStringLiteral("排课备份"));
    Label8[2]->setText(QStringLiteral("5：将排课备份文件夹复制到:") + backupDrive() + QStringLiteral("下。"));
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
