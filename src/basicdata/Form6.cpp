#include "Form6.h"

#include "platform/controls.h"
#include "platform/events.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

Form6::Form6() : Form(formNames::Form6)
{
    setWindowTitle(u"排课设置"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    Command23 = newControl<QPushButton>(this, u"Command23"_s, u"菜单"_s);
    place(Command23, 2955, 7425, 825, 375);

    setClientSizeTwips(7770, 7890);
    centreOnScreen();

    onEvent(Command23, &QPushButton::clicked, this, &Form6::Command23_Click);
}

void Form6::Command23_Click()
{
    forms().show(formNames::Form4, WindowShow::Normal);
}
