// SPDX-License-Identifier: MIT
#include "crypto/der.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "crypto/certificate.h"
#include "tests/crypto/hex.h"

using namespace crypto;
using testing_hex::fromHex;
using testing_hex::toHex;

namespace {

int countChildren(const DerNode& node) {
    int n = 0;
    for (const DerNode* c = node.firstChild; c; c = c->nextSibling) ++n;
    return n;
}

struct ParseCase {
    const char* name;
    std::string hex;
    int result;
    int consumed;
    int children;
};

TEST(ParseDerNode, Cases) {
    const std::string octets128(256, '7');
    const ParseCase cases[] = {
        {"primitive", "020105", 0, 3, 0},
        {"empty sequence", "3000", 0, 2, 0},
        {"nested", "300802010130030201ff", 0, 10, 2},
        {"0x80 is a length of 128", "0480" + octets128, 0, 130, 0},
        {"one length byte", "308103020101", 0, 6, 1},
        {"two length bytes", "30820003020101", 0, 7, 1},
        {"constructed below 0x30 is primitive", "24023000", 0, 4, 0},
        {"context tag is constructed", "a003020102", 0, 5, 1},
        {"child overruns its parent", "300202020101", -2, 4, 1},
        {"three length bytes", "3083000003020101", DER_MALFORMED, 0, 0},
        {"no bytes", "", DER_MALFORMED, 0, 0},
        {"header cut short", "30", DER_MALFORMED, 0, 0},
        {"length bytes cut short", "308201", DER_MALFORMED, 0, 0},
        {"content past the end", "02050102", DER_MALFORMED, 0, 0},
        {"child past the end is not linked", "3004020501020304", DER_MALFORMED, 6, 0},
        {"failing grandchild stops the tree", "3006300402090101", DER_MALFORMED, 8, 0},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> bytes = fromHex(c.hex);
        // Exactly sized, so that a read past the end shows under the sanitizers.
        std::vector<unsigned char> exact(bytes);
        DerTree tree;
        DerNode root;
        int consumed = -1;
        const unsigned char* begin = exact.empty() ? nullptr : exact.data();
        EXPECT_EQ(parseDerNode(tree, &root, begin, begin + exact.size(), &consumed), c.result);
        EXPECT_EQ(consumed, c.consumed);
        EXPECT_EQ(countChildren(root), c.children);
    }
}

TEST(ParseDerNode, NodesPointIntoTheBytes) {
    auto bytes = fromHex("300802010130030201ff");
    DerTree tree;
    DerNode root;
    int consumed = 0;
    ASSERT_EQ(parseDerNode(tree, &root, bytes.data(), bytes.data() + bytes.size(), &consumed), 0);
    EXPECT_EQ(root.tag, 0x30);
    EXPECT_EQ(root.value, bytes.data() + 2);
    const DerNode* integer = root.firstChild;
    ASSERT_NE(integer, nullptr);
    EXPECT_EQ(integer->tag, 0x02);
    EXPECT_EQ(integer->length, 1);
    EXPECT_EQ(integer->value, bytes.data() + 4);
    const DerNode* inner = integer->nextSibling;
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->nextSibling, nullptr);
    ASSERT_NE(inner->firstChild, nullptr);
    EXPECT_EQ(*inner->firstChild->value, 0xff);

    auto empty = fromHex("3000");
    ASSERT_EQ(parseDerNode(tree, &root, empty.data(), empty.data() + 2, &consumed), 0);
    EXPECT_EQ(root.value, nullptr);
    EXPECT_EQ(root.firstChild, nullptr);
}

// A certificate-shaped tree: SEQUENCE { SEQUENCE { first, second, rest... }, ... }.
std::vector<unsigned char> certificateWith(const std::string& tbsElementsHex) {
    auto wrap = [](const std::string& hex) {
        size_t n = hex.size() / 2;
        char header[32];
        if (n < 128)
            std::snprintf(header, sizeof header, "30%02zx", n);
        else
            std::snprintf(header, sizeof header, "3082%04zx", n);
        return header + hex;
    };
    return fromHex(wrap(wrap(tbsElementsHex) + "300d06092a864886f70d0101050500" + "03020000"));
}

const std::string kVersion3 = "a003020102";

TEST(CertificateSerial, SecondTbsElementIsCopied) {
    struct Case {
        const char* name;
        std::string tbs;
        int result;
        std::string serial;
    } cases[] = {
        {"one byte", kVersion3 + "020101" + "3000", 1, "01"},
        {"sixteen bytes", kVersion3 + "0210" + std::string(32, '5') + "3000", 16, std::string(32, '5')},
        {"leading zero kept", kVersion3 + "021100" + std::string(32, 'c'), 17, "00" + std::string(32, 'c')},
        {"fifty bytes fit", kVersion3 + "0232" + std::string(100, '1'), 50, std::string(100, '1')},
        {"fifty-one bytes do not", kVersion3 + "0233" + std::string(102, '1'), SERIAL_TOO_LONG, ""},
        {"empty integer", kVersion3 + "0200", 0, ""},
        {"whatever the second element is", "020101" + std::string("3000"), 0, ""},
        {"no second element", kVersion3, SERIAL_MISSING, ""},
        {"empty tbsCertificate", "", SERIAL_MISSING, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto certificate = certificateWith(c.tbs);
        unsigned char out[SERIAL_CAPACITY + 8];
        std::memset(out, 0xEE, sizeof out);
        int n = extractCertificateSerial(certificate.data(), int(certificate.size()), out);
        EXPECT_EQ(n, c.result);
        if (n >= 0) {
            EXPECT_EQ(toHex(out, size_t(n)), c.serial);
        }
        EXPECT_EQ(out[n > 0 ? n : 0], 0xEE) << "copied more than the serial";
    }
}

TEST(CertificateSerial, CutShortCertificatesGiveNoSerial) {
    auto certificate = certificateWith(kVersion3 + "020101" + "3000");
    for (size_t cut : {size_t(0), size_t(1), size_t(5), size_t(9), certificate.size() - 1}) {
        std::vector<unsigned char> shorter(certificate.begin(), certificate.begin() + long(cut));
        unsigned char out[SERIAL_CAPACITY];
        EXPECT_EQ(extractCertificateSerial(shorter.data(), int(shorter.size()), out), SERIAL_MISSING) << cut;
    }
}

}  // namespace
