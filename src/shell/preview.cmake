# The print preview window.
target_sources(shell PRIVATE previewforms.cpp Form1.cpp Form1.h)
