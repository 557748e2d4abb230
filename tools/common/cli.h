// SPDX-License-Identifier: MIT
// A small frame for the command-line programs: each subcommand lives in its own
// cmd_*.cpp file and registers itself with a static CliCommand object.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace cli {

constexpr int EXIT_USAGE = 2;

// argv[0] is the subcommand's name; the return value is the exit status.
using CommandFn = int (*)(int argc, char** argv);

struct CliCommand {
    CliCommand(const char* name, const char* usage, CommandFn run);
};

// Dispatches to the subcommand named by argv[1]; handles --help and --version.
int runProgram(const char* program, const char* version, int argc, char** argv);

// Prints "usage: PROGRAM USAGE" of the named command to stderr and returns EXIT_USAGE.
int usageError(const char* command, const char* message = nullptr);

// The most bytes a tool reads as one input: a record, data to encrypt or sign, a
// text. Records with their three pictures run to a few megabytes.
constexpr size_t MAX_INPUT_BYTES = size_t(64) << 20;

// Whole files and streams as bytes; "-" or an empty name is standard input/output.
// A folder, a read error or more than maxBytes is refused, with `error` saying why.
bool readAll(const std::string& path, std::vector<unsigned char>& out, std::string* error = nullptr,
             size_t maxBytes = MAX_INPUT_BYTES);
// A file appears whole or not at all (platform/files/whole_file.h); on failure,
// when error is given, it says why.
bool writeAll(const std::string& path, const std::vector<unsigned char>& bytes, std::string* error = nullptr);

}  // namespace cli
