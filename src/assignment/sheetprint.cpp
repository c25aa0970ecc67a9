#include "sheetprint.h"

#include "common/capture.h"
#include "common/pagesettings.h"
#include "common/validation.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/forms.h"
#include "platform/picturebox.h"
#include "platform/printer.h"
#include "platform/units.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

// The page settings store the orientations the printer takes.
static_assert(portraitOrientation == Printer::Portrait && landscapeOrientation == Printer::Landscape);

namespace {
double widthTwips(const QWidget* w)
{
    return pixelsToTwipsX(w->width());
}

double heightTwips(const QWidget* w)
{
    return pixelsToTwipsY(w->height());
}

// The window in front and maximised, as the user is to see it while the
// page is taken; the capture itself does not depend on the screen. Input
// waits meanwhile, so no click runs in the middle of a print.
QImage captureWindowPage(Form* window, QWidget* page, PictureBox* box)
{
    forms().show(window->formName(), WindowShow::Maximized);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return captureSheetPage(page, box);
}

QString printFailure(const AppError& e)
{
    const QString kind = e.source() == ErrorSource::Program ? e.text() : errorKindText(e);
    return u"打印失败（出错号码：%1）：%2"_s.arg(e.number()).arg(kind);
}
} // namespace

QImage captureSheetPage(QWidget* page, PictureBox* box)
{
    box->clearPicture();
    box->cls();
    const double W = widthTwips(page);
    const double H = heightTwips(page);
    setControlBounds(box, 0, 0, W, H);
    // The page is rendered whole in one copy: nothing on screen (another
    // window, the viewport's edge) can reach into it.
    blitWindowToPicture(box, 0, 0, W, H, page, 0, 0);
    return box->capturedImage();
}

void printWindowPage(Form* window, QWidget* page, PictureBox* box, const std::function<int()>& orientation)
{
    try {
        const QImage picture = captureWindowPage(window, page, box);
        if (!dialogs().askPlain(u"确认打印吗？"_s))
            return;
        Printer& p = printer();
        p.setOrientation(orientation());
        p.paintPicture(picture, pictureRectTwips(picture));
        p.endDoc();
    } catch (const AppError& e) {
        logError(e);
        dialogs().inform(e.number() == printerErrorNumber ? u"可能没有安装打印机"_s : printFailure(e));
    }
}

bool saveWindowPagePreview(Form* window, QWidget* page, PictureBox* box)
{
    captureWindowPage(window, page, box);
    if (box->saveBitmap(programFile(u"bb.bmp"_s)))
        return true;
    dialogs().inform(u"无法保存预览图片“bb.bmp”：程序文件夹可能不允许写入。"_s);
    return false;
}

void printAssignmentPage(Form* window, QWidget* page, PictureBox* box)
{
    printWindowPage(window, page, box, [] { return printOrientation(u"f"_s); });
}

bool saveAssignmentPreview(Form* window, QWidget* page, PictureBox* box)
{
    return saveWindowPagePreview(window, page, box);
}
