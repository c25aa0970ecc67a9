#include "shellforms.h"

void registerPreviewForms()
{
}
