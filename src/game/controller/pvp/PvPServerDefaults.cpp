/*
 * Merges the operators' search window with the configured one, field by field, and derives the
 * longest wait from the result.
 */
#include "game/controller/pvp/PvPServerDefaults.h"

#include "game/config/Config.h"

namespace brackmoor {

RatingWindow RatingWindow::orConfigured() const {
    const auto config = Config::getConfig();
    return {.start = start > 0 ? start : config->getELODefaultOffset(),
            .step = step > 0 ? step : config->getELOIncreasingOffset(),
            .limit = limit > 0 ? limit : config->getELOMaxOffset()};
}

std::int64_t PvPServerDefaults::getSearchSpanMs() {
    const RatingWindow window = smWindow.orConfigured();
    const std::int64_t stepMs = std::int64_t{1000} * Config::getConfig()->getELOIncreasingTimeRange();
    // Multiplying before dividing keeps part steps: from 10 to 25 by 10, at 1000 ms a step, gives
    // 1500 ms.
    return stepMs * (window.limit - window.start) / window.step;
}

}  // namespace brackmoor
