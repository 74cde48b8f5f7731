/*
 * Reads what all rule records share, and builds numbered skus.
 */
#include "game/model/rules/Def.h"

#include <fmt/format.h>

#include "game/controller/TextManager.h"

namespace brackmoor {

// A name or description for which no text is found becomes empty instead of showing its id.
Def::Def(const DefReader& reader)
    : mSku(reader.text("sku")),
      mName(TextManager::findText(reader.text("name")).value_or("")),
      mDesc(TextManager::findText(reader.text("desc"), TextManager::RAW).value_or("")),
      mBGImageName(reader.text("bg")),
      mBGXLImageName(reader.text("bgXL")) {}

std::string numberedSku(std::string_view prefix, int number) {
    return fmt::format("{}{:02}", prefix, number);
}

}  // namespace brackmoor
