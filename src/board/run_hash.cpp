/*
 * Hashes the bytes with OpenSSL's one-call digest and writes each byte high nibble first: 0xaf
 * becomes "af", and 32 bytes become 64 characters.
 */
#include "board/run_hash.h"

#include <openssl/evp.h>

std::string run_hash(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}
