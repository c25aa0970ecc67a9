# Table statements, ids, look-ups, pick lists, validation.
target_sources(common PRIVATE
    tablestatements.cpp tablestatements.h
    lookups.cpp lookups.h
    picklists.cpp picklists.h
    validation.cpp validation.h
)
