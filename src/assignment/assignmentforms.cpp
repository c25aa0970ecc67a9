#include "assignmentforms.h"
#include "Form18.h"
#include "Form9.h"

void registerAssignmentForms()
{
    forms().registerForm(formNames::Form9, [] { return new Form9; });
    forms().registerForm(formNames::Form18, [] { return new Form18; });
}
