#pragma once
#include "platform/forms.h"

class ClickableLabel;
class QLabel;

// The main menu of the open timetable. Every activation reopens both
// databases; closing it ends the program.
class Form4 : public Form {
    Q_OBJECT
public:
    Form4();

    void Form_Activate() override;
    void Form_Unload() override;

    void Label7_Click();  // 课表管理
    void Label9_Click();  // 排课设置
    void Label8_Click();  // 教师分工
    void Label10_Click(); // 教师排课
    void Label6_Click();  // 备份恢复
    void Label12_Click(); // 更改密码
    void Label18_Click(); // 在线升级
    void Label14_Click(); // 退出程序
    void Label15_Click(); // the maker's web page

    QLabel* Label5;
    ClickableLabel* Label7;
    ClickableLabel* Label9;
    ClickableLabel* Label8;
    ClickableLabel* Label10;
    ClickableLabel* Label6;
    ClickableLabel* Label12;
    ClickableLabel* Label18;
    ClickableLabel* Label14;
    QLabel* Label1;
    ClickableLabel* Label15;

private:
    ClickableLabel* addEntry(const QString& name, const QString& caption, double left, double top,
                             void (Form4::*handler)());
    // The work windows need the open timetable; false (after telling the user)
    // when its file could not be reopened.
    bool timetableIsOpen();
};
