/*
 * Builds the timetable list window, where timetables are created, renamed, deleted and opened. The
 * constructor lays out a grid with one fixed header row and two columns, plus a frame holding the
 * name box and five buttons. Every activation clears the selection, reopens the system database
 * (ending the program if that fails) and refills the grid from kb through mf1. A row click stores
 * the row's trimmed name and copies it into the name box. The create, rename and delete buttons
 * pass that name and the box's text to the timetable functions and refill the grid on success.
 * Open unloads the work windows and this list, then shows the main menu.
 */
#include "Form5.h"
#include "datastore.h"
#include "timetablelist.h"

#include "common/grids.h"
#include "common/sharedstate.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/events.h"
#include "platform/program.h"
#include "platform/units.h"
#include "platform/textcompare.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

Form5::Form5() : Form(formNames::Form5)
{
    setWindowTitle(u"课表设置"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    MSFlexGrid1 = newControl<FlexGrid>(this, u"MSFlexGrid1"_s);
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(2);
    MSFlexGrid1->setFixedRows(1);
    MSFlexGrid1->setFixedCols(0);
    place(MSFlexGrid1, 15, 15, 6135, 3975);
    // Rows as tall as the grid's font needs, so that descenders ("_", "g")
    // are not cut off at the row's foot.
    MSFlexGrid1->setRowHeightMinTwips(pixelsToTwipsY(QFontMetrics(MSFlexGrid1->font()).height() + 6));

    Frame1 = newControl<QFrame>(this, u"Frame1"_s);
    Frame1->setFrameShape(QFrame::StyledPanel);
    place(Frame1, 15, 3975, 6135, 1695);

    Label1.add(5, Frame1, u"表格中双击打开课表"_s)->setWordWrap(true);
    place(Label1[5], 75, 180, 960, 420);
    Label4 = newControl<QLabel>(Frame1, u"Label4"_s, u"新建课表名称"_s);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFrameShape(QFrame::Box);
    place(Label4, 1080, 240, 3855, 375);
    Text4 = newControl<QLineEdit>(Frame1, u"Text4"_s);
    place(Text4, 1080, 600, 3855, 375);
    Label1.add(0, Frame1, u"课表名称最好带上年份和用途,文本框中回车保存."_s);
    place(Label1[0], 1080, 960, 4020, 255);
    Command1 = newControl<QPushButton>(Frame1, u"Command1"_s, u"保存"_s);
    place(Command1, 840, 1200, 840, 375);
    Command6 = newControl<QPushButton>(Frame1, u"Command6"_s, u"更改"_s);
    place(Command6, 1680, 1200, 840, 375);
    Command5 = newControl<QPushButton>(Frame1, u"Command5"_s, u"打开"_s);
    place(Command5, 2520, 1200, 840, 375);
    Command2 = newControl<QPushButton>(Frame1, u"Command2"_s, u"删除"_s);
    place(Command2, 3360, 1200, 840, 375);
    Command4 = newControl<QPushButton>(Frame1, u"Command4"_s, u"帮助"_s);
    place(Command4, 4200, 1200, 840, 375);

    setOuterSizeTwips(6150, 5805, {6165, 5685});
    setFixedSize(size());
    centreOnScreen();

    onEvent(MSFlexGrid1, &FlexGrid::Click, this, &Form5::MSFlexGrid1_Click);
    onEvent(MSFlexGrid1, &FlexGrid::DblClick, this, &Form5::MSFlexGrid1_DblClick);
    onKeyPress(Text4, this, &Form5::Text4_KeyPress);
    onEvent(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    onEvent(Command6, &QPushButton::clicked, this, &Form5::Command6_Click);
    onEvent(Command5, &QPushButton::clicked, this, &Form5::Command5_Click);
    onEvent(Command2, &QPushButton::clicked, this, &Form5::Command2_Click);
    onEvent(Command4, &QPushButton::clicked, this, &Form5::Command4_Click);
}

void Form5::Form_Load()
{
    fileSystem = &files();
}

void Form5::Form_Activate()
{
    // Cleared on each activation, so a row picked before the window lost focus must be picked
    // again before rename, delete or open.
    selectedTimetableName.clear();
    // The list cannot go on without its system database, nor can the program.
    if (!reopenCheckedSystemDb()) {
        endProgram();
        return;
    }
    sharedRecordset1 = systemDb.query(u"select * from kb"_s);
    mf1();
}

bool Form5::Form_QueryUnload(UnloadMode)
{
    // While timetableOpened is 0, the close is refused by returning false, and the user is told to
    // open a timetable first.
    if (timetableOpened == 0) {
        dialogs().inform(u"请打开一个课表进入主菜单窗体才能退出"_s);
        return false;
    }
    return true;
}

void Form5::mf1()
{
    const FlexGrid::TextBatch batch(MSFlexGrid1);
    // Cutting the grid to one row drops every data row, and clear empties the header too, so the
    // header texts are written again below.
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->clear();
    for (int c = 0; c < MSFlexGrid1->cols(); ++c)
        MSFlexGrid1->setColAlignment(c, FlexGrid::AlignLeftCenter);
    MSFlexGrid1->setColWidthTwips(0, 1200);
    // The two widths, 1200 and 4500 twips, add up to 5700, which fits inside the grid's width of
    // 6135.
    MSFlexGrid1->setColWidthTwips(1, 4500);
    MSFlexGrid1->setText(0, 0, u"课表编号"_s);
    MSFlexGrid1->setText(0, 1, u"课表名称"_s);
    sharedRecordset1 = systemDb.query(u"select * from kb order by id"_s);
    QList<QStringList> rows;
    rows.reserve(sharedRecordset1.rowCount());
    for (int i = 0; i < sharedRecordset1.rowCount(); ++i)
        rows.append({sharedRecordset1.text(i, u"id"_s), sharedRecordset1.text(i, u"kb"_s)});
    MSFlexGrid1->addRows(rows);
}

void Form5::MSFlexGrid1_Click()
{
    const int row = MSFlexGrid1->mouseRow();
    // Row 0 is the header. With three timetables, rows() is 4, so a click on row 0 or on the empty
    // space below row 3 is ignored.
    if (row < MSFlexGrid1->fixedRows() || row >= MSFlexGrid1->rows())
        return;
    // This stored name, not the box's text, is the one that rename, delete and open act on.
    selectedTimetableName = trimBlanks(MSFlexGrid1->text(row, 1));
    Text4->setText(selectedTimetableName);
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(0);
    // The whole clicked row is selected, from column 0 to the last column.
    MSFlexGrid1->setColSel(MSFlexGrid1->cols() - 1);
}

void Form5::MSFlexGrid1_DblClick()
{
    // Opens selectedTimetableName, the name stored by the click on the row.
    Command5_Click();
}

void Form5::Text4_KeyPress(int keyAscii)
{
    // Key code 13 is Enter, so pressing Enter in the name box saves like the save button.
    if (keyAscii == 13)
        Command1_Click();
}

void Form5::Command1_Click()
{
    if (!createTimetable(Text4->text()))
        return;
    mf1();
    // After refilling, the grid scrolls so the last row in id order is in view.
    scrollGridToLastRow(MSFlexGrid1);
}

void Form5::Command6_Click()
{
    if (!renameTimetable(selectedTimetableName, Text4->text()))
        return;
    // The old name is no longer in the list, so the selection is dropped before refilling.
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
    // Any work windows, the import window and this list are unloaded before the main menu is
    // shown.
    for (const QString& name : {formNames::Form8, formNames::Form5, formNames::Form9, formNames::Form2, formNames::Form6})
        forms().unload(name);
    forms().show(formNames::Form4, WindowShow::Normal);
}

void Form5::Command4_Click()
{
    // The two help lines are joined with a carriage return and line feed.
    dialogs().inform(u"1 框中输入课表名称点击保存,表格中双击它进入此次排课的菜单栏."_s + u"\r\n"_s
                     + u"2 更改：表格中选择课表名,框中重新输入新课表名,点击更改."_s);
}
