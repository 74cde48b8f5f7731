#pragma once

#include "game/controller/rules/DefMng.h"
#include "game/model/rules/ConversationDef.h"

namespace brackmoor {

/// Every line spoken in a battle.
class ConversationsDefMng : public DefMng<ConversationDef> {
public:
    using DefMng::DefMng;

    DefList<ConversationDef> getConversationsDefsByLevelSku(std::string_view levelSku) const {
        return filterBy(&ConversationDef::getLevelSku, levelSku);
    }
};

}  // namespace brackmoor
