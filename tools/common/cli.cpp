// SPDX-License-Identifier: MIT
#include "tools/common/cli.h"

#include "platform/files/whole_file.h"

#include <csignal>
#include <cstring>
#include <iostream>

namespace cli {
namespace {

struct Entry {
    const char* name;
    const char* usage;
    CommandFn run;
};

std::vector<Entry>& registry() {
    static std::vector<Entry> entries;
    return entries;
}

const char* programName = "";

void printUsage(FILE* to) {
    std::fprintf(to, "usage:\n");
    for (const Entry& e : registry()) std::fprintf(to, "  %s %s\n", programName, e.usage);
    std::fprintf(to, "  %s --help | --version\n", programName);
}

}  // namespace

CliCommand::CliCommand(const char* name, const char* usage, CommandFn run) {
    registry().push_back({name, usage, run});
}

int usageError(const char* command, const char* message) {
    if (message) std::fprintf(stderr, "%s: %s\n", programName, message);
    for (const Entry& e : registry()) {
        if (std::strcmp(e.name, command) == 0) {
            std::fprintf(stderr, "usage: %s %s\n", programName, e.usage);
            return EXIT_USAGE;
        }
    }
    printUsage(stderr);
    return EXIT_USAGE;
}

int runProgram(const char* program, const char* version, int argc, char** argv) {
    programName = program;
    // Beyond a file size limit a write fails and is reported, instead of the signal
    // ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc < 2) {
        printUsage(stderr);
        return EXIT_USAGE;
    }
    const char* command = argv[1];
    if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "-h") == 0) {
        printUsage(stdout);
        return 0;
    }
    if (std::strcmp(command, "--version") == 0) {
        std::printf("%s %s\n", program, version);
        return 0;
    }
    for (const Entry& e : registry()) {
        if (std::strcmp(e.name, command) == 0) {
            for (int i = 2; i < argc; ++i) {
                if (std::strcmp(argv[i], "--help") == 0) {
                    std::printf("usage: %s %s\n", program, e.usage);
                    return 0;
                }
            }
            return e.run(argc - 1, argv + 1);
        }
    }
    std::fprintf(stderr, "%s: unknown command '%s'\n", program, command);
    printUsage(stderr);
    return EXIT_USAGE;
}

bool readAll(const std::string& path, std::vector<unsigned char>& out, std::string* error, size_t maxBytes) {
    std::string bytes, why;
    const bool read = path.empty() || path == "-"
                          ? platform::readStandardInput(maxBytes, bytes, why)
                          : platform::readWholeFile(path, maxBytes, platform::FileKinds::AnyButFolders, bytes, why) ==
                                platform::FileRead::Read;
    if (!read) {
        if (error) *error = why;
        return false;
    }
    const auto* first = reinterpret_cast<const unsigned char*>(bytes.data());
    out.assign(first, first + bytes.size());  // one copy of the block, not byte by byte
    return true;
}

bool writeAll(const std::string& path, const std::vector<unsigned char>& bytes, std::string* error) {
    if (path.empty() || path == "-") {
        std::cout.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        std::cout.flush();
        if (!std::cout && error) *error = "write error";
        return bool(std::cout);
    }
    return platform::writeWholeFile(path, bytes, error);
}

}  // namespace cli
