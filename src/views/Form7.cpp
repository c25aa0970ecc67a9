/*
 * Shows the master timetable in one word-wrapped grid, with a centred strip of four buttons below
 * it. Form_Resize keeps the grid filling the window and the strip under it. hkb and zkb build the
 * horizontal or vertical table and hand it to showTable. The export button copies the grid to the
 * clipboard.
 */
#include "Form7.h"
#include "engine/mastertable.h"

#include "common/grids.h"
#include "platform/controls.h"
#include "platform/events.h"
#include "platform/grid.h"
#include "platform/guard.h"
#include "platform/units.h"
#include "platform/windowkit.h"

#include <QFrame>
#include <QPushButton>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
constexpr double loadWidth = 11745;
constexpr double loadHeight = 8600;
constexpr double buttonFrameWidth = 4140;
constexpr double buttonFrameHeight = 390;
constexpr double columnWidth = 1000;
} // namespace

Form7::Form7() : Form(formNames::Form7)
{
    setWindowTitle(u"总课表"_s);
    // Keeps the window's current flags and adds the minimize and maximize buttons.
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);

    Frame2 = plainFrame(this, u"Frame2"_s);
    MSFlexGrid2 = newControl<FlexGrid>(Frame2, u"MSFlexGrid2"_s);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setRowHeightMinTwips(400);
    MSFlexGrid2->setWordWrap(true);
    MSFlexGrid2->setMergeCells(FlexGrid::MergeFree);

    Frame3 = plainFrame(Frame2, u"Frame3"_s);
    place(Frame3, 0, 0, buttonFrameWidth, buttonFrameHeight);
    Command1 = newControl<QPushButton>(Frame3, u"Command1"_s, u"刷新"_s);
    place(Command1, 105, 0, 840, 375);
    Command6 = newControl<QPushButton>(Frame3, u"Command6"_s, u"横向总课表"_s);
    place(Command6, 960, 0, 1065, 375);
    Command4 = newControl<QPushButton>(Frame3, u"Command4"_s, u"纵向总课表"_s);
    place(Command4, 2055, 0, 1065, 375);
    Command2 = newControl<QPushButton>(Frame3, u"Command2"_s, u"导出"_s);
    place(Command2, 3135, 0, 840, 375);

    onEvent(Command1, &QPushButton::clicked, this, &Form7::Command1_Click);
    onEvent(Command6, &QPushButton::clicked, this, &Form7::Command6_Click);
    onEvent(Command4, &QPushButton::clicked, this, &Form7::Command4_Click);
    onEvent(Command2, &QPushButton::clicked, this, &Form7::Command2_Click);

    setOuterSizeTwips(loadWidth, loadHeight);
    // The load size is also the least size, so the window can grow but never shrink below it.
    setOuterMinimumSizeTwips(loadWidth, loadHeight);
    centreOnScreen();
}

void Form7::Form_Load()
{
    // The size is set again on load, before the first fill.
    setOuterSizeTwips(loadWidth, loadHeight);
    hkb();
}

void Form7::Form_Resize()
{
    // A minimized window is not laid out.
    if (isMinimized())
        return;
    // The least size is the window system's to keep (setOuterMinimumSizeTwips).
    const double innerWidth = pixelsToTwipsX(width());
    const double innerHeight = pixelsToTwipsY(height());
    // Frame2 is inset 120 twips at the sides and the bottom, and the grid is inset 120 inside it.
    // Under the grid come a 120 gap, the 390-twip button strip and 120 more. For an inner size of
    // 11745 by 8000, the frame is 11505 by 7880 and the grid 11265 by 7010. The strip then sits at
    // top 7370, left 3682.5; the max calls keep sizes from going negative.
    const double frameWidth = std::max(0.0, innerWidth - 240);
    const double frameHeight = std::max(0.0, innerHeight - 120);
    place(Frame2, 120, 0, frameWidth, frameHeight);
    const double gridWidth = std::max(0.0, frameWidth - 240);
    const double gridHeight = std::max(0.0, frameHeight - 240 - 120 - buttonFrameHeight - 120);
    place(MSFlexGrid2, 120, 240, gridWidth, gridHeight);
    place(Frame3, (frameWidth - buttonFrameWidth) / 2, 240 + gridHeight + 120, buttonFrameWidth, buttonFrameHeight);
}

void Form7::showTable(const MasterTable& table, bool mergeDays)
{
    FlexGrid* grid = MSFlexGrid2;
    const FlexGrid::TextBatch batch(grid);
    // A refill of the same shape writes every cell over its old text: the
    // cells stay, and tens of thousands of them are not freed and made anew.
    if (grid->rows() != table.rows() || grid->cols() != table.cols())
        grid->clear();
    // mergeDays lets equal neighbouring cells of column 0 join into one.
    grid->setMergeCol(0, mergeDays);
    grid->setRows(table.rows());
    grid->setCols(table.cols());
    for (int r = 0; r < table.rows(); ++r)
        for (int c = 0; c < table.cols(); ++c)
            grid->setText(r, c, table.cells[r][c]);
    // An incomplete table is shown without the uniform column widths and centring.
    if (!table.complete)
        return;
    for (int c = 0; c < grid->cols(); ++c) {
        grid->setColWidthTwips(c, columnWidth);
        grid->setColAlignment(c, FlexGrid::AlignCenterCenter);
    }
}

void Form7::hkb()
{
    BusyCursor busy;
    showTable(buildHorizontalMasterTable(), true);
}

void Form7::zkb()
{
    BusyCursor busy;
    // Classes of one name keep a row each: the class column never merges.
    showTable(buildVerticalMasterTable(), false);
}

// "刷新" always rebuilds the horizontal layout, whichever is shown.
void Form7::Command1_Click()
{
    hkb();
}

void Form7::Command6_Click()
{
    hkb();
}

void Form7::Command4_Click()
{
    zkb();
}

void Form7::Command2_Click()
{
    // Copies whichever layout is currently shown.
    copyGridToClipboard(MSFlexGrid2);
}
