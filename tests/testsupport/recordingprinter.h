#pragma once
#include "platform/printer.h"

#include <QList>
#include <QStringList>

// Test double of the printer seam: installs itself while it lives and
// records what the windows send to the printer. Told to fail, every call
// throws the error given (the printer error unless told otherwise), as a
// printer that is not there does.
class RecordingPrinter : public Printer {
public:
    struct Picture {
        QImage image;
        QRectF twips;
        int orientation; // in force when it was drawn
    };

    RecordingPrinter();
    ~RecordingPrinter() override;

    void failWith(int number = printerErrorNumber) { failure_ = number; }
    void succeed() { failure_ = 0; }

    // The calls in order: "orientation 2", "picture 0,0 3855x2730" (twips,
    // rounded), "end".
    const QStringList& operations() const { return operations_; }
    const QList<Picture>& pictures() const { return pictures_; }
    int documentsEnded() const { return documentsEnded_; }

    void setOrientation(int orientation) override;
    int orientation() const override { return orientation_; }
    void paintPicture(const QImage& picture, const QRectF& twips) override;
    void endDoc() override;

private:
    void failIfTold(const QString& operation);

    int failure_ = 0;
    int orientation_ = Portrait;
    int documentsEnded_ = 0;
    QStringList operations_;
    QList<Picture> pictures_;
};
