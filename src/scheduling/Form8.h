#pragma once
#include "engine/pageskeleton.h"
#include "engine/swapmarks.h"
#include "platform/controls.h"
#include "platform/forms.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <memory>
#include <optional>

class ComboBox;
class FlexGrid;
class ListBox;
class PictureBox;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTreeWidgetItem;
class QWheelEvent;
class TreeView;

// The workbench's shared state: the kind of page last chosen ("b" class,
// "j" teacher, "d" place, "z" the master timetable), the class, teacher and
// place of the pages, and the page's scroll offsets in twips. It lives for
// the whole run; closing the window does not reset it.
extern QString pageKind;
extern QString currentClass;
extern QString currentTeacher;
extern QString currentPlace;
extern qint32 pageScrollLeft;
extern qint32 pageScrollTop;

// The scheduling window: a tool panel (buttons, the tree of classes,
// teachers and places, the subject list and the attributes of the next
// lesson) and a viewport showing one timetable page, scrolled when it is
// larger than the viewport.
class Form8 : public Form {
    Q_OBJECT
public:
    Form8();

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload() override;

    // Lays out the panel, the viewport, its scroll bars and the page.
    void rf();

    // The page of the current class, teacher or place, built anew; false
    // (after a message, the page shown left as it was) when the timetable
    // has no settings row for the page.
    bool buildClassTimetablePage();
    bool buildTeacherTimetablePage();
    bool buildPlaceTimetablePage();

    void TreeView1_NodeClick(QTreeWidgetItem* node);
    void TreeView1_NodeDblClick(QTreeWidgetItem* node);
    void HScroll1_Change();
    void VScroll1_Change();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Option6_Click();
    void Text5_GotFocus();
    void Combo4_Click();
    void Check1_Click();

    // Drags from the subject list and the page grids, drops on the grids,
    // and the double-clicks that jump between a class and its teacher. x and
    // y are pixels of the control.
    void List3_MouseDown(int x, int y);
    void MSFlexGrid1_MouseDown(int x, int y);
    void MSFlexGrid1_DragDrop(QWidget* source, int x, int y);
    void MSFlexGrid1_DblClick();
    void MSFlexGrid2_MouseDown(int x, int y);
    void MSFlexGrid2_DragDrop(QWidget* source, int x, int y);
    void MSFlexGrid2_DblClick();

    // Removes the swap-mark pictures from the body cells of a page grid.
    // The marks drawn at a drag start outlive the drag: its drop or its end
    // elsewhere leaves them; this (at the next drag start on the grid, at
    // unticking Check1 for the class grid, at printing) or a rebuilt page
    // removes them.
    void clearGridMarks(FlexGrid* grid);

    void Command18_Click(); // 页面设置
    void Command22_Click(); // 复制区域
    void Command4_Click();  // 锁定
    void Command23_Click(); // 粘贴排课
    void Command14_Click(); // 排课报告
    void Command8_Click();  // 解锁
    void Command2_Click();  // 删除
    void Command11_Click(); // 统计
    void Command3_Click();  // 预览
    void Command17_Click(); // 打印
    void Command12_Click(); // 纵向导出
    void Command19_Click(); // 横向导出
    void Command13_Click(); // 帮助
    void Command16_Click(); // 备份
    void Command10_Click(); // 菜单

    // The tree node of a key ("b", "j001张三", "d操场", "z"); nullptr when none.
    QTreeWidgetItem* node(const QString& key) const;
    // The kind of the page the viewport shows ("b", "j" or "d").
    const QString& shownPageKind() const { return shownKind_; }
    // The week pattern of the next placed lesson.
    QString weekPattern;
    // The state of the last drag: the cell and slot it came from, the cell
    // and slot it was dropped on, the subject dragged from the list ("删除" or
    // a subject, trimmed) and the place key of the last placed lesson.
    PageSlot dragSource;
    PageSlot dropTarget;
    QString draggedSubject;
    QString lessonPlaceKey;

    QFrame* Frame3;
    QFrame* Frame4;
    TreeView* TreeView1;
    ListBox* List3;
    QFrame* Frame19;
    QLabel* Label9;
    QRadioButton *Option3, *Option4, *Option5, *Option6;
    QLineEdit* Text5;
    QLabel* Label10;
    ComboBox* Combo4;
    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    QCheckBox* Check1;

    PictureBox* Picture1;
    QFrame* Frame1;
    FlexGrid* MSFlexGrid1;
    FlexGrid* MSFlexGrid2;
    FlexGrid* MSFlexGrid4;
    QLabel *L1, *L2, *L3;
    PictureBox* Picture2;
    QScrollBar* HScroll1;
    QScrollBar* VScroll1;
    FlexGrid* MSFlexGrid3;
    QList<QPixmap> ImageList1; // pictures 1 to 5 at 0 to 4

    QPushButton *Command18, *Command22, *Command4, *Command23, *Command14, *Command8, *Command2, *Command11,
        *Command3, *Command17, *Command12, *Command19, *Command13, *Command16, *Command10;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scrollPageByWheel(QWheelEvent* event);
    bool buildPage(const QString& kind);
    void fitPage();
    void layOutPanel(double height);
    void setLocks(const QString& flag, const QString& doneText);
    void exportPage(bool vertical);
    // Shows the window, or says that its function is not provided yet when
    // no window is registered under the name.
    void showFormOrTellMissing(const QString& formName, const QString& caption);
    void fillTree();
    void fillPlaceCombo();
    FlexGrid* gridOf(const QString& kind) const;
    void showMarks(FlexGrid* grid, const QVector<CellMark>& marks);
    bool refusedSlot(const PageSlot& slot, bool quiet = false);
    // The layout a page grid was last built with; none before its first build.
    const PageSkeleton& pageLayout(const FlexGrid* grid) const;
    // The slot a cell of a page grid shows, read from that layout; nothing
    // outside the body cells.
    std::optional<PageSlot> slotAt(const FlexGrid* grid, int row, int col) const;
    // The press that starts a drag from a page cell: nothing outside the
    // body cells; the refusal when the page has no class or teacher chosen
    // or the period takes no lessons. True when the drag has begun, its
    // source cell noted.
    bool beginCellDrag(FlexGrid* grid, int x, int y, const QString& pageOwner, const QString& noOwnerText);
    // The drop's target cell of a page grid, kept in the dropTarget*
    // variables; false (after saying why where there is something to say)
    // when the drop lands outside the body, on a page of nobody, from a source
    // the grid does not take, or on a period no lesson may go to.
    bool takeDropTarget(FlexGrid* grid, int x, int y, const QString& pageOwner, const QString& noOwnerText,
                        bool sourceAccepted);
    void jumpToTeacher(const QString& teacher, const QString& teacherId);
    void jumpToClass(const QString& className);

    bool secondPressOf(FlexGrid* grid, int row, int col);
    FlexGrid* lastPressGrid_ = nullptr;
    int lastPressRow_ = -1, lastPressCol_ = -1;
    QElapsedTimer lastPress_;

    // Told by the item's place in the list, so a subject named "删除" is
    // still a subject.
    bool deleteItemDragged_ = false;

    // The layout each page grid was last built with.
    QHash<const FlexGrid*, std::shared_ptr<const PageSkeleton>> pageLayouts_;

    QString shownKind_ = QStringLiteral("b");
};
