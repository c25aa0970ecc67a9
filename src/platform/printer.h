#pragma once
#include <QImage>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>

class QPainter;
class QPrinter;

// The printer the windows print on: they capture the page shown on screen
// into a picture and draw it on the printer. Positions and sizes are twips
// from the top-left corner of the printable area (the only scale the windows
// print in). The first drawing begins a page; endDoc() ends it and sends the
// document. A missing printer or a failure of the printer throws AppError
// with printerErrorNumber.
class Printer {
public:
    // The orientation values the page settings store.
    enum Orientation { Portrait = 1, Landscape = 2 };

    virtual ~Printer() = default;
    // 1 portrait, 2 landscape; any other value throws AppError 380. Takes
    // effect from the next page begun.
    virtual void setOrientation(int orientation) = 0;
    virtual int orientation() const = 0;
    // Draws picture scaled into the rectangle (twips).
    virtual void paintPicture(const QImage& picture, const QRectF& twips) = 0;
    // Ends the page and the document; without a drawing since the last end
    // there is nothing to send and nothing happens.
    virtual void endDoc() = 0;
};

constexpr int printerErrorNumber = 482;

// The rectangle in twips of a picture drawn at its natural size, one pixel
// for a screen pixel, with its top-left corner at topLeft (twips).
QRectF pictureRectTwips(const QImage& picture, const QPointF& topLeft = QPointF(0, 0));

// The printer in force: the system's default printer unless a test installed
// another.
Printer& printer();
// Installs p (not owned); nullptr restores the default printer.
void setPrinter(Printer* p);

// A printer that writes a PDF file: each page ended is one page of the file,
// on the paper given and in the orientation set for it. The file is complete
// once finish() has run (the destructor runs it); a page still open then is
// ended first.
class PdfPrinter final : public Printer {
public:
    explicit PdfPrinter(const QString& path, const QPageSize& paper = QPageSize(QPageSize::A4));
    ~PdfPrinter() override;

    void setOrientation(int orientation) override;
    int orientation() const override { return orientation_; }
    void paintPicture(const QImage& picture, const QRectF& twips) override;
    void endDoc() override;
    // Closes the file; with no page drawn nothing is written.
    void finish();
    int pagesEnded() const { return pagesEnded_; }

private:
    void beginPage();

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    int orientation_ = Portrait;
    bool pageOpen_ = false;
    int pagesEnded_ = 0;
};
