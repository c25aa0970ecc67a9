/*
 * Registers with the form registry a factory for the backup window and one for the login window,
 * each under its name.
 */
#include "shellforms.h"
#include "Form19.h"
#include "frmLogin.h"

void registerBackupForms()
{
    forms().registerForm(QStringLiteral("Form19"), [] { return new Form19; });
    forms().registerForm(QStringLiteral("frmLogin"), [] { return new frmLogin; });
}
