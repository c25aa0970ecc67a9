#include "shellforms.h"
#include "Form12.h"
#include "Form5.h"

void registerShellForms()
{
    forms().registerForm(QStringLiteral("Form12"), [] { return new Form12; });
    forms().registerForm(QStringLiteral("Form5"), [] { return new Form5; });
    registerPreviewForms();
    registerMenuForms();
    registerBackupForms();
}
