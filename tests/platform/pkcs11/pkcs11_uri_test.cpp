// SPDX-License-Identifier: MIT
#include "platform/pkcs11/pkcs11_uri.h"

#include <gtest/gtest.h>

using platform::parsePkcs11Uri;
using platform::pinSourceFile;

namespace {

TEST(Pkcs11Uri, AttributesArePercentDecoded) {
    auto uri = parsePkcs11Uri(
        "pkcs11:token=My%20Key;manufacturer=ACME;serial=0042;model=K2;object=sign;id=%01%ff;slot-id=7;"
        "type=private;x-vendor=1?module-path=/usr/lib/m%2Cx.so&pin-source=file:/etc/pin&module-name=ignored");
    ASSERT_TRUE(uri);
    EXPECT_EQ(uri->token, "My Key");
    EXPECT_EQ(uri->manufacturer, "ACME");
    EXPECT_EQ(uri->serial, "0042");
    EXPECT_EQ(uri->model, "K2");
    EXPECT_EQ(uri->object, "sign");
    EXPECT_EQ(uri->id, std::string("\x01\xff", 2));
    EXPECT_EQ(uri->slotId, 7ul);
    EXPECT_EQ(uri->modulePath, "/usr/lib/m,x.so");
    EXPECT_EQ(uri->pinSource, "file:/etc/pin");

    auto bare = parsePkcs11Uri("pkcs11:");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->token);
    EXPECT_EQ(bare->modulePath, "");
}

TEST(Pkcs11Uri, RefusesWhatItCannotHonour) {
    for (const char* text : {
             "KTX USBKEY CSP V2.0",                   // not a PKCS#11 URI
             "pkcs11:token=a?pin-value=1234",         // the PIN itself in the settings
             "pkcs11:library-description=x",          // a narrowing this signer does not check
             "pkcs11:type=cert",                      // the key is a private key
             "pkcs11:slot-id=x7",                     // not a number
             "pkcs11:token=a%2",                      // a cut escape
             "pkcs11:token=a%zz",                     // not hexadecimal
             "pkcs11:token",                          // no value
         })
        EXPECT_FALSE(parsePkcs11Uri(text)) << text;
}

TEST(Pkcs11Uri, PinSourceIsAFile) {
    EXPECT_EQ(pinSourceFile("file:/etc/harlune/pin"), "/etc/harlune/pin");
    EXPECT_EQ(pinSourceFile("file:///etc/harlune/pin"), "/etc/harlune/pin");
    EXPECT_EQ(pinSourceFile("file://localhost/etc/pin"), "/etc/pin");
    EXPECT_EQ(pinSourceFile("/etc/pin"), "/etc/pin");
    EXPECT_FALSE(pinSourceFile("|/usr/bin/get-pin"));
    EXPECT_FALSE(pinSourceFile("relative/pin"));
    EXPECT_FALSE(pinSourceFile("file:"));
}

}  // namespace
