#pragma once
#include <QtGlobal>

// Completeness checks of the basic data of the open timetable (timetableDb),
// run before the assignment and scheduling windows open. Each single check
// shows its own message and returns -1 at the first gap, else 0; none of them
// writes anything.

// Every period slot in use has its half day, and in id order the half days
// run morning, afternoon, evening.
qint16 checkHalfDaySettings();
// Every period slot in use has its nature (public activity or lesson period).
qint16 checkPeriodNatureSet();
// Every place, named or not yet, has its class capacity.
qint16 checkPlaceCapacitySet();

// Sets failureFlag to 0, runs the three checks in that order and stops at the
// first that fails, setting failureFlag to -1.
void checkBeforeScheduling();
