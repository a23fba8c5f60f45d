// The database functions that are not built yet; each returns at once.
