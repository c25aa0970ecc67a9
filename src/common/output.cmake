# Grid procedures, clipboard export, window capture.
target_sources(common PRIVATE)
