/*
 * The login window. Its constructor places fixed controls in twips. Form_Load repairs half-done
 * file actions, then checks that pk.mdb exists, offers a reinstall when the file was created
 * before a cutoff date, and opens the checked system database. Command7, or Enter in the password
 * box, opens the database again, checks the password, stores a plain password in its stored form,
 * and then opens Form5. The flags startupCancelled and admitted tell Form_Unload whether to close
 * the data and whether to end the program.
 */
#include "Form12.h"
#include "datastore.h"
#include "fileactions.h"
#include "programicon.h"

#include "common/password.h"
#include "common/sharedstate.h"
#include "platform/dialogs.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/look.h"
#include "platform/program.h"
#include "platform/textcompare.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {
// A system database created before this date belongs to an installation older than this version.
const QDate oldInstallationDate(2009, 1, 10);
// The colour number of the lower band.
constexpr int bandGreen = 0x00A000;

// A frame filled with one colour, used as a flat band across the window.
QFrame* band(QWidget* parent, const QString& name, int colour)
{
    auto* f = newControl<QFrame>(parent, name);
    setBackColour(f, colour);
    return f;
}
} // namespace

Form12::Form12() : Form(formNames::Form12)
{
    setWindowTitle(u"栎澄排课登陆"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Label3 = newControl<QLabel>(this, u"Label3"_s, u"栎澄排课12.0"_s);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setFont(namedFont(u"华文彩云"_s, 18, true));
    setForeColour(Label3, colours::navy);
    place(Label3, 1875, 195, 3000, 405);

    Shape1 = band(this, u"Shape1"_s, colours::blue);
    place(Shape1, 30, 870, 5115, 135);

    Label4 = newControl<QLabel>(this, u"Label4"_s, u"密码"_s);
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setFont(namedFont(u"宋体"_s, 10.5, true));
    place(Label4, 1260, 1455, 585, 285);

    Text1 = newControl<QLineEdit>(this, u"Text1"_s);
    showTypedAsStars(Text1);
    place(Text1, 1860, 1380, 2400, 375);

    Command7 = newControl<QPushButton>(this, u"Command7"_s, u"确定 "_s);
    place(Command7, 2175, 2100, 840, 375);

    Command10 = newControl<QPushButton>(this, u"Command10"_s, u"退出"_s);
    place(Command10, 3015, 2100, 840, 375);

    Shape2 = band(this, u"Shape2"_s, bandGreen);
    place(Shape2, 15, 2715, 5115, 75);

    Image1 = newControl<QLabel>(this, u"Image1"_s);
    place(Image1, 690, 1335, 480, 480);
    // programIcon is sized from the label's pixel width, so place must run first to give the label
    // its size.
    Image1->setPixmap(programIcon(Image1->width()));
    Image2 = newControl<QLabel>(this, u"Image2"_s);
    place(Image2, 165, 15, 480, 480);
    Image2->setPixmap(programIcon(Image2->width()));

    setOuterSizeTwips(5055, 3375, {4875, 2790});
    // Pins the window at the size setOuterSizeTwips just gave it.
    setFixedSize(size());
    centreOnScreen();

    // The Enter key is handled in Text1_KeyPress, which sends the same click as the button.
    onKeyPress(Text1, this, &Form12::Text1_KeyPress);
    onEvent(Command7, &QPushButton::clicked, this, &Form12::Command7_Click);
    onEvent(Command10, &QPushButton::clicked, this, &Form12::Command10_Click);
}

void Form12::Form_Load()
{
    // fileSystem is shared state, and Form_Unload clears it again.
    fileSystem = &files();
    systemDbPath = programFile(u"pk.mdb"_s);
    // What an earlier run left half done is finished or undone before
    // anything reads the files.
    repairInterruptedActions();

    if (!fileSystem->fileExists(systemDbPath)) {
        dialogs().inform(systemDbMissingText);
        // startupCancelled stops Form_Unload from closing data that was never opened. admitted
        // stays false, so the program ends.
        startupCancelled = true;
        unloadForm();
        return;
    }

    const std::optional<QDate> created = fileSystem->creationDate(systemDbPath);
    // A creation date that cannot be read lets the start go on; only a yes to the question ends
    // it.
    if (created && *created < oldInstallationDate
        && dialogs().askPlain(
            u"此是新版本，要重新安装才可用(先删除原来的)，选择是退出重新安装。"_s)) {
        startupCancelled = true;
        unloadForm();
        return;
    }

    if (!openCheckedSystemDatabase()) {
        startupCancelled = true;
        unloadForm();
    }
}

void Form12::Form_Activate()
{
    Text1->setFocus();
}

void Form12::Text1_KeyPress(int keyAscii)
{
    // 13 is the carriage return, that is, the Enter key.
    if (keyAscii == 13)
        Command7_Click();
}

void Form12::Command7_Click()
{
    // pk.mdb may have been removed, emptied or replaced while the window was
    // up; the password is read from the file as it is now.
    if (!openCheckedSystemDatabase()) {
        // startupCancelled is not set here, so Form_Unload still closes the data and ends the
        // program.
        unloadForm();
        return;
    }
    const QString typed = trimBlanks(Text1->text());
    const LoginPasswordCheck check = checkLoginPassword(typed);
    if (check.outcome == LoginPasswordCheck::Missing) {
        dialogs().inform(u"系统数据库中没有登录密码，请重新安装本程序。"_s);
        unloadForm();
        return;
    }
    if (check.outcome == LoginPasswordCheck::Wrong) {
        dialogs().inform(u"密码错误"_s);
        // One wrong try closes the login window, and since admitted is false the program ends.
        unloadForm();
        return;
    }
    if (check.plain) {
        // A plain password of an older installation is replaced by its stored
        // form; when that fails the user is still admitted and the plain
        // value stays until the next login.
        try {
            storeLoginPassword(typed);
        } catch (const AppError&) {
        }
    }
    // Form_Unload reads admitted to decide whether the program ends, so it is set before
    // unloadForm.
    admitted = true;
    unloadForm();
    forms().show(formNames::Form5, WindowShow::Normal);
}

void Form12::Command10_Click()
{
    // admitted is still false here, so unloading ends the program.
    unloadForm();
}

void Form12::Form_Unload()
{
    fileSystem = nullptr;
    if (!startupCancelled)
        closeAllData();
    if (!admitted)
        endProgram();
}
