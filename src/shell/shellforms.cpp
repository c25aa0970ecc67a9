#include "shellforms.h"
#include "Form1.h"
#include "Form12.h"
#include "Form19.h"
#include "Form4.h"
#include "Form5.h"
#include "frmLogin.h"

void registerShellForms()
{
    forms().registerForm(QStringLiteral("Form12"), [] { return new Form12; });
    forms().registerForm(QStringLiteral("Form5"), [] { return new Form5; });
    forms().registerForm(QStringLiteral("Form1"), [] { return new Form1; });
    forms().registerForm(QStringLiteral("Form4"), [] { return new Form4; });
    forms().registerForm(QStringLiteral("Form19"), [] { return new Form19; });
    forms().registerForm(QStringLiteral("frmLogin"), [] { return new frmLogin; });
}
