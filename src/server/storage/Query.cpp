/*
 * Turns a client's JSON search into a `Query`, refusing malformed input on the way. `Query::parse`
 * has the filter flattened into one list of conditions that must all hold, then reads sort, limit
 * and skip, and last holds the fields named to the caller's `searchable` list. A finished query
 * can be asked through `demands` whether it pins a field to a value; the free `requireSearchable`
 * bounds what a record may hold in a searchable field.
 */
#include "server/storage/Query.h"

#include <algorithm>

#include <fmt/format.h>

#include "server/base/Refusal.h"

namespace brackmoor::server {
namespace {

constexpr std::size_t MAX_CONDITIONS = 8;
constexpr std::size_t MAX_LIST_LENGTH = 1000;

bool isScalar(const Json& value) {
    return value.is_string() || value.is_number();
}

Condition parseOperator(const std::string& field, std::string_view name, const Json& operand) {
    if (name == "$gt") {
        require(isScalar(operand), Status::BadRequest, "$gt takes a text or a number");
        return {field, operand, Condition::Test::Greater};
    }
    require(name == "$in", Status::BadRequest, "unknown operator");
    // An empty list passes, as `all_of` holds for no elements. However long, the list counts as
    // one condition.
    require(operand.is_array() && operand.size() <= MAX_LIST_LENGTH &&
                std::all_of(operand.begin(), operand.end(), isScalar),
            Status::BadRequest, "$in takes a list of at most 1000 texts or numbers");
    return {field, operand, Condition::Test::In};
}

void parseFilter(const Json& filter, std::vector<Condition>& conditions) {
    require(filter.is_object(), Status::BadRequest, "a query must be an object");
    for (const auto& [key, value] : filter.items()) {
        if (key == "$and") {
            require(value.is_array(), Status::BadRequest, "$and takes a list");
            // The parts go into the same list, so nesting leaves no trace:
            // {"$and":[{"a":1},{"b":2}]} gives the same conditions as {"a":1,"b":2}.
            for (const Json& part : value) parseFilter(part, conditions);
        } else if (key.starts_with('$')) {
            throw Refusal(Status::BadRequest, "unknown operator");
        } else if (value.is_object() && !value.empty()) {
            // Several operators on one field become several conditions:
            // {"a":{"$gt":3,"$in":[4,5]}} gives two on `a`. An empty object would add none, so it
            // goes to the branch below, which refuses it.
            for (const auto& [name, operand] : value.items()) conditions.push_back(parseOperator(key, name, operand));
        } else {
            require(isScalar(value), Status::BadRequest, "a field is compared with a text or a number");
            conditions.push_back({key, value});
        }
        // Counts what the whole query has gathered so far, the parts of an enclosing `$and`
        // included.
        require(conditions.size() <= MAX_CONDITIONS, Status::BadRequest, "too many conditions");
    }
}

/// Sort texts only look like JSON: the field may stand bare or in either kind of quotes.
Sort parseSort(std::string text) {
    std::erase_if(text, [](char c) { return c == ' ' || c == '\'' || c == '"'; });
    const auto colon = text.find(':');
    // Keeps everything from the first colon on, so a second sort field is refused: "{a:1,b:1}"
    // leaves ":1,b:1}", which matches neither direction.
    const std::string direction = colon == std::string::npos ? "" : text.substr(colon);
    require(text.starts_with('{') && (direction == ":1}" || direction == ":-1}"), Status::BadRequest,
            "a sort reads {field:1} or {field:-1}");
    // The check above ensures that a colon was found after the brace. "{name:-1}" has it at 5, so
    // four characters from 1 on give "name", descending.
    return {text.substr(1, colon - 1), direction == ":-1}"};
}

}  // namespace

Query Query::parse(const Json& search, std::span<const std::string_view> searchable) {
    Query query;
    if (const Json& filter = valueAt(search, "query"); !filter.is_null()) parseFilter(filter, query.conditions);
    if (search.contains("sort")) query.sort = parseSort(requireText(search, "sort"));
    // Must be set here, since a `Query` left without a limit means all records.
    query.limit = DEFAULT_LIMIT;
    if (const Json& limit = valueAt(search, "limit"); !limit.is_null()) {
        // The type is tested first, so that 2.5 or "50" is refused before `get` converts it. An
        // unsigned number too large for 64 signed bits turns negative there and is refused as
        // well.
        require(limit.is_number_integer() && limit.get<std::int64_t>() > 0 && limit.get<std::int64_t>() <= MAX_LIMIT,
                Status::BadRequest, "a limit is a whole number from 1 to 1000: page through more with skip");
        query.limit = limit.get<std::int64_t>();
    }
    if (const Json& skip = valueAt(search, "skip"); !skip.is_null()) {
        require(skip.is_number_integer() && skip.get<std::int64_t>() >= 0 && skip.get<std::int64_t>() <= MAX_SKIP,
                Status::BadRequest, "a skip is a whole number from 0 to 100000");
        query.skip = skip.get<std::int64_t>();
        // Relies on the sort having been read above. With a sort a skip of 10000 passes and 10001
        // does not; without one `MAX_SKIP` alone applies.
        require(!query.sort || query.skip <= MAX_SORTED_SKIP, Status::BadRequest,
                "a sorted search skips at most 10000 records: narrow its query");
    }

    // Within `parse` this hides the free function of the same name, which checks a value's length
    // rather than a field's name.
    const auto requireSearchable = [&](const std::string& field) {
        require(std::ranges::find(searchable, field) != searchable.end(), Status::Forbidden,
                "that field cannot be searched");
    };
    for (const Condition& condition : query.conditions) requireSearchable(condition.field);
    if (query.sort) requireSearchable(query.sort->field);
    return query;
}

bool Query::demands(std::string_view field, const Json& value) const {
    return std::ranges::any_of(conditions, [&](const Condition& condition) {
        // One equality is enough, as all conditions must hold together. A `$in` list does not
        // count, even with `value` as its sole element.
        return condition.test == Condition::Test::Equal && condition.field == field && condition.value == value;
    });
}

void requireSearchable(std::string_view field, const Json& value) {
    // A field that can be searched is held to the length whatever kind of value it holds: an object or a list is
    // measured as written out, and a number or a truth is short anyway.
    const std::size_t bytes = value.is_string()       ? value.get_ref<const std::string&>().size()
                              : value.is_structured() ? writeJson(value).size()
                                                      : 0;
    if (bytes <= MAX_SEARCHABLE_TEXT_BYTES) return;
    throw Refusal(Status::BadRequest, fmt::format("{} is too long: a field that can be searched holds at most {} bytes",
                                                  field, MAX_SEARCHABLE_TEXT_BYTES));
}

}  // namespace brackmoor::server
