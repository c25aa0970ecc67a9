/*
 * Tests blitWindowToPicture, which copies part of a widget into a PictureBox. Its arguments are
 * the picture, the target x and y, the width and height, the source widget and the source x and y,
 * all in twips at 15 to a pixel. Page gives a 200 x 100 pixel source: red on the left, blue on the
 * right. The tests read pixels back from image() and capturedImage(). A pixel that no copy reached
 * has alpha 0, and copies go where they are placed without erasing earlier ones.
 */
#include "testmain.h"

#include "common/capture.h"
#include "platform/picturebox.h"

#include <QTest>

namespace {
// Auto-filled background with the palette's Window colour makes the widget paint as one solid
// block of colour.
QWidget* colouredBox(QWidget* parent, const QColor& colour, const QRect& geometry)
{
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    w->setGeometry(geometry);
    return w;
}

// A page frame of 200 x 100 pixels: its left half red, its right half blue,
// on a white frame that is never shown.
struct Page {
    Page()
    {
        // The parentless frame owns both halves, so deleting it in the destructor deletes them
        // too.
        frame = colouredBox(nullptr, Qt::white, QRect(0, 0, 200, 100));
        colouredBox(frame, Qt::red, QRect(0, 0, 100, 100));
        colouredBox(frame, Qt::blue, QRect(100, 0, 100, 100));
    }
    ~Page() { delete frame; }
    QWidget* frame;
};
} // namespace

class TestCapture : public QObject {
    Q_OBJECT
private slots:
    void twoCopiesSideBySide()
    {
        Page page;
        PictureBox picture;
        picture.resize(200, 100);
        // 1500 twips are 100 pixels at 15 twips a pixel.
        blitWindowToPicture(&picture, 0, 0, 1500, 1500, page.frame, 1500, 0);
        QCOMPARE(picture.image().pixelColor(50, 50), QColor(Qt::blue));
        QCOMPARE(picture.image().pixelColor(150, 50).alpha(), 0); // not copied yet
        // The second copy goes 100 pixels to the right and comes from the red half at source x 0.
        blitWindowToPicture(&picture, 1500, 0, 1500, 1500, page.frame, 0, 0);
        QCOMPARE(picture.image().pixelColor(50, 50), QColor(Qt::blue)); // the first copy stays
        QCOMPARE(picture.image().pixelColor(99, 99), QColor(Qt::blue));
        QCOMPARE(picture.image().pixelColor(100, 0), QColor(Qt::red));
        QCOMPARE(picture.image().pixelColor(199, 99), QColor(Qt::red));
        // capturedImage has the picture's size and the same copied pixels.
        QCOMPARE(picture.capturedImage().size(), QSize(200, 100));
        QCOMPARE(picture.capturedImage().pixelColor(150, 50), QColor(Qt::red));
    }

    void sizesAreTwipsToWholePixels()
    {
        Page page;
        PictureBox picture;
        picture.resize(300, 100);
        // 3000 twips wide is 200 pixels, columns 0 to 199; 300 twips high is 20 rows, 0 to 19.
        blitWindowToPicture(&picture, 0, 0, 3000, 300, page.frame, 0, 0);
        QCOMPARE(picture.image().pixelColor(199, 10), QColor(Qt::blue));
        QCOMPARE(picture.image().pixelColor(200, 10).alpha(), 0);
        QCOMPARE(picture.image().pixelColor(10, 20).alpha(), 0); // 300 twips are 20 rows
        // 37.5 twips are 2.5 pixels: two (a half to the even neighbour).
        picture.cls();
        blitWindowToPicture(&picture, 37.5, 0, 15, 15, page.frame, 0, 0);
        // A one-pixel copy lands only at x 2: columns 1 and 3 stay untouched.
        QCOMPARE(picture.image().pixelColor(1, 0).alpha(), 0);
        QCOMPARE(picture.image().pixelColor(2, 0), QColor(Qt::red));
        QCOMPARE(picture.image().pixelColor(3, 0).alpha(), 0);
    }

    void whatLiesOutsideTheFrameIsItsBackground()
    {
        Page page;
        PictureBox picture;
        picture.resize(100, 100);
        // The source starts at 2250 twips (150 pixels), so picture columns 0 to 49 come from the
        // blue half and columns from 50 onward fall past the frame's 200-pixel edge.
        blitWindowToPicture(&picture, 0, 0, 1500, 1500, page.frame, 2250, 0);
        QCOMPARE(picture.image().pixelColor(10, 10), QColor(Qt::blue));
        QCOMPARE(picture.image().pixelColor(60, 10), QColor(Qt::white));
    }
};

TEST_RUNNER(TestCapture)

#include "tst_capture.moc"
