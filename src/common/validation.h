#pragma once
#include <QString>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// Field checks of the windows. Each sets failureFlag to 0, and on a refusal
// shows one information message and sets failureFlag to -1, leaving the box
// and validatedText unchanged.

// What a check reads of a typed text: U+0020 blanks removed at both ends,
// then cut before the first carriage return or line feed.
QString fieldEntry(const QString& text);

// Refuses (prompt as the message) when no item of the combo box is chosen or
// its text is blank.
void requireComboChoice(QComboBox* box, const QString& prompt);

// Accepts a plain decimal number of at most 6 characters whose value, rounded
// half to even, lies in lowest..highest; validatedText := that whole number.
void validateNumberField(QLineEdit* box, const QString& label, int highest, int lowest);
void validateNumberField(QPlainTextEdit* box, const QString& label, int highest, int lowest);
void validateNumberEntry(const QString& text, const QString& label, int highest, int lowest);

// Accepts an entry of fewest..most characters; validatedText := the entry.
void validateTextField(QLineEdit* box, const QString& label, int most, int fewest);
void validateTextField(QPlainTextEdit* box, const QString& label, int most, int fewest);
void validateTextEntry(const QString& text, const QString& label, int most, int fewest);

// Moves the control to top and left (twips, in its container), then sets its
// width and height where they are not 0; a negative size becomes 0.
void setControlBounds(QWidget* control, double top, double left, double width, double height);
