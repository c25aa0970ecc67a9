/*
 * Records each printer call before doing it. Every call first checks whether a failure was armed
 * with failWith.
 */
#include "recordingprinter.h"
#include "platform/dberror.h"

#include <cmath>

RecordingPrinter::RecordingPrinter()
{
    setPrinter(this);
}

RecordingPrinter::~RecordingPrinter()
{
    setPrinter(nullptr);
}

void RecordingPrinter::failIfTold(const QString& operation)
{
    // The attempt is logged as "failed orientation" (and so on) before the throw, so operations()
    // shows which call failed.
    if (failure_ != 0) {
        operations_ << QStringLiteral("failed ") + operation;
        throw AppError(failure_, QStringLiteral("打印机错误"));
    }
}

void RecordingPrinter::setOrientation(int orientation)
{
    // An armed failure wins over an invalid value, which is checked only afterwards.
    failIfTold(QStringLiteral("orientation"));
    if (orientation != Portrait && orientation != Landscape)
        throw AppError(380, QStringLiteral("无效的属性值 (%1)").arg(orientation));
    orientation_ = orientation;
    operations_ << QStringLiteral("orientation %1").arg(orientation);
}

void RecordingPrinter::paintPicture(const QImage& picture, const QRectF& twips)
{
    failIfTold(QStringLiteral("picture"));
    pictures_.append({picture, twips, orientation_});
    // nearbyint rounds to nearest with ties to even in the default mode, so 3854.5 twips is logged
    // as 3854 and 3855.5 as 3856.
    operations_ << QStringLiteral("picture %1,%2 %3x%4")
                       .arg(qint64(std::nearbyint(twips.left())))
                       .arg(qint64(std::nearbyint(twips.top())))
                       .arg(qint64(std::nearbyint(twips.width())))
                       .arg(qint64(std::nearbyint(twips.height())));
}

void RecordingPrinter::endDoc()
{
    failIfTold(QStringLiteral("end"));
    ++documentsEnded_;
    operations_ << QStringLiteral("end");
}
