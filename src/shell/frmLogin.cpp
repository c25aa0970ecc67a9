#include "frmLogin.h"

#include "common/password.h"
#include "common/sharedstate.h"
#include "platform/dialogs.h"
#include "platform/guard.h"
#include "platform/textcompare.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

frmLogin::frmLogin() : Form(QStringLiteral("frmLogin"))
{
    setWindowTitle(QStringLiteral("更改密码"));
    // A fixed dialog of its own, kept out of the taskbar.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    place(SSTab1, 15, 15, 3975, 3255);
    auto* page = new QWidget;
    SSTab1->addTab(page, QStringLiteral("更改密码"));

    Frame1 = new QFrame(page);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::NoFrame);
    place(Frame1, 810, 630, 2970, 2385);

    const QString captions[3] = {QStringLiteral("确认密码"), QStringLiteral("新密码"), QStringLiteral("旧密码")};
    const double tops[3] = {960, 480, 0};
    for (int i = 0; i < 3; ++i) {
        Label1[i] = new QLabel(captions[i], Frame1);
        Label1[i]->setObjectName(QStringLiteral("Label1(%1)").arg(i));
        Label1[i]->setFrameShape(QFrame::Box);
        Label1[i]->setAlignment(Qt::AlignCenter);
        place(Label1[i], 15, tops[i], 855, 375);

        Text1[i] = new QLineEdit(Frame1);
        Text1[i]->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        Text1[i]->setEchoMode(QLineEdit::Password);
        Text1[i]->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
        place(Text1[i], 855, tops[i], 1575, 375);
    }
    setTabOrder(Text1[2], Text1[1]);
    setTabOrder(Text1[1], Text1[0]);

    Command2 = new QPushButton(QStringLiteral("保存密码"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    place(Command2, 360, 1560, 1680, 375);

    setClientSizeTwips(4110, 3375);
    setFixedSize(size());
    centreOnScreen();

    connect(Command2, &QPushButton::clicked, this, [this] { guarded([this] { Command2_Click(); }); });
}

void frmLogin::Form_Activate()
{
    Text1[2]->setFocus();
}

void frmLogin::Command2_Click()
{
    sharedRecordset1 = systemDb.query(QStringLiteral("select * from pw order by rowid"));
    if (sharedRecordset1.isEmpty()) {
        dialogs().inform(QStringLiteral("系统数据库中没有登录密码，请重新安装本程序。"));
        return;
    }
    const QString stored = sharedRecordset1.text(0, QStringLiteral("pw"));
    if (!passwordMatches(stored, trimBlanks(Text1[2]->text()))) {
        dialogs().inform(QStringLiteral("旧密码错误"));
        return;
    }
    const QString newPassword = trimBlanks(Text1[1]->text());
    if (newPassword != trimBlanks(Text1[0]->text())) {
        dialogs().inform(QStringLiteral("两次密码不一样"));
        return;
    }
    systemDb.updateFirst(QStringLiteral("pw"), {QStringLiteral("pw")}, {storedPasswordForm(newPassword)}, {}, {});
    dialogs().inform(QStringLiteral("密码更改成功。"));
    unloadForm();
}
