/*
 * Turns bytes into hexadecimal, Base64 or percent-encoded text, and Base64 back into bytes. The
 * functions are independent and keep no state; OpenSSL does the digest and the Base64 work. A
 * failed digest or encoding gives an empty string, a failed decoding gives false.
 */
#include "engine/net/Encoding.h"

#include <openssl/evp.h>

#include <vector>

namespace engine {

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first: the byte 0xa7 gives 'a', then '7'.
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xf];
    }
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    if (bytes.empty()) return {};
    // Four characters for each started group of three bytes, plus one for the terminating zero
    // EVP_EncodeBlock writes: 4 bytes need 8 + 1. The returned count leaves that zero out.
    std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
    int n = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                            static_cast<int>(bytes.size()));
    return n < 0 ? std::string()
                 : std::string(reinterpret_cast<char*>(out.data()), static_cast<std::size_t>(n));
}

bool Base64Decode(std::string_view text, std::string& out) {
    if (text.empty()) {
        out.clear();
        return true;
    }
    if (text.size() % 4 != 0) return false;
    std::vector<unsigned char> buffer(3 * (text.size() / 4) + 1);
    int n = EVP_DecodeBlock(buffer.data(), reinterpret_cast<const unsigned char*>(text.data()),
                            static_cast<int>(text.size()));
    if (n < 0) return false;
    // The block decoder counts the padding as bytes; take them off again.
    std::size_t padding = 0;
    // "TWE=" decodes to 3 bytes and has one '=', so 2 remain.
    if (text.back() == '=') ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
    if (static_cast<std::size_t>(n) < padding) return false;
    out.assign(reinterpret_cast<char*>(buffer.data()), static_cast<std::size_t>(n) - padding);
    return true;
}

std::string PercentEncode(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size());
    // Unsigned, so that a byte from 0x80 up gives a valid index into kHex: 0xC3 becomes "%C3".
    for (unsigned char c : bytes) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

}  // namespace engine
