/*
 * Defines the chosen-cell state of the basic-data window, starting at no row and empty texts, and
 * hands clearEditorState to registerStateReset during static initialization.
 */
#include "editorstate.h"

#include "common/sharedstate.h"

qint16 editRow = 0;
qint16 editPrevRow = 0;
qint16 editCol = 0;
QString editGridIndex;
QString editOldText;

void clearEditorState()
{
    editRow = 0;
    editPrevRow = 0;
    editCol = 0;
    editGridIndex.clear();
    editOldText.clear();
}

namespace {
const bool registered = registerStateReset(clearEditorState);
}
