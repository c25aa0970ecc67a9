#include "Form1.h"

#include "platform/controls.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/look.h"
#include "platform/numbers.h"
#include "platform/picturebox.h"
#include "platform/units.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace {
constexpr double leastWidth = 11500;
constexpr double leastHeight = 8400;
constexpr double bandHeight = 390;
constexpr double bandWidth = 7000;
constexpr double scrollBarThickness = 255;
constexpr double arrowStep = 300;
// Where the image stands in the viewport until a scroll bar moves it.
constexpr double layoutLeft = 285;
constexpr double layoutTop = 525;
// At the end of a scroll bar the image's far edge stands this far inside the viewport.
constexpr double endMargin = 200;

double widthTwips(const QWidget* w)
{
    return pixelsToTwipsX(w->width());
}
double heightTwips(const QWidget* w)
{
    return pixelsToTwipsY(w->height());
}
// The page at half its size, each shown pixel the mean of the 2 × 2 pixels
// it stands for. A one-pixel line always falls inside one such block, so
// every grid line stays a half-dark line; a filter that samples or scales
// by any other factor lets a line fade where it falls between two pixels.
QImage halvedPage(const QImage& page)
{
    const QImage source = page.convertToFormat(QImage::Format_RGB32);
    QImage half((source.width() + 1) / 2, (source.height() + 1) / 2, QImage::Format_RGB32);
    for (int y = 0; y < half.height(); ++y) {
        const int y1 = std::min(2 * y + 1, source.height() - 1);
        const auto* top = reinterpret_cast<const QRgb*>(source.constScanLine(2 * y));
        const auto* bottom = reinterpret_cast<const QRgb*>(source.constScanLine(y1));
        auto* out = reinterpret_cast<QRgb*>(half.scanLine(y));
        for (int x = 0; x < half.width(); ++x) {
            const int x1 = std::min(2 * x + 1, source.width() - 1);
            const QRgb a = top[2 * x], b = top[x1], c = bottom[2 * x], d = bottom[x1];
            out[x] = qRgb((qRed(a) + qRed(b) + qRed(c) + qRed(d) + 2) / 4,
                          (qGreen(a) + qGreen(b) + qGreen(c) + qGreen(d) + 2) / 4,
                          (qBlue(a) + qBlue(b) + qBlue(c) + qBlue(d) + 2) / 4);
        }
    }
    return half;
}
} // namespace

Form1::Form1() : Form(formNames::Form1)
{
    setWindowTitle(u"预览样式"_s);

    Frame6 = newControl<QFrame>(this, u"Frame6"_s);
    Frame6->setFrameShape(QFrame::NoFrame);
    place(Frame6, 0, 0, bandWidth, bandHeight);

    Label1.add(1, Frame6, u"课表预览只是象征性显示页面结构，以实际打印为准"_s)->setAlignment(Qt::AlignCenter);
    setForeColour(Label1[1], colours::blue);
    place(Label1[1], 0, 60, bandWidth, 270);

    Picture2 = newControl<PictureBox>(this, u"Picture2"_s);
    Picture2->setBackColor(colourFromNumber(colours::buttonShadow));

    Picture1 = newControl<PictureBox>(Picture2, u"Picture1"_s);
    Picture1->setBackColor(colourFromNumber(colours::highlightText));
    Picture1->setAutoSize(true);
    place(Picture1, layoutLeft, layoutTop, 0, 0);

    HScroll1 = newControl<QScrollBar>(this, u"HScroll1"_s, Qt::Horizontal);
    VScroll1 = newControl<QScrollBar>(this, u"VScroll1"_s, Qt::Vertical);
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setRange(0, 0);
        bar->setSingleStep(int(arrowStep));
        bar->setPageStep(int(arrowStep * 10));
        // Change runs when the value is set, not while the thumb is dragged.
        bar->setTracking(false);
    }
    onEvent(HScroll1, &QScrollBar::valueChanged, this, &Form1::HScroll1_Change);
    onEvent(VScroll1, &QScrollBar::valueChanged, this, &Form1::VScroll1_Change);

    setOuterSizeTwips(11385, 7635);
    // The window is never smaller than its minimum; the first layout enlarges it.
    setOuterMinimumSizeTwips(leastWidth, leastHeight);
    layoutControls();
    centreOnScreen();
}

void Form1::Form_Load()
{
    Picture1->clearPicture();
    Picture1->cls();
    if (!Picture1->loadPicture(programFile(u"bb.bmp"_s))) {
        // No preview bitmap, or none that can be read: an empty viewport.
        boxWidth = boxHeight = 0;
        Picture1->resize(0, 0);
        Picture1->hide();
        HScroll1->hide();
        VScroll1->hide();
        return;
    }
    Picture1->show();
    boxWidth = widthTwips(Picture1) * 0.5;
    boxHeight = heightTwips(Picture1) * 0.5;
    const QSize half(twipsToPixelsX(boxWidth), twipsToPixelsY(boxHeight));
    {
        QPainter p(&Picture1->image());
        p.drawImage(0, 0, halvedPage(Picture1->picture()));
    }
    Picture1->resize(half);
    fitAcross(true);
    fitDown(true);
}

void Form1::Form_Resize()
{
    if (isMinimized())
        return;
    layoutControls();
}

void Form1::layoutControls()
{
    const double innerWidth = widthTwips(this);
    const double innerHeight = heightTwips(this);
    place(Frame6, (innerWidth - bandWidth) / 2, 0, bandWidth, bandHeight);
    const double viewportWidth = innerWidth - scrollBarThickness;
    const double viewportHeight = innerHeight - scrollBarThickness - bandHeight;
    place(Picture2, 0, bandHeight, viewportWidth, viewportHeight);
    place(VScroll1, viewportWidth, bandHeight, scrollBarThickness, viewportHeight);
    place(HScroll1, 0, innerHeight - scrollBarThickness, innerWidth, scrollBarThickness);
    if (boxWidth > 0 && boxHeight > 0) {
        fitAcross(false);
        fitDown(false);
    }
}

// An image larger than the viewport keeps its place and gets a scroll bar
// reaching its far edge; a smaller one is centred without a scroll bar.
void Form1::fitAcross(bool resetValue)
{
    const double viewport = widthTwips(Picture2);
    if (boxWidth > viewport) {
        const QSignalBlocker block(HScroll1);
        HScroll1->setMaximum(int(roundHalfEven(boxWidth - viewport + endMargin)));
        if (resetValue)
            HScroll1->setValue(0);
        HScroll1->show();
    } else {
        HScroll1->hide();
        Picture1->move(twipsToPixelsX((viewport - boxWidth) / 2), Picture1->y());
    }
}

void Form1::fitDown(bool resetValue)
{
    const double viewport = heightTwips(Picture2);
    if (boxHeight > viewport) {
        const QSignalBlocker block(VScroll1);
        VScroll1->setMaximum(int(roundHalfEven(boxHeight - viewport + endMargin)));
        if (resetValue)
            VScroll1->setValue(0);
        VScroll1->show();
    } else {
        VScroll1->hide();
        Picture1->move(Picture1->x(), twipsToPixelsY((viewport - boxHeight) / 2));
    }
}

void Form1::HScroll1_Change()
{
    Picture1->move(twipsToPixelsX(-HScroll1->value()), Picture1->y());
}

void Form1::VScroll1_Change()
{
    Picture1->move(Picture1->x(), twipsToPixelsY(-VScroll1->value()));
}
