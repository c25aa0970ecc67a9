/*
 * Defines the run-wide scroll offsets and registers a reset zeroing both.
 */
#include "assignmentstate.h"

#include "common/sharedstate.h"

AssignmentPageScroll assignmentPageScroll;

namespace {
const bool registered = registerStateReset([] { assignmentPageScroll = {}; });
}
