#include "Form7.h"

using namespace Qt::StringLiterals;

Form7::Form7() : Form(formNames::Form7)
{
    setWindowTitle(u"总课表"_s);
    setClientSizeTwips(12000, 8500);
}
