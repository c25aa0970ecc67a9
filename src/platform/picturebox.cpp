/*
 * Paints a widget in three layers (background colour, picture, kept image) and builds the same
 * stack as an image for saving. Callers draw into the kept image through image(), which only ever
 * grows it; cls() empties it, and setPicture may resize the box to the picture.
 */
#include "picturebox.h"

#include <QImageReader>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), backColor_(palette().color(QPalette::Window)) {}

void PictureBox::setBackColor(const QColor& c)
{
    backColor_ = c;
    update();
}

void PictureBox::setPicture(const QImage& picture)
{
    picture_ = picture;
    if (!picture_.isNull())
        picture_.setDevicePixelRatio(1);
    if (autoSize_ && !picture_.isNull())
        resize(picture_.size());
    update();
}

bool PictureBox::loadPicture(const QString& path)
{
    QImageReader reader(path);
    const QImage loaded = reader.read();
    setPicture(loaded);
    return !loaded.isNull();
}

QImage& PictureBox::image()
{
    // expandedTo takes the larger of each dimension, so shrinking the box never crops the drawing:
    // a 100x50 kept image in an 80x120 box grows to 100x120.
    const QSize want = kept_.size().expandedTo(size());
    if (kept_.size() != want) {
        QImage grown(want, QImage::Format_ARGB32_Premultiplied);
        grown.setDevicePixelRatio(1);
        grown.fill(Qt::transparent);
        if (!kept_.isNull()) {
            QPainter p(&grown);
            // Source copies pixels as they are, transparency included, instead of blending them
            // onto the transparent fill.
            p.setCompositionMode(QPainter::CompositionMode_Source);
            p.drawImage(0, 0, kept_);
        }
        kept_ = grown;
    }
    return kept_;
}

void PictureBox::cls()
{
    kept_ = QImage();
    update();
}

QImage PictureBox::capturedImage() const
{
    QImage out(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    out.setDevicePixelRatio(1);
    out.fill(backColor_);
    QPainter p(&out);
    if (!picture_.isNull())
        p.drawImage(0, 0, picture_);
    if (!kept_.isNull())
        p.drawImage(0, 0, kept_);
    return out;
}

bool PictureBox::saveBitmap(const QString& path) const
{
    return capturedImage().save(path, "BMP");
}

void PictureBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), backColor_);
    if (!picture_.isNull())
        p.drawImage(0, 0, picture_);
    if (!kept_.isNull())
        p.drawImage(0, 0, kept_);
}
