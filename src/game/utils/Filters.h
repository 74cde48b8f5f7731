#pragma once

#include <string_view>

#include "platform/display/Filter.h"

namespace brackmoor::Filters {

/// A new filter for one of the `Constants::FILTER_` keys. None for any other key, or when the configuration allows no
/// filters.
Ref<Filter> requestFilter(std::string_view key);

}  // namespace brackmoor::Filters
