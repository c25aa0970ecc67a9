#include "assignmentforms.h"
#include "Form9.h"

void registerAssignmentForms()
{
    forms().registerForm(QStringLiteral("Form9"), [] { return new Form9; });
}
