#pragma once
#include "platform/forms.h"

class QPushButton;

namespace formNames {
inline const QString upfresh = QStringLiteral("upfresh");
}

// The one window of upfresh (在线升级): opens the maker's web page, installs
// a signed upgrade of the main program and can start the main program again.
class UpgradeWindow : public Form {
    Q_OBJECT
public:
    UpgradeWindow();

    void Form_Activate() override;
    void Form_Unload() override;
    QString getname(const QString& path) const;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    QPushButton* Command2;
    QPushButton* Command1;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
};

// Makes the window known to the form registry.
void registerUpgradeForms();
