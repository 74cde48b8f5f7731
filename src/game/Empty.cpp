// Keeps the library from being empty until the first game source lands; delete this file then.
