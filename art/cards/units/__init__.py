"""The units' pictures, a module for each faction."""
