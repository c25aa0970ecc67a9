# Grid procedures, clipboard export, window capture.
target_sources(common PRIVATE
    capture.cpp capture.h
    grids.cpp grids.h
)
