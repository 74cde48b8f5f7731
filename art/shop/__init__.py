"""The shop: its storeroom and furniture, the packs, and the crate in which one is opened."""
