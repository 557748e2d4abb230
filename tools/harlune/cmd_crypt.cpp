// SPDX-License-Identifier: MIT
// harlune encrypt|decrypt [IN [OUT]]: the bytes Encrypt and Decrypt write, under the
// configured key text.
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "crypto/des_ecb.h"
#include "platform/settings/settings.h"
#include "tools/common/cli.h"

namespace {

std::string joined(const std::vector<std::string>& paths) {
    std::string out;
    for (const std::string& p : paths) out += (out.empty() ? "" : ", ") + p;
    return out;
}

// Names the setting and where it was looked for; never its value.
bool reportMissingKey(const platform::HarluneSettings& settings) {
    if (!settings.problem.empty()) {
        std::fprintf(stderr, "harlune: settings: %s\n", settings.problem.c_str());
        return true;
    }
    if (platform::isValidDesKeyText(settings.desKeyText)) return false;
    if (settings.file.empty()) {
        std::fprintf(stderr,
                     "harlune: no settings file found (looked for %s); desKeyText, the 16-character key "
                     "text, is set in its [harlune] section\n",
                     settings.searched.empty() ? "nothing" : joined(settings.searched).c_str());
    } else if (settings.desKeyText.empty()) {
        std::fprintf(stderr, "harlune: desKeyText is not set in the [harlune] section of %s\n", settings.file.c_str());
    } else {
        std::fprintf(stderr, "harlune: desKeyText in the [harlune] section of %s is not 16 printable characters\n",
                     settings.file.c_str());
    }
    return true;
}

int runCrypt(int argc, char** argv, bool encrypt) {
    if (argc > 3) return cli::usageError(argv[0], "too many arguments");
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-' && argv[i][1] != '\0') return cli::usageError(argv[0], "unknown option");
    const std::string in = argc > 1 ? argv[1] : "-", out = argc > 2 ? argv[2] : "-";

    const platform::HarluneSettings& settings = platform::harluneSettings();
    if (reportMissingKey(settings)) return cli::EXIT_USAGE;

    std::vector<unsigned char> data;
    std::string why;
    if (!cli::readAll(in, data, &why)) {
        std::fprintf(stderr, "harlune: cannot read %s: %s\n", in.c_str(), why.c_str());
        return cli::EXIT_USAGE;
    }
    if (data.size() > size_t(INT_MAX - 8)) {
        std::fprintf(stderr, "harlune: %s is too large\n", in.c_str());
        return cli::EXIT_USAGE;
    }
    const auto* key = reinterpret_cast<const unsigned char*>(settings.desKeyText.data());
    const int len = int(data.size());
    std::vector<unsigned char> result(size_t(crypto::desEcbEncryptedLength(len)));
    int n = encrypt ? crypto::desEcbEncrypt(key, data.data(), len, result.data())
                    : crypto::desEcbDecrypt(key, data.data(), len, result.data());
    result.resize(size_t(n));
    std::string error;
    if (!cli::writeAll(out, result, &error)) {
        std::fprintf(stderr, "harlune: cannot write %s: %s\n", out.c_str(), error.c_str());
        return cli::EXIT_USAGE;
    }
    return 0;
}

int runEncrypt(int argc, char** argv) { return runCrypt(argc, argv, true); }
int runDecrypt(int argc, char** argv) { return runCrypt(argc, argv, false); }

const cli::CliCommand encryptCommand("encrypt", "encrypt [IN [OUT]]", runEncrypt);
const cli::CliCommand decryptCommand("decrypt", "decrypt [IN [OUT]]", runDecrypt);

}  // namespace
