# Table statements, ids, look-ups, pick lists, validation.
target_sources(common PRIVATE)
