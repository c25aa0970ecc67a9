/*
 * Registers the Form6 basic-data window by name and installs checkBeforeScheduling as the
 * pre-scheduling check.
 */
#include "basicdataforms.h"
#include "Form6.h"
#include "completeness.h"

#include "common/services.h"

void registerBasicDataForms()
{
    forms().registerForm(formNames::Form6, [] { return new Form6; });
    setCheckBeforeScheduling(checkBeforeScheduling);
}
