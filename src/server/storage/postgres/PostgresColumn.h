#pragma once

#include <string>

namespace brackmoor::server::postgres {

/// A searchable field of a collection, stored in a column of its own beside the record.
struct Column {
    std::string name;
    bool numeric = false;
};

}  // namespace brackmoor::server::postgres
