#pragma once
#include "platform/controls.h"
#include "platform/forms.h"

class PictureBox;
class QFrame;
class QLabel;
class QScrollBar;

// The print preview: the last captured page, <program folder>/bb.bmp, at
// half its size in a scrollable viewport.
class Form1 : public Form {
    Q_OBJECT
public:
    Form1();

    void Form_Load() override;
    void Form_Resize() override;
    void HScroll1_Change();
    void VScroll1_Change();

    QFrame* Frame6;
    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    PictureBox* Picture2;
    PictureBox* Picture1;
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;

private:
    void layoutControls();
    void fitAcross(bool resetValue);
    void fitDown(bool resetValue);

    // The shown image's size in twips; 0 when there is none.
    double boxWidth = 0;
    double boxHeight = 0;
};
