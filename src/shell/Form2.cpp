/*
 * Imports basic data from another listed timetable into the open one. The constructor lays out a
 * framed caption, an editable combo box, a hint and an import button, and Form_Load fills the
 * combo through akb. Command6_Click needs a chosen entry, turns its stored kb name into a file
 * path, asks for confirmation and runs importBasicData. On success it unloads this window and
 * Form6, then shows Form6 again.
 */
#include "Form2.h"
#include "timetableimport.h"
#include "timetablelist.h"

#include "platform/choice.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/guard.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

Form2::Form2() : Form(formNames::Form2)
{
    setWindowTitle(u"信息导入"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Frame1 = newControl<QFrame>(this, u"Frame1"_s);
    Frame1->setFrameShape(QFrame::StyledPanel);
    place(Frame1, 120, 105, 4395, 3135);

    QLabel* title = Label1.add(1, Frame1, u"（从现有课表导入）选择现有课表"_s);
    title->setFrameShape(QFrame::Box);
    title->setAlignment(Qt::AlignCenter);
    place(title, 240, 300, 3915, 375);
    Combo1 = new ComboBox(Frame1, true);
    Combo1->setObjectName(u"Combo1"_s);
    place(Combo1, 240, 900, 3915, 375);
    QLabel* hint = Label1.add(0, Frame1, u"从现在课表导入除了导入姓名外还导入科目和打印设置等。"_s);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(hint, 240, 1500, 3915, 615);
    Command6 = newControl<QPushButton>(Frame1, u"Command6"_s, u"导入"_s);
    place(Command6, 1785, 2385, 825, 375);

    setClientSizeTwips(4635, 3345);
    // Fixes the window at the size the client area just gave it, so the user cannot resize it.
    setFixedSize(size());
    centreOnScreen();

    onEvent(Command6, &QPushButton::clicked, this, &Form2::Command6_Click);
}

void Form2::Form_Load()
{
    akb(Combo1);
}

void Form2::akb(ComboBox* box)
{
    // Filled once per load and never cleared, as the list of the window.
    const QStringList names = otherTimetableNames();
    // Each item keeps its kb name, by which the source file is found, apart
    // from the text the box shows and the user may edit.
    for (const QString& name : names)
        box->addItem(name, name);
    // Nothing is selected after filling, so the import refuses to run until the user picks an
    // entry.
    box->setCurrentIndex(-1);
}

void Form2::Command6_Click()
{
    const int chosen = Combo1->listIndex();
    if (chosen < 0) {
        dialogs().inform(u"选择现有课表!"_s);
        return;
    }
    // The item's data, not the text the user may have edited, names the source file.
    const QString source = timetableFilePath(Combo1->itemData(chosen).toString());
    if (!dialogs().askCritical(u"确认导入教师吗?现有的排课信息将删除。"_s))
        return;
    BasicDataImportResult result;
    {
        // The busy cursor is scoped to the import alone, so it is gone before any message below
        // appears.
        BusyCursor busy;
        result = importBasicData(source);
    }
    if (!result.imported) {
        dialogs().inform(result.message);
        return;
    }
    // Form6 is unloaded before it is shown, so it goes through its load again and reads the
    // imported data.
    forms().unload(formNames::Form2);
    forms().unload(formNames::Form6);
    forms().show(formNames::Form6, WindowShow::Normal);
}
