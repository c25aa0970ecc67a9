# Copy of the open timetable, backup and restore, password change.
target_sources(shell PRIVATE
    backupforms.cpp
    backuprestore.cpp backuprestore.h
    Form19.cpp Form19.h
    frmLogin.cpp frmLogin.h
    timetablecopy.cpp timetablecopy.h
)
