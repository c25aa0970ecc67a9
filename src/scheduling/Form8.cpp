#include "Form8.h"

#include "platform/controls.h"
#include "platform/events.h"
#include "shell/timetablecopy.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

Form8::Form8() : Form(formNames::Form8)
{
    setWindowTitle(u"教师排课"_s);

    Command16 = newControl<QPushButton>(this, u"Command16"_s, u"备份"_s);
    Command16->setToolTip(u"总课表备份"_s);
    place(Command16, 120, 120, 825, 375);

    Command10 = newControl<QPushButton>(this, u"Command10"_s, u"菜单"_s);
    place(Command10, 960, 120, 825, 375);

    setClientSizeTwips(12000, 8500);

    onEvent(Command16, &QPushButton::clicked, this, &Form8::Command16_Click);
    onEvent(Command10, &QPushButton::clicked, this, &Form8::Command10_Click);
}

void Form8::Form_Unload()
{
    // The windows opened from the workbench close with it.
    for (const QString& name :
         {formNames::Form16, formNames::Form13, formNames::Form15, formNames::Form17, formNames::Form7})
        forms().unload(name);
}

void Form8::Command16_Click()
{
    backupOpenTimetable();
}

void Form8::Command10_Click()
{
    forms().show(formNames::Form4, WindowShow::Normal);
}
