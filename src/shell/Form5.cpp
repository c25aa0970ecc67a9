#include "Form5.h"
#include "timetablelist.h"

#include "common/grids.h"
#include "common/sharedstate.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/guard.h"
#include "platform/textcompare.h"
#include "settings.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Form5::Form5() : Form(QStringLiteral("Form5"))
{
    setWindowTitle(QStringLiteral("课表设置"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    MSFlexGrid1 = new FlexGrid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    place(MSFlexGrid1, 15, 15, 6135, 3975);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    place(Frame1, 15, 3975, 6135, 1695);

    Label1_5 = newControl<QLabel>(Frame1, QStringLiteral("Label1(5)"), QStringLiteral("表格中双击打开课表"));
    Label1_5->setWordWrap(true);
    place(Label1_5, 75, 180, 960, 420);
    Label4 = newControl<QLabel>(Frame1, QStringLiteral("Label4"), QStringLiteral("新建课表名称"));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFrameShape(QFrame::Box);
    place(Label4, 1080, 240, 3855, 375);
    Text4 = new QLineEdit(Frame1);
    Text4->setObjectName(QStringLiteral("Text4"));
    place(Text4, 1080, 600, 3855, 375);
    Label1_0 = newControl<QLabel>(Frame1, QStringLiteral("Label1(0)"), QStringLiteral("课表名称最好带上年份和用途,文本框中回车保存."));
    place(Label1_0, 1080, 960, 4020, 255);
    Command1 = newControl<QPushButton>(Frame1, QStringLiteral("Command1"), QStringLiteral("保存"));
    place(Command1, 840, 1200, 840, 375);
    Command6 = newControl<QPushButton>(Frame1, QStringLiteral("Command6"), QStringLiteral("更改"));
    place(Command6, 1680, 1200, 840, 375);
    Command5 = newControl<QPushButton>(Frame1, QStringLiteral("Command5"), QStringLiteral("打开"));
    place(Command5, 2520, 1200, 840, 375);
    Command2 = newControl<QPushButton>(Frame1, QStringLiteral("Command2"), QStringLiteral("删除"));
    place(Command2, 3360, 1200, 840, 375);
    Command4 = newControl<QPushButton>(Frame1, QStringLiteral("Command4"), QStringLiteral("帮助"));
    place(Command4, 4200, 1200, 840, 375);

    setClientSizeTwips(6165, 5685);
    setFixedSize(size());
    centreOnScreen();

    connect(MSFlexGrid1, &FlexGrid::Click, this, [this] { guarded([this] { MSFlexGrid1_Click(); }); });
    connect(MSFlexGrid1, &FlexGrid::DblClick, this, [this] { guarded([this] { MSFlexGrid1_DblClick(); }); });
    connect(Text4, &QLineEdit::returnPressed, this, [this] { guarded([this] { Text4_KeyPress(13); }); });
    connect(Command1, &QPushButton::clicked, this, [this] { guarded([this] { Command1_Click(); }); });
    connect(Command6, &QPushButton::clicked, this, [this] { guarded([this] { Command6_Click(); }); });
    connect(Command5, &QPushButton::clicked, this, [this] { guarded([this] { Command5_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { guarded([this] { Command2_Click(); }); });
    connect(Command4, &QPushButton::clicked, this, [this] { guarded([this] { Command4_Click(); }); });
}

void Form5::Form_Load()
{
    fileSystem = &files();
}

void Form5::Form_Activate()
{
    selectedTimetableName.clear();
    systemDb.open(programFile(QStringLiteral("pk.mdb")), QString::fromLatin1(settings::systemDbPassword));
    sharedRecordset1 = systemDb.query(QStringLiteral("select * from kb"));
    mf1();
}

bool Form5::Form_QueryUnload()
{
    if (timetableOpened == 0) {
        dialogs().inform(QStringLiteral("请打开一个课表进入主菜单窗体才能退出"));
        return false;
    }
    return true;
}

void Form5::mf1()
{
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->clear();
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setColAlignment(c, FlexGrid::AlignLeftCenter);
    MSFlexGrid1->setColWidthTwips(0, 1200);
    MSFlexGrid1->setColWidthTwips(1, 4500);
    MSFlexGrid1->setText(0, 0, QStringLiteral("课表编号"));
    MSFlexGrid1->setText(0, 1, QStringLiteral("课表名称"));
    sharedRecordset1 = systemDb.query(QStringLiteral("select * from kb order by id"));
    for (int i = 0; i < sharedRecordset1.rowCount(); ++i)
        MSFlexGrid1->addRow({sharedRecordset1.text(i, QStringLiteral("id")), sharedRecordset1.text(i, QStringLiteral("kb"))});
}

void Form5::MSFlexGrid1_Click()
{
    const int row = MSFlexGrid1->mouseRow();
    if (row < MSFlexGrid1->fixedRows() || row >= MSFlexGrid1->rows())
        return;
    selectedTimetableName = trimBlanks(MSFlexGrid1->text(row, 1));
    Text4->setText(selectedTimetableName);
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(0);
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
}

void Form5::MSFlexGrid1_DblClick()
{
    Command5_Click();
}

void Form5::Text4_KeyPress(int keyAscii)
{
    if (keyAscii == 13)
        Command1_Click();
}

void Form5::Command1_Click()
{
    if (!createTimetable(Text4->text()))
        return;
    mf1();
    scrollGridToLastRow(MSFlexGrid1);
}

void Form5::Command6_Click()
{
    if (!renameTimetable(selectedTimetableName, Text4->text()))
        return;
    selectedTimetableName.clear();
    mf1();
}

void Form5::Command2_Click()
{
    if (!deleteTimetable(selectedTimetableName))
        return;
    selectedTimetableName.clear();
    mf1();
}

void Form5::Command5_Click()
{
    if (!openTimetable(selectedTimetableName))
        return;
    for (const char* name : {"Form8", "Form5", "Form9", "Form2", "Form6"})
        forms().unload(QString::fromLatin1(name));
    forms().show(QStringLiteral("Form4"), WindowShow::Normal);
}

void Form5::Command4_Click()
{
    dialogs().inform(QStringLiteral("1 框中输入课表名称点击保存,表格中双击它进入此次排课的菜单栏.") + QStringLiteral("\r\n")
                     + QStringLiteral("2 更改：表格中选择课表名,框中重新输入新课表名,点击更改."));
}
