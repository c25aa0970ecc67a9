#pragma once
#include "assignmentsheet.h"
#include "assignmentview.h"
#include "conditions.h"

#include "common/picklists.h"

#include "platform/controls.h"
#include "platform/forms.h"

#include <optional>

class ComboBox;
class FlexGrid;
class ListBox;
class PictureBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
class TabControl;

// The assignment window: teacher grouping (tab 0), the class-by-subject
// assignment sheet (tab 1), the assignment list (tab 2), the fixed lessons
// (tab 3) and the teachers' not-available periods (tab 4). Groups and
// teachers are assigned by dragging from the lists onto the grids; the work
// is in teachergrouping.h, assignmentsheet.h and conditions.h.
class Form9 : public Form, public AssignmentView {
    Q_OBJECT
public:
    Form9();

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload() override;
    // The layout pass: stretches the tab control over the window, lays out
    // the current tab, fits the page into its viewport.
    void rf();

    void SSTab1_Click();
    void HScroll1_Change();
    void VScroll1_Change();
    // pos: in pixels of the list's viewport, where the press landed.
    void List3_MouseDown(Qt::MouseButton button, const QPoint& pos);
    void MSFlexGrid3_DragDrop(QWidget* source, int x, int y);
    void Combo3_Click();
    void List5_MouseDown(Qt::MouseButton button, const QPoint& pos);
    void MSFlexGrid2_DragDrop(QWidget* source, int x, int y);
    void Combo1_Click();
    void MSFlexGrid1_DblClick();
    void MSFlexGrid7_Click();
    void MSFlexGrid7_DblClick();
    void MSFlexGrid4_Click();
    void MSFlexGrid4_DblClick();

    void Command5_Click();  // 菜单
    void Command2_Click();  // 帮助 (tab 0)
    void Command7_Click();  // 帮助 (tab 1)
    void Command6_Click();  // 导出 of the teacher grid
    void Command3_Click();  // 分工导出
    void Command23_Click(); // 确定 (subjects)
    void Command24_Click(); // 确定 (classes)
    void Command21_Click(); // 页面设置
    void Command1_Click();  // 预览
    void Command10_Click(); // 打印
    void Command4_Click(int index); // 清除
    void Command11_Click(); // 导出 of the assignment list
    void Command12_Click(); // 刷新
    void Command17_Click(); // 新增 fixed lesson
    void Command18_Click(); // 删除 fixed lesson
    void Command29_Click(); // 新增 not-available period
    void Command13_Click(); // 删除 not-available period

    // The three lists refilled from their tables. A refill forgets the row
    // chosen in that grid; the not-available list shows the group's rows.
    void refillAssignmentList();
    void refillFixedLessons();
    void showAddedUnavailablePeriods() override;
    void showAddedFixedLessons() override;
    void refillUnavailable(const TeacherGroup& group);
    // The group whose rows the not-available list shows.
    const TeacherGroup& unavailableFilter() const { return unavailableFilter_; }
    // The rows chosen for "删除", by their key cells; none when empty.
    const std::optional<FixedLessonKey>& chosenFixedLesson() const { return chosenFixedLesson_; }
    const std::optional<UnavailableKey>& chosenUnavailable() const { return chosenUnavailable_; }

    SheetControls sheetControls() const;
    const QString& draggedGroup() const { return draggedGroup_; }
    const DraggedTeacher& draggedTeacher() const { return draggedTeacher_; }
    const QString& draggedTeacherName() const { return draggedTeacher_.name; }

    TabControl* SSTab1;

    // Tab 0: teacher grouping.
    FlexGrid* MSFlexGrid3;
    QFrame* Frame6;
    ListBox* List3;
    QPushButton *Command6, *Command5, *Command2;
    QWidget* OLE1;

    // Tab 1: the assignment sheet.
    QFrame* Frame18;
    TabControl* SSTab2;
    ListBox* List1;
    QFrame* Frame22;
    QPushButton* Command24;
    ListBox* List4;
    QFrame* Frame21;
    QPushButton* Command23;
    QFrame* Frame20;
    QLabel* Label8;
    ComboBox* Combo3;
    ListBox* List5;
    QFrame* Frame2;
    QFrame* Frame11;
    QPushButton *Command21, *Command3, *Command1, *Command10, *Command7;
    PictureBox* Picture1;
    QFrame* Frame3;
    FlexGrid* MSFlexGrid2;
    QLabel* L1;
    PictureBox* Picture2;
    QScrollBar* VScroll1;
    QScrollBar* HScroll1;

    // Tab 2: the assignment list.
    QGroupBox* Frame1;
    FlexGrid* MSFlexGrid1;
    QFrame* Frame12;
    QPushButton *Command11, *Command12;

    // Tab 3: fixed lessons.
    QGroupBox* Frame7;
    FlexGrid* MSFlexGrid7;
    QFrame* Frame8;
    QPushButton *Command17, *Command18;

    // Tab 4: not-available periods.
    QGroupBox* Frame9;
    QFrame* Frame14;
    QLabel* Label3;
    ComboBox* Combo1;
    FlexGrid* MSFlexGrid4;
    QFrame* Frame4;
    QPushButton *Command29, *Command13;

    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    ControlArray<QPushButton> Command4{QStringLiteral("Command4")};

private:
    void storeChoice();
    void openHelp();
    void notYetBuilt(const QString& caption);
    // The width and height (twips) of a page of SSTab1 for its current size.
    QSizeF tabPageTwips() const;
    // Sizes the sheet tab's choice panel for a page of that height (twips):
    // its designed height, or the page's when that is more. Returns it.
    double layOutSheetPanel(double height);

    QString draggedGroup_;
    std::optional<FixedLessonKey> chosenFixedLesson_;
    std::optional<UnavailableKey> chosenUnavailable_;
    TeacherGroup unavailableFilter_;
    bool draggedGroupClears_ = false; // the drag began on the list's "删除"
    DraggedTeacher draggedTeacher_;
};
