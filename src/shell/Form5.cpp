#include "Form5.h"

Form5::Form5() : Form(QStringLiteral("Form5"))
{
    setWindowTitle(QStringLiteral("课表设置"));
    setClientSizeTwips(6000, 4500);
}
