# The print preview window.
target_sources(shell PRIVATE previewforms.cpp)
