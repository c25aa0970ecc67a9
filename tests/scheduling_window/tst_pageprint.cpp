#include "menutestsupport.h"
#include "pagetestsupport.h"
#include "recordingprinter.h"
#include "schools.h"
#include "scripteddialogs.h"
#include "testmain.h"

#include "scheduling/pageprint.h"
#include "platform/files.h"
#include "platform/grid.h"
#include "platform/picturebox.h"
#include "platform/units.h"
#include "shell/Form1.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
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

bool hasDarkPixel(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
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
        QTest::newRow("0 prints portrait") << 0 << 1;
        QTest::newRow("3 prints portrait") << 3 << 1;
        QTest::newRow("-1 prints portrait") << -1 << 1;
    }

    void orientationOfAKind()
    {
        QFETCH(int, fang);
        QFETCH(int, orientation);
        SchoolFixture school;
        F::exec(u"update pp set fang = ? where jb = 'j'"_s, {fang});
        QCOMPARE(timetablePrintOrientation(u"j"_s), orientation);
        QCOMPARE(timetablePrintOrientation(u"z"_s), 1);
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
        QTest::newRow("place page, no orientation stored") << u"d琴房"_s << u"d"_s << 0 << 1;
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
