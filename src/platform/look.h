#pragma once
#include <QColor>
#include <QFont>
#include <QString>

class QLineEdit;
class QWidget;

// Colour numbers as the grids and stored pages keep them: red in the low byte,
// then green, then blue (255 is red). 0 means "the control's normal colour"
// wherever a cell or control takes a colour number.
QColor colourFromNumber(int number);
int numberFromColour(const QColor& colour);

// A number with the high bit set names a colour of the system (the running
// style's palette) by its index: buttonShadow, highlightText, ...
namespace colours {
constexpr int red = 0x0000FF;
constexpr int blue = 0xFF0000;
constexpr int navy = 0x800000;

constexpr int system(int index) { return int(0x80000000u | unsigned(index)); }
constexpr int windowBackground = system(5);
constexpr int windowText = system(8);
constexpr int highlight = system(13);
constexpr int highlightText = system(14);
constexpr int buttonFace = system(15);
constexpr int buttonShadow = system(16);
} // namespace colours

// A font by the name the windows and stored pages use ("宋体", "楷体_GB2312",
// "华文彩云"); the application maps those names to installed CJK fonts.
QFont namedFont(const QString& family, double points, bool bold = false, bool underline = false);

// A password box that shows each typed character as "*", where the
// toolkit's style would show dots.
void showTypedAsStars(QLineEdit* box);

// The height in pixels a one-line label of this caption needs in font so
// that all of its ink shows, the label centring the line as QLabel does.
// The glyphs the font lacks come from a fallback font whose ascent, descent
// and strokes may reach further than the font's own metrics say; these,
// the underline and a pixel of room above and below are counted.
int captionHeight(const QString& caption, const QFont& font);

// Text colour and background of a control from colour numbers; the
// background fills the control.
void setForeColour(QWidget* control, int number);
void setBackColour(QWidget* control, int number);

// A user's text (a name, a path) set apart with Unicode's first-strong
// isolate, so that a right-to-left name inside a caption does not reorder the
// caption's own text around it. Empty stays empty.
inline QString isolated(const QString& text)
{
    return text.isEmpty() ? text : QChar(0x2068) + text + QChar(0x2069);
}
