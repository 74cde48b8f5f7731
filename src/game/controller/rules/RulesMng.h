#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/assets/Xml.h"
#include "platform/core/Object.h"

namespace brackmoor {

/// Reads the definitions files into their catalogues and registers these with InstanceMng, in two phases.
/// The texts must be loaded first. A file that is missing gives an empty catalogue.
class RulesMng : public Object {
public:
    /// Answers the root element of the file with this base name, or none.
    using Source = std::function<std::optional<Xml>(std::string_view name)>;

    /// The files in the two definitions folders under `root`, for tools and tests that have no asset manager.
    static Source filesUnder(const std::filesystem::path& root);

    /// Reads the packaged files at once. Throws without a configuration record: nothing can run without it.
    explicit RulesMng(Source source);

    /// Reads the files that the map or a PvP battle has loaded. Once only: records must outlive their users.
    void onOnDemandDefsRead(bool hasComic = true);

private:
    void readDefaultDefs();

    template <class Catalogue>
    void read(std::string_view file, void (*registerCatalogue)(Ref<Catalogue>));

    Source mSource;
    bool mOnDemandDefsRead = false;
};

}  // namespace brackmoor
