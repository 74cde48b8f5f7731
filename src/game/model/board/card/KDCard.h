#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/model/battle/BattleCatalogs.h"
#include "game/model/rules/DefRef.h"
#include "game/view/components/Component.h"

namespace brackmoor {

class Ability;
class AbilityDef;
class CardAnimation;
class CardDef;
class KDBattleScreen;
class KDBattlefieldUserPortrait;
class KDCardShadow;
class KDCardXL;
class KDImage;
class KDTextfield;
class TouchEvent;
struct Touch;

using AbilityRefs = std::vector<Ref<Ability>>;

/// How a card comes to a socket. With nothing set, the player has just played it.
struct Placement {
    bool reseat = false;     ///< free of cost, score and abilities: a deal, a change of mind, a move between lanes
    bool automated = false;  ///< played by the computer
    bool forced = false;     ///< moved by an ability, which the online opponent works out for itself
};

/// One card, as the rules see it and as the player does. `KDCardsMng` makes the three kinds; the zoomed views are cards
/// too. Each group of operations below has a source file of its own. A list of nothing is an empty list.
class KDCard : public Component {
public:
    static constexpr int TYPE_UNIT = 0;
    static constexpr int TYPE_ATTACHMENT = 1;
    static constexpr int TYPE_ACTION = 2;
    static constexpr int NO_ID = -1;

    static constexpr double DEFAULT_MOVE_ELEVATED_CARD_TIME = 0.05;
    static constexpr double DEFAULT_ELEVATE_CARD_FOR_ATTACK_TIME = 0.55;
    static constexpr double DEFAULT_SCALE_FACTOR_CARDS_ELEVATION = 1.04;
    static constexpr const char* DAMAGE_IMG_NAME = "attack_card_icon";
    static constexpr const char* DEFENSE_IMG_NAME = "defense_card_icon";

    /// An unknown sku gives a blank card.
    explicit KDCard(std::string_view sku);
    void dispose() override;

    // Identity and state (KDCard.cpp)

    DefRef<CardDef> getCardDef() const { return mCardDef; }
    int getType() const;
    bool isUnit() const;
    /// Names the card in online turn records.
    int getId() const { return mId; }
    void setId(int id) { mId = id; }
    /// Its key among its side's battlefield cards.
    int getBFId() const { return mBFId; }
    /// Its key in its side's hand, which is also the index of its hand socket.
    int getPlayableCardId() const { return mPlayableCardId; }
    void setPlayableCardId(int slot) { mPlayableCardId = slot; }
    Ref<UserBattleInfo> getParentUserBattleInfo() const { return mParentUserBattleInfo; }
    void setParentUserBattleInfo(const Ref<UserBattleInfo>& side) { mParentUserBattleInfo = side; }
    Ref<KDBattleScreen> getBattleSceneParent() const { return mBattleSceneParent; }
    void setBattleSceneParent(const Ref<KDBattleScreen>& screen) { mBattleSceneParent = screen; }
    /// When two people share the device, the side to move is always the friendly one.
    virtual bool isEnemyCard() const;
    /// Whether it belongs to the side to move.
    bool isAttacking() const;
    virtual void setIsAttacking(bool attacking, const Ref<KDCard>& partner);
    Ref<KDCard> getFightingWithCard() const { return mFightingWithCard; }
    int getTurnsAlive() const { return mTurnsAlive; }
    void setTurnsAlive(int turns) { mTurnsAlive = turns; }
    virtual void increaseTurnsAlive() { ++mTurnsAlive; }
    int getSummonCooldownTurnsLeft() const { return mSummonCooldownTurnsLeft; }
    bool isOnSummonCooldown() const { return mSummonCooldownTurnsLeft > 0; }
    /// Without a value, counts one turn down.
    void updateSummonCooldown(std::optional<int> turns = {});

    // Damage and defeat (KDCard.cpp)

    virtual int getDamage() const { return mDamage; }
    void setDamage(int damage) { mDamage = damage; }
    void addDamage(int delta) { mDamage += delta; }
    int getDefense() const { return mDefense; }
    virtual void setDefense(int defense) { mDefense = defense; }
    void addDefense(int delta);
    /// Sets the defense and shows it.
    void updateStatsAfterAttack(int defense);
    virtual bool isAlive() const { return mDefense > 0; }
    /// It has lost its last point of defense, though it may still stand on its socket.
    bool getDieOnEndTurn() const { return mDieOnEndTurn; }
    virtual void onCardDefeated();

    // Placement (KDCardPlacement.cpp)

