# Copy of the open timetable, backup and restore, password change.
target_sources(shell PRIVATE backupforms.cpp)
