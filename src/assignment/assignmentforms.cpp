/*
 * Registers the three assignment windows by name, each with a factory that builds a new window on
 * every call.
 */
#include "assignmentforms.h"
#include "Form14.h"
#include "Form18.h"
#include "Form9.h"

void registerAssignmentForms()
{
    forms().registerForm(formNames::Form9, [] { return new Form9; });
    forms().registerForm(formNames::Form14, [] { return new Form14; });
    forms().registerForm(formNames::Form18, [] { return new Form18; });
}
