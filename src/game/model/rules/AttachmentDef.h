#pragma once

#include "game/model/rules/CardDef.h"

namespace brackmoor {

/// A card that equips a unit.
class AttachmentDef : public CardDef {
public:
    explicit AttachmentDef(const DefReader& reader)
        : CardDef(reader), mAttachedToSubcategorySku(reader.list("attachedToSubcategorySku")) {}

    /// The kinds of unit that it fits; empty when it fits all.
    const std::vector<std::string>& getAttachedToSubcategorySku() const { return mAttachedToSubcategorySku; }

private:
    std::vector<std::string> mAttachedToSubcategorySku;
};

}  // namespace brackmoor
