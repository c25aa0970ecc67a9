#include "assignmentforms.h"
#include "Form9.h"

void registerAssignmentForms()
{
    forms().registerForm(formNames::Form9, [] { return new Form9; });
}
