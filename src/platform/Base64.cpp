#include "platform/Base64.h"

#include <openssl/evp.h>

namespace crostic {

namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64::Encode(const std::vector<uint8_t>& bytes) {
    std::string text(4 * ((bytes.size() + 2) / 3), '\0');
    if (bytes.empty()) {
        return text;
    }
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                        static_cast<int>(bytes.size()));
    text.resize(written < 0 ? 0 : static_cast<size_t>(written));
    return text;
}

std::optional<std::vector<uint8_t>> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    for (size_t i = 0; i + padding < text.size(); ++i) {
        if (!IsAlphabet(text[i])) {
            return std::nullopt;
        }
    }
    std::vector<uint8_t> bytes(text.size() / 4 * 3);
    if (text.empty()) {
        return bytes;
    }
    const int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    if (decoded < 0 || static_cast<size_t>(decoded) < padding) {
        return std::nullopt;
    }
    bytes.resize(static_cast<size_t>(decoded) - padding);
    return bytes;
}

}  // namespace crostic
