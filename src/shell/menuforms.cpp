/*
 * Registers Form4 with the form registry under the literal name "Form4".
 */
#include "shellforms.h"
#include "Form4.h"

void registerMenuForms()
{
    forms().registerForm(QStringLiteral("Form4"), [] { return new Form4; });
}
