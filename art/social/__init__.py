"""Lives, friends and the inbox."""
