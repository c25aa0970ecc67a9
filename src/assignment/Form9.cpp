#include "Form9.h"

#include "platform/controls.h"
#include "platform/events.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

Form9::Form9() : Form(formNames::Form9)
{
    setWindowTitle(u"教师分组分工"_s);

    Command5 = newControl<QPushButton>(this, u"Command5"_s, u"菜单"_s);
    place(Command5, 5160, 7425, 825, 375);

    setClientSizeTwips(11145, 8055);
    centreOnScreen();

    onEvent(Command5, &QPushButton::clicked, this, &Form9::Command5_Click);
}

void Form9::Form_Unload()
{
    // The conditions window and the sheet's page setup belong to this window.
    forms().unload(formNames::Form14);
    forms().unload(formNames::Form18);
}

void Form9::Command5_Click()
{
    forms().show(formNames::Form4, WindowShow::Normal);
}
