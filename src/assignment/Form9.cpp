#include "Form9.h"

#include "platform/guard.h"

#include <QPushButton>

Form9::Form9() : Form(QStringLiteral("Form9"))
{
    setWindowTitle(QStringLiteral("教师分组分工"));

    Command5 = new QPushButton(QStringLiteral("菜单"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    place(Command5, 5160, 7425, 825, 375);

    setClientSizeTwips(11145, 8055);
    centreOnScreen();

    connect(Command5, &QPushButton::clicked, this, [this] { guarded([this] { Command5_Click(); }); });
}

void Form9::Form_Unload()
{
    // The conditions window and the sheet's page setup belong to this window.
    forms().unload(QStringLiteral("Form14"));
    forms().unload(QStringLiteral("Form18"));
}

void Form9::Command5_Click()
{
    forms().show(QStringLiteral("Form4"), WindowShow::Normal);
}
