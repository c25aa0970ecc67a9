#include "Form6.h"

#include "platform/guard.h"

#include <QPushButton>

Form6::Form6() : Form(QStringLiteral("Form6"))
{
    setWindowTitle(QStringLiteral("排课设置"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    Command23 = new QPushButton(QStringLiteral("菜单"), this);
    Command23->setObjectName(QStringLiteral("Command23"));
    place(Command23, 2955, 7425, 825, 375);

    setClientSizeTwips(7770, 7890);
    centreOnScreen();

    connect(Command23, &QPushButton::clicked, this, [this] { guarded([this] { Command23_Click(); }); });
}

void Form6::Command23_Click()
{
    forms().show(QStringLiteral("Form4"), WindowShow::Normal);
}
