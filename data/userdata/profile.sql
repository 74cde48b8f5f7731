-- The profile that a new player starts from: one row, in which every empty value stands for the game's default.
-- Starter cards or gold do not belong here, because the first login would discard them.

CREATE TABLE "main" (
    accountId TEXT DEFAULT '',
    extId TEXT DEFAULT '',
    playerName TEXT DEFAULT '',
    date TEXT DEFAULT '',
    currentLevelSku TEXT DEFAULT '',
    gold TEXT DEFAULT '',
    exp TEXT DEFAULT '',
    collection TEXT DEFAULT '',
    deck_00 TEXT DEFAULT '',
    deck_01 TEXT DEFAULT '',
    deck_02 TEXT DEFAULT '',
    deck_03 TEXT DEFAULT '',
    deck_04 TEXT DEFAULT '',
    deck_05 TEXT DEFAULT '',
    selectedDeckIndex TEXT DEFAULT '',
    selectedDeckIndexPvP TEXT DEFAULT '',
    deckNames TEXT DEFAULT '',
    flags TEXT DEFAULT '',
    boosts TEXT DEFAULT '',
    lives TEXT DEFAULT '',
    lostLiveTimeMS TEXT DEFAULT '',
    decksPurchasedAmount TEXT DEFAULT '',
    elo TEXT DEFAULT '',
    matchesLost TEXT DEFAULT '',
    matchesWon TEXT DEFAULT '',
    matchesPlayed TEXT DEFAULT '',
    comicsRead TEXT DEFAULT '',
    highestMapUnlockedIndex TEXT DEFAULT '',
    availablePortraits TEXT DEFAULT '',
    currentPortraitSku TEXT DEFAULT ''
);

INSERT INTO "main" DEFAULT VALUES;