    Ref<KDCardSocket> getAttachedToSocket() const { return mAttachedToSocket; }
    bool isOnBF() const { return mIsOnBattlefield; }
    virtual bool isCardAttachableToSocket(const Ref<KDCardSocket>& socket, bool showMessages = false);
    virtual bool canCardBeMoved() const;
    /// Whether dropping it somewhere else is a free change of mind.
    virtual bool isCardSocketRectification() const { return false; }
    /// The FAST rule; without a socket, whether the card has it at all.
    bool abilityAllowsMovement(const Ref<KDCardSocket>& socket = nullptr) const;
    /// Changes the rules' state only: moving the picture there is up to the caller.
    virtual void setAttachedToSocket(const Ref<KDCardSocket>& socket, Placement how = {});
    virtual void triggerOnAttachedAbilities();
    /// Leaves the socket and the battlefield, and goes back into its side's deck.
    virtual void detachCard(bool keepOutOfDeck = false);
    /// Takes back a play that still waits for its target.
    virtual void revertCardToActionDeck();
    bool checkIfNeedsToBeStoredInSaveObj(Placement how = {}) const;
    /// "bf_" or "side_" and the index of its socket.
    std::string getOldSocketIndexCode() const;

    // Lanes and attack targets (KDCardLanes.cpp)

    bool isOnSupportLane() const;
    /// A forced test also ends the summon cooldown, whatever it answers.
    bool isMovableToAttackLane(bool forced = false);
    bool isMovableFromAttackLaneToSupportLane() const;
    /// The sockets of its own column, taken or not.
    Ref<KDCardSocket> getEmptyAttackSocketForSupportCard() const;
    Ref<KDCardSocket> getEmptySupportSocketForAttackCard() const;
    /// The cards of its side directly before and behind it.
    Cards getAdjacentCards() const;
    /// The card in front of a support card.
    Ref<KDCard> getAttackLaneCard() const;
    Cards getEligibleToAttackCards(bool defending = false) const;
    /// The one in the attack lane, or else in the support lane, of `candidates` or of the eligible cards.
    Ref<KDCard> getAttackableCard(bool attackLane = true, const std::optional<Cards>& candidates = {},
                                  bool defending = false) const;

    // Promotion (KDCardPromotion.cpp)

    bool isTopTier() const;
    /// Not while a promotion is still under way: the player's input is locked for it, and the computer waits too.
    bool canBePromoted() const;
    virtual void promoteCard();
    /// One tier up, or two if that is what it takes to reach `targetTier`. Nothing while a promotion is under way.
    void promoteCardFree(int targetTier = -1);
    void onCardPromote(DefRef<CardDef> next, bool free = false);
    /// What it was before each promotion, oldest first.
    const DefList<CardDef>& getPreviousCardsDefs() const { return mPreviousTiersCardsDefs; }

    // Abilities and their targets (KDCardAbilities.cpp)

    const AbilityRefs& getAbilities() const { return mAbilities; }
    void setAbilities(AbilityRefs abilities) { mAbilities = std::move(abilities); }
    /// Those that fire: its own, then those that its attachments add.
    virtual AbilityRefs getCompositeAbilitiesVector() const { return mAbilities; }
    virtual DefRef<AbilityDef> getAbilityDefByKeyName(std::string_view keyName) const;
    bool hasAbility(std::string_view keyName) const { return getAbilityDefByKeyName(keyName) != nullptr; }
    virtual Ref<Ability> getAbilityByAbSku(std::string_view sku, bool withAttachments = false) const;
    bool hasTargetSelectionAbilities();
    double calculateTimeEllapsedForTriggeringAbilities() const;
    /// What comes off the attacker's damage. May draw random numbers.
    virtual int getExtraDefenseGainedByAbilities(const Ref<KDCard>& attacker) const;
    Sockets getPlayableSocketsByAbilityOnCard(const Ref<Ability>& ability);
    Sockets fillSocketsPlayableByAbilitiesOnCard();
    Sides fillUserBattleInfosPlayableByAbilitiesOnCard();

    // Where it, or its ability, may go now (KDCardHighlights.cpp)

    const Sockets& getPlayableSockets() const { return mPlayableSockets; }
    const std::vector<Ref<KDBattlefieldUserPortrait>>& getPlayablePortraits() const { return mPlayableBFPortraits; }
    virtual void highlightPlayableSocketsVector() { mPlayableSocketsHighlighted = true; }
    void addCardSocketToPlayableSocketsVector(const Ref<KDCardSocket>& socket);
    void highlightPlayablePortraitsVector(const Sides& sides);
    void unHighlightPlayableSocketsVector();
    void unHighlightPlayablePortraitsVector();
    void unHighlightAllPlayableItems();
    /// A card is never tinted: its socket shows the highlight.
    void activateHighlightTween(Rgb color = 0x00FF00, std::optional<Rgba> startColor = {},
                                std::optional<Rgba> endColor = {}) override;
    void deactivateHighlightTween(bool force = false) override;

