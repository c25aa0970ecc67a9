#pragma once

// Registers the whole-timetable windows with the form registry.
void registerViewsForms();
