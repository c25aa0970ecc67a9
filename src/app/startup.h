#pragma once

class Form;
class QApplication;
class QString;

// Before the application object: the font configuration read and the
// folder's pk.mdb checked and opened on threads of their own while the
// toolkit starts, for the login window to take.
void startLoginWorkAhead(const QString& programFolder);

// The start of the program up to its login window: the application's
// settings, every window registered, the program folder claimed for this
// run and the login window shown. Null when the start ends there: another
// run holds the folder, or the login window's own checks cancelled it.
Form* startUpToLogin(QApplication& app);