    // Dragging (KDCardDrag.cpp)

    /// Makes it hear touches and frames. A new card does; one that has been retired does not.
    virtual void addEventListeners();
    bool isMoving() const { return mIsMoving; }
    bool getDisableIntersections() const { return mDisableIntersections; }
    void setDisableIntersections(bool disable) { mDisableIntersections = disable; }
    /// Plays the card onto the socket if its side can pay, as a drop does.
    virtual void checkIntersection(const Ref<KDCardSocket>& socket);
    /// Says that the side is out of action points, and shows it on the counter.
    void refuseForLackOfPoints();
    void notifyCardSelected();
    /// Offers the card to the ability that waits for a target.
    void onAbilityWaitingTriggered();
    /// The card has come to rest in its socket.
    void cardTweeningOver(bool playSound = true);

    // Shadow and effects (KDCardEffects.cpp)

    /// Lifts the card by scaling it by `scale`.
    void requestShowShadow(double scale = DEFAULT_SCALE_FACTOR_CARDS_ELEVATION, bool animate = true,
                           double duration = DEFAULT_MOVE_ELEVATED_CARD_TIME, bool overshoot = true);
    const Ref<KDCardShadow>& createShadow();
    const Ref<KDCardShadow>& getShadow() const { return mShadow; }
    void setUpdateShadow(bool follows) { mUpdateShadow = follows; }
    /// Stops the one before.
    void setShadowTween(const Ref<Tween>& tween);
    void onShadowTweeningOver(bool grown);
    void onCardZoomTransitionUpdate();
    /// A short lunge and back. Forward is towards the side that is not to move.
    void performAttackMovement(bool forward, const Callback<>& onBack = {});
    void showAbilityBeingAppliedIcon(const Ref<Ability>& ability);
    void addCardAnim(const Ref<CardAnimation>& animation);
    void removeCardAnims();

    // The zoomed view (KDCardEffects.cpp)

    /// A card that is only on show, in a collection, the shop or a reward.
    bool isInfoCard() const { return mIsInfoCard; }
    void setIsInfoCard(bool info) { mIsInfoCard = info; }
    bool isZoomedIn() const { return mZoomedIn; }
    virtual void setZoomedIn(bool zoomed);
    const Ref<KDCardXL>& getTempCardXL() const { return mTempCardXL; }
    void setTempCardXL(const Ref<KDCardXL>& view) { mTempCardXL = view; }
    void onXLCardImageLoaded();

    // The face (KDCardFace.cpp)

    /// Builds the card. With `refresh` it turns into `def` instead, taking on its stats and abilities.
    virtual void initializeCard(DefRef<CardDef> def, bool refresh = false);
    virtual void showDamageAndShield(bool animate = false);
    /// Counts the numbers to their values and lays the ability icons out anew.
    void refreshUnitStatsAfterAttachment();
    virtual void createAbilitiesIcons();
    void addAbilityIconImage(const Ref<KDImage>& icon, const Ref<Ability>& ability);
    Ref<KDImage> getAbilityIconImage(const Ref<Ability>& ability) const;
    void removeAbilityIcons();
    /// A zoomed view is built from the large pictures, with figures twice the size.
    virtual bool isZoomedView() const { return false; }
    const Ref<KDImage>& getBG() const { return mBG; }
    const Ref<KDImage>& getFrameBG() const { return mFrameBG; }
    const Ref<KDImage>& getDamageImage() const { return mDamageImage; }
    /// None outside a battle.
    const Ref<Component>& getAbsAnimsLayer() const { return mAbilitiesAnimsLayer; }
    /// Unscaled: the frame, whatever effects stick out beyond it.
    Rectangle getFaceArea() const;
    /// A small card is as large as its face.
    std::optional<Rectangle> measure(const Matrix& toSpace) const override;
    /// Takes the card apart and off its parent, and makes it forget its side, screen and socket.
    virtual void removeCardElemsFromDisplayList(bool dispose = false);

protected:
    void init() override;
    /// Builds the card at once. A view that must load its pictures first calls `initializeCard` when they are there.
    virtual void performExtraChecks();

    // The layers, bottom to top
    virtual void createFactionFrameBG();
    void createBGImage(int attempt = 0);
    void createFrameBG();
    virtual void createTierFrame();
    virtual void showUpgradeCost();
    /// Equipment, and what it has improved, shows its numbers in green.
    virtual bool hasGreenNumbers() const { return getType() == TYPE_ATTACHMENT; }

