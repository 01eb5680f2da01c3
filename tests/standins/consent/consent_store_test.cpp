/*
 * Records consents and checks the bit layout of the exported string, then that importing a backup
 * changes nothing but consent keys.
 */
#include "standins/consent/consent_store.h"

#include "engine/base/encoding.h"
#include "engine/storage/preferences.h"
#include "tests/support/fixtures.h"

namespace StandIns {
namespace {

using namespace Engine;
using ConsentStoreTest = Testing::RuntimeTest;

TEST_F(ConsentStoreTest, TheTcStringHasItsFieldsAtThePublishedOffsets) {
    ConsentStore store;
    store.Record({true, false, true});
    std::string bits;
    const std::string bytes = FromBase64Url(store.GetTcfString().value()).value();
    // Eight digits a byte make each position in the text a bit offset.
    for (const unsigned char byte : bytes) bits += fmt::format("{:08b}", byte);

    EXPECT_EQ(bits.substr(0, 6), "000010") << "version";
    // Letters take six bits each, counted from A as 0: E is 4 and N is 13.
    EXPECT_EQ(bits.substr(108, 12), "000100001101") << "language EN";
    EXPECT_EQ(bits.substr(152, 24), "101" + std::string(21, '0')) << "purposes";
    EXPECT_EQ(bits.substr(213, 19), "0000000000000010011") << "two vendors, as a bit field";
    // The text must end after these zeros: 232 and 32 bits make 33 whole bytes.
    EXPECT_EQ(bits.substr(232), std::string(32, '0')) << "no interests, no restrictions, padding";
}

TEST_F(ConsentStoreTest, ABackupFromTheNetworkTouchesOnlyConsentKeys) {
    ConsentStore store;
    store.Record({true});
    const auto before = store.ExportBackup();
    for (const char* junk : {"", "[1]", R"({"IABTCF_TCString": 5})"}) store.ImportBackup(junk);
    EXPECT_EQ(store.ExportBackup(), before);

    store.ImportBackup(R"({"IABTCF_TCString": "CAAAAAB", "Gems": 9999})");
    EXPECT_EQ(Preferences::Keys(), std::vector<std::string>{"IABTCF_TCString"});
}

}  // namespace
}  // namespace StandIns
