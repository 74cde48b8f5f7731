#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace brackmoor {

/// A list of records that wait in the storage folder until they are done with, across runs of the game. It is written
/// one entry a line, so that a file cut short, or one damaged entry, costs no other: each entry that can be read is
/// taken up. A file of which nothing can be read is put aside beside it, never written over, and the damage is reported
/// as an error of the game.
class WaitingFile {
public:
    using Json = nlohmann::json;

    /// An empty path keeps nothing.
    explicit WaitingFile(std::filesystem::path file) : mFile(std::move(file)) {}

    /// The entries that are objects and that `isWhole` takes, oldest first.
    Json read(const std::function<bool(const Json&)>& isWhole) const;
    /// A storage that cannot be written to keeps them for this run: the failure is only traced.
    /// A file that could neither be read nor put aside is not written over.
    void write(const Json& entries) const;

    const std::filesystem::path& getPath() const { return mFile; }

    /// For an entry that the server must know again when it is sent again: random beyond any chance of meeting another
    /// of the player's, since the game's own dice may be seeded alike on every run.
    static std::string newKey();

private:
    /// Where a file that cannot be read goes: beside it, under a name that no earlier one has taken.
    void putAside(const std::string& why) const;

    std::filesystem::path mFile;
    /// Set where the file could be neither read nor put aside: it is then left as it is.
    mutable bool mLeftAlone = false;
};

}  // namespace brackmoor
