#include "viewsforms.h"
#include "Form7.h"

void registerViewsForms()
{
    forms().registerForm(QStringLiteral("Form7"), [] { return new Form7; });
}
