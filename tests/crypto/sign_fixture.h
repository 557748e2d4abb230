// SPDX-License-Identifier: MIT
// The signing cases of the test-only key in tests/crypto/sign-fixture: the data, the
// certificate beside the key, and what Sign writes, made by OpenSSL (make.sh there).
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/crypto/hex.h"

namespace sign_fixture {

struct Case {
    const char* name;
    const char* certificate;  // file name in tests/crypto/sign-fixture
    const char* dataHex;      // the data: these bytes,
    int repeat;               // this many times
    const char* outputHex;

    std::vector<unsigned char> data() const {
        std::vector<unsigned char> piece = testing_hex::fromHex(dataHex), all;
        for (int i = 0; i < repeat; ++i) all.insert(all.end(), piece.begin(), piece.end());
        return all;
    }
    std::vector<unsigned char> output() const { return testing_hex::fromHex(outputHex); }
};

inline const Case kCases[] = {
#include "tests/crypto/sign-fixture/expected.inc"
};

inline const Case& byName(const std::string& name) {
    for (const Case& c : kCases)
        if (name == c.name) return c;
    throw std::invalid_argument("no signing case " + name);
}

}  // namespace sign_fixture
