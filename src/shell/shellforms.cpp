/*
 * Registers each of the shell's seven windows with the form registry under its formNames name.
 * Each registration passes a lambda that creates a new instance of that window's class.
 */
#include "shellforms.h"
#include "Form1.h"
#include "Form12.h"
#include "Form19.h"
#include "Form2.h"
#include "Form4.h"
#include "Form5.h"
#include "frmLogin.h"

void registerShellForms()
{
    forms().registerForm(formNames::Form12, [] { return new Form12; });
    forms().registerForm(formNames::Form5, [] { return new Form5; });
    forms().registerForm(formNames::Form1, [] { return new Form1; });
    forms().registerForm(formNames::Form4, [] { return new Form4; });
    forms().registerForm(formNames::Form2, [] { return new Form2; });
    forms().registerForm(formNames::Form19, [] { return new Form19; });
    forms().registerForm(formNames::frmLogin, [] { return new frmLogin; });
}
