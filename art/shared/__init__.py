"""Pictures that several screens use."""
