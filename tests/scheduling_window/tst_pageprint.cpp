#include "menutestsupport.h"
#include "pagetestsupport.h"
#include "recordingprinter.h"
#include "schools.h"
#include "scripteddialogs.h"
#include "testmain.h"

#include "assignment/Form18.h"
#include "assignment/Form9.h"
#include "common/pagesettings.h"
#include "scheduling/pageprint.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/grid.h"
#include "platform/picturebox.h"
#include "platform/units.h"
#include "shell/Form1.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

const double sixteenW = 257 * 56.7, sixteenH = 182 * 56.7;
const double a4W = 297 * 56.7, a4H = 210 * 56.7;

void setPaper(const QString& kind, double w, double h, int fang)
{
    F::exec(u"update pp set w = ?, h = ?, fang = ? where jb = ?"_s, {w, h, fang, kind});
}

// The printer's record of one page at its natural size, one pixel a
// screen pixel.
QStringList onePage(int orientation, double w, double h)
{
    const int width = twipsToPixelsX(w), height = twipsToPixelsY(h);
    return {u"orientation %1"_s.arg(orientation),
            u"picture 0,0 %1x%2"_s.arg(pixelsToTwipsX(width)).arg(pixelsToTwipsY(height)), u"end"_s};
}

// One setting of a page kind as a new timetable has it.
double templatePage(const QString& kind, const QString& column)
{
    Database file;
    file.open(programFile(u"rq61839.mdb"_s));
    return file.query(u"select %1 from pp where jb = ?"_s.arg(column), {kind}).value(0, column).toDouble();
}

// The page geometry of a new timetable for a kind, and its days and
// periods renamed 星期一… and 第1节…, all of them shown: days of them, and
// as many periods in the morning, the afternoon and the evening as given.
void showTemplatePageOfSlots(const QString& kind, int days, const QList<int>& periodsPerHalfDay)
{
    QStringList columns;
    QVariantList values;
    for (const QString& column : {u"w"_s, u"h"_s, u"ww"_s, u"c1w"_s, u"c2w"_s, u"r1h"_s, u"r2h"_s, u"btop"_s,
                                  u"bleft"_s, u"fang"_s}) {
        columns << column + u" = ?"_s;
        values << templatePage(kind, column);
    }
    F::exec(u"update pp set "_s + columns.join(u", "_s) + u" where jb = ?"_s, values << kind);
    const QStringList dayNames{u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s,
                               u"星期五"_s, u"星期六"_s, u"星期日"_s};
    QStringList shownDays, shownPeriods;
    for (int d = 0; d < 7; ++d) {
        const QString name = d < days ? dayNames[d] : QString();
        F::exec(u"update an set an = ? where id = ?"_s, {name, u"%1"_s.arg(d + 1, 3, 10, QChar(u'0'))});
        if (d < days)
            shownDays << u"'%1'"_s.arg(name);
    }
    const QStringList halfDays{u"上午"_s, u"下午"_s, u"晚上"_s};
    int id = 0;
    for (int half = 0; half < periodsPerHalfDay.size(); ++half)
        for (int p = 0; p < periodsPerHalfDay[half]; ++p) {
            const QString name = u"第%1节"_s.arg(++id);
            F::exec(u"update bn set bn = ?, g = '否', ap = ? where id = ?"_s,
                    {name, halfDays[half], u"%1"_s.arg(id, 3, 10, QChar(u'0'))});
            shownPeriods << u"'%1'"_s.arg(name);
        }
    while (++id <= 12)
        F::exec(u"update bn set bn = '', ap = '' where id = ?"_s, {u"%1"_s.arg(id, 3, 10, QChar(u'0'))});
    F::exec(u"update pp set colname = ?, rowname = ? where jb = ?"_s,
            {shownDays.join(u','), shownPeriods.join(u','), kind});
}

FlexGrid* shownGrid(Form8* form)
{
    return form->MSFlexGrid1->isVisible()   ? form->MSFlexGrid1
           : form->MSFlexGrid2->isVisible() ? form->MSFlexGrid2
                                            : form->MSFlexGrid4;
}

// Where a grid's table ends in the page: its right and bottom edge, in
// pixels of the page.
QPoint tableEnd(const FlexGrid* grid)
{
    QPoint end = grid->pos();
    for (int c = 0; c < grid->cols(); ++c)
        end.rx() += grid->columnWidth(c);
    for (int r = 0; r < grid->rows(); ++r)
        end.ry() += grid->rowHeight(r);
    return end;
}

// The lines of text in an area of a picture: the runs of rows holding a
// pixel other than the background.
int inkLineCount(const QImage& image, const QRect& area, const QColor& background)
{
    int lines = 0;
    bool inLine = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool ink = false;
        for (int x = area.left(); x <= area.right() && !ink; ++x)
            ink = image.pixelColor(x, y) != background;
        lines += ink && !inLine;
        inLine = ink;
    }
    return lines;
}

