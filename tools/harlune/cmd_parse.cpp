// SPDX-License-Identifier: MIT
// harlune parse [--raw-hex] RECORD_FILE...: parses each file's bytes as one record into
// the library's FormRecord, in turn as successive draw exports would, and prints the
// record as one line of JSON after each.
#include <cstdio>
#include <string>
#include <vector>

#include "forms/record_parser.h"
#include "tools/common/cli.h"
#include "tools/harlune/record_json.h"

namespace {

bool readRecord(const std::string& path, std::vector<unsigned char>& bytes, std::string& why) {
    if (!cli::readAll(path, bytes, &why)) return false;
    bytes.push_back(0);  // the record is a zero-terminated text: a zero byte in the file ends it
    return true;
}

int runParse(int argc, char** argv) {
    harlune_tool::ValueCoding coding = harlune_tool::ValueCoding::Utf8;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--raw-hex") {
            coding = harlune_tool::ValueCoding::RawHex;
        } else if (arg.size() > 1 && arg[0] == '-') {
            return cli::usageError("parse", ("unknown option " + arg).c_str());
        } else {
            files.push_back(arg);
        }
    }
    if (files.empty()) return cli::usageError("parse", "no record file given");

    for (const std::string& path : files) {
        std::vector<unsigned char> bytes;
        std::string why;
        if (!readRecord(path, bytes, why)) {
            std::fprintf(stderr, "harlune parse: cannot read %s: %s\n", path.c_str(), why.c_str());
            return cli::EXIT_USAGE;
        }
        const int result = forms::parseRecord(reinterpret_cast<const char*>(bytes.data()));
        const std::string line = harlune_tool::recordJson(result, forms::theFormRecord(), coding) + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
    }
    return 0;
}

const cli::CliCommand parseCommand("parse", "parse [--raw-hex] RECORD_FILE...", runParse);

}  // namespace
