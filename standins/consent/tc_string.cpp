/*
 * Encodes consent as an IAB TCF core string, by appending fields of fixed width bit by bit and
 * turning the bytes into base64url. Nothing marks where a field begins, so the order and widths in
 * `Encode` are the format itself.
 */
#include "standins/consent/tc_string.h"

#include <cstdint>

#include "engine/base/encoding.h"

namespace StandIns {
namespace {

constexpr int kFormatVersion = 2;
constexpr int kConsentScreen = 1;
constexpr std::size_t kSpecialFeatureCount = 12;
constexpr std::size_t kPurposeCount = 24;

/// Packs fields into bytes, most significant bit first.
class BitWriter {
public:
    void Number(std::uint64_t value, int width) {
        for (int bit = width - 1; bit >= 0; --bit) Flag(value >> bit & 1);
    }
    void Letters(std::string_view letters) {
        // Six bits a letter, counted from A as 0: "EN" becomes 4 and 13. Only capitals fit.
        for (const char letter : letters) Number(letter - 'A', 6);
    }
    void Flags(const std::vector<bool>& flags, std::size_t width) {
        // A short list is padded with unset flags and a long one is cut, so the field keeps its
        // width.
        for (std::size_t i = 0; i < width; ++i) Flag(i < flags.size() && flags[i]);
    }
    void Vendors(const std::vector<bool>& flags) {
        // The highest vendor id, which is also the number of flags that follow. An empty list
        // still takes 17 bits.
        Number(flags.size(), 16);
        Flag(false);  // a bit field follows, not ranges
        Flags(flags, flags.size());
    }
    void Flag(bool set) {
        // A new byte starts at every eighth flag. The tenth flag has `count_` 9 and sets 0x40 in
        // the second byte.
        if (count_ % 8 == 0) bytes_ += '\0';
        if (set) bytes_.back() = static_cast<char>(bytes_.back() | 0x80 >> count_ % 8);
        ++count_;
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::size_t count_ = 0;
};

}  // namespace

std::string TcModel::Encode() const {
    using Deciseconds = std::chrono::duration<std::int64_t, std::deci>;
    const auto time = std::chrono::duration_cast<Deciseconds>(created.time_since_epoch()).count();

    BitWriter bits;
    bits.Number(kFormatVersion, 6);
    bits.Number(time, 36);  // created
    bits.Number(time, 36);  // last updated
    bits.Number(kCmpId, 12);
    bits.Number(kCmpVersion, 12);
    bits.Number(kConsentScreen, 6);
    bits.Letters(kLanguage);
    bits.Number(kVendorListVersion, 12);
    bits.Number(kPolicyVersion, 6);
    bits.Flag(true);   // specific to this service
    bits.Flag(false);  // standard texts
    bits.Flags({}, kSpecialFeatureCount);
    bits.Flags(purposeConsents, kPurposeCount);
    bits.Flags({}, kPurposeCount);  // legitimate interests
    bits.Flag(false);               // no special treatment of purpose one
    bits.Letters(kPublisherCountry);
    bits.Vendors(vendorConsents);
    bits.Vendors({});    // legitimate interests
    bits.Number(0, 12);  // publisher restrictions
    // Without vendors the fields come to 259 bits, so 33 bytes, the last five bits staying zero.
    return Engine::ToBase64Url(bits.Bytes());
}

}  // namespace StandIns
