#include "Form8.h"

#include "platform/guard.h"
#include "shell/timetablecopy.h"

#include <QPushButton>

Form8::Form8() : Form(QStringLiteral("Form8"))
{
    setWindowTitle(QStringLiteral("教师排课"));

    Command16 = new QPushButton(QStringLiteral("备份"), this);
    Command16->setObjectName(QStringLiteral("Command16"));
    Command16->setToolTip(QStringLiteral("总课表备份"));
    place(Command16, 120, 120, 825, 375);

    Command10 = new QPushButton(QStringLiteral("菜单"), this);
    Command10->setObjectName(QStringLiteral("Command10"));
    place(Command10, 960, 120, 825, 375);

    setClientSizeTwips(12000, 8500);

    connect(Command16, &QPushButton::clicked, this, [this] { guarded([this] { Command16_Click(); }); });
    connect(Command10, &QPushButton::clicked, this, [this] { guarded([this] { Command10_Click(); }); });
}

void Form8::Form_Unload()
{
    // The windows opened from the workbench close with it.
    for (const char* name : {"Form16", "Form13", "Form15", "Form17", "Form7"})
        forms().unload(QString::fromLatin1(name));
}

void Form8::Command16_Click()
{
    backupOpenTimetable();
}

void Form8::Command10_Click()
{
    forms().show(QStringLiteral("Form4"), WindowShow::Normal);
}