    virtual void onTouch(TouchEvent& event);
    virtual void performIntersectionTest();
    virtual void onNoIntersectionFound();
    virtual void showNotAbleToPlaceCardMessage();
    /// The sockets that the card lies over, the one that it covers most of first.
    Sockets getOverlappedSockets(const SocketMap& sockets) const;
    /// Of the side to move: the socket that a drop would put the card on.
    Ref<KDCardSocket> findDropSocket();
    /// The battlefield of the side to move, or of the other.
    const SocketMap& getBattlefield(bool toMove = true) const;
    /// Lights every socket of the side to move that the card may be dropped on.
    void highlightAttachableSockets(std::optional<Rgba> startColor = {}, std::optional<Rgba> endColor = {});

    /// Empties its socket, and leaves the hand if that is where it was.
    void leaveSocket(Placement how);
    /// Empties and forgets its socket, and leaves the battlefield.
    void leaveBoard();
    void setIsOnBattlefield(bool onBattlefield, bool enemy);
    virtual bool isKeptBack() const { return false; }
    virtual bool canBeBlockedBy(const KDCard& /*defender*/) const { return true; }
    /// Whether the play counts for the score and the objectives.
    bool isScored(Placement how) const;
    /// Fades the card and its shadow away.
    void fadeOut(double seconds, const Callback<>& onGone);
    /// For a card that has been used up: off the screen, and deaf to touches and frames.
    void retire();

    Weak<KDCardSocket> mAttachedToSocket;
    bool mDieOnEndTurn = false;
    bool mZoomedIn = false;

    Ref<KDImage> mFactionFrameBG;
    Ref<KDImage> mBG;
    Ref<KDImage> mFrameBG;
    Ref<KDImage> mTierFrame;
    Ref<KDTextfield> mUpgradeCostTextfield;
    Ref<KDImage> mDamageImage;
    Ref<KDImage> mDefenseImage;
    Ref<KDTextfield> mDamageTextfield;
    Ref<KDTextfield> mDefenseTextfield;

private:
    friend class KDUnit;  // moves its attachments along with it

    void addAbilities();
    void playCrashSound() const;
    void performMercenaryOps();
    void completePlay(Placement how);
    void recordRectification(int oldSocketIndex);
    Ref<KDCardSocket> getSocketOfColumn(int row) const;
    bool hasEnemySeat() const;
    void performVisualFXForCardPromote(DefRef<CardDef> next);
    void onPromotionShown();
    /// Takes the old tier off the card, and answers how long its figures take to fade.
    double showPromotionBegun();
    void removeTierFrame();
    /// Answers how long the new tier takes to arrive.
    double showNewTierFrame(bool landing);

    void onEnterFrame();
    void onTouchOutOfTurn(TouchEvent& event);
    bool canBeMoved() const;
    void drag(Point step);
    void lift();
    void release(const Touch& touch);
    bool canZoomIn() const;
    void pickAsTarget();

    void createAbsAnimsLayer();
    void createStats();
    void checkSummonCooldownFilter();
    void unloadCardBGResource();

    DefRef<CardDef> mCardDef;
    DefList<CardDef> mPreviousTiersCardsDefs;
    bool mPromotionUnderWay = false;  // from the payment until the new tier's record is in place
    AbilityRefs mAbilities;
    int mDamage = 0;
    int mDefense = 0;
    int mSummonCooldownTurnsLeft = 0;
    int mTurnsAlive = 0;
    int mId = NO_ID;
    int mBFId = NO_ID;
    int mPlayableCardId = 0;
    bool mIsOnBattlefield = false;
    Weak<UserBattleInfo> mParentUserBattleInfo;
    Weak<KDBattleScreen> mBattleSceneParent;
    Weak<KDCard> mFightingWithCard;

    Point mTravelBeforeDrag;  // of a finger that may yet turn out to be tapping
    bool mIsMoving = false;
    bool mDisableIntersections = false;  // while it glides back to its socket
    bool mCardPressedAndMoving = false;  // the last step of the drag went sideways
    bool mPlayableSocketsHighlighted = false;
    Sockets mPlayableSockets;
    std::vector<Ref<KDBattlefieldUserPortrait>> mPlayableBFPortraits;

    bool mIsInfoCard = false;
    bool mUpdateShadow = false;
    Ref<KDCardXL> mTempCardXL;
    Ref<KDCardShadow> mShadow;
    Ref<Tween> mShadowTween;
    Ref<Component> mAbilitiesAnimsLayer;
    Ref<KDImage> mSummonCooldownImage;
    std::map<std::string, Ref<KDImage>, std::less<>> mAbilitiesIcons;  // by ability sku
    std::vector<Ref<CardAnimation>> mCardAnimsAttached;
};

}  // namespace brackmoor
