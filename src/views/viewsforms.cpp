/*
 * Registers one factory per view window with the form registry, so Form7, Form17 and Form13 can
 * each be made by name.
 */
#include "viewsforms.h"
#include "Form17.h"
#include "Form13.h"
#include "Form7.h"

void registerViewsForms()
{
    forms().registerForm(formNames::Form7, [] { return new Form7; });
    forms().registerForm(formNames::Form17, [] { return new Form17; });
    forms().registerForm(formNames::Form13, [] { return new Form13; });
}
