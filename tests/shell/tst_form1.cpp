/*
 * Tests the preview window, which shows the bitmap bb.bmp from the program folder at half size
 * inside a viewport. The image is centred when it fits and scrolled by bars when it does not. Each
 * test makes a fresh program folder and dialog recorder, writes the bitmap, then shows Form1
 * through the form registry so the window reads the file as it loads. The checks cover the image
 * widget's place against the viewport, the bars' visibility and ranges, and the pixels the image
 * widget painted. The expected bar ranges count 15 twips per shown pixel, and the dialog recorder
 * proves no message box appeared.
 */
#include "programfolder.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "widgethelpers.h"

#include "platform/forms.h"
#include "platform/picturebox.h"
#include "platform/units.h"
#include "shell/Form1.h"
#include "shell/shellforms.h"

#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

namespace {
// Writes bb.bmp: left half red, right half blue.
void saveBitmap(const ProgramFolderFixture& folder, int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::red);
    // Columns from width / 2 onward turn blue: for a 400-wide bitmap x = 200..399, so after
    // halving the left 100 shown pixels are red and the right 100 blue.
    for (int y = 0; y < height; ++y)
        for (int x = width / 2; x < width; ++x)
            img.setPixelColor(x, y, Qt::blue);
    // On failure QVERIFY records the test as failed and returns from this helper only; the calling
    // test goes on.
    QVERIFY(img.save(folder.file(QStringLiteral("bb.bmp")), "BMP"));
}

// Loads and shows Form1 by name, then waits for exposure so geometry and painted pixels are
// settled before any check; a window that never appears is only warned about, leaving the later
// checks to fail.
Form1* showPreview()
{
    auto* form = showForm<Form1>(QStringLiteral("Form1"));
    if (form && !QTest::qWaitForWindowExposed(form))
        qWarning("the preview window was not exposed");
    return form;
}

// Twice the left edge plus the width equals the viewport's width when centred.
bool centredAcross(const Form1* f)
{
    // One pixel of slack, because an odd leftover cannot split evenly: a 501-pixel viewport and a
    // 200-pixel image give a left edge of 150, and 2 × 150 + 200 − 501 = −1.
    return std::abs(2 * f->Picture1->x() + f->Picture1->width() - f->Picture2->width()) <= 1;
}
// The same test on the vertical axis, with the same one-pixel slack.
bool centredDown(const Form1* f)
{
    return std::abs(2 * f->Picture1->y() + f->Picture1->height() - f->Picture2->height()) <= 1;
}
} // namespace

