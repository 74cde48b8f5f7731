// CollectionBrowser: the tabs, the toggles, the arrows and the lever.

#include <array>

#include "game/Constants.h"
#include "game/InstanceMng.h"
#include "game/Root.h"
#include "game/controller/SoundManager.h"
#include "game/controller/rules/FactionsDefMng.h"
#include "game/controller/rules/PlainDefMngs.h"
#include "game/resources/KDAssetManager.h"
#include "game/resources/KDResourceMng.h"
#include "game/screens/decks/KDDeckBuilderScreen.h"
#include "game/utils/Utils.h"
#include "game/view/collection/CollectionBrowser.h"
#include "game/view/collection/FilterToggles.h"
#include "game/view/collection/KDTab.h"
#include "game/view/collection/PageLever.h"
#include "game/view/components/KDImage.h"
#include "game/view/components/KDTextfield.h"
#include "game/view/components/buttons/KDButton.h"
#include "platform/display/Texture.h"
#include "platform/display/TouchEvent.h"

namespace brackmoor {

namespace {

// How the pictures name the categories and the subcategories, by their indexes.
constexpr std::array CATEGORY_NAMES{"unit", "item", "order"};
// Looked up with at(), which throws for an index past the end, so a further subcategory needs its
// name added here.
constexpr std::array SUBCATEGORY_NAMES{"infantry", "armored", "aircraft"};

constexpr double TOGGLE_SCALE = 0.85;
constexpr Rgb UNSELECTED_TINT = 0x808080;
constexpr Point PAGE_LABEL_SIZE{124, 36};

// The faction toggles and the page label both take their height from this line; on a stage 1000
// high it lies at 928.
double getFooterY() {
    return stageHeight() * 0.928;
}

}  // namespace

void CollectionBrowser::createTabs() {
    constexpr double GAP = 5;
    double x = std::trunc(stageWidth() * 0.65) / 45;
    // Tabs are stored in the order of the names, so a tab's place in mTabs is its category.
    // showSelectedCategory() and the refreshing of the counts rely on that.
    for (int category = 0; const std::string name : CATEGORY_NAMES) {
        const int copies = DictionaryUtils::getCardsAmountPerCatalog(mPages.getCategory(category));
        const auto tab = addNew<KDTab>("tab_" + name, std::to_string(copies));
        tab->setPosition(x, stageHeight() * 0.015);
        // The listener carries its own category. The index moves on here, once the count above has
        // been read with it.
        tab->addEventListener(TouchEvent::TOUCH, {this, &CollectionBrowser::onTabTouch, category++});
        mTabs.push_back(tab);
        x += tab->getWidth() + GAP;
    }
}

void CollectionBrowser::onTabTouch(int category, Event& event) {
    // A tap during a load is dropped without a sound, since buildPage() still has to read the page
    // that was requested. A tap on the tab already selected clicks but reloads nothing.
    if (!dynamic_cast<TouchEvent&>(event).isSingleTap(this) || Root::assets()->isLoading()) return;
    SoundManager::getInstance().playSound(Constants::SOUND_CLICK, SoundManager::TYPE_SFX);
    if (category == mPages.getCategorySelected()) return;

    // The choice goes into mPages first, because both calls after it read it from there.
    mPages.selectCategory(category);
    showSelectedCategory();
    reloadPage();
}

// Called at the end of init() and again whenever the category changes. Category 0 gives
// "bg_collection_unit", the picture the background starts with. Where a category is not filtered
// by subcategory, those toggles are disabled and take no touches either.
void CollectionBrowser::showSelectedCategory() {
    const auto selected = static_cast<std::size_t>(mPages.getCategorySelected());
    for (const auto& tab : mTabs) tab->getBG()->setColor(tab == mTabs[selected] ? WHITE : UNSELECTED_TINT);
    mCategoryBG->setTexture(Root::assets()->getTexture(std::string("bg_collection_") + CATEGORY_NAMES.at(selected)));
    for (const auto& toggle : mSubcategoryToggles) {
        toggle->setEnabled(mPages.filtersBySubcategory());
        toggle->setTouchable(mPages.filtersBySubcategory());
    }
}

void CollectionBrowser::createSubcategoryToggles() {
    const Rectangle lastTab = mTabs.back()->getBounds();
    const double gap = Utils::isTablet() ? 5 : 45;
    // The row starts to the right of the last tab, so the tabs must exist already. A last tab at
    // 200 that is 100 wide puts the first toggle at 325, or at 310 on a tablet.
    double x = lastTab.x + lastTab.width * (Utils::isTablet() ? 1.1 : 1.25);
    for (const auto& subcategory : InstanceMng::getSubCategoriesDefMng()->getAllDefs()) {
        const std::string name = SUBCATEGORY_NAMES.at(static_cast<std::size_t>(subcategory.getIndex()));
        const auto toggle = addNew<SubcategoryToggleButton>(name + "_icon_unlit", name + "_icon_lit");
        // The name carries the sku: the listener below reads it back to tell mPages which
        // subcategory was switched.
        toggle->setName(subcategory.getSku());
        toggle->setScale(TOGGLE_SCALE);
        toggle->setPosition(x, lastTab.y);
        // Held weakly, because the toggle owns this listener and a strong reference would keep the
        // toggle alive through itself.
        toggle->addEventListener(Event::CHANGE, this, [this, toggle = Weak<FilterToggleButton>(toggle)] {
            mPages.showSubcategory(toggle->getName(), toggle->isToggled());
            reloadPage();
        });
        mSubcategoryToggles.push_back(toggle);
        x += toggle->getWidth() + gap;
    }
}

// These toggles work like those of the subcategories but are kept in no list, as a change of
// category does not touch them.
void CollectionBrowser::createFactionToggles() {
    constexpr double GAP = 8;
    double x = stageWidth() * 0.05;
    for (const auto& faction : InstanceMng::getFactionsDefMng()->getAllDefs()) {
        const auto toggle = addNew<FactionToggleButton>(faction.getIconBGName(), faction.getIconBGName());
        toggle->setName(faction.getSku());
        toggle->setUseHandCursor(true);
        toggle->setPosition(x, getFooterY());
        toggle->addEventListener(Event::CHANGE, this, [this, toggle = Weak<FilterToggleButton>(toggle)] {
            mPages.showFaction(toggle->getName(), toggle->isToggled());
            reloadPage();
        });
        x += toggle->getWidth() + GAP;
    }
}

void CollectionBrowser::createViewAllToggle() {
    mViewAllToggle = addNew<ViewAllCardsToggleButton>("view_all_cards_unlit", "view_all_cards_lit");
    // Set before the listener is added, so that this first change cannot reach
    // onViewAllCardsToggled() while the browser is still being built.
    mViewAllToggle->setToggled();
    mViewAllToggle->setScale(TOGGLE_SCALE);
    mViewAllToggle->setPosition(mCategoryBG->getBounds().right() - mViewAllToggle->getWidth(), mCategoryBG->getY());
    mViewAllToggle->addEventListener(Event::CHANGE, this, &CollectionBrowser::onViewAllCardsToggled);
}

void CollectionBrowser::onViewAllCardsToggled() {
    // The status must change first, since fillCollections() picks the cards by it. The page goes
    // back to the first because the other set may be shorter: the eighth page of all cards need
    // not exist among the owned ones.
    mScreen->setEdidionStatus(mViewAllToggle->isToggled() ? KDDeckBuilderScreen::STATUS_CREATION_MODE
                                                          : KDDeckBuilderScreen::STATUS_NOT_EDITING);
    goToFirstPage();
    fillCollections();
}

void CollectionBrowser::createPaging() {
    const Rectangle area = mCategoryBG->getBounds();
    // The direction, -1 for up and 1 for down, is also the step passed to turnPage(). It shifts
    // the arrow inwards from its edge by half its height: with a height of 40, an upper edge at
    // 100 gives 120 and a lower edge at 700 gives 680.
    const auto addArrow = [&](const char* textureName, int direction, double edge) {
        auto arrow = addNew<KDButton>(Root::assets()->getTexture(textureName));
        arrow->setPosition(area.width / 2, edge - direction * arrow->getHeight() / 2);
        arrow->addEventListener(Event::TRIGGERED, {this, &CollectionBrowser::onArrowTriggered, direction});
        return arrow;
    };
    mUpArrow = addArrow("db_up_arrow", -1, area.y);
    mDownArrow = addArrow("db_down_arrow", 1, area.bottom());

    // In the footer: above the arrow it would lie on the cards of a phone.
    mPageLabel =
        addNew<KDTextfield>(PAGE_LABEL_SIZE.x, PAGE_LABEL_SIZE.y, "", WHITE, KDResourceMng::FONT_STD_SUBTITLE_SIZE);
    // The label's box ends 24 beyond the right edge of the background. Its text stays empty until
    // refreshPaging() first runs.
    mPageLabel->setPosition(area.right() + 24 - PAGE_LABEL_SIZE.x,
                            getFooterY() + centred(stageHeight() - getFooterY(), PAGE_LABEL_SIZE.y));

    // The lever gets turnPage() itself and not onArrowTriggered(), which would flick the lever in
    // turn.
    mLever = addNew<PageLever>(area.center().y, Callback<int>(this, &CollectionBrowser::turnPage));
    mLever->setX(area.right() + mLever->getWidth() / 3.5);
}

// The lever moves along with an arrow only if the page really turned.
void CollectionBrowser::onArrowTriggered(int direction) {
    if (turnPage(direction)) mLever->flick(direction);
}

// Answers false and changes nothing during a load or when there is no such page; from page 0, a
// step of -1 asks for page -1 and is refused. The new page has to be set before reloadPage(),
// which loads whatever page is current.
bool CollectionBrowser::turnPage(int direction) {
    const int page = mPages.getCurrentPage() + direction;
    if (Root::assets()->isLoading() || !mPages.hasPage(page)) return false;
    mPages.goToPage(page);
    reloadPage();
    SoundManager::getInstance().playSound(Constants::SOUND_LEVER, SoundManager::TYPE_SFX);
    return true;
}

}  // namespace brackmoor
