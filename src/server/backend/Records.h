#pragma once

#include "server/service/Call.h"

/// The game's collections, as far as the access table lets a player at them. The route's first argument is the
/// collection and its second the record's id. Writes answer the whole stored record; finding nothing answers null.
namespace brackmoor::server::records {

Json create(Call& call, Storage& storage);
Json read(Call& call, Storage& storage);
Json search(Call& call, Storage& storage);
/// The record that `read` reads, where players may read it.
std::optional<RecordKey> named(const Call& call);
/// The record that `merge` and `replace` change.
std::optional<RecordKey> changed(const Call& call);
Json merge(Call& call, Storage& storage);
Json replace(Call& call, Storage& storage);
Json remove(Call& call, Storage& storage);

}  // namespace brackmoor::server::records
