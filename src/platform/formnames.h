#pragma once
#include <QString>
#include <QStringList>

// The name of every window of the program. The form registry knows these
// names from the start: unloading or finding one whose window is not built
// yet is a no-op, while a name that is neither here nor registered is a
// programming error.
namespace formNames {
using namespace Qt::StringLiterals;

inline const QString Form1 = u"Form1"_s;
inline const QString Form2 = u"Form2"_s;
inline const QString Form4 = u"Form4"_s;
inline const QString Form5 = u"Form5"_s;
inline const QString Form6 = u"Form6"_s;
inline const QString Form7 = u"Form7"_s;
inline const QString Form8 = u"Form8"_s;
inline const QString Form9 = u"Form9"_s;
inline const QString Form12 = u"Form12"_s;
inline const QString Form13 = u"Form13"_s;
inline const QString Form14 = u"Form14"_s;
inline const QString Form15 = u"Form15"_s;
inline const QString Form16 = u"Form16"_s;
inline const QString Form17 = u"Form17"_s;
inline const QString Form18 = u"Form18"_s;
inline const QString Form19 = u"Form19"_s;
inline const QString frmLogin = u"frmLogin"_s;

inline const QStringList all{Form1,  Form2,  Form4,  Form5,  Form6,  Form7,  Form8,  Form9,   Form12,
                             Form13, Form14, Form15, Form16, Form17, Form18, Form19, frmLogin};
} // namespace formNames
