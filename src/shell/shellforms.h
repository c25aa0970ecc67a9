#pragma once

// Registers the shell's windows with the form registry.
void registerShellForms();
