#pragma once

// Registers the assignment windows with the form registry.
void registerAssignmentForms();
