#pragma once

#include "game/model/rules/Def.h"

namespace brackmoor {

/// A battleground that a PvP match may be fought on. The sku is the name of its picture.
class BackgroundDef : public Def {
public:
    explicit BackgroundDef(const DefReader& reader) : Def(reader), mMeteoSku(reader.text("meteoSku")) {}

    const std::string& getMeteoSku() const { return mMeteoSku; }

private:
    std::string mMeteoSku;
};

}  // namespace brackmoor
