#pragma once

// Keeps a copy of the open timetable as a timetable of its own, listed as
// "(备份)" + its name; asks before replacing an earlier copy, tells the user
// how it went, and shows the timetable list anew on success.
void backupOpenTimetable();
