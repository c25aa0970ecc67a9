#pragma once
#include <QColor>
#include <QImage>
#include <QWidget>

// A picture box: a background colour, an optional picture drawn at its top
// left, and a kept image (the persistent drawing the box repaints from) over
// both. Copies into the kept image accumulate until cls(); the kept image
// grows with the box and has a device pixel ratio of 1, one pixel per
// screen pixel.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    QColor backColor() const { return backColor_; }
    void setBackColor(const QColor& c);
    // When on, the box takes the size of each picture it is given.
    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool on) { autoSize_ = on; }

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    void clearPicture() { setPicture(QImage()); }
    // Loads a picture file; false (and no picture) when it is missing or
    // cannot be read.
    bool loadPicture(const QString& path);

    // The kept image, at least as large as the box; draw into it, then update().
    QImage& image();
    // Clears the kept image.
    void cls();
    // What the box shows, at the box's size: background, picture, kept image.
    QImage capturedImage() const;
    // Saves capturedImage() as a bitmap file; false on failure.
    bool saveBitmap(const QString& path) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor backColor_;
    QImage picture_;
    QImage kept_;
    bool autoSize_ = false;
};
