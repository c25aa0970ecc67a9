/*
 * Registers a factory for each of the three scheduling windows with the shared form registry,
 * under its form name.
 */
#include "schedulingforms.h"
#include "Form15.h"
#include "Form16.h"
#include "Form8.h"

void registerSchedulingForms()
{
    forms().registerForm(formNames::Form8, [] { return new Form8; });
    forms().registerForm(formNames::Form15, [] { return new Form15; });
    forms().registerForm(formNames::Form16, [] { return new Form16; });
}
