#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/Callback.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

/// Loads a group of named files of one kind (`Model`, `MapLayout`) and completes once, on a later frame.
/// A file that fails is traced and left out. Destroying the loader stops it.
template <class Kind>
class GroupLoader {
public:
    using Files = std::map<std::string, std::filesystem::path>;
    using Contents = std::map<std::string, decltype(Kind::read({}))>;

    GroupLoader() = default;
    GroupLoader(const GroupLoader&) = delete;
    GroupLoader& operator=(const GroupLoader&) = delete;
    ~GroupLoader() { stop(); }

    /// Replaces a load that is under way.
    void load(Files files, Callback<const Contents&> onComplete) {
        stop();
        mTimer = Timers::nextFrame([files = std::move(files), onComplete] { onComplete(readAll(files)); });
    }

    void stop() {
        if (mTimer != 0) Timers::clear(std::exchange(mTimer, 0));
    }

private:
    static Contents readAll(const Files& files) {
        Contents contents;
        for (const auto& [name, file] : files) {
            try {
                contents.emplace(name, Kind::read(file));
            } catch (const std::exception& error) {
                trace(error.what());
            }
        }
        return contents;
    }

    Timers::Id mTimer = 0;
};

}  // namespace brackmoor
