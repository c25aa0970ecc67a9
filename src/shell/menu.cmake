# The main menu and its neighbours.
target_sources(shell PRIVATE menuforms.cpp)
