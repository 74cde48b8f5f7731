/*
 * Wraps libsodium for random text, stored digests, password hashes and message signatures.
 * startCrypto has to succeed before the rest is used. Raw bytes leave as lower-case hexadecimal,
 * two characters a byte, except for base 64 and the password hash, which libsodium writes as text
 * itself.
 */
#include "server/base/Crypto.h"

#include <array>
#include <span>
#include <stdexcept>
#include <vector>

#include <sodium.h>

namespace brackmoor::server {
namespace {

const unsigned char* bytesOf(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

std::string toHex(std::span<const unsigned char> bytes) {
    std::string hex(bytes.size() * 2, '\0');
    // libsodium also writes a terminator, which lands on the string's own closing null; hence the
    // size plus one.
    sodium_bin2hex(hex.data(), hex.size() + 1, bytes.data(), bytes.size());
    return hex;
}

}  // namespace

void startCrypto() {
    // A repeated call answers 1, which is no failure; only a negative answer is.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
}

std::string randomHex(std::size_t bytes) {
    std::vector<unsigned char> noise(bytes);
    randombytes_buf(noise.data(), noise.size());
    return toHex(noise);
}

std::string randomDigits(std::size_t count) {
    // randombytes_uniform(9) gives 0 to 8, so the first digit is 1 to 9 and the number keeps its
    // length when read as an integer.
    std::string digits(1, static_cast<char>('1' + randombytes_uniform(9)));
    while (digits.size() < count) digits += static_cast<char>('0' + randombytes_uniform(10));
    return digits;
}

std::string toBase64(std::string_view bytes) {
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytesOf(bytes), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back();  // the terminator
    return text;
}

std::string digest(std::string_view secret) {
    std::array<unsigned char, crypto_generichash_BYTES> hash{};
    crypto_generichash(hash.data(), hash.size(), bytesOf(secret), secret.size(), nullptr, 0);
    return toHex(hash);
}

std::string hashPassword(std::string_view password) {
    std::array<char, crypto_pwhash_STRBYTES> hash{};
    if (crypto_pwhash_str(hash.data(), password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("out of memory while hashing a password");
    }
    // The text holds its own salt and cost settings, so isPasswordOf needs nothing else, and
    // hashing one password twice gives two different texts.
    return hash.data();
}

bool isPasswordOf(const std::string& hash, std::string_view password) {
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string sign(std::string_view secret, std::string_view message) {
    crypto_auth_hmacsha256_state state;
    std::array<unsigned char, crypto_auth_hmacsha256_BYTES> code{};
    crypto_auth_hmacsha256_init(&state, bytesOf(secret), secret.size());
    crypto_auth_hmacsha256_update(&state, bytesOf(message), message.size());
    crypto_auth_hmacsha256_final(&state, code.data());
    return toHex(code);
}

bool isSignatureOf(std::string_view signature, std::string_view secret, std::string_view message) {
    const std::string expected = sign(secret, message);
    // The lengths are compared first because sodium_memcmp reads that many bytes from both sides.
    // Its time does not depend on where they differ.
    return signature.size() == expected.size() &&
           sodium_memcmp(signature.data(), expected.data(), expected.size()) == 0;
}

}  // namespace brackmoor::server
