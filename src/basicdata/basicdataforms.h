#pragma once

// Registers the basic-data windows with the form registry and installs the
// completeness check that the main menu runs.
void registerBasicDataForms();