bool hasDarkPixel(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

// True when the picture of a page has ink at or past its printable right
// or bottom edge (in pixels).
bool inkOnTheUnprintedEdges(const QImage& page, int printableRight, int printableBottom)
{
    return hasDarkPixel(page, QRect(0, printableBottom, page.width(), page.height() - printableBottom))
           || hasDarkPixel(page, QRect(printableRight, 0, page.width() - printableRight, page.height()));
}
} // namespace

class TestPagePrint : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllForms(); }

    void cleanup()
    {
        forms().destroyAll();
        pageScrollLeft = 0;
        pageScrollTop = 0;
    }

    void orientationOfAKind_data()
    {
        QTest::addColumn<int>("fang");
        QTest::addColumn<int>("orientation");
        QTest::newRow("portrait") << 1 << 1;
        QTest::newRow("landscape") << 2 << 2;
        QTest::newRow("0 prints landscape") << 0 << 2;
        QTest::newRow("3 prints landscape") << 3 << 2;
        QTest::newRow("-1 prints landscape") << -1 << 2;
    }

    void orientationOfAKind()
    {
        QFETCH(int, fang);
        QFETCH(int, orientation);
        SchoolFixture school;
        F::exec(u"update pp set fang = ? where jb = 'j'"_s, {fang});
        QCOMPARE(printOrientation(u"j"_s), orientation);
        QCOMPARE(printOrientation(u"z"_s), 1);
    }

    // A stored orientation other than 1 or 2 is the landscape its setup
    // window shows, on the timetable page and on the assignment sheet alike.
    void bothPrintsTakeTheOrientationTheSetupShows_data()
    {
        QTest::addColumn<QVariant>("fang");
        QTest::addColumn<int>("orientation");
        QTest::newRow("1") << QVariant(1) << 1;
        QTest::newRow("2") << QVariant(2) << 2;
        QTest::newRow("0") << QVariant(0) << 2;
        QTest::newRow("3") << QVariant(3) << 2;
        QTest::newRow("empty") << QVariant(u""_s) << 2;
    }
    void bothPrintsTakeTheOrientationTheSetupShows()
    {
        QFETCH(QVariant, fang);
        QFETCH(int, orientation);
        SchoolFixture school;
        F::exec(u"update pp set fang = ? where jb in ('b', 'f')"_s, {fang});
        ScriptedDialogs dialogs;
        RecordingPrinter printer;

        Form8* form = showWorkbench();
        clickTreeNode(form, u"b一班"_s);
        Form15* pageSetup = openPageSetup(form);
        QVERIFY(pageSetup);
        QCOMPARE(pageSetup->Option1->isChecked(), orientation == 1);
        QCOMPARE(pageSetup->Option2->isChecked(), orientation == 2);
        dialogs.answer(true);
        click(form->Command17);

        auto* sheet = showForm<Form9>(formNames::Form9);
        QVERIFY(sheet);
        sheet->SSTab1->setTab(1);
        click(sheet->Command21);
        auto* sheetSetup = forms().find<Form18>(formNames::Form18);
        QVERIFY(sheetSetup);
        QCOMPARE(sheetSetup->Option1->isChecked(), orientation == 1);
        QCOMPARE(sheetSetup->Option2->isChecked(), orientation == 2);
        dialogs.answer(true);
        click(sheet->Command10);

        QCOMPARE(dialogs.texts(), (QStringList{u"确认打印吗？"_s, u"确认打印吗？"_s}));
        QCOMPARE(printer.documentsEnded(), 2);
        QCOMPARE(printer.pictures().size(), 2);
        QCOMPARE(printer.pictures()[0].orientation, orientation);
        QCOMPARE(printer.pictures()[1].orientation, orientation);
        // Showing the orientation stored nothing.
        QCOMPARE(F::rows(u"select fang from pp where jb in ('b', 'f')"_s), QStringList(2, fang.toString()));
    }

    void printAsksThenPrintsOnePageAtThePagesSize_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("fang");
        QTest::addColumn<int>("orientation");
        QTest::newRow("class page, portrait") << u"b一班"_s << u"b"_s << 1 << 1;
        QTest::newRow("class page, landscape") << u"b一班"_s << u"b"_s << 2 << 2;
        QTest::newRow("teacher page, portrait") << u"j001张三"_s << u"j"_s << 1 << 1;
        QTest::newRow("place page, landscape") << u"d琴房"_s << u"d"_s << 2 << 2;
        QTest::newRow("place page, no orientation stored") << u"d琴房"_s << u"d"_s << 0 << 2;
    }

    void printAsksThenPrintsOnePageAtThePagesSize()
    {
        QFETCH(QString, node);
        QFETCH(QString, kind);
        QFETCH(int, fang);
        QFETCH(int, orientation);
        SchoolFixture school;
        // Every other kind has another paper and orientation.
        F::exec(u"update pp set w = ?, h = ?, fang = ?"_s, {a4W, a4H, fang == 1 ? 2 : 1});
        setPaper(kind, sixteenW, sixteenH, fang);
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        Form8* form = showWorkbench();
        clickTreeNode(form, node);

        dialogs.answer(false);
        click(form->Command17);
        QCOMPARE(dialogs.texts(), QStringList{u"确认打印吗？"_s});
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Plain});
        QVERIFY(printer.operations().isEmpty());
        QVERIFY(form->isMaximized());

        dialogs.clear();
        dialogs.answer(true);
        click(form->Command17);
        QCOMPARE(dialogs.texts(), QStringList{u"确认打印吗？"_s});
        QCOMPARE(printer.operations(), onePage(orientation, sixteenW, sixteenH));
        QCOMPARE(printer.documentsEnded(), 1);
        const QImage page = printer.pictures()[0].image;
        QCOMPARE(page.size(), QSize(twipsToPixelsX(sixteenW), twipsToPixelsY(sixteenH)));
        QCOMPARE(page, form->Frame1->grab().toImage().convertToFormat(page.format()));
    }

    void printWithTheMasterTimetableChosenPrintsTheShownPage()
    {
        SchoolFixture school;
        setPaper(u"j"_s, a4W, a4H, 1);
        setPaper(u"b"_s, sixteenW, sixteenH, 2);
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        Form8* form = showWorkbench();
        clickTreeNode(form, u"j001张三"_s);
        clickTreeNode(form, u"z"_s);
        QCOMPARE(pageKind, u"z"_s);
        dialogs.answer(true);
        click(form->Command17);
        QCOMPARE(printer.operations(), onePage(1, a4W, a4H));
    }

    void printRemovesTheDragMarks()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b一班"_s);
        form->MSFlexGrid1->setCellPicture(1, 2, form->ImageList1[0], FlexGrid::AlignCenterCenter);
        dialogs.answer(false);
        click(form->Command17);
        QVERIFY(form->MSFlexGrid1->cellPicture(1, 2).isNull());
    }

    void printingWhileTheMasterTimetableIsChosenLeavesTheMarks()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b一班"_s);
        form->MSFlexGrid1->setCellPicture(1, 2, form->ImageList1[0], FlexGrid::AlignCenterCenter);
        clickTreeNode(form, u"z"_s);
        QCOMPARE(pageKind, u"z"_s);
        dialogs.answer(false);
        click(form->Command17);
        QCOMPARE(dialogs.texts(), QStringList{u"确认打印吗？"_s});
        QVERIFY(!form->MSFlexGrid1->cellPicture(1, 2).isNull());
    }

    void aSmallPageStaysCentredAfterPrintAndPreview()
    {
        SchoolFixture school;
        setPaper(u"b"_s, 100 * 56.7, 100 * 56.7, 1);
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        Form8* form = showWorkbench();
        // The capture moves nothing on screen: the page stays where the
        // layout puts it, centred in the viewport.
        const auto centred = [form] {
            const QRect viewport = form->Picture1->contentsRect();
            return qAbs(form->Frame1->x() - (viewport.width() - form->Frame1->width()) / 2) <= 1
                   && qAbs(form->Frame1->y() - (viewport.height() - form->Frame1->height()) / 2) <= 1;
        };
        dialogs.answer(true);
        click(form->Command17);
        QCOMPARE(printer.pictures().size(), 1);
        QVERIFY(form->Frame1->width() < form->Picture1->width());
        QVERIFY(centred());
        click(form->Command3);
        QVERIFY(centred());
        QVERIFY(form->HScroll1->isHidden());
    }

    void aPageLargerThanTheViewportIsPrintedWhole()
    {
        SchoolFixture school;
        const double w = 320 * 56.7, h = 280 * 56.7;
        F::exec(u"update pp set w = ?, h = ?, t1left = ?, t1top = ?, t1name = '右下角' where jb = 'b'"_s,
                {w, h, w - 1500, h - 400});
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        Form8* form = showWorkbench();
        form->HScroll1->setValue(form->HScroll1->maximum());
        // A window over the page is not in the picture either.
        Form15* setup = openPageSetup(form);
        QVERIFY(setup);
        dialogs.answer(true);
        click(form->Command17);
        QCOMPARE(printer.pictures().size(), 1);
        const QImage page = printer.pictures()[0].image;
        QCOMPARE(page.size(), QSize(twipsToPixelsX(w), twipsToPixelsY(h)));
        QVERIFY(page.width() > form->Picture1->width());
        const QRect corner(twipsToPixelsX(w - 1500), twipsToPixelsY(h - 400), twipsToPixelsX(1500) - 1,
                           twipsToPixelsY(315) - 1);
        QVERIFY(hasDarkPixel(page, corner));
        QCOMPARE(page, form->Frame1->grab().toImage().convertToFormat(page.format()));
    }

    // A new timetable's page settings: every day and period slot it has,
    // in three half days, fits its paper on screen and in print, clear of
    // the half inch a printer may leave unprinted at the far edges.
    void templatePageShowsEverySlotOnItsPaper_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("kind");
        QTest::newRow("class page") << u"b一班"_s << u"b"_s;
        QTest::newRow("teacher page") << u"j001张三"_s << u"j"_s;
        QTest::newRow("place page") << u"d琴房"_s << u"d"_s;
    }

    void templatePageShowsEverySlotOnItsPaper()
    {
        QFETCH(QString, node);
        QFETCH(QString, kind);
        SchoolFixture school;
        showTemplatePageOfSlots(kind, 7, {4, 4, 4});
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        Form8* form = showWorkbench();
        clickTreeNode(form, node);
        FlexGrid* grid = shownGrid(form);
        QCOMPARE(grid->rows(), 1 + 12 + 2);
        QCOMPARE(grid->cols(), 2 + 7);
        QCOMPARE(grid->text(14, 1), u"第12节"_s);
        QCOMPARE(grid->text(0, 8), u"星期日"_s);

        // On screen: the grid shows every row and column without scrolling.
        QCOMPARE(grid->verticalScrollBar()->maximum(), 0);
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        int right = grid->x(), bottom = grid->y();
        for (int c = 0; c < grid->cols(); ++c)
            right += grid->columnWidth(c);
        for (int r = 0; r < grid->rows(); ++r)
            bottom += grid->rowHeight(r);
        const double margin = 720;
        QVERIFY2(right <= twipsToPixelsX(templatePage(kind, u"w"_s) - margin), qPrintable(QString::number(right)));
        QVERIFY2(bottom <= twipsToPixelsY(templatePage(kind, u"h"_s) - margin), qPrintable(QString::number(bottom)));

        // In print: the last row's lines are on the picture, inside the same bounds.
        dialogs.answer(true);
        click(form->Command17);
        QCOMPARE(printer.pictures().size(), 1);
        const QImage page = printer.pictures()[0].image;
        QVERIFY(hasDarkPixel(page, QRect(grid->x(), bottom - 2, right - grid->x(), 3)));
        QVERIFY(hasDarkPixel(page, QRect(right - 2, grid->y(), 3, bottom - grid->y())));
        QVERIFY(!hasDarkPixel(page, QRect(0, bottom + 2, page.width(), page.height() - bottom - 2)));
        QVERIFY(!hasDarkPixel(page, QRect(right + 2, 0, page.width() - right - 2, page.height())));
    }

    // Pages of a new timetable's settings with more or fewer days and
    // periods, on its paper or on the least paper height the page setup
    // takes, each of their cells holding the same lessons: every row and
    // column on the paper, on screen, in print and in the preview; the
    // stored sizes to the twip where the table fits at them (and there the
    // cells read whole), else the largest that fits; and in print no
    // cell's text cut at its top or bottom edge where its row holds a line.
    void pageCellsShowOnThePaperUncut_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<QList<int>>("periods");
        QTest::addColumn<double>("paperHeight");
        QTest::addColumn<bool>("rowsAsStored");
        QTest::addColumn<bool>("columnsAsStored");
        QTest::addColumn<QString>("node");
        QTest::addColumn<QList<PlacedLesson>>("cell");
        const auto lesson = [](const QString& cls, const QString& subject, const QString& place,
                               const QString& pattern = u"每周"_s, const QString& teacherFlag = u"y"_s) {
            PlacedLesson l;
            l.cls = cls;
            l.subject = subject;
            l.teacher = u"张三"_s;
            l.place = place.isEmpty() ? cls : place;
            l.shown = place;
            l.pattern = pattern;
            l.teacherFlag = teacherFlag;
            return l;
        };
        // A paper height of 0 keeps the new timetable's.
        const struct {
            const char* name;
            int days;
            QList<int> periods;
            double paperHeight;
            bool rowsAsStored, columnsAsStored;
        } sizes[] = {
            {"5 days, 7 periods", 5, {4, 3}, 0, true, true},
            {"7 days, 10 periods, a separator", 7, {5, 5}, 0, false, false},
            {"7 days, 12 periods, two separators", 7, {4, 4, 4}, 0, false, false},
            {"100 mm paper, 7 days, 10 periods, two separators", 7, {4, 4, 2}, 100 * 56.7, false, false},
            {"100 mm paper, 7 days, 12 periods, two separators", 7, {4, 4, 4}, 100 * 56.7, false, false},
        };
        const struct {
            const char* name;
            QString node;
            QList<PlacedLesson> cell;
        } contents[] = {
            {"one lesson", u"b一班"_s, {lesson(u"一班"_s, u"语文"_s, u""_s)}},
            {"two classes together", u"j001张三"_s,
             {lesson(u"一班"_s, u"音乐"_s, u"琴房"_s), lesson(u"1'班"_s, u"音乐"_s, u"琴房"_s)}},
            {"a red cell of two lessons", u"j001张三"_s,
             {lesson(u"一班"_s, u"语文"_s, u""_s), lesson(u"1'班"_s, u"数学"_s, u""_s, u"每周"_s, u"n"_s)}},
            {"three specific-week lessons", u"b一班"_s,
             {lesson(u"一班"_s, u"英语"_s, u"琴房"_s, u"1-6,12,13"_s), lesson(u"一班"_s, u"美术"_s, u"操场"_s, u"7-11"_s),
              lesson(u"一班"_s, u"音乐"_s, u"琴房"_s, u"14-18,20"_s)}},
            {"a place of three classes", u"d琴房"_s,
             {lesson(u"初三(11)班"_s, u"阿语二外2"_s, u"琴房"_s), lesson(u"初三(12)班"_s, u"阿语二外2"_s, u"琴房"_s),
              lesson(u"初三(13)班"_s, u"阿语二外2"_s, u"琴房"_s)}},
            {"typical names", u"j001张三"_s,
             {lesson(u"初三(11)班"_s, u"阿语二外2"_s, u"阿语室08"_s),
              lesson(u"初三(12)班"_s, u"阿语二外2"_s, u"阿语室08"_s)}},
        };
        for (const auto& size : sizes)
            for (const auto& content : contents)
                QTest::addRow("%s, %s", size.name, content.name)
                    << size.days << size.periods << size.paperHeight << size.rowsAsStored << size.columnsAsStored
                    << content.node << content.cell;
    }

    void pageCellsShowOnThePaperUncut()
    {
        QFETCH(int, days);
        QFETCH(QList<int>, periods);
        QFETCH(double, paperHeight);
        QFETCH(QString, node);
        QFETCH(QList<PlacedLesson>, cell);
        QFETCH(bool, rowsAsStored);
        QFETCH(bool, columnsAsStored);
        SchoolFixture school;
        const QString kind = node.left(1);
        showTemplatePageOfSlots(kind, days, periods);
        if (paperHeight > 0)
            F::exec(u"update pp set h = ? where jb = ?"_s, {paperHeight, kind});
        const double h = paperHeight > 0 ? paperHeight : templatePage(kind, u"h"_s);
        F::exec(u"delete from pn"_s);
        QList<PlacedLesson> lessons;
        for (const QString& day : F::rows(u"select an from an where an <> ''"_s))
            for (const QString& period : F::rows(u"select bn from bn where bn <> ''"_s))
                for (PlacedLesson lesson : cell) {
                    lesson.day = day;
                    lesson.period = period;
                    lessons << lesson;
                }
        SchoolBuilder().lessons(lessons);
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        Form8* form = showWorkbench();
        clickTreeNode(form, node);
        FlexGrid* grid = shownGrid(form);
        int shownPeriods = 0;
        for (int n : periods)
            shownPeriods += n;
        const int rows = grid->rows() - 1;
        QCOMPARE(rows, shownPeriods + int(periods.size()) - 1);
        QCOMPARE(grid->cols(), 2 + days);

        // Every row and column on the paper, clear of its unprinted half inch.
        const QPoint end = tableEnd(grid);
        const int paperRight = twipsToPixelsX(templatePage(kind, u"w"_s) - 720);
        const int paperBottom = twipsToPixelsY(h - 720);
        QVERIFY2(end.y() <= paperBottom, qPrintable(u"%1 > %2"_s.arg(end.y()).arg(paperBottom)));
        QVERIFY2(end.x() <= paperRight, qPrintable(u"%1 > %2"_s.arg(end.x()).arg(paperRight)));
        // The stored sizes where they fit; else the largest that does.
        const int period = grid->rowHeight(1);
        const int day = grid->columnWidth(2);
        const int periodTwips = grid->rowHeightTwips(1);
        const int dayTwips = grid->colWidthTwips(2);
        for (int r = 1; r <= rows; ++r) {
            QCOMPARE(grid->rowHeight(r), period);
            QCOMPARE(grid->rowHeightTwips(r), periodTwips);
        }
        for (int c = 2; c < grid->cols(); ++c) {
            QCOMPARE(grid->columnWidth(c), day);
            QCOMPARE(grid->colWidthTwips(c), dayTwips);
        }
        const int storedPeriod = twipsToPixelsY(templatePage(kind, u"r2h"_s));
        const int storedDay = twipsToPixelsX(templatePage(kind, u"c2w"_s));
        if (rowsAsStored) {
            QCOMPARE(period, storedPeriod);
        } else {
            QVERIFY(period < storedPeriod);
            QVERIFY(end.y() + rows > paperBottom);
        }
        if (columnsAsStored) {
            QCOMPARE(day, storedDay);
        } else {
            QVERIFY(day < storedDay);
            QVERIFY(end.x() + days > paperRight);
        }
        // In twips: the header row and columns as stored, the others as
        // stored or the largest whole twips that fit, a twip more not (a
        // size a twip short shows in the same pixels).
        const auto stored = [&kind](const QString& column) { return int(templatePage(kind, column)); };
        QCOMPARE(grid->rowHeightTwips(0), stored(u"r1h"_s));
        QCOMPARE(grid->colWidthTwips(0), stored(u"ww"_s));
        QCOMPARE(grid->colWidthTwips(1), stored(u"c1w"_s));
        if (rowsAsStored)
            QCOMPARE(periodTwips, stored(u"r2h"_s));
        else
            QVERIFY(grid->y() + grid->rowHeight(0) + rows * twipsToPixelsY(periodTwips + 1) > paperBottom);
        if (columnsAsStored)
            QCOMPARE(dayTwips, stored(u"c2w"_s));
        else
            QVERIFY(grid->x() + grid->columnWidth(0) + grid->columnWidth(1) + days * twipsToPixelsX(dayTwips + 1)
                    > paperRight);
        // Each period's name shows in its row, and nothing lies on the
        // paper's unprinted edges.
        const auto onThePaper = [&](const QImage& picture, const char* where) {
            for (int r = 1; r <= rows; ++r) {
                if (grid->text(r, 1).trimmed().isEmpty())
                    continue;
                const QRect name = grid->cellRect(r, 1).translated(grid->pos()).adjusted(1, 1, -2, -2);
                QVERIFY2(name.bottom() < paperBottom, where);
                QVERIFY2(hasDarkPixel(picture, name), qPrintable(u"%1: %2"_s.arg(where, grid->text(r, 1))));
            }
            QVERIFY2(!inkOnTheUnprintedEdges(picture, paperRight, paperBottom), where);
        };
        onThePaper(form->Frame1->grab().toImage(), "on screen");

        // In print: each cell's text keeps off the cell's edges, the first
        // and last two rows of pixels inside its lines (a text cut where the
        // cell ends leaves its ink there).
        dialogs.answer(true);
        click(form->Command17);
        QCOMPARE(printer.pictures().size(), 1);
        const QImage page = printer.pictures()[0].image;
        QCOMPARE(page, form->Frame1->grab().toImage().convertToFormat(page.format()));
        onThePaper(page, "in print");
        click(form->Command3);
        onThePaper(QImage(programFile(u"bb.bmp"_s)), "in the preview");
        const auto backgroundOf = [grid](int r, int c) {
            return grid->cellBackColor(r, c) == 255 ? QColor(255, 0, 0) : QColor(Qt::white);
        };
        for (int r = 1; r <= rows; ++r)
            for (int c = 2; c < grid->cols(); ++c) {
                const QString text = grid->text(r, c);
                if (text.trimmed().isEmpty())
                    continue;
                const QRect inside = grid->cellRect(r, c).translated(grid->pos()).adjusted(0, 0, -1, -1);
                QVERIFY2(inkLineCount(page, inside, backgroundOf(r, c)) > 0, qPrintable(text));
                // A row lower than a line shows the line's top, cut.
                if (QFontMetrics(grid->cellFont(r, c), grid).height() > inside.height() - 1)
                    continue;
                for (int y : {inside.top(), inside.top() + 1, inside.bottom() - 1, inside.bottom()})
                    QVERIFY2(inkLineCount(page, QRect(inside.left(), y, inside.width(), 1), backgroundOf(r, c)) == 0,
                             qPrintable(u"(%1, %2) %3: row %4"_s.arg(r).arg(c).arg(text).arg(y)));
            }
        if (!rowsAsStored || !columnsAsStored)
            return;
        // At the stored sizes these cells read whole: the text shows as many
        // lines of ink as it does in a row with room to spare.
        const QRect inside = grid->cellRect(1, 2).adjusted(0, 0, -1, -1);
        const QColor background = backgroundOf(1, 2);
        const int shownLines = inkLineCount(grid->grab().toImage(), inside, background);
        grid->setRowHeight(1, 10 * grid->rowHeight(1));
        const QRect roomy = grid->cellRect(1, 2).adjusted(0, 0, -1, -1);
        QCOMPARE(shownLines, inkLineCount(grid->grab().toImage(), roomy, background));
    }

    // A grid placed so low (or so far right) on the paper that the header
    // row (the half-day and period columns) leaves no room: the rows
    // (columns) after it are 0 high (wide), the header row (column) cut at
    // the printable edge, and nothing of the table passes that edge, on
    // screen, in print or in the preview. The stored sizes stay.
    void aTableWithoutRoomStopsAtThePrintableEdge_data()
    {
        QTest::addColumn<double>("btop");
        QTest::addColumn<double>("bleft");
        QTest::addColumn<int>("headerRow");
        QTest::addColumn<int>("periodRows"); // -1: fitted, not 0
        QTest::addColumn<int>("halfDayColumn");
        QTest::addColumn<int>("periodColumn");
        QTest::addColumn<int>("dayColumns"); // -1: fitted, not 0
        // 100 mm paper: the printable edge 4950 twips down, 330 pixels;
        // the paper 297 mm wide: 16119.9 twips across, 1075 pixels. The
        // header row of 500 twips is 33 pixels high, the columns of 600 and
        // 1200 twips 40 and 80 pixels wide.
        QTest::newRow("the header row ends at the edge") << 4455.0 << 600.0 << 500 << 0 << 600 << 1200 << -1;
        // 17 pixels left: 262 twips is the most shown in them.
        QTest::newRow("the header row passes the edge") << 4700.0 << 600.0 << 262 << 0 << 600 << 1200 << -1;
        QTest::newRow("the grid's top at the edge") << 4950.0 << 600.0 << 0 << 0 << 600 << 1200 << -1;
        QTest::newRow("the grid's top below the paper") << 6000.0 << 600.0 << 0 << 0 << 600 << 1200 << -1;
        QTest::newRow("the period column ends at the edge") << 2000.0 << 14325.0 << 500 << -1 << 600 << 1200 << 0;
        // 2 pixels left for the period column: 37 twips.
        QTest::newRow("the period column passes the edge") << 2000.0 << 15500.0 << 500 << -1 << 600 << 37 << 0;
        QTest::newRow("the grid's left past the edge") << 2000.0 << 17000.0 << 500 << -1 << 0 << 0 << 0;
    }
    void aTableWithoutRoomStopsAtThePrintableEdge()
    {
        QFETCH(double, btop);
        QFETCH(double, bleft);
        QFETCH(int, periodRows);
        QFETCH(int, dayColumns);
        SchoolFixture school;
        showTemplatePageOfSlots(u"b"_s, 7, {4, 4, 2});
        const double h = 100 * 56.7;
        F::exec(u"update pp set h = ?, btop = ?, bleft = ? where jb = 'b'"_s, {h, btop, bleft});
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b一班"_s);
        FlexGrid* grid = form->MSFlexGrid1;
        QCOMPARE(grid->rows(), 1 + 10 + 2);
        QTEST(grid->rowHeightTwips(0), "headerRow");
        QTEST(grid->colWidthTwips(0), "halfDayColumn");
        QTEST(grid->colWidthTwips(1), "periodColumn");
        for (int r = 1; r < grid->rows(); ++r)
            if (periodRows == 0)
                QCOMPARE(grid->rowHeight(r), 0);
            else
                QVERIFY(grid->rowHeight(r) > 0);
        for (int c = 2; c < grid->cols(); ++c)
            if (dayColumns == 0)
                QCOMPARE(grid->columnWidth(c), 0);
            else
                QVERIFY(grid->columnWidth(c) > 0);
        const int paperBottom = twipsToPixelsY(h - 720);
        const int paperRight = twipsToPixelsX(templatePage(u"b"_s, u"w"_s) - 720);
        // A table of no height (width) may start where it likes.
        const QPoint end = tableEnd(grid);
        QVERIFY(end.y() <= paperBottom || end.y() == grid->y());
        QVERIFY(end.x() <= paperRight || end.x() == grid->x());
        QCOMPARE(F::rows(u"select r1h = 500 and r2h = 900 and ww = 600 and c1w = 1200 and c2w = 2400 from pp "
                         "where jb = 'b'"_s),
                 QStringList{u"1"_s});

        QVERIFY2(!inkOnTheUnprintedEdges(form->Frame1->grab().toImage(), paperRight, paperBottom), "on screen");
        dialogs.answer(true);
        click(form->Command17);
        QCOMPARE(printer.pictures().size(), 1);
        QVERIFY2(!inkOnTheUnprintedEdges(printer.pictures()[0].image, paperRight, paperBottom), "in print");
        click(form->Command3);
        QVERIFY2(!inkOnTheUnprintedEdges(QImage(programFile(u"bb.bmp"_s)), paperRight, paperBottom),
                 "in the preview");
        QCOMPARE(dialogs.texts(), QStringList{u"确认打印吗？"_s});
    }

    void printerFailuresAreReported_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("no printer") << printerErrorNumber << u"可能没有安装打印机"_s;
        QTest::newRow("another failure") << 5 << u"打印失败（出错号码：5）：打印机错误"_s;
    }

    void printerFailuresAreReported()
    {
        QFETCH(int, number);
        QFETCH(QString, message);
        SchoolFixture school;
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        printer.failWith(number);
        Form8* form = showWorkbench();
        dialogs.answer(true);
        click(form->Command17);
        QCOMPARE(dialogs.texts(), (QStringList{u"确认打印吗？"_s, message}));
        QCOMPARE(dialogs.kinds(), (QList<ScriptedDialogs::Kind>{ScriptedDialogs::Plain, ScriptedDialogs::Inform}));
        QCOMPARE(printer.documentsEnded(), 0);
    }

    void printToPdfGivesOnePageInTheStoredOrientation_data()
    {
        QTest::addColumn<int>("fang");
        QTest::newRow("portrait") << 1;
        QTest::newRow("landscape") << 2;
    }

    void printToPdfGivesOnePageInTheStoredOrientation()
    {
        QFETCH(int, fang);
        SchoolFixture school;
        setPaper(u"b"_s, sixteenW, sixteenH, fang);
        ScriptedDialogs dialogs;
        QTemporaryDir out;
        const QString path = out.filePath(u"page.pdf"_s);
        {
            PdfPrinter pdf(path);
            setPrinter(&pdf);
            Form8* form = showWorkbench();
            dialogs.answer(true);
            click(form->Command17);
            setPrinter(nullptr);
            QCOMPARE(pdf.pagesEnded(), 1);
            QCOMPARE(pdf.orientation(), fang);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
        const QRegularExpression box(uR"(/MediaBox \[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"_s);
        const QRegularExpressionMatch m = box.match(QString::fromLatin1(bytes));
        QVERIFY(m.hasMatch());
        QCOMPARE(m.captured(1).toDouble() > m.captured(2).toDouble(), fang == 2);
    }

    void previewSavesThePageAndShowsItAnew()
    {
        SchoolFixture school;
        setPaper(u"b"_s, sixteenW, sixteenH, 2);
        setPaper(u"j"_s, a4W, a4H, 2);
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        click(form->Command3);
        const QString bitmap = programFile(u"bb.bmp"_s);
        QImageReader reader(bitmap);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        // 15 twips a pixel: 14571.9 × 10319.4 twips.
        QCOMPARE(reader.size(), QSize(971, 688));
        QCOMPARE(reader.size(), QSize(twipsToPixelsX(sixteenW), twipsToPixelsY(sixteenH)));
        auto* preview = forms().find<Form1>(formNames::Form1);
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->Picture1->picture().size(), reader.size());
        QVERIFY(dialogs.shown().isEmpty());

        // Another page previewed while the preview is open replaces it.
        clickTreeNode(form, u"j001张三"_s);
        click(form->Command3);
        const QSize a4(twipsToPixelsX(a4W), twipsToPixelsY(a4H));
        QCOMPARE(QImageReader(bitmap).size(), a4);
        preview = forms().find<Form1>(formNames::Form1);
        QVERIFY(preview);
        QCOMPARE(preview->Picture1->picture().size(), a4);
        QCOMPARE(QImage(bitmap), form->Frame1->grab().toImage().convertToFormat(QImage(bitmap).format()));
    }

    // The preview shows the table closed all round: a line over the day
    // row and one beside the half-day column as well, and nothing inside
    // the blank corner.
    void previewShowsTheTablesOuterLines()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        clickTreeNode(form, u"j001张三"_s);
        click(form->Command3);
        const QImage preview(programFile(u"bb.bmp"_s));
        QVERIFY(!preview.isNull());
        FlexGrid* grid = form->MSFlexGrid2;
        const QPoint start = grid->pos();
        const QPoint end = tableEnd(grid) - QPoint(1, 1);
        const auto darkAlong = [&](const QPoint& from, const QPoint& to) {
            int dark = 0;
            for (int y = from.y(); y <= to.y(); ++y)
                for (int x = from.x(); x <= to.x(); ++x)
                    dark += qGray(preview.pixel(x, y)) < 128;
            return dark;
        };
        QCOMPARE(darkAlong(start, QPoint(end.x(), start.y())), end.x() - start.x() + 1);
        QCOMPARE(darkAlong(start, QPoint(start.x(), end.y())), end.y() - start.y() + 1);
        QCOMPARE(darkAlong(QPoint(start.x(), end.y()), end), end.x() - start.x() + 1);
        QCOMPARE(darkAlong(QPoint(end.x(), start.y()), end), end.y() - start.y() + 1);
        const QRect corner = (grid->cellRect(0, 0) | grid->cellRect(0, 1)).translated(start);
        QCOMPARE(darkAlong(corner.topLeft() + QPoint(1, 1), corner.bottomRight() - QPoint(1, 1)), 0);
    }

    void previewThatCannotBeWrittenShowsNoOldPicture()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        click(form->Command3);
        QVERIFY(forms().isLoaded(formNames::Form1));
        // A folder in the bitmap's place: no file can be written there.
        const QString bitmap = programFile(u"bb.bmp"_s);
        QVERIFY(QFile::remove(bitmap));
        QVERIFY(QDir().mkdir(bitmap));
        click(form->Command3);
        QCOMPARE(dialogs.texts(), QStringList{u"无法保存预览图片“bb.bmp”：程序文件夹可能不允许写入。"_s});
        QVERIFY(!forms().isLoaded(formNames::Form1));
    }
};

TEST_RUNNER(TestPagePrint)
#include "tst_pageprint.moc"
