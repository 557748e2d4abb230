// SPDX-License-Identifier: MIT
// harlune sign [IN [OUT]]: the bytes Sign writes (signature, then the serial number
// of the key's certificate), with the configured provider.
#include <cstdio>
#include <string>
#include <vector>

#include "crypto/platform_signer.h"
#include "crypto/sign.h"
#include "platform/settings/settings.h"
#include "tools/common/cli.h"

namespace {

int runSign(int argc, char** argv) {
    if (argc > 3) return cli::usageError(argv[0], "too many arguments");
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-' && argv[i][1] != '\0') return cli::usageError(argv[0], "unknown option");
    const std::string in = argc > 1 ? argv[1] : "-", out = argc > 2 ? argv[2] : "-";

    const std::string& settingsProblem = platform::harluneSettings().problem;
    if (!settingsProblem.empty()) {
        std::fprintf(stderr, "harlune: settings: %s\n", settingsProblem.c_str());
        return cli::EXIT_USAGE;
    }
    std::vector<unsigned char> data;
    std::string why;
    if (!cli::readAll(in, data, &why)) {
        std::fprintf(stderr, "harlune: cannot read %s: %s\n", in.c_str(), why.c_str());
        return cli::EXIT_USAGE;
    }
    std::vector<unsigned char> result(crypto::SIGN_OUTPUT_CAPACITY);
    int n = crypto::signData(platform::signatureProvider(), platform::harluneSettings().cspProviderName,
                             data.data(), int(data.size()), result.data());
    if (n < 0) {
        const std::string& file = platform::harluneSettings().file;
        std::fprintf(stderr, "harlune: signing failed with code %d (provider: cspProviderName %s)\n", n,
                     file.empty() ? "by default, no settings file was found" : ("of " + file).c_str());
        return cli::EXIT_USAGE;
    }
    result.resize(size_t(n));
    std::string error;
    if (!cli::writeAll(out, result, &error)) {
        std::fprintf(stderr, "harlune: cannot write %s: %s\n", out.c_str(), error.c_str());
        return cli::EXIT_USAGE;
    }
    return 0;
}

const cli::CliCommand signCommand("sign", "sign [IN [OUT]]", runSign);

}  // namespace
