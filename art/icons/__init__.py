"""Icons of abilities, boosts, ranks and kinds of card."""
