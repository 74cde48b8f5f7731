"""The popups around the game proper: settings, daily rewards and milestones."""
