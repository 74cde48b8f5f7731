"""The campaign: its twelve maps, the pieces that stand on them, and the ground that battles are fought on."""
