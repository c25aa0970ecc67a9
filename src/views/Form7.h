#pragma once
#include "platform/forms.h"

// The master timetable of all classes; its grid comes with the
// whole-timetable views.
class Form7 : public Form {
    Q_OBJECT
public:
    Form7();
};
