/*
 * Converts an army to a short text that can be copied, and back. The bytes are a 16-bit unit
 * count, five bytes per unit (troop and side, x, z) and a 16-bit checksum, written in a
 * URL-friendly base64 after a fixed prefix. armyCode and parseArmyCode must agree on this layout.
 * Positions are kept in whole centimetres, and quantizedArmy applies the same loss without going
 * through text.
 */
#include "game/battle/ArmyCode.h"

#include <cmath>
#include <cstdint>

namespace cf {

namespace {

constexpr const char* kPrefix = "ARMY1-";
constexpr const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// FNV-1a over 32 bits, relying on unsigned wraparound, with the upper half folded into the lower
// 16 bits.
std::uint16_t checksum(const std::string& bytes) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : bytes) h = (h ^ c) * 16777619u;
    return static_cast<std::uint16_t>(h ^ (h >> 16));
}

// Rounds, then clamps to what 16 bits hold: 1.234 m gives 123, and 400 m gives 32767, which reads
// back as 327.67 m.
std::int16_t centimetres(float metres) {
    const long v = std::lround(static_cast<double>(metres) * 100.0);
    return static_cast<std::int16_t>(v < -32767 ? -32767 : v > 32767 ? 32767 : v);
}

void put16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v & 0xff));
}

// High byte first, as put16 writes it. The caller must make sure that at + 1 is inside the string.
std::uint16_t get16(const std::string& in, std::size_t at) {
    return static_cast<std::uint16_t>((static_cast<unsigned char>(in[at]) << 8) | static_cast<unsigned char>(in[at + 1]));
}

std::string base64(const std::string& bytes) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        acc = (acc << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(acc >> bits) & 63]);
        }
    }
    // The last bits are filled up with zeros and no "=" is added: the single byte 0xFF becomes
    // "_w".
    if (bits > 0) out.push_back(kAlphabet[(acc << (6 - bits)) & 63]);
    return out;
}

std::optional<std::string> unbase64(const std::string& text) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char ch : text) {
        int v = -1;
        if (ch >= 'A' && ch <= 'Z') v = ch - 'A';
        else if (ch >= 'a' && ch <= 'z') v = ch - 'a' + 26;
        else if (ch >= '0' && ch <= '9') v = ch - '0' + 52;
        else if (ch == '-') v = 62;
        else if (ch == '_') v = 63;
        if (v < 0) return std::nullopt;
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xff));
        }
    }
    // Left-over bits must be the zero padding of the last character.
    if (bits >= 6 || (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

}  // namespace

std::optional<std::string> armyCode(const Army& army) {
    if (army.size() > BattleCommand::kMaxArmyUnits) return std::nullopt;
    std::string bytes;
    put16(bytes, static_cast<std::uint16_t>(army.size()));
    for (const auto& u : army) {
        // Seven bits remain for the troop because the top bit marks an orc: orc troop 3 is stored
        // as 0x83.
        if (u.troop < 0 || u.troop > 127) return std::nullopt;
        bytes.push_back(static_cast<char>(u.troop | (u.orc ? 0x80 : 0)));
        put16(bytes, static_cast<std::uint16_t>(centimetres(u.x)));
        put16(bytes, static_cast<std::uint16_t>(centimetres(u.z)));
    }
    // Computed before its own two bytes are appended, so it covers the count and the units.
    put16(bytes, checksum(bytes));
    return kPrefix + base64(bytes);
}

std::optional<Army> parseArmyCode(const std::string& code, std::string& error) {
    const auto first = code.find_first_not_of(" \t\r\n");
    const auto last = code.find_last_not_of(" \t\r\n");
    const std::string text = first == std::string::npos ? std::string() : code.substr(first, last - first + 1);
    const std::string prefix = kPrefix;
    if (text.compare(0, prefix.size(), prefix) != 0) {
        error = "not an army code (it starts with " + prefix + ")";
        return std::nullopt;
    }
    // The longest code: the most units, 5 bytes each, and 4 bytes of count and checksum.
    if (text.size() > prefix.size() + (BattleCommand::kMaxArmyUnits * 5 + 4) * 4 / 3 + 4) {
        error = "an army code that is too long";
        return std::nullopt;
    }
    const auto bytes = unbase64(text.substr(prefix.size()));
    // Four bytes are the count and checksum of an empty army, the shortest valid code; this also
    // keeps the reads below in range.
    if (!bytes || bytes->size() < 4) {
        error = "a damaged army code (a character that does not belong, or cut short)";
        return std::nullopt;
    }
    const std::size_t count = get16(*bytes, 0);
    // The size must fit the count exactly: two units need 14 bytes. The unit loop relies on this
    // for its offsets.
    if (count > BattleCommand::kMaxArmyUnits || bytes->size() != 2 + 5 * count + 2) {
        error = "a damaged army code (cut short or run together)";
        return std::nullopt;
    }
    if (checksum(bytes->substr(0, bytes->size() - 2)) != get16(*bytes, bytes->size() - 2)) {
        error = "a damaged army code (its checksum does not match)";
        return std::nullopt;
    }
    Army army;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 2 + 5 * i;
        const auto t = static_cast<unsigned char>((*bytes)[at]);
        // The cast to a signed type brings negative positions back: 0xFF9C is -100, so -1 m.
        army.push_back({t & 0x7f, (t & 0x80) != 0, static_cast<std::int16_t>(get16(*bytes, at + 1)) / 100.f,
                        static_cast<std::int16_t>(get16(*bytes, at + 3)) / 100.f});
    }
    return army;
}

Army quantizedArmy(const Army& army) {
    Army out;
    for (auto u : army) {
        u.x = centimetres(u.x) / 100.f;
        u.z = centimetres(u.z) / 100.f;
        out.push_back(u);
    }
    return out;
}

}  // namespace cf
