/*
 * Draws pictures placed in twips either on the system's default printer or into a PDF file, behind
 * the one Printer that setPrinter selects. The system printer opens a job on its first drawing and
 * sends it in endDoc. The PDF printer keeps one file open, and each endDoc closes a page.
 */
#include "printer.h"
#include "dberror.h"
#include "units.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

AppError printerError(const QString& what)
{
    return AppError(printerErrorNumber, QStringLiteral("打印机错误：%1").arg(what));
}

QPageLayout::Orientation layoutOrientation(int orientation)
{
    // Only the two constants are accepted; any other value raises error 380 before any state
    // changes.
    if (orientation != Printer::Portrait && orientation != Printer::Landscape)
        throw AppError(380, QStringLiteral("无效的属性值 (%1)").arg(orientation));
    return orientation == Printer::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// Twips in the printer's device pixels.
QRectF deviceRect(const QPrinter& printer, const QRectF& twips)
{
    // A twip is 1/1440 inch, so at 1200 dpi a width of 1440 twips becomes 1200 device pixels.
    const double x = printer.logicalDpiX() / 1440.0;
    const double y = printer.logicalDpiY() / 1440.0;
    return QRectF(twips.left() * x, twips.top() * y, twips.width() * x, twips.height() * y);
}

// The system's default printer: each document a job of its own, begun by
// its first drawing and sent by endDoc().
class SystemPrinter final : public Printer {
public:
    void setOrientation(int orientation) override
    {
        // Called only for its check. An invalid value, or no printer installed, throws before
        // orientation_ changes; the new value applies when the next job starts.
        layoutOrientation(orientation);
        requirePrinter();
        orientation_ = orientation;
    }
    int orientation() const override { return orientation_; }

    void paintPicture(const QImage& picture, const QRectF& twips) override
    {
        if (!painter_.isActive()) {
            // A fresh QPrinter for each job, so the orientation set since the last job takes
            // effect here.
            printer_ = std::make_unique<QPrinter>(requirePrinter(), QPrinter::HighResolution);
            printer_->setPageOrientation(layoutOrientation(orientation_));
            if (!printer_->isValid() || !painter_.begin(printer_.get())) {
                printer_.reset();
                throw printerError(QStringLiteral("无法开始打印"));
            }
        }
        painter_.drawImage(deviceRect(*printer_, twips), picture);
    }

    void endDoc() override
    {
        // With nothing drawn there is no job to send, but the call still fails when no printer is
        // installed.
        if (!painter_.isActive()) {
            requirePrinter();
            return;
        }
        // printer_ is released whether or not sending succeeded, so the next document always
        // starts a fresh job.
        const bool sent = painter_.end();
        printer_.reset();
        if (!sent)
            throw printerError(QStringLiteral("无法完成打印"));
    }

private:
    static QPrinterInfo requirePrinter()
    {
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            throw printerError(QStringLiteral("没有安装打印机"));
        return info;
    }

    // Only while a document is open.
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    int orientation_ = Portrait;
};

SystemPrinter& systemPrinter()
{
    static SystemPrinter p;
    return p;
}

// While this is null, printer() falls back to the system printer; setPrinter(nullptr) returns to
// it.
Printer* current = nullptr;

} // namespace

QRectF pictureRectTwips(const QImage& picture, const QPointF& topLeft)
{
    return QRectF(topLeft, QSizeF(pixelsToTwipsX(picture.width()), pixelsToTwipsY(picture.height())));
}

Printer& printer()
{
    return current ? *current : systemPrinter();
}

void setPrinter(Printer* p)
{
    current = p;
}

PdfPrinter::PdfPrinter(const QString& path, const QPageSize& paper)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)), painter_(std::make_unique<QPainter>())
{
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(path);
    printer_->setPageSize(paper);
    printer_->setPageOrientation(QPageLayout::Portrait);
}

PdfPrinter::~PdfPrinter()
{
    finish();
}

void PdfPrinter::setOrientation(int orientation)
{
    // On an open file the new layout applies from the next page.
    printer_->setPageOrientation(layoutOrientation(orientation));
    orientation_ = orientation;
}

void PdfPrinter::beginPage()
{
    // Only the first drawing after endDoc opens a page: begin() for the file's first page,
    // newPage() for each later one.
    if (pageOpen_)
        return;
    if (!painter_->isActive()) {
        if (!painter_->begin(printer_.get()))
            throw printerError(QStringLiteral("无法写入 %1").arg(printer_->outputFileName()));
    } else if (!printer_->newPage()) {
        throw printerError(QStringLiteral("无法开始新的一页"));
    }
    pageOpen_ = true;
}

void PdfPrinter::paintPicture(const QImage& picture, const QRectF& twips)
{
    beginPage();
    painter_->drawImage(deviceRect(*printer_, twips), picture);
}

void PdfPrinter::endDoc()
{
    // Ending with no page open does nothing, so an empty document adds no blank page.
    if (!pageOpen_)
        return;
    pageOpen_ = false;
    ++pagesEnded_;
}

void PdfPrinter::finish()
{
    // As a printer sends what it holds when the program ends, a page still
    // open is ended first.
    endDoc();
    if (painter_->isActive())
        painter_->end();
}
