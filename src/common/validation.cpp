/*
 * Checks the text typed into window fields and combo choices, and places controls by twips. Each
 * check resets failureFlag to 0 and reads the entry through fieldEntry. A refusal shows one
 * message and sets failureFlag to -1; success writes the accepted form to validatedText. The
 * QLineEdit and QPlainTextEdit overloads only fetch the text, reading a null box as empty, and
 * hand it to the entry checks.
 */
#include "validation.h"
#include "picklists.h"
#include "sharedstate.h"

#include "platform/dialogs.h"
#include "platform/numbers.h"
#include "platform/textcompare.h"
#include "platform/units.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace {
// Every refusal goes through here, so a message and failureFlag = -1 always come together.
void refuse(const QString& message)
{
    dialogs().inform(message);
    failureFlag = -1;
}
} // namespace

QString fieldEntry(const QString& text)
{
    const QString trimmed = trimBlanks(text);
    qsizetype cut = trimmed.size();
    // Finds the first CR or LF; with none, cut stays at the full length and the whole trimmed text
    // is kept. Example: "  12\r\nx " trims to "12\r\nx" and returns "12".
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        if (trimmed.at(i) == u'\r' || trimmed.at(i) == u'\n') {
            cut = i;
            break;
        }
    }
    return trimmed.left(cut);
}

void requireComboChoice(QComboBox* box, const QString& prompt)
{
    failureFlag = 0;
    // A null box counts as no choice, as does a chosen item whose text is blank or an index below
    // 0.
    if (!box || trimBlanks(box->currentText()).isEmpty() || chosenIndex(box) < 0)
        refuse(prompt);
}

void validateNumberEntry(const QString& text, const QString& label, int highest, int lowest)
{
    failureFlag = 0;
    const QString entry = fieldEntry(text);
    const std::optional<double> number = parseStrictNumber(entry);
    if (!number) {
        refuse(label + QStringLiteral(" 输入的不是数子"));
        return;
    }
    // The length limit counts the typed characters after the parse succeeds, so "1234567" parses
    // but is refused as too long, while "12.5" passes with 4.
    if (characterCount(entry) > 6) {
        refuse(label + QStringLiteral("输入的数字太多"));
        return;
    }
    // Rounding is half to even: 2.5 becomes 2 and 3.5 becomes 4. The range test applies to that
    // whole value, so 0.4 passes a lowest of 0.
    const double whole = roundHalfEven(*number);
    if (whole > highest || whole < lowest) {
        refuse(label + QStringLiteral(" 不能大于 ") + QString::number(highest) + QStringLiteral("或小于 ") +
               QString::number(lowest));
        return;
    }
    // validatedText holds the rounded whole number, not the typed text: "007.6" becomes "8".
    validatedText = QString::number(qint64(whole));
}

void validateNumberField(QLineEdit* box, const QString& label, int highest, int lowest)
{
    validateNumberEntry(box ? box->text() : QString(), label, highest, lowest);
}

void validateNumberField(QPlainTextEdit* box, const QString& label, int highest, int lowest)
{
    validateNumberEntry(box ? box->toPlainText() : QString(), label, highest, lowest);
}

void validateTextEntry(const QString& text, const QString& label, int most, int fewest)
{
    failureFlag = 0;
    const QString entry = fieldEntry(text);
    const int length = characterCount(entry);
    if (length < fewest || length > most) {
        refuse(label + QStringLiteral(" 字符个数不能大于 ") + QString::number(most) + QStringLiteral("或小于 ") +
               QString::number(fewest));
        return;
    }
    validatedText = entry;
}

void validateTextField(QLineEdit* box, const QString& label, int most, int fewest)
{
    validateTextEntry(box ? box->text() : QString(), label, most, fewest);
}

void validateTextField(QPlainTextEdit* box, const QString& label, int most, int fewest)
{
    validateTextEntry(box ? box->toPlainText() : QString(), label, most, fewest);
}

void setControlBounds(QWidget* control, double top, double left, double width, double height)
{
    if (!control)
        return;
    // Top and left are set in two moves, each keeping the other coordinate as it currently is.
    control->move(control->x(), twipsToPixelsY(top));
    control->move(twipsToPixelsX(left), control->y());
    if (width != 0)
        control->resize(std::max(0, twipsToPixelsX(width)), control->height());
    if (height != 0)
        control->resize(control->width(), std::max(0, twipsToPixelsY(height)));
}
