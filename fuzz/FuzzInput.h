// Decoding of fuzz inputs and the checks every target shares.
//
// Inputs are read front to back; a field past the end of the input reads as
// zero, so every byte string is a valid input. The encodings are compact
// enough for the seed generator (seeds.py) to write table cases by hand.
#ifndef NUMLET_FUZZ_INPUT_H
#define NUMLET_FUZZ_INPUT_H

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace numlet::fuzz {

// Reports a broken contract and aborts, which libFuzzer records as a crash.
[[noreturn]] inline void Fail(const char* file, int line, const char* what)
{
    std::fprintf(stderr, "%s:%d: contract broken: %s\n", file, line, what);
    std::abort();
}

#define NUMLET_FUZZ_CHECK(cond) \
    ((cond) ? (void)0 : ::numlet::fuzz::Fail(__FILE__, __LINE__, #cond))

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    std::uint8_t Byte()
    {
        return pos_ < size_ ? data_[pos_++] : 0;
    }

    std::uint64_t Unsigned(int bytes)
    {
        std::uint64_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= std::uint64_t{Byte()} << (8 * i);
        return v;
    }

    bool Bool() { return (Byte() & 1) != 0; }

    // Any double, NaN payloads and signalling NaNs included.
    double Double()
    {
        const std::uint64_t bits = Unsigned(8);
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
    }

    // A count or setting: tag 0x00-0x3F gives tag - 8 (-8..55); 0x40-0x7F a
    // 16-bit value minus 8 from the next two bytes; 0x80-0xBF one of the
    // extremes below; 0xC0-0xFF any int from the next four bytes.
    int Int()
    {
        static const int extremes[] = {INT_MIN, INT_MIN + 1, -1, 0, 16, 17, 18, 20,
                                       307, 308, 309, 349, 350, 351, 352, INT_MAX};
        const std::uint8_t tag = Byte();
        switch (tag >> 6) {
        case 0: return static_cast<int>(tag & 0x3F) - 8;
        case 1: return static_cast<int>(Unsigned(2)) - 8;
        case 2: return extremes[tag & 0x0F];
        default: return static_cast<int>(static_cast<std::uint32_t>(Unsigned(4)));
        }
    }

    // The rest of the input, up to `limit` bytes, without the terminator
    // the text may hold: a NUL in the fuzzed bytes ends the text there.
    std::string Rest(std::size_t limit = SIZE_MAX)
    {
        const std::size_t n = std::min(limit, size_ - pos_);
        std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
        pos_ += n;
        return s;
    }

    std::size_t Remaining() const { return size_ - pos_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// A heap block of exactly `size` bytes, filled with a marker, so that
// AddressSanitizer catches any byte written or read past it.
class ExactBuffer {
public:
    static constexpr char kMarker = '\x7f';

    explicit ExactBuffer(std::size_t size) : size_(size), bytes_(new char[size == 0 ? 0 : size])
    {
        std::memset(bytes_.get(), kMarker, size);
    }

    char* data() { return bytes_.get(); }
    std::size_t size() const { return size_; }

    // Length of the text up to its terminator; aborts when there is none
    // inside the block.
    std::size_t TextLength() const
    {
        const void* nul = std::memchr(bytes_.get(), '\0', size_);
        NUMLET_FUZZ_CHECK(nul != nullptr);
        return static_cast<std::size_t>(static_cast<const char*>(nul) - bytes_.get());
    }

    bool Untouched() const
    {
        for (std::size_t i = 0; i < size_; ++i)
            if (bytes_[i] != kMarker) return false;
        return true;
    }

private:
    std::size_t size_;
    std::unique_ptr<char[]> bytes_;
};

} // namespace numlet::fuzz

#endif
