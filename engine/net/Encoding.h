#pragma once
#include <string>
#include <string_view>

namespace engine {

// The MD5 digest of the bytes as 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
// Base64 with padding; "" for no bytes.
std::string Base64Encode(std::string_view bytes);
// The bytes of a Base64 text; false (and out untouched) when it is not Base64.
bool Base64Decode(std::string_view text, std::string& out);
// Every byte but A-Z, a-z, 0-9, "-", ".", "_" and "~" as "%XX", so a value cannot end its parameter.
std::string PercentEncode(std::string_view bytes);

}  // namespace engine
