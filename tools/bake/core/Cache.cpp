/*
 * Names each result by a hash of what it was made from and files it under that name, so that equal
 * input finds the earlier work.
 */
#include "bake/core/Cache.h"

#include <array>

#include <fmt/format.h>
#include <sodium.h>

namespace brackmoor::bake {

Key makeKey(std::initializer_list<std::string_view> ingredients) {
    [[maybe_unused]] static const int started = sodium_init();
    std::array<unsigned char, 16> hash{};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, hash.size());
    const auto add = [&](std::string_view bytes) {
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    };
    for (const auto ingredient : ingredients) {
        // ("ab", "c") is hashed as "2:ab1:c", and ("a", "bc") as "1:a2:bc".
        add(fmt::format("{}:", ingredient.size()));  // keeps ("ab", "c") apart from ("a", "bc")
        add(ingredient);
    }
    crypto_generichash_final(&state, hash.data(), hash.size());
    return fmt::format("{:02x}", fmt::join(hash, ""));
}

void Cache::store(const Key& key, std::string_view content) const {
    // An entry that exists is not written again. That also keeps its time, by which `AssetTree`
    // recognises installed copies.
    if (!has(key)) writeFile(locate(key), content);
}

Key Cache::keep(std::string_view content) const {
    auto key = makeKey({content});
    store(key, content);
    return key;
}

}  // namespace brackmoor::bake
