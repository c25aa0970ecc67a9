#pragma once
#include <QPixmap>

// The program's icon, drawn in code: a small timetable grid.
QPixmap programIcon(int size);
