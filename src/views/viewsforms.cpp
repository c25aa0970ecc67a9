#include "viewsforms.h"
#include "Form7.h"

void registerViewsForms()
{
    forms().registerForm(formNames::Form7, [] { return new Form7; });
}
