/*
 * Builds the main menu window and sends each menu entry to its work window. The constructor lays
 * out a red caption, eight entries, a title and a web-page link. Each entry comes from addEntry as
 * an icon, a clickable blue label and an underline in one frame. Each activation refreshes the
 * caption and reopens the databases. The program ends if the system database is unusable, and the
 * timetable list opens if the timetable was dropped. Work-window entries first check that the
 * timetable is open, and some also run the pre-scheduling check, before closing the other work
 * windows and showing theirs. Unloading the menu closes all data and ends the program.
 */
#include "Form4.h"
#include "clickablelabel.h"
#include "datastore.h"
#include "mainmenu.h"
#include "programicon.h"

#include "common/services.h"
#include "common/sharedstate.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/look.h"
#include "platform/program.h"
#include "settings.h"

#include <QFrame>
#include <QLabel>

using namespace Qt::StringLiterals;

Form4::Form4() : Form(formNames::Form4)
{
    setWindowTitle(u"栎澄排课"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    Label5 = newControl<QLabel>(this, u"Label5"_s);
    Label5->setAlignment(Qt::AlignCenter);
    Label5->setFont(namedFont(u"黑体"_s, 12));
    setForeColour(Label5, colours::red);
    place(Label5, 15, 300, 7755, 480);

    // Entries sit in three columns and three rows of the menu; each name, caption and handler is
    // passed through to addEntry.
    Label7 = addEntry(u"Label7"_s, u"课表管理"_s, 750, 960, &Form4::Label7_Click);
    Label9 = addEntry(u"Label9"_s, u"排课设置"_s, 3135, 960, &Form4::Label9_Click);
    Label8 = addEntry(u"Label8"_s, u"教师分工"_s, 5490, 960, &Form4::Label8_Click);
    Label10 = addEntry(u"Label10"_s, u"教师排课"_s, 750, 1680, &Form4::Label10_Click);
    Label6 = addEntry(u"Label6"_s, u"备份恢复"_s, 3150, 1650, &Form4::Label6_Click);
    Label12 = addEntry(u"Label12"_s, u"更改密码"_s, 5490, 1680, &Form4::Label12_Click);
    Label18 = addEntry(u"Label18"_s, u"在线升级"_s, 750, 2460, &Form4::Label18_Click);
    Label14 = addEntry(u"Label14"_s, u"退出程序"_s, 3165, 2445, &Form4::Label14_Click);

    Label1 = newControl<QLabel>(this, u"Label1"_s, u"栎澄排课12.0"_s);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(namedFont(u"楷体_GB2312"_s, 15.75, true));
    setForeColour(Label1, colours::navy);
    place(Label1, 60, 4740, 7695, 495);

    Label15 = newControl<ClickableLabel>(this, u"Label15"_s,
                                         u"网址："_s + QString::fromUtf8(settings::webPageAddress));
    Label15->setFont(namedFont(u"宋体"_s, 9, true, true));
    place(Label15, 15, 6195, 3480, 255);
    onEvent(Label15, &ClickableLabel::clicked, this, &Form4::Label15_Click);

    setOuterSizeTwips(7800, 6810, {7785, 6465});
    centreOnScreen();
}

ClickableLabel* Form4::addEntry(const QString& name, const QString& caption, double left, double top,
                                void (Form4::*handler)())
{
    // A borderless frame holding the icon, the label and its underline; only
    // the label reacts to the mouse.
    auto* frame = newControl<QFrame>(this, name + u"Frame"_s);
    frame->setFrameShape(QFrame::NoFrame);
    place(frame, left, top, 1695, 615);

    auto* icon = newControl<QLabel>(frame, name + u"Icon"_s);
    place(icon, 0, 120, 480, 480);
    // The icon is drawn after place has sized the label, at the smaller of its pixel sides, so the
    // square pixmap fits.
    icon->setPixmap(programIcon(qMin(icon->width(), icon->height())));

    auto* label = newControl<ClickableLabel>(frame, name, caption);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(namedFont(u"楷体_GB2312"_s, 12, true));
    setForeColour(label, colours::blue);
    place(label, 600, 180, 1035, 240);

    auto* line = newControl<QFrame>(frame, name + u"Line"_s);
    setBackColour(line, colours::blue);
    place(line, 600, 480, 1000, 30);
    // The height is forced to 2 pixels whatever the twip conversion gave, while keeping the width
    // place set.
    line->resize(line->width(), 2);

    onEvent(label, &ClickableLabel::clicked, this, handler);
    return label;
}

void Form4::Form_Activate()
{
    // The caption is set from the name as it stands. If reopening drops the timetable, it is set
    // again below.
    Label5->setText(menuCaption(openTimetableName));
    const MenuReopen reopened = reopenMenuDatabases();
    if (reopened == MenuReopen::SystemDbUnusable) {
        endProgram();
        return;
    }
    // fileSystem is pointed at the file service only once the system database has been reopened;
    // Form_Unload clears it again.
    fileSystem = &files();
    if (reopened == MenuReopen::TimetableForgotten) {
        // The caption names no timetable that is not open; the list is where
        // the user opens another one.
        Label5->setText(menuCaption(openTimetableName));
        forms().show(formNames::Form5, WindowShow::Normal);
    }
}

void Form4::Form_Unload()
{
    // Data is closed before the file service pointer is cleared and the program ends.
    closeAllData();
    fileSystem = nullptr;
    // The program ends here: no other window's close steps run.
    endProgram();
}

bool Form4::timetableIsOpen()
{
    // A database that is open on some file other than openTimetablePath counts as not open.
    if (timetableDb.isOpen() && timetableDb.path() == openTimetablePath)
        return true;
    dialogs().inform(u"没有打开的课表，请从“课表管理”打开一个课表。"_s);
    return false;
}

void Form4::Label7_Click()
{
    forms().show(formNames::Form5, WindowShow::Normal);
}

void Form4::Label9_Click()
{
    if (!timetableIsOpen())
        return;
    // The work windows Form6, Form7, Form8 and Form9 are closed before another one is shown; this
    // entry shows Form6 and closes Form7, Form8 and Form9.
    closeOthersAndShow({formNames::Form8, formNames::Form9, formNames::Form7}, formNames::Form6, WindowShow::Normal);
}

void Form4::Label8_Click()
{
    if (!timetableIsOpen())
        return;
    runCheckBeforeScheduling();
    // A failureFlag of -1 after the check keeps the work window from opening.
    if (failureFlag == -1)
        return;
    closeOthersAndShow({formNames::Form8, formNames::Form6}, formNames::Form9, WindowShow::Normal);
}

void Form4::Label10_Click()
{
    if (!timetableIsOpen())
        return;
    runCheckBeforeScheduling();
    if (failureFlag == -1)
        return;
    // The scheduling window opens maximized, unlike the others.
    closeOthersAndShow({formNames::Form6, formNames::Form9}, formNames::Form8, WindowShow::Maximized);
}

void Form4::Label6_Click()
{
    forms().show(formNames::Form19, WindowShow::Normal);
}

void Form4::Label12_Click()
{
    forms().show(formNames::frmLogin, WindowShow::Normal);
}

void Form4::Label18_Click()
{
    // The menu closes only if the upgrade program started. Unloading runs Form_Unload, which
    // closes the data and ends this program.
    if (startUpgradeProgram())
        unloadForm();
}

void Form4::Label14_Click()
{
    // Exit goes through the same unload path, so data is closed before the program ends.
    unloadForm();
}

void Form4::Label15_Click()
{
    openMakerWebPage();
}
