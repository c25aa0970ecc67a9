#include "schedulingforms.h"
#include "Form8.h"

void registerSchedulingForms()
{
    forms().registerForm(formNames::Form8, [] { return new Form8; });
}
