#pragma once
// Rows of the tests of a page setup's arrow buttons, each moving one item
// (or, together, every item) by 100 twips. Widget-free.
//
// The columns: index of the arrow button, whether everything moves together,
// and the change of the ten positions t1left, t1top, t2left, t2top, t3left,
// t3top, t4left, t4top, bleft, btop. An item's four arrows are left, right,
// up and down in that order of their indexes.

// Adds the columns index, together and change.
void addArrowStepColumns();
// Rows "<item> left" … "<item> down" for the buttons first to first + 3,
// each moving the item's position pair (0 for t1, … 4 for b) alone.
void addItemArrowRows(const char* item, int first, int pair);
// A row "together, <item> <direction>" for that button moving every item.
void addTogetherArrowRow(const char* item, int index);
