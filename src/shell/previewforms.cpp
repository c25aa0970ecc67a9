/*
 * Registers Form1 with the form registry under the literal name "Form1".
 */
#include "shellforms.h"
#include "Form1.h"

void registerPreviewForms()
{
    forms().registerForm(QStringLiteral("Form1"), [] { return new Form1; });
}
