#include "shellforms.h"

void registerMenuForms()
{
}
