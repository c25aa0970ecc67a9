#pragma once

// Registers the shell's windows with the form registry.
void registerShellForms();

// Each group of the shell's windows registers its own.
void registerPreviewForms();
void registerMenuForms();
void registerBackupForms();
