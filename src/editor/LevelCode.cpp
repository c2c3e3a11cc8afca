/*
 * Turns a level into one line of URL-safe base64 and back. Encode() packs the board and the
 * triggers into a payload, puts a four-byte header before it and a CRC-32 of both behind it.
 * Decode() tests the outer layers first (alphabet, tag, version, length, checksum), and only then
 * lets ReadLevel() parse the payload and EditableLevel::FromLevel() judge the result. The two
 * directions mirror each other byte for byte, so a change of layout on one side needs the same
 * change on the other.
 */
#include "editor/LevelCode.h"

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kTag = 0x4B;  // every code starts with it: 'K'
constexpr std::size_t kHeader = 4;   // tag, version, two bytes of length
constexpr std::size_t kChecksum = 4;
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
// A code stores the index, so the order is part of the format: 'k' is 3, and moving a letter would
// change the boards of codes already shared.
constexpr std::string_view kCells = ".xtkbnqrp";  // a square's four bits index this

// The common reflected CRC-32, taken a byte at a time through a table built on the first call; the
// start value and the result are both inverted. Only the first `count` bytes are covered, which
// lets Decode() leave out the stored checksum.
std::uint32_t Crc32(const Bytes& data, std::size_t count) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < count; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// The inverse of kAlphabet, so the two must change together. Any other character gives -1,
// including '=' and white space in the middle of a code.
int AlphabetIndex(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

// Three bytes become four characters; a tail of one byte gives two characters and a tail of two
// gives three, with zero bits filling up the last. The bytes 4B 01 00 are the bits 010010 110000
// 000100 000000, so the indexes 18, 48, 4 and 0, written "SwEA".
std::string ToBase64Url(const Bytes& bytes) {
    std::string out;
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        for (int shift = 18; shift >= 0; shift -= 6) out += kAlphabet[(v >> shift) & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest == 1) {
        const std::uint32_t v = bytes[i] << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
    } else if (rest == 2) {
        const std::uint32_t v = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

// The column goes in the high four bits and the row in the low four: (3, 1) becomes 0x31. Sides of
// at most 8 keep both in range.
std::uint8_t Pack(EditSquare s) {
    return static_cast<std::uint8_t>((s.x << 4) | s.y);
}

// Reads the payload; any read past its end or value out of range throws EditRefused.
class Reader {
public:
    Reader(const Bytes& bytes, std::size_t from, std::size_t end)
        : bytes_(bytes), at_(from), end_(end) {}
    std::uint8_t Byte() {
        if (at_ >= end_) throw EditRefused("the level ends early");
        return bytes_[at_++];
    }
    Vec2 Square() {
        const std::uint8_t b = Byte();
        return {static_cast<float>(b >> 4), static_cast<float>(b & 15)};
    }
    bool AtEnd() const { return at_ == end_; }

private:
    const Bytes& bytes_;
    std::size_t at_;
    std::size_t end_;
};

// Builds the model the payload describes, without comparing trigger and tile squares with the
// board; that is left to FromLevel() in Decode().
LevelModel ReadLevel(const Bytes& bytes, std::size_t from, std::size_t end) {
    Reader in(bytes, from, end);
    const std::uint8_t size = in.Byte();
    const int width = size >> 4, height = size & 15;
    if (width < 1 || height < 1 || width > EditableLevel::MAX_SIDE ||
        height > EditableLevel::MAX_SIDE)
        throw EditRefused("the board is larger than 8 x 8 or empty");
    LevelModel level;
    std::uint8_t pair = 0;
    for (int i = 0; i < width * height; ++i) {
        if (i % 2 == 0) pair = in.Byte();
        const int cell = i % 2 == 0 ? pair >> 4 : pair & 15;
        // Four bits hold 0 to 15 but kCells has nine entries, so 9 to 15 must be refused before
        // they are used as an index.
        if (cell >= static_cast<int>(kCells.size())) throw EditRefused("an unknown square");
        if (i > 0 && i % width == 0) level.board += '\n';
        level.board += kCells[static_cast<std::size_t>(cell)];
    }
    const int triggers = in.Byte();
    for (int t = 0; t < triggers; ++t) {
        MovableModel m;
        m.trigger = in.Square();
        const int kind = in.Byte();
        // Codes store the enum's number, here and for the direction below, so reordering either
        // enum changes what existing codes mean. The test also counts on Any having the highest
        // number.
        if (kind > static_cast<int>(PieceType::PieceList::Any))
            throw EditRefused("an unknown piece kind");
        m.targetPiece = static_cast<PieceType::PieceList>(kind);
        const int blocks = in.Byte();
        for (int b = 0; b < blocks; ++b) {
            MovableSet set;
            const std::uint8_t slide = in.Byte();
            if ((slide >> 4) > static_cast<int>(MovableDirection::DownRight))
                throw EditRefused("an unknown direction");
            set.direction = static_cast<MovableDirection>(slide >> 4);
            set.steps = slide & 15;
            const int tiles = in.Byte();
            for (int k = 0; k < tiles; ++k) set.pieces.push_back(in.Square());
            m.blocks.push_back(std::move(set));
        }
        level.movables.push_back(std::move(m));
    }
    if (!in.AtEnd()) throw EditRefused("bytes after the level");
    return level;
}

}  // namespace

std::string LevelCode::Encode(const EditableLevel& level) {
    Bytes payload;
    payload.push_back(static_cast<std::uint8_t>((level.Width() << 4) | level.Height()));
    std::uint8_t pair = 0;
    const int count = level.Width() * level.Height();
    for (int i = 0; i < count; ++i) {
        const char cell = level.At({i % level.Width(), i / level.Width()});
        const auto nibble = static_cast<std::uint8_t>(kCells.find(cell));
        if (i % 2 == 0)
            pair = static_cast<std::uint8_t>(nibble << 4);
        else
            payload.push_back(static_cast<std::uint8_t>(pair | nibble));
    }
    // With an odd count the last square sits alone in the high half of its byte: a 3 x 3 board
    // takes 5 bytes.
    if (count % 2 == 1) payload.push_back(pair);
    payload.push_back(static_cast<std::uint8_t>(level.Triggers().size()));
    for (const EditTrigger& t : level.Triggers()) {
        payload.push_back(Pack(t.at));
        payload.push_back(static_cast<std::uint8_t>(t.kind));
        payload.push_back(static_cast<std::uint8_t>(t.blocks.size()));
        for (const EditBlock& b : t.blocks) {
            payload.push_back(
                static_cast<std::uint8_t>((static_cast<int>(b.direction) << 4) | b.steps));
            payload.push_back(static_cast<std::uint8_t>(b.tiles.size()));
            for (EditSquare s : b.tiles) payload.push_back(Pack(s));
        }
    }
    // The length is written high byte first. A 4 x 4 board without triggers has a payload of 1 + 8
    // + 1 = 10 bytes, so the length bytes are 0 and 10; with header and checksum that is 18 bytes,
    // or 24 characters.
    Bytes bytes = {kTag, static_cast<std::uint8_t>(VERSION),
                   static_cast<std::uint8_t>(payload.size() >> 8),
                   static_cast<std::uint8_t>(payload.size() & 0xFF)};
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    const std::uint32_t crc = Crc32(bytes, bytes.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>((crc >> shift) & 0xFF));
    return ToBase64Url(bytes);
}

LevelCode::Decoded LevelCode::Decode(std::string_view text) {
    Decoded out;
    auto fail = [&out](Error e) {
        out.error = e;
        return out;
    };
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return fail(Error::Empty);
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    if (text.size() > MAX_TEXT) return fail(Error::TooLong);

    Bytes bytes;
    std::uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        const int v = AlphabetIndex(c);
        if (v < 0) return fail(Error::NotACode);
        // Bits already used drop out at the top of the 32-bit value. `held` counts those still
        // waiting, at most 12 at this point, so nothing unread is lost.
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>((bits >> held) & 0xFF));
        }
    }
    // Whole groups leave 0 bits over, and shorter last groups leave 2 or 4 filler bits. Six are
    // left only when a single character follows the last full group, which no encoder output has.
    const bool dangling = held >= 6;  // one character alone: not a whole byte
    if (bytes.empty()) return fail(Error::Truncated);
    if (bytes[0] != kTag) return fail(Error::NotACode);
    if (bytes.size() < 2) return fail(Error::Truncated);
    // The version is judged before the length is read, since another version may lay out
    // everything behind it differently.
    if (bytes[1] != VERSION) return fail(Error::Version);
    if (bytes.size() < kHeader) return fail(Error::Truncated);
    const std::size_t length = (static_cast<std::size_t>(bytes[2]) << 8) | bytes[3];
    const std::size_t total = kHeader + length + kChecksum;
    if (bytes.size() < total) return fail(Error::Truncated);
    if (bytes.size() > total || dangling) return fail(Error::Damaged);
    std::uint32_t stored = 0;
    for (std::size_t i = total - kChecksum; i < total; ++i) stored = (stored << 8) | bytes[i];
    // A match shows only that the bytes are as they were written, so the values in the payload
    // still have to be checked below.
    if (stored != Crc32(bytes, total - kChecksum)) return fail(Error::Damaged);
    try {
        out.level = EditableLevel::FromLevel(ReadLevel(bytes, kHeader, kHeader + length));
    } catch (const EditRefused& e) {
        out.detail = e.what();
        return fail(Error::Invalid);
    }
    return out;
}

std::string LevelCode::ToText(Error error) {
    switch (error) {
        case Error::None:
            return "ok";
        case Error::Empty:
            return "the code is empty";
        case Error::TooLong:
            return "the text is far too long to be a level code";
        case Error::NotACode:
            return "this is not a Kingsway level code";
        case Error::Truncated:
            return "the code is cut short; copy all of it";
        case Error::Damaged:
            return "the code is damaged (its checksum does not match)";
        case Error::Version:
            return "the code is from another version of Kingsway";
        case Error::Invalid:
            return "the code holds no level Kingsway can play";
    }
    return "unknown error";
}

std::string LevelCode::TextKey(Error error) {
    switch (error) {
        case Error::None:
            return "";
        case Error::Empty:
            return "editor_code_empty";
        case Error::TooLong:
            return "editor_code_too_long";
        case Error::NotACode:
            return "editor_code_not_a_code";
        case Error::Truncated:
            return "editor_code_truncated";
        case Error::Damaged:
            return "editor_code_damaged";
        case Error::Version:
            return "editor_code_version";
        case Error::Invalid:
            return "editor_code_invalid";
    }
    return "";
}
