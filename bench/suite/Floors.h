#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brackmoor::bench {

/// Frame times, in ms, over a few hundred frames drawn back to back.
struct FrameTimes {
    double median = 0;
    double percentile99 = 0;
};

struct GlFloors {
    double windowOpeningMs = 0;  ///< from nothing to an empty GL window cleared once
    FrameTimes emptyFrame;       ///< clearing that window
    FrameTimes quadFrame;        ///< one textured quad over the whole window
    FrameTimes quadOwnWork;      ///< the same quad sent to a framebuffer without attachments: only the CPU's share
};

struct PingFloors {
    double perSecond = 0;  ///< with as many clients calling at once as the server benchmark uses
    double medianMs = 0;
    double percentile99Ms = 0;
    double oneClientMs = 0;  ///< median of one client's pings, one after the other
};

/// The least that this machine can do, measured beside the figures so that a figure can be read against the machine it
/// ran on: a busy machine or slow software GL raises the floors as well as the figures.
struct Floors {
    std::optional<GlFloors> gl;
    std::optional<PingFloors> ping;
    std::vector<std::string> problems;  ///< why a floor is missing
};

/// Opens and closes its own window and server, for those floors that are asked for; takes some five seconds.
Floors measureFloors(bool ofGl, bool ofPing);

}  // namespace brackmoor::bench
