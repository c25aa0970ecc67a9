#include "viewsforms.h"
#include "Form13.h"
#include "Form7.h"

void registerViewsForms()
{
    forms().registerForm(formNames::Form7, [] { return new Form7; });
    forms().registerForm(formNames::Form13, [] { return new Form13; });
}
