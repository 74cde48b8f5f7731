#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/model/rules/DefReader.h"
#include "game/model/rules/DefRef.h"

namespace brackmoor {

/// A rule record: one `definition` element of a definitions file, read once and never changed.
/// In every record, a text, list or card catalogue that the file leaves out is empty.
class Def {
public:
    explicit Def(const DefReader& reader);
    Def(const Def&) = delete;
    Def& operator=(const Def&) = delete;
    Def(Def&&) = default;
    Def& operator=(Def&&) = default;
    virtual ~Def() = default;

    const std::string& getSku() const { return mSku; }
    /// Already in the player's language, and in capitals when the configuration asks for them.
    const std::string& getName() const { return mName; }
    /// Already in the player's language, its case kept.
    const std::string& getDesc() const { return mDesc; }
    const std::string& getBGImageName() const { return mBGImageName; }
    const std::string& getBGXLImageName() const { return mBGXLImageName; }

private:
    std::string mSku;
    std::string mName;
    std::string mDesc;
    std::string mBGImageName;
    std::string mBGXLImageName;
};

/// The prefix and the number in at least two digits: "level_07", "level_100".
std::string numberedSku(std::string_view prefix, int number);

}  // namespace brackmoor
