/*
 * Checks the printer layer through the shared printer(), which setPrinter or a live
 * RecordingPrinter replaces. It covers the PDF printer's pages, orientation and picture placement,
 * the recording printer's log, forced failures, and the case where no printer is installed. PDF
 * results are read back from the written file: media boxes give each page's size in points, and
 * each page's inflated content stream gives the picture's rectangle in twips, which is compared
 * with what pictureRectTwips asked for. Failures are compared by the number carried by the
 * AppError, found through errorOf. cleanup clears any printer a slot set.
 */
#include "platform/dberror.h"
#include "platform/printer.h"
#include "platform/units.h"
#include "recordingprinter.h"
#include "testmain.h"

#include <QFile>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <functional>

namespace {
// The number of the error a call throws; 0 when it throws none.
int errorOf(const std::function<void()>& call)
{
    // Any exception other than AppError is not caught here and passes to the test.
    try {
        call();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}

// Gives solid pictures of a known size, so a page can be matched to the picture drawn on it.
QImage picture(int width, int height, const QColor& colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// What a test needs to know of a PDF written by the PDF printer, read from
// the file: each page's size in points and where its picture was drawn.
struct PdfPage {
    QString size;        // "595x842"
    QRectF pictureTwips; // from the printable area's top-left corner
};

QByteArray inflate(const QByteArray& deflated)
{
    // qUncompress wants the expected size in front; it grows past a small guess.
    QByteArray framed(4, '\0');
    qToBigEndian<quint32>(4096, framed.data());
    return qUncompress(framed + deflated);
}

QList<PdfPage> readPdf(const QString& path, const QList<QSize>& pictureSizes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = file.readAll();
    QList<PdfPage> pages;
    // Each /Type /Page object is paired non-greedily with the first MediaBox after it. Sizes are
    // rounded to whole points, so A4's 595.28 by 841.89 shows as 595x842.
    static const QRegularExpression mediaBox(QStringLiteral(R"(/Type /Page\n.*?/MediaBox \[0 0 ([\d.]+) ([\d.]+)\])"),
                                             QRegularExpression::DotMatchesEverythingOption);
    const QString text = QString::fromLatin1(pdf);
    for (auto it = mediaBox.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        pages.append({QStringLiteral("%1x%2")
                          .arg(qint64(std::nearbyint(m.captured(1).toDouble())))
                          .arg(qint64(std::nearbyint(m.captured(2).toDouble()))),
                      QRectF()});
    }
    // Each page's content: the page's base matrix (device pixels to points,
    // origin at the printable area), then the picture's scale and place.
    static const QRegularExpression content(QStringLiteral("/FlateDecode\\s*>>\\s*stream\\r?\\n(.*?)endstream"),
                                            QRegularExpression::DotMatchesEverythingOption);
    // Only the base matrix's x scale, in points per device pixel, is captured, and it is used for
    // both axes.
    static const QRegularExpression base(QStringLiteral(R"(([\d.]+) 0 0 -[\d.]+ [\d.]+ [\d.]+ cm)"));
    // Matches the picture's scale and offset, then the image matrix "w 0 0 -h 0 h" that stretches
    // the image's unit square to its pixel size and flips it. The picture's width is therefore
    // pixels times scale.
    static const QRegularExpression placed(QStringLiteral(R"(([\d.]+) 0 0 ([\d.]+) ([\d.]+) ([\d.]+) cm\s+\d+ 0 0 -\d+ 0 \d+ cm /Im)"));
    int page = 0;
    // Streams are paired with pages by position, the n-th FlateDecode stream with the n-th page.
    // Streams beyond the page count are ignored.
    for (auto it = content.globalMatch(text); it.hasNext() && page < pages.size();) {
        const QString stream = QString::fromLatin1(inflate(it.next().captured(1).toLatin1()));
        const auto b = base.match(stream);
        const auto p = placed.match(stream);
        // A page whose stream lacks either matrix, or that has no listed picture size, keeps an
        // empty QRectF.
        if (b.hasMatch() && p.hasMatch() && page < pictureSizes.size()) {
            // For example, a base scale of 0.24 points per device pixel gives 4.8 twips per device
            // pixel. An offset of 300 device pixels then becomes 1440 twips.
            const double twipsPerDevicePixel = b.captured(1).toDouble() * 20; // 20 twips a point
            const QSize px = pictureSizes.at(page);
            pages[page].pictureTwips = QRectF(p.captured(3).toDouble() * twipsPerDevicePixel,
                                              p.captured(4).toDouble() * twipsPerDevicePixel,
                                              px.width() * p.captured(1).toDouble() * twipsPerDevicePixel,
                                              px.height() * p.captured(2).toDouble() * twipsPerDevicePixel);
        }
        ++page;
    }
    return pages;
}

// Rectangles count as equal when each edge and size differs by less than one twip, which absorbs
// rounding in the PDF's decimal numbers.
bool near(const QRectF& a, const QRectF& b)
{
    return std::abs(a.left() - b.left()) < 1 && std::abs(a.top() - b.top()) < 1
           && std::abs(a.width() - b.width()) < 1 && std::abs(a.height() - b.height()) < 1;
}
} // namespace

class TestPrinter : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function, so a PdfPrinter set by one slot is not left as
    // printer() for the next.
    void cleanup() { setPrinter(nullptr); }

    void pdfPrinterWritesOnePagePerPageEnded_data()
    {
        QTest::addColumn<QPageSize>("paper");
        QTest::addColumn<QList<int>>("orientations"); // one a page
        QTest::addColumn<QStringList>("sizes");        // of the pages, in points
        const QPageSize a4(QPageSize::A4);
        // The paper of the page settings' "16开": 184 by 260 millimetres.
        const QPageSize sixteenMo(QSizeF(184, 260), QPageSize::Millimeter);
        QTest::newRow("one portrait page") << a4 << QList<int>{1} << QStringList{"595x842"};
        QTest::newRow("one landscape page") << a4 << QList<int>{2} << QStringList{"842x595"};
        QTest::newRow("each page in the orientation set before it")
            << a4 << QList<int>{2, 1, 2} << QStringList{"842x595", "595x842", "842x595"};
        // 184 mm is 521.57 points and 260 mm is 737.0 points. Turned to landscape, that gives
        // 737x522.
        QTest::newRow("16开 landscape") << sixteenMo << QList<int>{2} << QStringList{"737x522"};
    }
    void pdfPrinterWritesOnePagePerPageEnded()
    {
        QFETCH(QPageSize, paper);
        QFETCH(QList<int>, orientations);
        QFETCH(QStringList, sizes);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        QList<QSize> pictureSizes;
        QList<QRectF> placedAt;
        {
            PdfPrinter pdf(path, paper);
            setPrinter(&pdf);
            for (int i = 0; i < orientations.size(); ++i) {
                // Pictures of other sizes, each drawn at its natural size at
                // another place: what the page shows must be that page's own.
                const QImage page = picture(80 + 10 * i, 40 + 5 * i, QColor::fromHsv(60 * i, 255, 255));
                // Page i gets a (80+10i) by (40+5i) picture at x = 1440i twips, 720 down. Page 2,
                // for example, gets 100x50 at 2880,720.
                const QRectF at = pictureRectTwips(page, QPointF(1440 * i, 720));
                // The orientation set before a page is painted decides that page's media box, with
                // 1 for portrait and 2 for landscape.
                printer().setOrientation(orientations.at(i));
                printer().paintPicture(page, at);
                printer().endDoc();
                pictureSizes << page.size();
                placedAt << at;
            }
            // Each endDoc ends one page, and the orientation stays at the last value set.
            QCOMPARE(pdf.pagesEnded(), orientations.size());
            QCOMPARE(pdf.orientation(), orientations.last());
        }
        const QList<PdfPage> pages = readPdf(path, pictureSizes);
        QStringList shown;
        for (const PdfPage& p : pages)
            shown << p.size;
        QCOMPARE(shown, sizes);
        for (int i = 0; i < pages.size(); ++i)
            QVERIFY2(near(pages.at(i).pictureTwips, placedAt.at(i)),
                     qPrintable(QStringLiteral("page %1: picture at %2,%3 %4x%5")
                                    .arg(i + 1)
                                    .arg(pages.at(i).pictureTwips.left())
                                    .arg(pages.at(i).pictureTwips.top())
                                    .arg(pages.at(i).pictureTwips.width())
                                    .arg(pages.at(i).pictureTwips.height())));
    }

    void pdfPrinterEndsAnOpenPageAndWritesNothingWithoutOne()
    {
        QTemporaryDir dir;
        const QString empty = dir.filePath(QStringLiteral("empty.pdf"));
        {
            PdfPrinter pdf(empty);
            // Ending with nothing drawn makes no page, and, as checked below, writes no file at
            // all.
            pdf.endDoc(); // nothing drawn: no page
            QCOMPARE(pdf.pagesEnded(), 0);
        }
        QVERIFY(!QFile::exists(empty));

        const QString open = dir.filePath(QStringLiteral("open.pdf"));
        {
            PdfPrinter pdf(open);
            // The page is left open, and destroying the printer ends it, so the file holds one
            // page.
            pdf.paintPicture(picture(20, 20, Qt::red), pictureRectTwips(picture(20, 20, Qt::red)));
        }
        // An empty list of picture sizes only counts the pages.
        QCOMPARE(readPdf(open, {}).size(), 1);
    }

    void pdfPrinterFailuresAreErrors()
    {
        QTemporaryDir dir;
        // The folder does not exist, so the first paint fails with the printer error instead of
        // writing a page.
        PdfPrinter unwritable(dir.filePath(QStringLiteral("no such folder/page.pdf")));
        QCOMPARE(errorOf([&] { unwritable.paintPicture(picture(4, 4, Qt::red), QRectF(0, 0, 60, 60)); }),
                 printerErrorNumber);
        PdfPrinter pdf(dir.filePath(QStringLiteral("page.pdf")));
        // Orientation 3 is out of range and gives error 380, leaving the orientation at portrait.
        QCOMPARE(errorOf([&] { pdf.setOrientation(3); }), 380);
        QCOMPARE(pdf.orientation(), int(Printer::Portrait));
    }

    // A live RecordingPrinter becomes printer() and logs each call as a line of text. Once it is
    // destroyed, printer() is no longer a RecordingPrinter.
    void recordingPrinterRecordsWhatIsPrinted()
    {
        const QImage page = picture(257, 182, Qt::white);
        {
            RecordingPrinter recording;
            printer().setOrientation(Printer::Landscape);
            printer().paintPicture(page, pictureRectTwips(page));
            printer().endDoc();
            // With no place given, pictureRectTwips puts the picture at 0,0 and converts its pixel
            // size to twips, so the log shows those sizes rounded.
            QCOMPARE(recording.operations(),
                     (QStringList{"orientation 2",
                                  QStringLiteral("picture 0,0 %1x%2")
                                      .arg(qint64(std::nearbyint(pixelsToTwipsX(257))))
                                      .arg(qint64(std::nearbyint(pixelsToTwipsY(182)))),
                                  "end"}));
            QCOMPARE(recording.pictures().size(), 1);
            QCOMPARE(recording.pictures().at(0).image, page);
            QCOMPARE(recording.pictures().at(0).orientation, int(Printer::Landscape));
            QCOMPARE(recording.documentsEnded(), 1);
            QCOMPARE(&printer(), &recording);
        }
        QCOMPARE(dynamic_cast<RecordingPrinter*>(&printer()), nullptr); // the default again
    }

    void failingPrinterGivesThePrinterError_data()
    {
        QTest::addColumn<int>("number");
        QTest::newRow("printer error") << printerErrorNumber;
        // Any number given to failWith comes back unchanged, not only the printer error.
        QTest::newRow("another error") << 5;
    }
    void failingPrinterGivesThePrinterError()
    {
        QFETCH(int, number);
        RecordingPrinter recording;
        recording.failWith(number);
        QCOMPARE(errorOf([] { printer().setOrientation(Printer::Portrait); }), number);
        QCOMPARE(errorOf([] { printer().paintPicture(picture(2, 2, Qt::red), QRectF(0, 0, 30, 30)); }), number);
        QCOMPARE(errorOf([] { printer().endDoc(); }), number);
        // A failed call logs a "failed" line, but it keeps no picture and counts no ended
        // document.
        QVERIFY(recording.pictures().isEmpty());
        QCOMPARE(recording.documentsEnded(), 0);
        QCOMPARE(recording.operations(), (QStringList{"failed orientation", "failed picture", "failed end"}));
        // succeed lifts the forced failure, so the next call throws nothing.
        recording.succeed();
        QCOMPARE(errorOf([] { printer().endDoc(); }), 0);
    }

    // With no printer set and none installed, every printing call on printer() throws the printer
    // error.
    void systemPrinterWithoutAPrinterGivesThePrinterError()
    {
        if (!QPrinterInfo::availablePrinters().isEmpty())
            QSKIP("a printer is installed here, and a test sends nothing to a real printer");
        QCOMPARE(errorOf([] { printer().setOrientation(Printer::Landscape); }), printerErrorNumber);
        QCOMPARE(errorOf([] { printer().paintPicture(picture(2, 2, Qt::red), QRectF(0, 0, 30, 30)); }),
                 printerErrorNumber);
        QCOMPARE(errorOf([] { printer().endDoc(); }), printerErrorNumber);
        // Orientation 0 is refused with 380 rather than the printer error, even though no printer
        // exists.
        QCOMPARE(errorOf([] { printer().setOrientation(0); }), 380);
    }
};

TEST_RUNNER(TestPrinter)

#include "tst_printer.moc"
