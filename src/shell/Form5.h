#pragma once
#include "platform/forms.h"

// The timetable list.
class Form5 : public Form {
    Q_OBJECT
public:
    Form5();
};
