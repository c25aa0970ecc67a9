#include "Form7.h"

Form7::Form7() : Form(QStringLiteral("Form7"))
{
    setWindowTitle(QStringLiteral("总课表"));
    setClientSizeTwips(12000, 8500);
}
