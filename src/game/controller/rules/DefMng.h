#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "game/model/rules/DefReader.h"
#include "game/model/rules/DefRef.h"
#include "platform/assets/Xml.h"
#include "platform/core/Object.h"

namespace brackmoor {

/// The records of one definitions file, in the text order of their skus. It is complete once made and never changes.
template <class Record>
class DefMng : public Object {
public:
    /// `file` is the root element; none gives an empty catalogue. Of records that share a sku, the first is kept.
    explicit DefMng(const std::optional<Xml>& file) {
        if (!file) return;
        for (const Xml& element : file->getChildren("definition")) mDefs.emplace_back(DefReader(element));
        std::ranges::stable_sort(mDefs, {}, &Record::getSku);
        const auto repeats = std::ranges::unique(mDefs, {}, &Record::getSku);
        mDefs.erase(repeats.begin(), repeats.end());
    }

    DefRef<Record> getDefBySku(std::string_view sku) const {
        const auto found = std::ranges::lower_bound(mDefs, sku, std::less<>(), &Record::getSku);
        if (found == mDefs.end() || found->getSku() != sku) return {};
        return *found;
    }

    const std::vector<Record>& getAllDefs() const { return mDefs; }
    int getDefsAmount() const { return static_cast<int>(mDefs.size()); }

protected:
    /// The first record for which `getter` answers `value`.
    template <class Getter, class Value>
    DefRef<Record> findBy(Getter getter, const Value& value) const {
        const auto found = std::ranges::find(mDefs, value, getter);
        if (found == mDefs.end()) return {};
        return *found;
    }

    /// Every record for which `getter` answers `value`.
    template <class Getter, class Value>
    DefList<Record> filterBy(Getter getter, const Value& value) const {
        DefList<Record> matches;
        for (const Record& def : mDefs) {
            if (std::invoke(getter, def) == value) matches.emplace_back(def);
        }
        return matches;
    }

    DefList<Record> listAll() const { return {mDefs.begin(), mDefs.end()}; }

private:
    std::vector<Record> mDefs;
};

}  // namespace brackmoor
