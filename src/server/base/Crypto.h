#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brackmoor::server {

/// Must run once before anything else in this header.
void startCrypto();

std::string randomHex(std::size_t bytes);

/// Decimal digits, the first of which is not 0.
std::string randomDigits(std::size_t count);

std::string toBase64(std::string_view bytes);

/// The stored form of a token or a device id. These are long and random, so a fast hash is enough.
std::string digest(std::string_view secret);

/// Argon2id: slow on purpose, so keep it off the threads that serve ordinary requests.
std::string hashPassword(std::string_view password);
bool isPasswordOf(const std::string& hash, std::string_view password);

/// HMAC-SHA-256 in hexadecimal.
std::string sign(std::string_view secret, std::string_view message);
bool isSignatureOf(std::string_view signature, std::string_view secret, std::string_view message);

}  // namespace brackmoor::server
