#pragma once

#include <chrono>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Trace.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/Timers.h"

namespace brackmoor {

/// A kind whose files can be read on any thread, and made into what the game uses on its own (`Model`).
template <class Kind>
concept ReadInParts = requires(const std::filesystem::path& file) {
    Kind::fromParts(Kind::readParts(file));
};

/// Loads a group of named files of one kind (`Model`, `MapLayout`) and completes once, on a later frame.
/// A file that fails is traced and left out. Destroying the loader stops it. In real time a kind that is read in parts
/// is read on a thread of its own, and the load completes on the first later frame that finds it read, so that the
/// frames meanwhile need not wait for the reading; in lockstep, as in the driver, always on the next frame.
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
        if constexpr (ReadInParts<Kind>) {
            if (Runtime::exists() && !Runtime::get().getEnvironment().lockstep)
                return readAhead(std::move(files), std::move(onComplete));
        }
        mTimer = Timers::nextFrame([files = std::move(files), onComplete] { onComplete(readAll(files)); });
    }

    void stop() {
        if (mTimer != 0) Timers::clear(std::exchange(mTimer, 0));
    }

private:
    /// What the thread has read: each file's parts, or why it failed. Only a kind that is read in parts has any.
    template <class Read = Kind>
    struct Reading {
        std::map<std::string, decltype(Read::readParts({}))> parts;
        std::vector<std::string> errors;
    };

    void readAhead(Files files, Callback<const Contents&> onComplete) {
        const auto reading = std::make_shared<std::future<Reading<>>>(
            std::async(std::launch::async, [files = std::move(files)] { return readParts(files); }));
        mTimer = Timers::setInterval(0, [this, reading, onComplete] {
            if (reading->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
            Reading<> read = reading->get();
            const auto complete = onComplete;  // stopping lets go of this timer's callback
            stop();
            for (const auto& error : read.errors) trace(error);
            Contents contents;
            for (auto& [name, parts] : read.parts) contents.emplace(name, Kind::fromParts(std::move(parts)));
            complete(contents);
        });
    }

    static Reading<> readParts(const Files& files) {
        Reading<> read;
        for (const auto& [name, file] : files) {
            try {
                read.parts.emplace(name, Kind::readParts(file));
            } catch (const std::exception& error) {
                read.errors.emplace_back(error.what());
            }
        }
        return read;
    }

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