class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    // Registers the shell's forms once, so showForm and forms() can make Form1 by name in every
    // test.
    void initTestCase() { registerShellForms(); }

    // A 400 × 300 bitmap shows as 200 × 150, which fits the smallest viewport, so both bars stay
    // hidden and the image is centred on both axes.
    void smallPageIsShownAtHalfSizeAndCentred()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        saveBitmap(folder, 400, 300);
        Form1* f = showPreview();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("预览样式"));
        QCOMPARE(f->Label1[1]->text(), QStringLiteral("课表预览只是象征性显示页面结构，以实际打印为准"));
        // The least size is the outer one: the window's frame is counted in.
        QCOMPARE(f->frameGeometry().size(), QSize(twipsToPixelsX(11500), twipsToPixelsY(8400)));
        QCOMPARE(f->Picture1->size(), QSize(200, 150));
        QVERIFY(centredAcross(f));
        QVERIFY(centredDown(f));
        QVERIFY(f->HScroll1->isHidden());
        QVERIFY(f->VScroll1->isHidden());
        const QImage shown = f->Picture1->capturedImage();
        QCOMPARE(shown.size(), QSize(200, 150));
        // (10, 10) and (190, 140) lie well inside the red and blue halves of the 200-wide shown
        // image, away from the seam at x = 100 where scaling blends colours.
        QCOMPARE(shown.pixelColor(10, 10), QColor(Qt::red));
        QCOMPARE(shown.pixelColor(190, 140), QColor(Qt::blue));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // One-pixel lines, black on white, as a page's grid is drawn, seven
    // pixels apart over an A4 page so that they fall on every place the
    // scaling can put them: each is still a dark line at half size.
    void everyThinLineOfThePageStaysVisible()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        QImage page(1123, 794, QImage::Format_RGB32);
        page.fill(Qt::white);
        QList<int> across, down;
        // Lines at 3, 10, 17 and so on, stepping by 7; vertical lines are collected here and
        // horizontal ones below, then both are drawn over the full page.
        for (int x = 3; x < page.width(); x += 7)
            across << x;
        for (int y = 3; y < page.height(); y += 7)
            down << y;
        for (int x : across)
            for (int y = 0; y < page.height(); ++y)
                page.setPixelColor(x, y, Qt::black);
        for (int y : down)
            for (int x = 0; x < page.width(); ++x)
                page.setPixelColor(x, y, Qt::black);
        QVERIFY(page.save(folder.file(QStringLiteral("bb.bmp")), "BMP"));
        Form1* f = showPreview();
        QVERIFY(f);
        const QImage shown = f->Picture1->capturedImage();
        // 1123 halves to 561 or 562 and 794 to 397, so either rounding of the shown size is
        // accepted.
        QVERIFY(qAbs(shown.width() * 2 - page.width()) <= 1 && qAbs(shown.height() * 2 - page.height()) <= 1);
        // The darkest pixel near where a line falls, looked for on a row
        // (a column) that lies between two crossing lines.
        const auto darkest = [&](int from, int to, const std::function<int(int)>& gray) {
            int least = 255;
            // from can be −1 for the first line and is clamped to 0 here; the caller clamps to to
            // the last column.
            for (int i = std::max(0, from); i <= to; ++i)
                least = std::min(least, gray(i));
            return least;
        };
        const int row = 3, column = 3; // between the lines at 3 and 10 of the page
        for (int x : across) {
            // Maps a page column to a shown one by the same ratio: for x = 3 and a 561-wide image,
            // 3 × 561 / 1123 = 1, and the window at − 1 … at + 1 = 0..2 absorbs any rounding that
            // differs from the scaler's.
            const int at = x * shown.width() / page.width();
            const int least = darkest(at - 1, std::min(at + 1, shown.width() - 1),
                                      [&](int i) { return qGray(shown.pixel(i, row)); });
            // A gray of 160 or less anywhere in the three-pixel window counts as the line still
            // showing; a dropped line leaves white, 255.
            QVERIFY2(least <= 160, qPrintable(u"line at x = %1: %2"_s.arg(x).arg(least)));
        }
        for (int y : down) {
            const int at = y * shown.height() / page.height();
            const int least = darkest(at - 1, std::min(at + 1, shown.height() - 1),
                                      [&](int i) { return qGray(shown.pixel(column, i)); });
            QVERIFY2(least <= 160, qPrintable(u"line at y = %1: %2"_s.arg(y).arg(least)));
        }
    }

    // A 2000-wide bitmap shows 1000 pixels wide, wider than the viewport, so only the horizontal
    // bar appears. Its range runs to the image width in twips minus the viewport plus 200, in
    // steps of 300 twips.
    void widePageScrollsToTwoHundredTwipsPastItsEdge()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        saveBitmap(folder, 2000, 300);
        Form1* f = showPreview();
        QVERIFY(f);
        const double viewport = pixelsToTwipsX(f->Picture2->width());
        QVERIFY(f->HScroll1->isVisible());
        QCOMPARE(f->HScroll1->value(), 0);
        // For a 9000-twip viewport this gives 15000 − 9000 + 200 = 6200.
        QCOMPARE(f->HScroll1->maximum(), int(1000 * 15 - viewport + 200));
        QCOMPARE(f->HScroll1->singleStep(), 300);
        // Setting the range moved nothing: the image stands at its layout place.
        QCOMPARE(f->Picture1->x(), twipsToPixelsX(285));
        QVERIFY(centredDown(f));
        QVERIFY(f->VScroll1->isHidden());

        f->HScroll1->triggerAction(QAbstractSlider::SliderToMaximum);
        // A bar value is how many twips the image is shifted left, so at the maximum the image's
        // left edge stands at −maximum.
        QCOMPARE(f->Picture1->x(), twipsToPixelsX(-f->HScroll1->maximum()));
        const int gap = f->Picture2->width() - (f->Picture1->x() + f->Picture1->width());
        // Fully scrolled, the space between the image's right edge and the viewport's right edge
        // is the 200-twip margin, with 15 twips of room for pixel rounding.
        QVERIFY2(std::abs(pixelsToTwipsX(gap) - 200) <= 15, qPrintable(QString::number(gap)));
        f->HScroll1->triggerAction(QAbstractSlider::SliderSingleStepSub);
        // One single step back moves the image 300 twips to the right.
        QCOMPARE(f->Picture1->x(), twipsToPixelsX(-(f->HScroll1->maximum() - 300)));
    }

    // The vertical counterpart: a 2000-high bitmap shows 1000 pixels high, only the vertical bar
    // appears, and the image stays centred across.
    void tallPageScrollsDown()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        saveBitmap(folder, 300, 2000);
        Form1* f = showPreview();
        QVERIFY(f);
        const double viewport = pixelsToTwipsY(f->Picture2->height());
        QVERIFY(f->VScroll1->isVisible());
        QVERIFY(f->HScroll1->isHidden());
        QCOMPARE(f->VScroll1->maximum(), int(1000 * 15 - viewport + 200));
        QCOMPARE(f->Picture1->y(), twipsToPixelsY(525));
        QVERIFY(centredAcross(f));
        f->VScroll1->triggerAction(QAbstractSlider::SliderToMaximum);
        QCOMPARE(f->Picture1->y(), twipsToPixelsY(-f->VScroll1->maximum()));
    }

    void resizingCentresOrScrollsWithoutMovingAnOverflowingImage()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        saveBitmap(folder, 1600, 300); // 800 pixels shown, wider than the smallest viewport
        Form1* f = showPreview();
        QVERIFY(f);
        // The window opens at its least size, so this is the floor that later resizes are held to.
        const QSize smallest = f->size();
        QVERIFY(f->HScroll1->isVisible());

        // 150 more pixels make the viewport wider than the 800-pixel image, so the bar goes away
        // and the image is centred.
        f->resize(smallest.width() + 150, smallest.height());
        QVERIFY(f->HScroll1->isHidden());
        QVERIFY(centredAcross(f));
        const int centredLeft = f->Picture1->x();

        // Shrinking back brings the bar back at value 0, while the image keeps its centred left
        // edge instead of returning to its layout place.
        f->resize(smallest);
        QVERIFY(f->HScroll1->isVisible());
        QCOMPARE(f->Picture1->x(), centredLeft);
        const double viewport = pixelsToTwipsX(f->Picture2->width());
        // 800 shown pixels at 15 twips each.
        QCOMPARE(f->HScroll1->maximum(), int(800 * 15 - viewport + 200));
        QCOMPARE(f->HScroll1->value(), 0);

        // A size below the least one is refused, and the window keeps the smallest size.
        f->resize(200, 100); // below the smallest size
        QCOMPARE(f->size(), smallest);
    }

    // Form_Resize is called directly on the minimised, enlarged window; the viewport and the image
    // must keep the geometry they had before.
    void minimisedWindowIsNotLaidOut()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        saveBitmap(folder, 400, 300);
        Form1* f = showPreview();
        QVERIFY(f);
        const QRect viewport = f->Picture2->geometry();
        const QPoint image = f->Picture1->pos();
        f->setWindowState(Qt::WindowMinimized);
        f->resize(f->width() + 300, f->height() + 300);
        f->Form_Resize();
        QCOMPARE(f->Picture2->geometry(), viewport);
        QCOMPARE(f->Picture1->pos(), image);
    }

    void missingOrUnreadableBitmapShowsAnEmptyViewport_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file
        QTest::newRow("missing") << QByteArray();
        // Starts with the BMP signature but carries no image, so reading it fails.
        QTest::newRow("not a bitmap") << QByteArray("BM this is no picture");
    }
    void missingOrUnreadableBitmapShowsAnEmptyViewport()
    {
        QFETCH(QByteArray, content);
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        // An empty row writes no file at all.
        if (!content.isEmpty()) {
            QFile file(folder.file(QStringLiteral("bb.bmp")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        Form1* f = showPreview();
        QVERIFY(f);
        // With no image the picture widget is hidden but the viewport stays; a later resize still
        // shows no bar and raises no dialog.
        QVERIFY(f->Picture1->isHidden());
        QVERIFY(f->HScroll1->isHidden());
        QVERIFY(f->VScroll1->isHidden());
        QVERIFY(f->Picture2->isVisible());
        f->resize(f->width() + 100, f->height() + 100);
        QVERIFY(f->HScroll1->isHidden());
        QVERIFY(dialogs.shown().isEmpty());
    }

    // After an unload, the next show makes a new Form1 that reads the bitmap written in between:
    // 600 × 300 shows as 300 × 150.
    void eachShowingAfterAnUnloadReadsTheNewBitmap()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        saveBitmap(folder, 400, 300);
        QVERIFY(showPreview());
        // Written while the first window is still up, so the size check proves the new file is
        // read only by the next window.
        saveBitmap(folder, 600, 300);
        QVERIFY(forms().unload(QStringLiteral("Form1")));
        // Delivers the pending deferred deletions, so the unloaded window is destroyed before the
        // next show makes another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Form1* f = showPreview();
        QVERIFY(f);
        QCOMPARE(f->Picture1->size(), QSize(300, 150));
    }
};

TEST_RUNNER(TestForm1)

#include "tst_form1.moc"
