#pragma once

// Registers the scheduling windows with the form registry.
void registerSchedulingForms();
