#pragma once

#include <string>

#include "platform/core/Object.h"

namespace brackmoor {

class CardDef;
class KDCard;

/// The voices of the cards. A sound file's name says which moment, category, subcategory and faction it is for; one of
/// those that fit is picked at random, and loaded the first time that it is needed.
class KDSoundFXMng : public Object {
public:
    enum Moment { CARD_SELECTED, CARD_MOVED_TO_BF };

    /// Silent once the battle is over, and when the sound would have to wait for another load.
    void playCardSound(const Ref<KDCard>& card, Moment moment);

    /// Empty when no file fits.
    static std::string getRandomSoundName(const CardDef& card, Moment moment);
};

}  // namespace brackmoor
