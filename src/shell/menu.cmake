# The main menu and its neighbours.
target_sources(shell PRIVATE
    menuforms.cpp
    clickablelabel.cpp clickablelabel.h
    Form4.cpp Form4.h
    mainmenu.cpp mainmenu.h
)
