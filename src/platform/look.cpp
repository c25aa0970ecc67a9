#include "look.h"

#include <QPalette>
#include <QWidget>

QColor colourFromNumber(int number)
{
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
