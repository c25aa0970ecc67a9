/*
 * Builds and runs the dialog for changing the login password: a tab page holding a frame with
 * three labelled password boxes and a save button. Text1 index 2 takes the old password, 1 the new
 * one and 0 its repetition. The tab order and Form_Activate's focus lead the user through them
 * from old to repeated. On Save, Command2_Click checks the old password before comparing the two
 * new entries, and stores the new one only when both checks pass.
 */
#include "frmLogin.h"

#include "common/password.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/look.h"
#include "platform/textcompare.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace Qt::StringLiterals;

frmLogin::frmLogin() : Form(formNames::frmLogin)
{
    setWindowTitle(u"更改密码"_s);
    // A fixed dialog of its own, kept out of the taskbar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    SSTab1 = newControl<QTabWidget>(this, u"SSTab1"_s);
    place(SSTab1, 15, 15, 3975, 3255);
    auto* page = new QWidget;
    SSTab1->addTab(page, u"更改密码"_s);

    Frame1 = newControl<QFrame>(page, u"Frame1"_s);
    Frame1->setFrameShape(QFrame::NoFrame);
    place(Frame1, 810, 630, 2970, 2385);

    // The loop runs by index, not in screen order: index 0, the repetition, sits lowest at 960,
    // and index 2, the old password, sits at the top at 0.
    const QString captions[3] = {u"确认密码"_s, u"新密码"_s, u"旧密码"_s};
    const double tops[3] = {960, 480, 0};
    for (int i = 0; i < 3; ++i) {
        QLabel* label = Label1.add(i, Frame1, captions[i]);
        label->setFrameShape(QFrame::Box);
        label->setAlignment(Qt::AlignCenter);
        place(label, 15, tops[i], 855, 375);

        QLineEdit* box = Text1.add(i, Frame1);
        showTypedAsStars(box);
        place(box, 855, tops[i], 1575, 375);
    }
    setTabOrder(Text1[2], Text1[1]);
    setTabOrder(Text1[1], Text1[0]);

    Command2 = newControl<QPushButton>(Frame1, u"Command2"_s, u"保存密码"_s);
    place(Command2, 360, 1560, 1680, 375);

    setOuterSizeTwips(4110, 3375, {4005, 3285});
    setFixedSize(size());
    centreOnScreen();

    onEvent(Command2, &QPushButton::clicked, this, &frmLogin::Command2_Click);
}

void frmLogin::Form_Activate()
{
Text1[2]->setFocus();
}

void frmLogin::Command2_Click()
{
    // Each failed check informs the user and returns with nothing stored and the dialog still
    // open. Only after both checks pass is the new password stored and the dialog unloaded.
    const LoginPasswordCheck check = checkLoginPassword(trimBlanks(Text1[2]->text()));
    if (check.outcome == LoginPasswordCheck::Missing) {
        dialogs().inform(u"系统数据库中没有登录密码，请重新安装本程序。"_s);
        return;
    }
    if (check.outcome == LoginPasswordCheck::Wrong) {
        dialogs().inform(u"旧密码错误"_s);
        return;
    }
    const QString newPassword = trimBlanks(Text1[1]->text());
    if (newPassword != trimBlanks(Text1[0]->text())) {
        dialogs().inform(u"两次密码不一样"_s);
        return;
    }
    storeLoginPassword(newPassword);
    dialogs().inform(u"密码更改成功。"_s);
    unloadForm();
}
