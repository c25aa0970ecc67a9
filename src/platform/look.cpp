#include "look.h"

#include <QFontMetricsF>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPalette>
#include <QPointer>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {
QPalette::ColorRole systemRole(int index)
{
    switch (index) {
    case 5:
        return QPalette::Base;
    case 8:
        return QPalette::Text;
    case 13:
        return QPalette::Highlight;
    case 14:
        return QPalette::HighlightedText;
    case 15:
        return QPalette::Button;
    case 16:
        return QPalette::Dark;
    case 18:
        return QPalette::ButtonText;
    case 20:
        return QPalette::Light;
    case 21:
        return QPalette::Shadow;
    case 22:
        return QPalette::Midlight;
    default:
        return QPalette::Window;
    }
}
} // namespace

QColor colourFromNumber(int number)
{
    if (number < 0)
        return QGuiApplication::palette().color(systemRole(number & 0xFF));
    return QColor(number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF);
}

int numberFromColour(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

QFont namedFont(const QString& family, double points, bool bold, bool underline)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

namespace {
// The application's style but for the character a password box shows.
// Cheaper for the box than a style sheet, which brings a style of its own
// to every widget it reaches.
class StarPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returned) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return u'*';
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};
} // namespace

void showTypedAsStars(QLineEdit* box)
{
    // One style for every such box, gone with the application.
    static QPointer<StarPasswordStyle> style;
    if (!style) {
        style = new StarPasswordStyle;
        style->setParent(qApp);
    }
    box->setEchoMode(QLineEdit::Password);
    box->setStyle(style);
}

int captionHeight(const QString& caption, const QFont& font)
{
    // The line as it is laid out: as high as the tallest of the fonts that
    // draw a part of it.
    QTextLayout layout(caption, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Ink beyond the line on one side is room on both, since the line is centred.
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(caption);
    double below = ink.bottom();
    if (font.underline())
        below = std::max(below, metrics.underlinePos() + metrics.lineWidth());
    const double beyond = std::max({0.0, -ink.top() - line.ascent(), below - line.descent()});
    return int(std::ceil(line.height() + 2 * beyond)) + 2;
}

void setForeColour(QWidget* control, int number)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colourFromNumber(number));
    palette.setColor(QPalette::Text, colourFromNumber(number));
    palette.setColor(QPalette::ButtonText, colourFromNumber(number));
    control->setPalette(palette);
}

void setBackColour(QWidget* control, int number)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, colourFromNumber(number));
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}
