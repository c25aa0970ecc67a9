#include "shellforms.h"

void registerBackupForms()
{
}
